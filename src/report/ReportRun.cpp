/*
 * Turns the report dialog's choices into what a report run needs: the month list and the range of
 * a month or night, the format, order, class filter and file name of a report type, the instrument
 * summary units and the mail that carries the file. The functions share no state. The present
 * month comes from the local clock and month names from the configuration's texts. ReportFileName
 * takes its extension from ReportFormatOf, so a file's name follows the same type-to-format rule.
 */
#include "report/ReportRun.h"

#include <cstdio>
#include <string>

#include "astro/AstroTime.h"
#include "base/WholeFile.h"
#include "base/Latin1.h"
#include "config/MyConfig.h"
#include "db/ObsIndex.h"
#include "report/ReportFormat.h"

namespace pelk {

namespace {

// The twelve month names are consecutive texts, so month m is text kFirstMonthName + m - 1; March
// (3) is 16493.
const int kFirstMonthName = 16491;  // "January" ... 16502 "December"
// Separates the header from the report text in a mail body; 80 dashes plus the terminating zero
// make the 81 bytes checked below.
const char kDashes[] = "--------------------------------------------------------------------------------";
static_assert(sizeof kDashes == 81, "the line under the header is 80 dashes");

}  // namespace

void ConvertMSelToYM(int monthsBack, int& year, int& month) {
  wxAstroTime now;
  int day, hour, minute, second;
  // The local date fills year and month, which MonthsBefore then reads as input and overwrites as
  // output; this works because it takes its inputs by value.
  now.GetDateTimeLocal(&year, &month, &day, &hour, &minute, &second);
  MonthsBefore(year, month, monthsBack, year, month);
}

wxArrayString MonthListItems(int nowYear, int nowMonth) {
  wxArrayString items;
  // Counting back from 11 to 0 puts the oldest month first: with nowMonth 2, back 11 gives month 3
  // of the year before and back 0 gives the present month as item 11.
  for (int back = MONTH_ITEMS - 1; back >= 0; --back) {
    int year, month;
    MonthsBefore(nowYear, nowMonth, back, year, month);
    // Without a configuration, an item holds only its year.
    const wxString name = config ? config->GetText(kFirstMonthName + month - 1) : wxString();
    items.Add(wxString::Format("%s %d", name, year));
  }
  return items;
}

bool IsMonthlyType(int type) { return type == REPORTTYPE_AAVSO_MONTHLY || type == REPORTTYPE_ECLIPSING_MONTHLY; }

bool IsNightlyType(int type) { return type == REPORTTYPE_AAVSO_NIGHTLY || type == REPORTTYPE_VSNET_NIGHTLY; }

int ReportFormatOf(int type, int specialFormat, bool visualFormat) {
  switch (type) {
    case REPORTTYPE_VSNET_NIGHTLY: return REPORT_VSNET;
    case REPORTTYPE_ECLIPSING_MONTHLY: return REPORT_ECLIPSING;
    case REPORTTYPE_SPECIAL:
      // A special format outside 0 to 3 falls back to the AAVSO one; for example, 7 gives
      // REPORT_AAVSO.
      return specialFormat >= REPORT_AAVSO && specialFormat <= REPORT_VISUAL ? specialFormat : REPORT_AAVSO;
    // Both AAVSO types, and any unknown type, end up here and follow the visual-format option.
    default: return visualFormat ? REPORT_VISUAL : REPORT_AAVSO;
  }
}

int ReportSortOf(int type, int format) {
  if (type == REPORTTYPE_SPECIAL)
    return format == REPORT_AAVSO || format == REPORT_VISUAL ? SORT_HARVARD : SORT_CONSTELLATION;
  return type == REPORTTYPE_VSNET_NIGHTLY ? SORT_CONSTELLATION : SORT_HARVARD;
}

const char* ReportClassFilter(int type) { return type == REPORTTYPE_ECLIPSING_MONTHLY ? "%E" : "%FU"; }

const char* ReportExtension(int format) {
  switch (format) {
    case REPORT_VSNET: return "vsn";
    case REPORT_ECLIPSING: return "fed";
    case REPORT_VISUAL: return "txt";
    default: return "aavso";
  }
}

wxString ReportFileName(int type, const wxString& folder, const wxString& observer, int year, int month, int day,
                        int specialNumber, int specialFormat, bool visualFormat) {
  const wxString head = folder + observer;
  if (IsMonthlyType(type)) {
    // A month outside 1 to 12 leaves the name out, so monthName is never indexed out of bounds.
    const wxString name = month >= 1 && month <= 12 ? wxString(monthName[month - 1]) : wxString();
    // The year modulo 100, never negative: "%02d" of -1 would be "-1".
    const int yy = ((year % 100) + 100) % 100;
    // Year 123 gives "23."; year -1 gives -1 % 100 = -1, plus 100 is 99, so "99.".
    return head + name + wxString::Format("%02d.", yy) + ReportExtension(ReportFormatOf(type, 0, visualFormat));
  }
  if (IsNightlyType(type))
    return head + wxString::Format("%4d%02d%02d.", year, month, day) +
           ReportExtension(ReportFormatOf(type, 0, visualFormat));
  // No visual flag is passed here, so the special report's extension follows specialFormat alone:
  // 3 gives "txt".
  return head + wxString::Format("%04d.", specialNumber) + ReportExtension(ReportFormatOf(type, specialFormat));
}

void ReportRange(int year, int month, int day, double& from, double& to) {
  auto localJd = [](int y, int m, int d) {
    wxAstroTime t;
    // Each bound is 12:00:01 local time, one second past noon.
    t.SetDateTimeLocal(y, m, d, 12, 0, 1);
    double jd = 0;
    t.GetDateTimeJD(&jd);
    return jd;
  };
  from = localJd(year, month, day >= 1 ? day : 1);
  if (day >= 1) {
    // The night ends where the next one begins: 23 or 25 hours on when the
    // clocks change in it.
    int y, m, d;
    // Stepping the day number rolls over the ends of months and years: day 31 of month 12 becomes
    // day 1 of month 1 of the next year.
    wxAstroTime::jd2ymd(wxAstroTime::DayNumber(year, month, day) + 1, &y, &m, &d);
    to = localJd(y, m, d);
    return;
  }
  // For a month (day 0), the first day's JD is computed above and then passed with RANGE_MONTH_OF
  // to wxDbObsIndex::GetDateRange for the month's bounds.
  wxDbObsIndex::GetDateRange(nullptr, RANGE_MONTH_OF, from, to);
}

int LanguageUnits(const wxString& languageFile) { return languageFile == "magyar.lng" ? 2 : 1; }

int InstrumentUnits(int device, const wxString& address, const wxString& languageFile) {
  // The address is lower-cased first, so ".HU" counts as well.
  if (device == DEVICE_MAIL) return address.Lower().EndsWith(".hu") ? 2 : 1;
  return LanguageUnits(languageFile);
}

bool ComposeReportMail(const wxString& header, const wxString& reportPath, bool attach, bool headerInFile,
                       ReportMail& mail) {
  // BeforeFirst gives the whole header when it has no line break.
  mail.subject = header.BeforeFirst('\n');
  if (attach) {
    mail.body = header;
    // Only the path is passed on; the file itself is not read in this branch.
    mail.attachment = reportPath;
    return true;
  }
  std::string bytes;
  // When reading fails, false is returned with the subject already set and the body and attachment
  // as they were.
  if (!ReadWholeFile(std::string(reportPath.fn_str()), bytes)) return false;
  mail.body = headerInFile ? wxString() : header + "\n" + kDashes + "\n";
  // Report files are written as ISO-8859-1 bytes, so their text is decoded as Latin-1.
  mail.body += FromLatin1(bytes);
  mail.attachment.clear();
  return true;
}

}  // namespace pelk
