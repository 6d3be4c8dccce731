// Reading AAVSO files into estimates, and importing them into an
// observation file: duplicates never stored twice, one atomic save, and a
// failed save that leaves every file and table as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "DbFixtures.h"
#include "base/AtomicFile.h"
#include "db/AavsoRead.h"
#include "db/EstimateImport.h"
#include "report/VisualFormat.h"

using namespace pelk;
using namespace pelk_test;

namespace {

// The 24 column names of a download, in the order DownloadLine fills them; the refusal that a
// line's fields outnumber the header counts against these 24, and the first test repeats the whole
// header inside a file to show it is passed over without a refusal.
const char kHeader[] =
    "JD,Magnitude,Uncertainty,HQuncertainty,Band,Observer Code,Comment Code(s),Comp Star 1,Comp Star 2,Charts,"
    "Comments,Transfomed,Airmass,Validation Flag,Cmag,Kmag,HJD,Star Name,Observer Affiliation,"
    "Measurement Method,Grouping Method,ADS Reference,Digitizer,Credit";

// A download line with the columns that matter; the others empty.
std::string DownloadLine(const std::string& jd, const std::string& mag, const std::string& band,
                         const std::string& observer, const std::string& codes, const std::string& comment,
                         const std::string& star) {
  // Fills all 24 columns in header order with the star in column 18, the count the "too few
  // fields" refusal asks for. Comparison stars 110 and 113 and chart 070613 are fixed, so every
  // expected summary carries "110 113|070613". A comment with an unquoted comma adds a column and
  // shifts the star one to the right.
  return jd + "," + mag + ",,," + band + "," + observer + "," + codes + ",110,113,070613," + comment +
         ",0,,Z,,,," + star + ",AAVSO,STD,,,,";
}

std::string Summary(const TImportEstimate& e) {
  return Field(e.obs.variable, sizeof e.obs.variable) + "|" + wxString::Format("%.4f", e.obs.jd).ToStdString() +
         "|" + Field(e.obs.magnitude, sizeof e.obs.magnitude) + "|" + Field(e.obs.remarks, sizeof e.obs.remarks) +
         "|" + Field(e.obs.compStars, sizeof e.obs.compStars) + "|" + Field(e.obs.chart, sizeof e.obs.chart) + "|" +
         Field(e.obs.comment, sizeof e.obs.comment);
}

// Each estimate is prefixed with the number of the file line it came from, so a test also checks
// which lines were taken.
std::vector<std::string> Lines(const TImportFile& f) {
  std::vector<std::string> out;
  for (const TImportEstimate& e : f.estimates) out.push_back(std::to_string(e.line) + " " + Summary(e));
  return out;
}

// Refusals as "line reason", the reason in the words RefusalText gives, so the expected strings
// also pin down the wording of each refusal.
std::vector<std::string> Refused(const std::vector<TImportRefused>& refused) {
  std::vector<std::string> out;
  for (const TImportRefused& r : refused) out.push_back(std::to_string(r.line) + " " + RefusalText(r).ToStdString());
  return out;
}

}  // namespace

