/*
 * Builds the chart names the chart dialog writes, takes them apart again, and checks the year and
 * description typed for a new chart.
 */
#include "db/ChartName.h"

namespace pelk {

namespace {
bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
}  // namespace

TChartName SplitChartName(const wxString& name) {
  TChartName chart;
  if (name.StartsWith("#")) {
    chart.aavso = false;
    chart.description = name.Mid(1);
    return chart;
  }
  chart.preliminary = name.StartsWith("P");
  // In "PC2002" name[2] is '2', so the size is "c" and the year "2002"; in "SAB1998" it is 'B', so
  // the size is "ab" and the year "1998".
  const size_t sizeLength = name.length() > 2 && IsDigit(name[2]) ? 1 : 2;
  chart.size = name.Mid(1, sizeLength).Lower();
  chart.year = name.Mid(1 + sizeLength);
  return chart;
}

int ChartYear(const wxString& typed, int currentYear) {
  wxString text = typed;
  text.Trim(true).Trim(false);
  // Four digits reach every year there is a chart of; more cannot be one.
  if (text.empty() || text.length() > 4) return 0;
  int year = 0;
  for (wxUniChar c : text) {
    if (!IsDigit(c)) return 0;
    // At most four digits reach here, so the value cannot overflow; "0999" reads as 999 and fails
    // the lower bound.
    year = year * 10 + (int)(c.GetValue() - '0');
  }
  return year >= CHART_FIRST_YEAR && year <= currentYear ? year : 0;
}

wxString AavsoChartName(bool preliminary, const wxString& size, int year) {
  return wxString::Format("%s%s%d", preliminary ? "P" : "S", size.Upper(), year);
}

bool IsChartDescription(const wxString& description) {
  return !description.empty() && description.length() <= CHART_DESCRIPTION_MAX &&
         description.find('|') == wxString::npos;
}

wxString OtherChartName(const wxString& description) { return "#" + description; }

}  // namespace pelk
