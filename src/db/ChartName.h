// Chart names as the chart dialog builds and reads them: an AAVSO chart is
// "P" (preliminary) or "S", its size in capitals and its year (SAB1998,
// PC2002); any other chart is "#" and a short description (#photo).
#pragma once

#include <wx/string.h>

namespace pelk {

// An estimate keeps at most 7 characters of the chart's name, and a chart
// name that reached it cut short would no longer be found among the star's
// charts: the description of a non-AAVSO chart leaves room for the "#".
enum { CHART_NAME_MAX = 7, CHART_DESCRIPTION_MAX = CHART_NAME_MAX - 1 };
// The earliest year an AAVSO chart may carry.
enum { CHART_FIRST_YEAR = 1900 };

// A chart name taken apart for the chart dialog.
struct TChartName {
  bool aavso = true;
  bool preliminary = false;
  wxString size;         // in lower case, as the size list has it ("ab")
  wxString year;         // as it stands in the name ("1998")
  wxString description;  // of a non-AAVSO chart
};

// "#photo" is the non-AAVSO chart "photo". Any other name is an AAVSO
// chart, preliminary when it begins with "P"; when its third character is
// a digit the size is its second character and the year the rest
// ("PC2002": c, 2002), otherwise the size is its second and third
// characters and the year the rest ("SAB1998": ab, 1998).
TChartName SplitChartName(const wxString& name);

// The year typed for an AAVSO chart: its value when the text (blanks
// around it aside) is a number from 1900 to `currentYear`, else 0. Anything
// but digits is no year ("1998a" would make a name that is not a year's).
int ChartYear(const wxString& typed, int currentYear);

// "P" or "S", the size in capitals and the year: PCD2001, SCD2001.
wxString AavsoChartName(bool preliminary, const wxString& size, int year);

// Whether a description makes a non-AAVSO chart name: 1 to 6 characters
// (blanks count) and no "|", which separates the charts of a star.
bool IsChartDescription(const wxString& description);
// "#" and the description.
wxString OtherChartName(const wxString& description);

}  // namespace pelk