// The file starts with a UTF-8 byte-order mark and uses CR LF endings; its last line has no ending
// at all, and f.lines still counts it.
TEST(AavsoRead, DownloadShapesAreReadOrRefusedWithTheirReason) {
  ScopedConfig store;
  const std::string bom = "\xEF\xBB\xBF";
  const std::string file =
      bom + kHeader + "\r\n" +
      // 2: a comment with commas inside quotation marks
      DownloadLine("2454702.12340", "11.1", "Vis.", "ABC", "B", "\"haze, then clear, \"\"good\"\"\"", "SS CYG") +
      "\r\n" +
      "\r\n" +  // 3: blank
      // 4: more columns than the header, all empty: harmless
      DownloadLine("2454703.5", "<12.5", "Vis.", "ABC", "", "", "ss  cyg") + ",,,\r\n" +
      // 5: a comma outside quotes in the comment moved the columns after it
      DownloadLine("2454704.5", "9.8", "Vis.", "ABC", "", "a, b", "SS CYG") + "\r\n" +
      // 6: not visual
      DownloadLine("2454705.5", "9.8", "V", "ABC", "", "", "SS CYG") + "\r\n" +
      // 7: a quotation mark that never closes
      DownloadLine("2454706.5", "9.8", "Vis.", "ABC", "", "\"open", "SS CYG") + "\r\n" +
      // 8: too few fields to reach the star name
      "2454707.5,9.8,,,Vis.,ABC\r\n" +
      // 9: the header again, where two downloads were put together
      kHeader + "\r\n" +
      // 10: a magnitude that cannot be stored, 11: a JD that is none
      DownloadLine("2454708.5", "-1.2", "Vis.", "ABC", "", "", "ALF ORI") + "\r\n" +
      DownloadLine("24547x8.5", "9.8", "Visual", "ABC", "", "", "R LEO") + "\r\n" +
      // 12: a name longer than the table keeps, 13: no name
      DownloadLine("2454709.5", "9.8", "Vis.", "XYZ", "", "", "V1234567 SGR") + "\r\n" +
      DownloadLine("2454709.5", "9.8", "Vis.", "XYZ", "", "", "  ") + "\r\n" +
      // 14: another observer, uncertain, with a code the dialog lacks
      DownloadLine("2454710.25", "8", "Vis.", "XYZ", "D:", "", "R LEO") + "\r\n" +
      // 15: a comma outside quotes, and the heliocentric JD where the
      // star's name would be read: which column is the star cannot be told
      "2454711.5,9.8,,,Vis.,ABC,,110,113,070613,a, b,0,,Z,,,2454711.501,SS CYG,AAVSO,STD,,,,";
  const TImportFile f = ReadImportFile(file);
  EXPECT_EQ(f.format, IMPORT_DOWNLOAD);
  EXPECT_EQ(f.problem, IMPORT_FILE_OK);
  EXPECT_EQ(f.lines, 15);
  // Only the second, fourth, fifth and fourteenth lines become estimates. Doubled quotation marks
  // inside a quoted comment come back as one, "ss  cyg" loses its second blank, and "8" with the
  // code "D:" is stored as "  8.0:" with remark Y and the letter kept in the comment as "[D]".
  EXPECT_EQ(Lines(f), (std::vector<std::string>{
                          "2 SS CYG|2454702.1234| 11.1 |B|110 113|070613|haze, then clear, \"good\"",
                          "4 ss cyg|2454703.5000|<12.5 ||110 113|070613|",
                          "5 SS CYG|2454704.5000|  9.8 ||110 113|070613|a, b",
                          "14 R LEO|2454710.2500|  8.0:|Y|110 113|070613|[D]",
                      }));
  // The blank third line and the repeated header on the ninth line are missing here: neither is
  // refused. The fifth line's stray comma is absorbed, while the fifteenth, whose HJD column is
  // filled, cannot be placed.
  EXPECT_EQ(Refused(f.refused),
            (std::vector<std::string>{
                "6 Band V: only visual estimates are imported",
                "7 A quotation mark is not closed",
                "8 Too few fields: 6, and 18 are needed",
                "10 The magnitude -1.2 cannot be stored (from 0 up to 30, with at most two decimals)",
                "11 24547x8.5 is not a date in UT as the file's date format writes it",
                "12 The star name V1234567 SGR is longer than 10 characters",
                "13 No star name",
                "15 25 fields, but the header line names 24: a comma outside quotation marks?",
            }));
  // Observers are listed in the order of their first line, XYZ included although its first two
  // lines were refused. The fourth estimate, from the fourteenth line, points at XYZ by index 1.
  ASSERT_EQ(f.observers.size(), 2u);
  EXPECT_EQ(f.observers[0], "ABC");
  EXPECT_EQ(f.observers[1], "XYZ");
  EXPECT_EQ(f.estimates[3].observer, 1);
}

TEST(AavsoRead, DownloadWithoutHeaderTakesTheColumnsInTheirUsualPlaces) {
  ScopedConfig store;
  const TImportFile f = ReadImportFile(DownloadLine("2454702.5", "11.1", "Vis.", "ABC", "", "", "R LEO") + "\n" +
                                       DownloadLine("2454703.5", "11.2", "Vis.", "ABC", "", "", "R LEO") + "\n");
  EXPECT_EQ(f.format, IMPORT_DOWNLOAD);
  EXPECT_EQ(Lines(f), (std::vector<std::string>{"1 R LEO|2454702.5000| 11.1 ||110 113|070613|",
                                                "2 R LEO|2454703.5000| 11.2 ||110 113|070613|"}));
  EXPECT_TRUE(f.refused.empty());
}

