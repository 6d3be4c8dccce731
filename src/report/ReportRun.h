// The rules of a report run that need no window: the month list, the
// range of a month or a night, the file name of each report type, its
// format, filter and order, the units of the instrument summary and the
// mail that carries a report. The report dialog reads its controls and
// asks these.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>


namespace pelk {

// The devices a report goes to, in the order of their list.
enum { DEVICE_FILE = 0, DEVICE_MAIL = 1 };
// Items of the month list: item 11 is the present month, item 10 (chosen
// at opening) the month before.
enum { MONTH_ITEMS = 12, MONTH_CURRENT = 11, MONTH_DEFAULT = 10 };

// Year and month `monthsBack` (0 to 11) months before the present local
// month; January goes back to December of the year before.
void ConvertMSelToYM(int monthsBack, int& year, int& month);
// The month list for the present month `nowYear`.`nowMonth`: twelve items
// "<month name> <year>", oldest first, the last one the present month.
wxArrayString MonthListItems(int nowYear, int nowMonth);

// Whether a report type takes a month (the monthly types) rather than a
// night or the special selection.
bool IsMonthlyType(int type);
bool IsNightlyType(int type);
// Line format of a report type; the special report takes `specialFormat`
// (0 to 3; anything else is taken as 0). With `visualFormat` (the report
// option) the AAVSO monthly and nightly reports are written in the AAVSO
// Visual File Format.
int ReportFormatOf(int type, int specialFormat, bool visualFormat = false);
// Order of a report type in `format`: the VSNET report goes by
// constellation, the special report by designation in the AAVSO format and
// by constellation in the others, every other type by designation.
int ReportSortOf(int type, int format);
// Star classes of a report type ("%FU" or "%E"); the special report's
// filter comes from its selection instead.
const char* ReportClassFilter(int type);
// Extension of a report file of `format`: "aavso", "vsn", "fed" or "txt"
// (the only one of the AAVSO's that the visual format can take).
const char* ReportExtension(int format);

// The file of a report in `folder` (which ends in "/" or is empty):
// monthly 'ABCJAN03.aavso' (month, year modulo 100), nightly
// 'ABC20030111.vsn', special 'ABC0007.fed' (the special report's number).
// An AAVSO report in the visual format (`visualFormat`) ends in ".txt".
wxString ReportFileName(int type, const wxString& folder, const wxString& observer, int year, int month, int day,
                        int specialNumber, int specialFormat, bool visualFormat = false);

// The range of a month (`day` 0: noon of the first to noon of the first of
// the next month, local time) or of a night (`day` 1 to 31: local 12:00:01
// of that date to local 12:00:01 of the next, so that nights meet when the
// clocks change). The start is inclusive, the end exclusive.
void ReportRange(int year, int month, int day, double& from, double& to);

// Units of the instrument summary (2 metric with the national short names,
// 1 inches with the English ones): a mailed report goes by its address (a
// Hungarian domain takes 2), a filed one by the language in use.
int InstrumentUnits(int device, const wxString& address, const wxString& languageFile);
// The units of the language in use: 2 for "magyar.lng".
int LanguageUnits(const wxString& languageFile);

// What is handed to the mail program.
struct ReportMail {
  wxString name;           // the destination's name
  wxString address;        // the destination's address
  wxString subject;        // the header's first line
  wxString body;
  wxString attachment;     // path of the report file; empty when it is in the body
  wxString senderName;
  wxString senderAddress;
};

// The mail of a report: the body is the header and the report file is
// attached; with `attach` off the file's text goes in the body, after the
// header and a line of dashes unless the file has the header itself
// (`headerInFile`). False when the file cannot be read for the body.
bool ComposeReportMail(const wxString& header, const wxString& reportPath, bool attach, bool headerInFile,
                       ReportMail& mail);

}  // namespace pelk
