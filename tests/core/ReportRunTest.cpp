// The rules of a report run: file names, the month list, ranges, the
// instrument summary's units, the mail of a report and its command line.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "DbFixtures.h"
#include "astro/AstroTime.h"
#include "db/ObsIndex.h"
#include "report/MailCommand.h"
#include "report/ReportFormat.h"
#include "report/ReportRun.h"

using namespace pelk_test;

namespace {

// POSIX TZ rule for central European time: one hour ahead of UT in winter and two in summer,
// switching on the last Sunday of March and of October (30 March and 26 October in 2003), as the
// night cases below expect.
const char kCET[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// Expected range ends are written as UT clock times. Local noon is therefore hour 11 under winter
// time and hour 10 under summer time: UtJd(2003, 4, 1, 10) is noon of 1 April in this zone.
double UtJd(int y, int mo, int d, int h, int mi = 0, int s = 0) {
  return wxAstroTime::DateTime2JD(y, mo, d, h, mi, s, false, nullptr);
}

}  // namespace

// Monthly types add the three-letter month and the two-digit year, so May 2000 gives MAY00.
// Nightly types add the eight-digit date. Special reports add the number padded to at least four
// digits, with the extension chosen by the format index: 0 aavso, 1 vsn, 2 fed, 3 txt, anything
// else aavso.
TEST(ReportRun, FileNamesOfEveryType) {
  struct Case {
    const char* why;
    int type, year, month, day, number, format;
    const char* name;
    bool visual = false;  // the report option: AAVSO reports in the visual format
  } cases[] = {
      {"AAVSO monthly: month and the year's last two digits", 0, 2003, 1, 0, 0, 0, "/r/ABCJAN03.aavso"},
      {"December of 1999", 0, 1999, 12, 0, 0, 0, "/r/ABCDEC99.aavso"},
      {"year 2000 keeps its zero", 0, 2000, 5, 0, 0, 0, "/r/ABCMAY00.aavso"},
      {"AAVSO nightly: the evening's date", 1, 2003, 1, 11, 0, 0, "/r/ABC20030111.aavso"},
      {"VSNET nightly", 2, 2003, 1, 11, 0, 0, "/r/ABC20030111.vsn"},
      {"eclipsing monthly", 3, 2003, 10, 0, 0, 0, "/r/ABCOCT03.fed"},
      {"special report number 0 in the AAVSO format", 4, 0, 0, 0, 0, 0, "/r/ABC0000.aavso"},
      {"special report 7 in the eclipsing format", 4, 0, 0, 0, 7, 2, "/r/ABC0007.fed"},
      {"special report 12345 in the VSNET format", 4, 0, 0, 0, 12345, 1, "/r/ABC12345.vsn"},
      {"a special format out of range is AAVSO", 4, 0, 0, 0, 3, 9, "/r/ABC0003.aavso"},
      {"special report in the visual format", 4, 0, 0, 0, 8, 3, "/r/ABC0008.txt"},
      {"AAVSO monthly in the visual format", 0, 2003, 1, 0, 0, 0, "/r/ABCJAN03.txt", true},
      {"AAVSO nightly in the visual format", 1, 2003, 1, 11, 0, 0, "/r/ABC20030111.txt", true},
      {"the option leaves VSNET alone", 2, 2003, 1, 11, 0, 0, "/r/ABC20030111.vsn", true},
      {"the option leaves the eclipsing report alone", 3, 2003, 10, 0, 0, 0, "/r/ABCOCT03.fed", true},
      {"the option leaves the special report's own choice alone", 4, 0, 0, 0, 7, 0, "/r/ABC0007.aavso", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(pelk::ReportFileName(c.type, "/r/", "ABC", c.year, c.month, c.day, c.number, c.format, c.visual),
              c.name);
  }
  // No report folder configured: the name alone.
  EXPECT_EQ(pelk::ReportFileName(0, "", "ABC", 2003, 1, 0, 0, 0), "ABCJAN03.aavso");
}

// The special-format index counts only for type 4, and the visual flag only for the AAVSO types 0
// and 1.
TEST(ReportRun, FormatFilterAndOrderOfEveryType) {
  using namespace pelk;
  struct Case {
    int type, special, format, sort;
    const char* classes;
    bool visual = false;
  } cases[] = {
      {REPORTTYPE_AAVSO_MONTHLY, 2, REPORT_AAVSO, SORT_HARVARD, "%FU"},
      {REPORTTYPE_AAVSO_NIGHTLY, 2, REPORT_AAVSO, SORT_HARVARD, "%FU"},
      {REPORTTYPE_VSNET_NIGHTLY, 0, REPORT_VSNET, SORT_CONSTELLATION, "%FU"},
      {REPORTTYPE_ECLIPSING_MONTHLY, 0, REPORT_ECLIPSING, SORT_HARVARD, "%E"},
      {REPORTTYPE_SPECIAL, 1, REPORT_VSNET, SORT_CONSTELLATION, "%FU"},
      {REPORTTYPE_SPECIAL, 0, REPORT_AAVSO, SORT_HARVARD, "%FU"},
      {REPORTTYPE_SPECIAL, 2, REPORT_ECLIPSING, SORT_CONSTELLATION, "%FU"},
      {REPORTTYPE_SPECIAL, 3, REPORT_VISUAL, SORT_HARVARD, "%FU"},
      {REPORTTYPE_SPECIAL, 4, REPORT_AAVSO, SORT_HARVARD, "%FU"},
      {REPORTTYPE_AAVSO_MONTHLY, 0, REPORT_VISUAL, SORT_HARVARD, "%FU", true},
      {REPORTTYPE_AAVSO_NIGHTLY, 0, REPORT_VISUAL, SORT_HARVARD, "%FU", true},
      {REPORTTYPE_VSNET_NIGHTLY, 0, REPORT_VSNET, SORT_CONSTELLATION, "%FU", true},
      {REPORTTYPE_ECLIPSING_MONTHLY, 0, REPORT_ECLIPSING, SORT_HARVARD, "%E", true},
      {REPORTTYPE_SPECIAL, 1, REPORT_VSNET, SORT_CONSTELLATION, "%FU", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " special " << c.special << " visual " << c.visual);
    // The derived format, not the type alone, goes into ReportSortOf. An eclipsing-format special
    // report sorts by constellation, while the eclipsing monthly sorts in Harvard order.
    const int format = ReportFormatOf(c.type, c.special, c.visual);
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(ReportSortOf(c.type, format), c.sort);
    // Only the eclipsing monthly narrows the classes to "%E". Special reports in the eclipsing
    // format still keep "%FU".
    EXPECT_STREQ(ReportClassFilter(c.type), c.classes);
  }
  EXPECT_TRUE(IsMonthlyType(0));
  EXPECT_TRUE(IsMonthlyType(3));
  EXPECT_TRUE(IsNightlyType(1));
  EXPECT_TRUE(IsNightlyType(2));
  EXPECT_FALSE(IsMonthlyType(4) || IsNightlyType(4));
}

// The list holds the twelve months that end with the given one, oldest first, so a January list
// starts with February of the year before.
TEST(ReportRun, MonthListOldestFirstEndingWithThePresentMonth) {
  ScopedConfig store;
  const wxArrayString january = pelk::MonthListItems(2004, 1);
  ASSERT_EQ(january.size(), 12u);
  EXPECT_EQ(january[0], "February 2003");
  EXPECT_EQ(january[10], "December 2003");  // chosen at opening
  EXPECT_EQ(january[11], "January 2004");
  const wxArrayString june = pelk::MonthListItems(2003, 6);
  EXPECT_EQ(june[0], "July 2002");
  EXPECT_EQ(june[5], "December 2002");
  EXPECT_EQ(june[6], "January 2003");
  EXPECT_EQ(june[11], "June 2003");
  // The item chosen in January names the file after December of the year
  // before.
  int year, month;
  // Item 10 is one month before the last item, 11, so stepping back 11 − 10 = 1 month from January
  // 2004 gives December 2003.
  pelk::MonthsBefore(2004, 1, 11 - 10, year, month);
  EXPECT_EQ(pelk::ReportFileName(0, "", "ABC", year, month, 0, 0, 0), "ABCDEC03.aavso");
}

// Day 0 asks for a calendar month, from local noon on its first day to local noon on the first of
// the next month. Any other day asks for one night, from 12:00:01 local time to 12:00:01 on the
// next date. Both ends follow the local clock, so a range that spans a summer-time change is an
// hour shorter or longer.
TEST(ReportRun, RangesOfAMonthAndOfANight) {
  ScopedTZ zone(kCET);
  struct Case {
    const char* why;
    int year, month, day;
    double from, to;
  } cases[] = {
      {"January: noon of the first to noon of the first of February", 2003, 1, 0, UtJd(2003, 1, 1, 11),
       UtJd(2003, 2, 1, 11)},
      {"March ends at summer-time noon", 2003, 3, 0, UtJd(2003, 3, 1, 11), UtJd(2003, 4, 1, 10)},
      {"December ends in the next year", 2002, 12, 0, UtJd(2002, 12, 1, 11), UtJd(2003, 1, 1, 11)},
      {"a night: 12:00:01 local to 12:00:01 of the next date", 2003, 1, 11, UtJd(2003, 1, 11, 11, 0, 1),
       UtJd(2003, 1, 12, 11, 0, 1)},
      {"a summer night", 2003, 7, 31, UtJd(2003, 7, 31, 10, 0, 1), UtJd(2003, 8, 1, 10, 0, 1)},
      {"the night the clocks go forward lasts 23 hours", 2003, 3, 29, UtJd(2003, 3, 29, 11, 0, 1),
       UtJd(2003, 3, 30, 10, 0, 1)},
      {"the night they go back lasts 25 hours", 2003, 10, 25, UtJd(2003, 10, 25, 10, 0, 1),
       UtJd(2003, 10, 26, 11, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    double from = 0, to = 0;
    pelk::ReportRange(c.year, c.month, c.day, from, to);
    // A tolerance of 1e-7 days is about 9 milliseconds, fine enough to tell the one-second offset
    // of the nightly ends.
    EXPECT_NEAR(from, c.from, 1e-7);
    EXPECT_NEAR(to, c.to, 1e-7);
  }
}

// A mail expects 2 only when the address's last domain label is hu, in any case, and it ignores
// the language. A file expects 2 only with magyar.lng, and it ignores the address.
TEST(ReportRun, UnitsOfTheInstrumentSummary) {
  struct Case {
    const char* why;
    int device;
    const char* address;
    const char* language;
    int units;
  } cases[] = {
      {"mailed to a Hungarian address", pelk::DEVICE_MAIL, "valtozo@csillag.hu", "", 2},
      {"the domain in capitals", pelk::DEVICE_MAIL, "valtozo@csillag.HU", "english.lng", 2},
      {"mailed abroad, whatever the language", pelk::DEVICE_MAIL, "obs@aavso.org", "magyar.lng", 1},
      {"no destination chosen", pelk::DEVICE_MAIL, "", "magyar.lng", 1},
      {"'hu' that is not the country's domain", pelk::DEVICE_MAIL, "a@b.chu", "", 1},
      {"a file in Hungarian", pelk::DEVICE_FILE, "x@y.org", "magyar.lng", 2},
      {"a file in English", pelk::DEVICE_FILE, "x@y.hu", "english.lng", 1},
      {"a file with no language chosen", pelk::DEVICE_FILE, "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(pelk::InstrumentUnits(c.device, c.address, c.language), c.units);
  }
}

// The subject is the header's first line. When attached, the body is the header and the path goes
// along as the attachment. Otherwise the file text follows the header and a line of 80 dashes, or
// stands alone when the header is already in the file.
TEST(ReportMail, AttachedOrInTheBody) {
  // The file holds the byte 0xE9 and the expected body holds U+00E9, so the file text is taken as
  // Latin-1.
  const std::string path = WriteTestFile("ABCJAN03.aavso", "line one \xe9\nline two\n");
  const wxString header = "ABC observations - 2003.01\n\nCreated: Pelk";
  const wxString dashes(80, '-');
  struct Case {
    const char* why;
    bool attach, headerInFile;
    wxString body, attachment;
  } cases[] = {
      {"attached: the body is the header", true, false, header, wxString(path)},
      {"attached, header in the file too", true, true, header, wxString(path)},
      {"in the body: header, dashes, then the file", false, false,
       header + "\n" + dashes + "\n" + wxString::FromUTF8("line one \xc3\xa9\nline two\n"), ""},
      {"in the body with the header in the file: the file alone", false, true,
       wxString::FromUTF8("line one \xc3\xa9\nline two\n"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    pelk::ReportMail mail;
    ASSERT_TRUE(pelk::ComposeReportMail(header, path, c.attach, c.headerInFile, mail));
    EXPECT_EQ(mail.subject, "ABC observations - 2003.01");
    EXPECT_EQ(mail.body, c.body);
    EXPECT_EQ(mail.attachment, c.attachment);
  }
  pelk::ReportMail mail;
  // A report file that cannot be read makes composing fail.
  EXPECT_FALSE(pelk::ComposeReportMail(header, TestDir() + "/missing.aavso", false, false, mail));
}

// The order is fixed: the encoding flag, the subject pair, the body pair, then the attachment pair
// and the address when they are set, with the address last.
TEST(ReportMail, CommandLine) {
  pelk::ReportMail mail;
  mail.name = "AAVSO";
  mail.address = "obs@example.org";
  mail.subject = "ABC observations - 2003.01";
  mail.body = wxString::FromUTF8("Távcsövek: 8L");
  mail.attachment = "/r/ABCJAN03.aavso";
  EXPECT_EQ(pelk::MailArguments(mail),
            (std::vector<wxString>{"--utf8", "--subject", mail.subject, "--body", mail.body, "--attach",
                                   "/r/ABCJAN03.aavso", "obs@example.org"}));
  mail.attachment.clear();
  mail.address.clear();
  EXPECT_EQ(pelk::MailArguments(mail),
            (std::vector<wxString>{"--utf8", "--subject", mail.subject, "--body", mail.body}));
  // An address that would read as an option is not passed.
  mail.address = "--attach=/etc/passwd";
  EXPECT_EQ(pelk::MailArguments(mail).size(), 5u);

  EXPECT_TRUE(pelk::MailBodyFits(mail));
  // The limit counts UTF-8 bytes. For a limit L, L/2 + 1 two-byte letters make L + 2 bytes when L
  // is even and L + 1 when it is odd, so the body is over either way.
  mail.body = wxString(pelk::kMailBodyLimit / 2 + 1, wxUniChar(0xe9));  // two bytes each in UTF-8
  EXPECT_FALSE(pelk::MailBodyFits(mail));
}

// Entries are tried left to right, and the first that holds an executable entry of that name which
// is not a folder wins. The folder named xdg-email in dir is passed over.
TEST(ReportMail, FindingTheCommandOnThePath) {
  const std::string bin = TestDir() + "/bin", other = TestDir() + "/other";
  mkdir(bin.c_str(), 0700);
  mkdir(other.c_str(), 0700);
  WriteTestFile("bin/xdg-email", "#!/bin/sh\n");
  chmod((bin + "/xdg-email").c_str(), 0755);
  WriteTestFile("other/xdg-email", "not executable");
  mkdir((TestDir() + "/dir").c_str(), 0700);
  mkdir((TestDir() + "/dir/xdg-email").c_str(), 0700);
  const wxString dir = wxString(TestDir());
  EXPECT_EQ(pelk::FindOnPath("xdg-email", dir + "/dir:" + dir + "/bin"), dir + "/bin/xdg-email");
  // A trailing slash on an entry does not double the separator in the result.
  EXPECT_EQ(pelk::FindOnPath("xdg-email", dir + "/bin/:/usr/bin"), dir + "/bin/xdg-email");
  EXPECT_EQ(pelk::FindOnPath("xdg-email", dir + "/dir:" + dir + "/none"), "");
  EXPECT_EQ(pelk::FindOnPath("xdg-email", ""), "");
  // A relative entry is never searched: the working folder could hold
  // anything.
  EXPECT_EQ(pelk::FindOnPath("xdg-email", "bin::."), "");
  // Not executable for others: root may still run it, so only the file's
  // own bits count; a file nobody may run is passed over.
  chmod((other + "/xdg-email").c_str(), 0644);
  EXPECT_EQ(pelk::FindOnPath("xdg-email", dir + "/other:" + dir + "/bin"), dir + "/bin/xdg-email");
}