TEST(AavsoRead, VisualFileParametersDecideHowLinesAreRead) {
  ScopedConfig store;
  // Each case gives the file text, the problem it must raise and the estimates and refusals as
  // Lines and Refused print them. In the second case "#TYPE=VISUAL" is taken in capitals, a
  // nine-field line puts its extra "|" into NOTES as "a|b", and a five-field line is refused. The
  // third case ends its lines with CR alone, names the tab as a word and rejects 30 February. In
  // the first case the "#NAME,..." line is read as a comment, so the estimates are the eighth and
  // ninth lines.
  struct Case {
    const char* reason;
    std::string text;
    ImportFileProblem problem;
    std::vector<std::string> estimates;
    std::vector<std::string> refused;
  } cases[] = {
      {"the usual file: comma, JD, na fields",
       "#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=x\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n"
       "#NAME,DATE,MAG,COMMENTCODE,COMP1,COMP2,CHART,NOTES\n"
       "SS CYG,2454702.1234,<11.1,na,110,113,070613,na\n"
       "R LEO,2454702.2,9.85,BU,na,na,na,moon up\n",
       IMPORT_FILE_OK,
       {"8 SS CYG|2454702.1234|<11.1 ||110 113|070613|", "9 R LEO|2454702.2000|  9.85 |BU|||moon up"},
       {}},
      {"notes are the last field: a delimiter in them is theirs",
       "#TYPE=VISUAL\n#DELIM=|\nR LEO|2454702.2|9.8|na|na|na|na|a|b\nR LEO|2454702.3|9.8|na|na\n",
       IMPORT_FILE_OK,
       {"3 R LEO|2454702.2000|  9.8 ||||a|b"},
       // Worded as the Visual File Format checker words it.
       {"4 5 fields instead of 8"}},
      {"tab as a word, Excel dates",
       "#TYPE=Visual\r#DELIM=tab\r#DATE=EXCEL\rR LEO\t12/31/2007 11:59:59 PM\t9.8\tna\tna\tna\tna\tna\r"
       "R LEO\t02/30/2007 10:00\t9.8\tna\tna\tna\tna\tna\r",
       IMPORT_FILE_OK,
       {"4 R LEO|2454466.5000|  9.8 ||||"},
       {"5 02/30/2007 10:00 is not a date in UT as the file's date format writes it"}},
      {"a comment that looks like a parameter is a comment",
       "#TYPE=Visual\n# DATE=HJD, as the writer's header may say\nR LEO,2454702.2,9.8,na,na,na,na,na\n",
       IMPORT_FILE_OK,
       {"3 R LEO|2454702.2000|  9.8 ||||"},
       {}},
      {"photographic estimates are not visual", "#TYPE=Visual\n#OBSTYPE=PTG\nR LEO,2454702.2,9.8,na,na,na,na,na\n",
       IMPORT_FILE_NOT_VISUAL, {}, {}},
      {"the extended format is not visual", "#TYPE=Extended\nR LEO,2454702.2,9.8,na,na,na,na,na\n",
       IMPORT_FILE_NOT_VISUAL, {}, {}},
      {"heliocentric dates are not taken", "#TYPE=Visual\n#DATE=HJD\nR LEO,2454702.2,9.8,na,na,na,na,na\n",
       IMPORT_FILE_DATE_FORMAT, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    const TImportFile f = ReadImportFile(c.text);
    // Files of another type, observation type or date format are still recognised as the visual
    // format; they fail through problem, with no estimates.
    EXPECT_EQ(f.format, IMPORT_VISUAL);
    EXPECT_EQ(f.problem, c.problem);
    EXPECT_EQ(Lines(f), c.estimates);
    EXPECT_EQ(Refused(f.refused), c.refused);
  }
}

TEST(AavsoRead, OtherFilesAreNotRecognised) {
  ScopedConfig store;
  // An empty file, blank lines, a byte-order mark alone, a comment without parameters and headers
  // without the needed columns are all unrecognised and yield no estimates.
  for (const char* text : {"", "\n\n", "hello,world\n", "#just a comment\nR LEO,2454702.2,9.8\n", "\xEF\xBB\xBF",
                           "Name,JD\nR LEO,2454702.2\n"}) {
    SCOPED_TRACE(text);
    const TImportFile f = ReadImportFile(text);
    EXPECT_EQ(f.format, IMPORT_UNRECOGNISED);
    EXPECT_NE(f.problem, IMPORT_FILE_OK);
    EXPECT_TRUE(f.estimates.empty());
  }
  // A file of more lines than any observer's could have is not read at all.
  const TImportFile huge = ReadImportFile("JD,Magnitude,Band,Star Name\n" + std::string(IMPORT_MAX_LINES, '\n'));
  EXPECT_EQ(huge.problem, IMPORT_FILE_TOO_LARGE);
  EXPECT_TRUE(huge.refused.empty());
  const TImportFile most = ReadImportFile("JD,Magnitude,Band,Star Name\n" + std::string(IMPORT_MAX_LINES - 1, '\n'));
  EXPECT_EQ(most.problem, IMPORT_FILE_OK);
  // A header without the star's column cannot be read.
  const TImportFile f = ReadImportFile("JD,Magnitude,Band\n2454702.2,9.8,Vis.\n");
  EXPECT_EQ(f.problem, IMPORT_FILE_MISSING_COLUMN);
  EXPECT_EQ(f.problemDetail, "Star Name");
}

// Only a plain file is read from disk: a pipe would hold the program
// waiting for a writer for ever, and a device such as /dev/zero never ends.
TEST(AavsoRead, OnlyAPlainFileIsReadFromDisk) {
  // A named pipe in the working folder: opening it for reading waits until some process opens it
  // for writing.
  ASSERT_EQ(mkfifo("pipe.csv", 0600), 0);
  // Reading runs on its own thread so that a reader stuck on the pipe makes the test fail after
  // the timeout instead of hanging it.
  auto reading = std::async(std::launch::async, [] {
    TImportFile f;
    int error = 0;
    const bool read = ReadImportPath("pipe.csv", &f, &error);
    return std::make_pair(read, error);
  });
  const bool finished = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  EXPECT_TRUE(finished) << "reading a pipe waits for a writer";
  if (!finished) {
    // Let the reader go: a writer that closes at once ends its file.
    const int fd = open("pipe.csv", O_WRONLY | O_NONBLOCK);
    if (fd >= 0) close(fd);
  }
  // get() waits for the thread; without the release above, a reader stuck on the pipe would keep
  // the test from ever ending.
  const std::pair<bool, int> pipe = reading.get();
  EXPECT_FALSE(pipe.first);
  EXPECT_NE(pipe.second, 0);

  // A device that never ends and a directory must both be refused, each with a nonzero error.
  for (const char* path : {"/dev/zero", "."}) {
    SCOPED_TRACE(path);
    TImportFile f;
    int error = 0;
    EXPECT_FALSE(ReadImportPath(path, &f, &error));
    EXPECT_NE(error, 0);
  }
  // A plain file is read.
  {
    // The stream is closed at the end of the block, so the whole file is on disk before it is
    // read.
    std::ofstream out("plain.csv");
    out << kHeader << "\n" << DownloadLine("2454702.2", "9.8", "Vis.", "ABC", "", "", "R LEO") << "\n";
  }
  TImportFile f;
  ASSERT_TRUE(ReadImportPath("plain.csv", &f));
  EXPECT_EQ(f.estimates.size(), 1u);
}

TEST(AavsoRead, MagnitudesAsFilesWriteThem) {
  struct Case {
    const char* text;
    bool uncertain;
    const char* stored;  // null: refused
  } cases[] = {
      {"11", false, " 11.0 "},     // a whole number is never read as tenths
      {"11.1", false, " 11.1 "},   {"<11.1", false, "<11.1 "},   {"< 11.25", false, "<11.25 "},
      {"9.8:", false, "  9.8:"},   {"9.8", true, "  9.8:"},      {"<12.5", true, "<12.5:"},
      {".5", false, "  0.5 "},     {"0", false, "  0.0 "},       {"29.99", false, " 29.99 "},
      {"30", false, nullptr},      {"11.253", false, nullptr},   {"-1.5", false, nullptr},
      {"", false, nullptr},        {"<", false, nullptr},        {"1.2.3", false, nullptr},
      {"11,2", false, nullptr},    {"9.8::", false, nullptr},    {"99999999999", false, nullptr},
  };
  // A refused text must leave the output untouched, hence the "unchanged" start value. Accepted
  // texts get "<" or a blank in front and ":" or a blank behind, e.g. "9.8" marked uncertain
  // becomes "  9.8:". Values from 0 up to below 30 with at most two decimals pass, so 29.99 is
  // taken and 30 is not.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string stored = "unchanged";
    EXPECT_EQ(ImportMagnitude(c.text, c.uncertain, &stored), c.stored != nullptr);
    EXPECT_EQ(stored, c.stored ? c.stored : "unchanged");
  }
}

TEST(AavsoRead, CommentCodesBecomeRemarkCodesOrStayInTheComment) {
  struct Case {
    const char* codes;
    const char* remarks;
    const char* leftover;
    bool uncertain;
  } cases[] = {
      {"", "", "", false},
      {"ub", "BU", "", false},        // the dialog's order, capitals
      {"B W", "BW", "", false},       // blanks between codes
      {"Z", "", "", true},            // the AAVSO's uncertain magnitude is the uncertain flag
      {":", "", "", true},            // and so is the old mark
      {"D", "Y", "D", false},         // only nearest to Y: the letter stays in the comment too
      {"HM", "HM", "", false},        // retired codes the remarks dialog still offers
      {"FPX", "", "FPX", false},      // retired codes it does not
      {"BHMUV", "BHMU", "V", false},  // a fifth code stays in the comment
      {"BB", "B", "", false},         // a code once
  };
  // The letters are upper-cased, sorted and each kept once. Z and ":" only set the uncertain flag.
  // D becomes Y and also stays in the leftover. Retired H and M stay remark codes, while F, P and
  // X survive only in the leftover; in "BHMUV" the first four codes fill the remarks and V goes to
  // the leftover.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    std::string remarks, leftover;
    bool uncertain = false;
    CommentCodesToRemarks(c.codes, &remarks, &leftover, &uncertain);
    EXPECT_EQ(remarks, c.remarks);
    EXPECT_EQ(leftover, c.leftover);
    EXPECT_EQ(uncertain, c.uncertain);
  }
}

TEST(AavsoRead, TextsLongerThanTheRecordAreCutAndSaidSo) {
  ScopedConfig store;
  const std::string comment(40, 'x');
  // A chart of 9 characters and a comment of 40, longer than the record's fields hold.
  const TImportFile f =
      ReadImportFile("#TYPE=Visual\nR LEO,2454702.2,9.8,na,110,113,X15209ADE," + comment + "\n");
  ASSERT_EQ(f.estimates.size(), 1u);
  const TImportEstimate& e = f.estimates[0];
  // The record keeps 31 of the comment's characters and 7 of the chart's, and cuts marks both
  // fields so that CutText can tell the user how much was kept.
  EXPECT_EQ(Field(e.obs.comment, sizeof e.obs.comment), std::string(31, 'x'));
  EXPECT_EQ(Field(e.obs.chart, sizeof e.obs.chart), "X15209A");
  EXPECT_EQ(e.cuts, (unsigned)(CUT_CHART | CUT_COMMENT));
  EXPECT_EQ(CutText(e.cuts),
            "Imported, but cut to fit (characters kept): chart 7, remarks 31");
}

TEST(AavsoRead, Utf8AndLatin1TextReachTheRecordAsLatin1) {
  ScopedConfig store;
  // The same comment, once in UTF-8 (after a byte-order mark), once in
  // ISO-8859-1.
  const TImportFile utf8 = ReadImportFile("\xEF\xBB\xBF#TYPE=Visual\nR LEO,2454702.2,9.8,na,na,na,na,f\xC3\xA9nyes\n");
  const TImportFile latin1 = ReadImportFile("#TYPE=Visual\nR LEO,2454702.2,9.8,na,na,na,na,f\xE9nyes\n");
  ASSERT_EQ(utf8.estimates.size(), 1u);
  ASSERT_EQ(latin1.estimates.size(), 1u);
  EXPECT_STREQ(utf8.estimates[0].obs.comment, "f\xE9nyes");
  EXPECT_STREQ(latin1.estimates[0].obs.comment, "f\xE9nyes");
}

TEST(AavsoRead, ExcelDates) {
  struct Case {
    const char* text;
    double jd;  // 0: refused
  } cases[] = {
      {"12/31/2007 11:59:59 PM", 2454466.499988}, {"12/31/2007 12:00:00 a.m.", 2454465.5},
      {"1/1/2000 12:00", 2451545.0},               {"01/01/2000 12:00 PM", 2451545.0},
      {"02/29/2001 10:00", 0},                     {"13/01/2000 10:00", 0},
      {"01/01/2000 24:00", 0},                     {"01/01/2000 13:00 PM", 0},
      {"01/01/2000", 0},                           {"01/01/2000 10:00 xx", 0},
  };
  // JD 2454466.5 is midnight starting 1 January 2008, so one second before it (1/86400 day) gives
  // 2454466.499988. "12:00 a.m." is midnight, 2454465.5, and "12:00" without AM or PM is noon,
  // 2451545.0. A refused text must leave jd at its start value 0, which EXPECT_NEAR checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double jd = 0;
    EXPECT_EQ(ExcelDateToJd(c.text, &jd), c.jd != 0);
    EXPECT_NEAR(jd, c.jd, 1e-6);
  }
}

namespace {

// An observer with a star table, an observation file and the scope table
// the observations count in, all in the test's folder.
class Importing : public testing::Test {
 protected:
  // Each test starts with a star table of R LEO and SS CYG, the scope table opened and an
  // observation file ABC.obs, all in the test's folder.
  void SetUp() override {
    stars.Setup(wxString(TestDir() + "/stars.db"), 0, 0, false);
    ASSERT_EQ(stars.Open(), 0);
    for (const TStar_data& s : {Star("R LEO", "0942+11", "M", 'F'), Star("SS CYG", "2138+43", "UGSS", 'F')})
      ASSERT_EQ(stars.Insert(&s), 0);
    ASSERT_EQ(stars.SaveChanges(), 0);
    ASSERT_EQ(g_scope.Open(), 0);
    obs.Setup(wxString(ObsPath()), 0, 0, true);
    obs.SetDefaultVersion(2);
    ASSERT_EQ(obs.Open(), 0);
  }
  void TearDown() override {
    // Write failures are turned off first, so that a test which stopped inside its failing cases
    // leaves no failing writes for the closing steps or later tests.
    AtomicWriteFailAfterForTests(-1);
    obs.AbandonChanges();
    obs.Close();
    stars.AbandonChanges();
    stars.Close();
  }
  static std::string ObsPath() { return TestDir() + "/ABC.obs"; }
  // Inserts every record, each insert must return a number above 0, and saves once, so the file on
  // disk holds them before an import compares against it.
  void Store(std::initializer_list<TObs_data> records) {
    for (TObs_data o : records) ASSERT_GT(obs.Insert(&o), 0);
    ASSERT_EQ(obs.SaveChanges(), 0);
  }
  // Reads, surveys and imports in one go, choosing every observer except XYZ. The read file and
  // its survey stay in members so a test can inspect them afterwards; the scope written to each
  // new estimate defaults to "n/e".
  TImportSummary Import(const std::string& text, bool addStars = false, const char* scope = "n/e") {
    file = ReadImportFile(text);
    survey = SurveyImport(file, obs, stars);
    TImportChoice choice;
    choice.observers.assign(file.observers.size(), false);
    for (size_t i = 0; i < file.observers.size(); ++i) choice.observers[i] = file.observers[i] != "XYZ";
    choice.addUnknownStars = addStars;
    choice.scope = scope;
    return ImportEstimates(file, survey, choice, obs, stars, g_scope);
  }
  // Walks the file until Get stops returning 1 and prints each record's number, star, JD to four
  // decimals, magnitude and scope.
  std::vector<std::string> Stored() {
    std::vector<std::string> out;
    TObs_data o;
    for (int i = 0; obs.Get(i, &o) == 1; ++i)
      out.push_back(std::to_string(o.number) + " " + Field(o.variable, sizeof o.variable) + " " +
                    wxString::Format("%.4f", o.jd).ToStdString() + " " + Field(o.magnitude, sizeof o.magnitude) +
                    " " + Field(o.scope, sizeof o.scope));
    return out;
  }

  DbTestSetup setup;
  wxDbStars stars;
  wxDbObs obs;
  TImportFile file;
  TImportSurvey survey;
};

// Writes only the TYPE and OBSCODE parameter lines, so the first estimate is the file's third
// line, the number refusals report for it.
std::string Visual(std::initializer_list<const char*> lines, const char* code = "ABC") {
  std::string text = std::string("#TYPE=Visual\n#OBSCODE=") + code + "\n";
  for (const char* l : lines) text += std::string(l) + "\n";
  return text;
}

}  // namespace

// The stored estimates are at JD 2454702.2 with "  9.80 " and "r leo" at 2454703.2.
TEST_F(Importing, DuplicatesAreNeverStoredTwice) {
  Store({Obs("R LEO", 2454702.2000, "  9.80 "), Obs("r leo", 2454703.2, "  9.5 ")});
  const std::string text = Visual({
      "R LEO,2454702.2001,9.8,na,na,na,na,na",   // 3: the stored one, 0.0001 day later, 9.8 = 9.80
      "R LEO,2454703.2,9.5:,na,na,na,na,na",     // 4: the stored one (its case differs), uncertain
      "R LEO,2454702.2002,9.8,na,na,na,na,na",   // 5: 0.0002 day later: another estimate
      "R LEO,2454702.2,9.9,na,na,na,na,na",      // 6: another magnitude
      "R LEO,2454702.2,<9.8,na,na,na,na,na",     // 7: fainter than is another estimate
      "R LEO,2454702.20025,9.8,na,na,na,na,na",  // 8: the same as line 5
  });
  TImportSummary s = Import(text);
  // The survey counts only the two lines already in the observation file. The eighth line matches
  // the fifth, which is not stored yet, so the duplicate count of 3 after the import includes it.
  EXPECT_EQ(survey.alreadyStored, 2);
  EXPECT_EQ(s.result, IMPORT_DONE);
  EXPECT_EQ(s.imported, 3);
  EXPECT_EQ(s.duplicates, 3);
  std::vector<int> lines;
  for (const TImportRefused& r : s.refused) lines.push_back(r.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 8}));
  EXPECT_EQ(Stored(), (std::vector<std::string>{
                          "1 R LEO 2454702.2000   9.80  n/e", "2 r leo 2454703.2000   9.5  n/e",
                          "3 R LEO 2454702.2002   9.8  n/e", "4 R LEO 2454702.2000   9.9  n/e",
                          "5 R LEO 2454702.2000 < 9.8  n/e"}));
  // Repeated, the import stores nothing more and writes nothing.
  const std::string before = ReadFile(ObsPath());
  // The same file a second time: all six lines are duplicates, and the file's bytes must not
  // change, so nothing is written.
  s = Import(text);
  EXPECT_EQ(s.imported, 0);
  EXPECT_EQ(s.duplicates, 6);
  EXPECT_EQ(ReadFile(ObsPath()), before);
}

TEST_F(Importing, TheSurveyTellsWhatTheFileBrings) {
  Store({Obs("SS CYG", 2454702.5, " 11.1 ")});
  // JD 2451545.0 falls in 2000 and the others in 2008, which sets the survey's first and last
  // year. T CRB and U GEM are not in the star table, and SS CYG at 2454702.5 is stored already.
  const std::string text = std::string(kHeader) + "\n" +
                           DownloadLine("2451545.0", "11.1", "Vis.", "ABC", "", "", "SS CYG") + "\n" +
                           DownloadLine("2454702.5", "11.1", "Vis.", "ABC", "", "", "SS CYG") + "\n" +
                           DownloadLine("2454703.5", "9.1", "Vis.", "XYZ", "", "", "T CRB") + "\n" +
                           DownloadLine("2454704.5", "9.1", "Vis.", "ABC", "", "", "U GEM") + "\n";
  const TImportSummary s = Import(text);
  EXPECT_EQ(survey.perObserver, (std::vector<int>{3, 1}));
  EXPECT_EQ(survey.stars, (std::vector<wxString>{"SS CYG", "T CRB", "U GEM"}));
  EXPECT_EQ(survey.unknownStars, (std::vector<wxString>{"T CRB", "U GEM"}));
  EXPECT_EQ(survey.firstYear, 2000);
  EXPECT_EQ(survey.lastYear, 2008);
  EXPECT_EQ(survey.alreadyStored, 1);
  // XYZ was not chosen; U GEM was not let into the table.
  EXPECT_EQ(s.otherObservers, 1);
  EXPECT_EQ(s.imported, 1);
  // The first SS CYG line is the only one imported. T CRB belongs to XYZ, who was not chosen, and
  // so is counted among other observers rather than refused; U GEM is refused because adding stars
  // was not allowed, and the table keeps its 2 stars.
  EXPECT_EQ(Refused(s.refused), (std::vector<std::string>{
                                    "3 Skipped as duplicate: the same star, JD within 0.0001 day and magnitude "
                                    "are stored already",
                                    "5 U GEM is not in the validation table, and was not added to it"}));
  EXPECT_EQ(Stars(stars).size(), 2u);
}

TEST_F(Importing, UnknownStarsJoinTheTableAsClassUWhenTheObserverAgrees) {
  const TImportSummary s =
      Import(Visual({"U GEM,2454704.5,9.1,na,na,na,na,na", "U GEM,2454705.5,9.2,na,na,na,na,na"}), true, "10x50");
  EXPECT_EQ(s.imported, 2);
  EXPECT_EQ(s.starsAdded, 1);
  EXPECT_EQ(TableOnDisk(),
            (std::vector<std::string>{"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F", "U GEM|9999+99|?|U"}));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"1 U GEM 2454704.5000   9.1  10x50", "2 U GEM 2454705.5000   9.2  10x50"}));
}

// Five stored R LEO estimates plus the file's unknown U GEM mean a successful import must write
// both the star table and the observation file.
TEST_F(Importing, AFailedSaveLeavesEveryFileAndTableAsItWas) {
  Store({Obs("R LEO", 2454700.5, "  9.5 "), Obs("R LEO", 2454701.5, "  9.6 "), Obs("R LEO", 2454702.5, "  9.7 "),
         Obs("R LEO", 2454703.5, "  9.8 "), Obs("R LEO", 2454704.5, "  9.9 ")});
  const std::string obsBefore = ReadFile(ObsPath());
  const std::string starsBefore = ReadFile(TestDir() + "/stars.db");
  TScopeUsage usageBefore;
  ASSERT_TRUE(g_scope.GetUsage(0, &usageBefore));
  const std::string text = Visual({"U GEM,2454704.5,12.1,na,na,na,na,na", "R LEO,2454705.5,13.2,na,na,na,na,na"});
  struct Case {
    const char* reason;
    long long failAfter;
    ImportResult result;
  } cases[] = {
      // The star table (3 stars, 111 bytes) is written; the observation
      // file (more than 600 bytes) is not: the table is written back.
      {"the observation file cannot be written", 400, IMPORT_OBS_NOT_SAVED},
      {"the star table cannot be written", 20, IMPORT_STARS_NOT_SAVED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Each case makes writing fail after the given number of bytes, so the import fails at a known
    // point; failures are turned off again before the checks.
    AtomicWriteFailAfterForTests(c.failAfter);
    const TImportSummary s = Import(text, true);
    AtomicWriteFailAfterForTests(-1);
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.imported, 0);
    EXPECT_FALSE(s.starsLeftOnDisk);
    EXPECT_EQ(ReadFile(ObsPath()), obsBefore);
    EXPECT_EQ(ReadFile(TestDir() + "/stars.db"), starsBefore);
    // Only the two original files may remain in the folder, so no temporary or half-written file
    // is left behind.
    EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{"ABC.obs", "stars.db"}));
    EXPECT_EQ(obs.GetCount(), 5);
    EXPECT_FALSE(obs.IsDirty());
    EXPECT_EQ(Stars(stars).size(), 2u);
    EXPECT_FALSE(stars.IsDirty());
    TScopeUsage usage;
    ASSERT_TRUE(g_scope.GetUsage(0, &usage));
    // The scope table's count of uses is back to its earlier value too, not only the files.
    EXPECT_EQ(usage.uses, usageBefore.uses);
    EXPECT_EQ(usage.faintest, usageBefore.faintest);
  }
  // With room again the same import goes through whole.
  const TImportSummary s = Import(text, true);
  EXPECT_EQ(s.imported, 2);
  TScopeUsage usage;
  ASSERT_TRUE(g_scope.GetUsage(0, &usage));
  EXPECT_EQ(usage.uses, usageBefore.uses + 2);
  EXPECT_EQ(usage.faintest, 132);
}

namespace {

// The estimates as written by the Visual File Format writer (JD with four
// decimals), as a report in that format would write them.
std::string WrittenAsVisualFile(const std::vector<TObs_data>& estimates) {
  // Parameters must be called after every Add, because the DELIM line it writes comes from all
  // fields added so far. TakeLines is then repeated until it returns false; each call hands out at
  // most 1 MiB.
  VisualFileBuilder builder;
  for (const TObs_data& o : estimates) builder.Add(VisualLineOf(o, o.variable, 4));
  std::string text = builder.Parameters("ABC", VisualSoftwareName(), {});
  while (builder.TakeLines(text, 1 << 20)) {
  }
  return text;
}

// Builds a record with remarks, comparison stars, chart and comment, the fields the visual line
// turns into codes and notes.
TObs_data Estimate(const char* star, double jd, const char* magnitude, const char* remarks, const char* comps,
                   const char* chart, const char* comment) {
  TObs_data o = Obs(star, jd, magnitude);
  CopyField(o.remarks, sizeof o.remarks, remarks, false);
  CopyField(o.compStars, sizeof o.compStars, comps);
  CopyField(o.chart, sizeof o.chart, chart);
  CopyField(o.comment, sizeof o.comment, comment);
  return o;
}

}  // namespace

// Each record tests a path back: A and N return through their words in NOTES, a third comparison
// star through "also compared with", and a comment that already holds " / " must not be split into
// notes. Remarks with no code of their own (A, N, O, R) must also come back.
TEST_F(Importing, EstimatesWrittenInTheVisualFileFormatComeBackWhole) {
  const std::vector<TObs_data> written = {
      Estimate("R LEO", 2454702.12345, " 11.2 ", "BI", "110 113", "070613", "first light"),
      // Fainter than; remark codes with an AAVSO code and without (in words);
      // a third comparison star, which the format keeps in the notes.
      Estimate("SS CYG", 2454702.5, "<12.5 ", "AKLN", "105 112 120", "", ""),
      // Uncertain, hundredths; a comment that holds the notes' own joint.
      Estimate("U GEM", 2454703.25, "  9.85:", "ORSU", "", "X15209A", "seeing / transparency good"),
      Estimate("T CRB", 2454704.0, " 10.0 ", "VWY", "98", "", ""),
  };
  const std::string text = WrittenAsVisualFile(written);
  // The file is one the AAVSO takes whole.
  EXPECT_TRUE(CheckVisualFile(text).empty());
  const TImportSummary s = Import(text, true);
  EXPECT_EQ(s.result, IMPORT_DONE);
  EXPECT_TRUE(s.refused.empty());
  EXPECT_TRUE(s.cut.empty());
  ASSERT_EQ(obs.GetCount(), (int)written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    const TObs_data& w = written[i];
    SCOPED_TRACE(w.variable);
    TObs_data r;
    ASSERT_EQ(obs.Get((int)i, &r), 1);
    EXPECT_STREQ(r.variable, w.variable);
    // JD 2454702.12345 is written with four decimals, so it comes back at most half a unit of the
    // fourth decimal away; 1e-9 covers binary rounding.
    EXPECT_NEAR(r.jd, w.jd, 0.00005 + 1e-9);  // to the four decimals written
    EXPECT_STREQ(r.magnitude, w.magnitude);
    EXPECT_EQ(Field(r.remarks, sizeof r.remarks), Field(w.remarks, sizeof w.remarks));
    EXPECT_STREQ(r.compStars, w.compStars);
    EXPECT_STREQ(r.chart, w.chart);
    EXPECT_STREQ(r.comment, w.comment);
    EXPECT_STREQ(r.scope, "n/e");
    EXPECT_STREQ(r.colour, "");
  }
  // Imported again: every estimate is there already.
  const TImportSummary again = Import(text, true);
  EXPECT_EQ(again.imported, 0);
  EXPECT_EQ(again.duplicates, (int)written.size());
}

TEST_F(Importing, WhatTheVisualFileFormatCannotTellApartComesBackAsItsNearest) {
  struct Case {
    const char* remarks;
    const char* magnitude;
    const char* importedRemarks;
    const char* importedMagnitude;
    const char* reason;
  } cases[] = {
      {"H", "  9.8 ", "U", "  9.8 ", "haze is one of the things the AAVSO's U covers"},
      {"M", "  9.8 ", "B", "  9.8 ", "the moon is one of the things that brighten the sky (B)"},
      {"GJT", "  9.8 ", "K", "  9.8 ", "every non-AAVSO chart is K"},
      {"Z", "  9.8 ", "", "  9.8:", "the AAVSO's Z is the uncertain magnitude"},
  };
  // The JD moves one day per case because all cases import into the same file; the same JD and
  // magnitude would be skipped as duplicates of the previous case.
  double jd = 2454702.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    jd += 1;
    // G, J and T all map to K, which AddOnce writes only once. Remark Z becomes AAVSO code Z, and
    // reading it back sets the uncertain flag, so the magnitude gains ":" and the remark is lost.
    const TImportSummary s = Import(WrittenAsVisualFile({Estimate("R LEO", jd, c.magnitude, c.remarks, "", "", "")}));
    ASSERT_EQ(s.imported, 1);
    TObs_data r;
    ASSERT_EQ(obs.Get(obs.GetCount() - 1, &r), 1);
    EXPECT_EQ(Field(r.remarks, sizeof r.remarks), c.importedRemarks);
    EXPECT_STREQ(r.magnitude, c.importedMagnitude);
  }
}

TEST_F(Importing, EstimatesOfAnotherBandInAVisualFileAreRefused) {
  TObs_data v = Estimate("R LEO", 2454702.5, " 11.2 ", "", "", "", "");
  CopyField(v.colour, sizeof v.colour, "V");
  // The colour V is written into NOTES as "band V". Parameters writes six lines, so the estimate
  // is the file's seventh line, the one refused.
  const TImportSummary s = Import(WrittenAsVisualFile({v}));
  EXPECT_EQ(s.imported, 0);
  EXPECT_EQ(Refused(s.refused), std::vector<std::string>{"7 Band V: only visual estimates are imported"});
}

TEST(AavsoRead, ARefusalNamesALongFieldByItsStart) {
  ScopedConfig store;
  // A JD of more than 100 characters ending in a letter, so it is refused; the first line of the
  // file is a good one and adds no refusal.
  const std::string jd = "2454702." + std::string(100, '5') + "x";
  const TImportFile f = ReadImportFile(DownloadLine("2454702.5", "9.8", "Vis.", "ABC", "", "", "R LEO") + "\n" +
                                       DownloadLine(jd, "9.8", "Vis.", "ABC", "", "", "R LEO"));
  ASSERT_EQ(f.refused.size(), 1u);
  // The refusal shows only the first 40 characters of the field followed by "...".
  EXPECT_EQ(f.refused[0].detail, jd.substr(0, 40) + "...");
}
