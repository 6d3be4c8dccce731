// The AAVSO Visual File Format: the table between remark codes and the
// AAVSO's comment codes, the plain-ASCII text, the fields of an estimate,
// the delimiter of a file, whole files byte for byte, and the checker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbFixtures.h"
#include "RecordingPrompt.h"
#include "config/Settings.h"
#include "db/ObsEntry.h"
#include "db/ObsIndex.h"
#include "report/ReportFormat.h"
#include "report/VisualFormat.h"

using namespace pelk_test;
using pelk::VisualFault;
using pelk::VisualLine;

namespace {

const double kJd = 2452651.3472222;  // 2003-01-11 20:20:00 UT

// An estimate of SS CYG with nothing optional; the text fields as their
// bytes (ISO-8859-1).
struct Est : ObsFields {
  // Only the name, JD and magnitude are set; every other field keeps the ObsFields default, which
  // the expected lines show as na.
  Est() {
    variable = "SS CYG";
    jd = kJd;
    magnitude = " 11.8 ";
  }
};

TObs_data Make(const Est& e) { return MakeObs(e); }

// The fields of an estimate joined by "|", for compact expectations.
std::string Fields(const Est& e, int decimals = 4) {
  // The name is passed separately from the record, and the fields are joined with '|', which no
  // expected field contains, so a wrong field boundary shows at once.
  const TObs_data o = Make(e);
  const VisualLine line = pelk::VisualLineOf(o, e.variable, decimals);
  std::string out;
  for (int i = 0; i < pelk::VISUAL_FIELDS; ++i) out += (i ? "|" : "") + line.field[i];
  return out;
}

std::string Refusals(const std::vector<pelk::VisualRefusal>& refusals) {
  std::string out;
  for (const pelk::VisualRefusal& r : refusals)
    out += (out.empty() ? "" : " ") + std::to_string(r.line) + ":" + std::to_string((int)r.fault) +
           (r.detail.empty() ? "" : ":" + r.detail);
  return out;
}

const std::string kParameters = "#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=Pelk 2.1.0\n";
const std::string kParametersEnd = "#DATE=JD\n#OBSTYPE=Visual\n";
// The delimiter line sits fourth among the six parameter lines, so a case can drop or replace it
// by joining kParameters and kParametersEnd around its own line.
std::string Head(char delimiter) { return kParameters + "#DELIM=" + delimiter + "\n" + kParametersEnd; }

}  // namespace

// ---------------------------------------------------------------------------
// Comment codes

TEST(VisualCodes, EveryRemarkCodeBecomesAnAcceptedCodeOrWords) {
  struct Case {
    char remark;
    char aavso;  // 0: none
    const char* words;
    const char* why;
  } cases[] = {
      {'A', 0, "AAVSO Atlas sequence", "the atlas sequence code is retired and has no successor"},
      {'B', 'B', nullptr, "bright sky is still B"},
      {'G', 'K', nullptr, "a non-AAVSO chart with GSC magnitudes is a non-AAVSO chart"},
      {'H', 'U', nullptr, "haze, mist and fog are what U covers"},
      {'I', 'I', nullptr, "uncertain identification is still I"},
      {'J', 'K', nullptr, "a non-AAVSO chart with Hipparcos magnitudes is a non-AAVSO chart"},
      {'K', 'K', nullptr, "non-AAVSO chart is still K"},
      {'L', 'L', nullptr, "low in the sky is still L"},
      {'M', 'B', nullptr, "the Moon brightens the sky"},
      {'N', 0, "position angle", "the angle code is retired"},
      {'O', 0, "other comment", "the other-comment code is retired"},
      {'R', 0, "color comment", "the colour code is retired"},
      {'S', 'S', nullptr, "sequence problem is still S"},
      {'T', 'K', nullptr, "a non-AAVSO chart with Tycho magnitudes is a non-AAVSO chart"},
      {'U', 'U', nullptr, "clouds are still U"},
      {'V', 'V', nullptr, "faint star is still V"},
      {'W', 'W', nullptr, "poor seeing is still W"},
      {'Y', 'Y', nullptr, "activity is still Y"},
      {'Z', 'Z', nullptr, "doubtful is still Z"},
  };
  // The row count must equal the number of remark codes, so a code added to the remarks dialog
  // without a row here fails this test.
  ASSERT_EQ(std::size(cases), strlen(pelk::kRemarkCodes)) << "a row for every code of the remarks dialog";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const pelk::RemarkMapping* m = pelk::RemarkMappingOf(c.remark);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->aavso, c.aavso);
    EXPECT_STREQ(m->words ? m->words : "", c.words ? c.words : "");
    // The lower-case letter must give back the very same mapping pointer, not merely an equal one.
    EXPECT_EQ(pelk::RemarkMappingOf((char)(c.remark - 'A' + 'a')), m) << "lower case is the same code";
    // What is written is accepted today, and never one of the retired codes.
    if (c.aavso != 0) {
      EXPECT_NE(pelk::AavsoCommentCodeOf(c.aavso), nullptr);
      // A code that is written must be found among the accepted AAVSO codes and must be absent
      // from the retired list.
      EXPECT_EQ(strchr(pelk::kRetiredAavsoCodes, c.aavso), nullptr);
    }
    EXPECT_TRUE(c.aavso || c.words) << "nothing an observer chose is lost";
  }
  // Letters the dialog does not offer, a digit, a blank and '#' all have no mapping.
  for (char c : std::string("CDEFPQX1 #")) EXPECT_EQ(pelk::RemarkMappingOf(c), nullptr) << c;
}

TEST(VisualCodes, EveryAcceptedAavsoCodeLeadsToARemarkCode) {
  struct Case {
    char aavso;
    char remark;
    bool exact;
  } cases[] = {
      {'B', 'B', true}, {'U', 'U', true}, {'W', 'W', true}, {'L', 'L', true},
      {'D', 'Y', false},  // unusual activity: the nearest remark is "Activity in star"
      {'Y', 'Y', true}, {'K', 'K', true}, {'S', 'S', true}, {'Z', 'Z', true}, {'I', 'I', true}, {'V', 'V', true},
  };
  // One row per accepted AAVSO code, checked against the library's own count.
  ASSERT_EQ(std::size(cases), (size_t)pelk::AAVSO_COMMENT_CODES);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aavso);
    const pelk::AavsoCommentCode* code = pelk::AavsoCommentCodeOf(c.aavso);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->remark, c.remark);
    EXPECT_EQ(code->exact, c.exact);
    EXPECT_EQ(pelk::RemarkOfAavsoCode((char)(c.aavso - 'A' + 'a')), c.remark);
    EXPECT_NE(strchr(pelk::kRemarkCodes, c.remark), nullptr) << "an existing remark code";
    // Writing the remark back gives the same code where the match is exact.
    if (c.exact) {
      EXPECT_EQ(pelk::RemarkMappingOf(c.remark)->aavso, c.aavso);
    }
  }
  // The retired codes lead nowhere, the importer decides.
  for (const char* c = pelk::kRetiredAavsoCodes; *c; ++c) {
    EXPECT_EQ(pelk::AavsoCommentCodeOf(*c), nullptr) << *c;
    EXPECT_EQ(pelk::RemarkOfAavsoCode(*c), 0) << *c;
  }
}

// ---------------------------------------------------------------------------
// Text

TEST(VisualText, LettersLoseTheirAccentsAndEveryByteBecomesPrintableAscii) {
  struct Case {
    std::string latin1, ascii;
    const char* why;
  } cases[] = {
      {"\xe1\xe9\xed\xf3\xf6\xf5\xfa\xfc\xfb", "aeiooouuu", "Hungarian vowels, the long ones stored as \xf5 and \xfb"},
      {"\xc1\xc9\xcd\xd3\xd6\xd5\xda\xdc\xdb", "AEIOOOUUU", "capitals"},
      {"\xdf\xc6\xe6\xde\xfe", "ssAEaeTHth", "letters that become two"},
      {"\xb0\xb1\xd7\xbd\xab\xbb", "o+-x1/2\"\"", "signs become their nearest ASCII"},
      {"a\tb\nc\rd\x01\x7f\x85", "a b c d   ", "control characters become blanks"},
      {"plain, text; here!", "plain, text; here!", "ASCII stays"},
  };
  for (const Case& c : cases) EXPECT_EQ(pelk::AsciiText(c.latin1), c.ascii) << c.why;
  // Every byte gives printable ASCII.
  for (int b = 0; b < 256; ++b) {
    const std::string out = pelk::AsciiText(std::string(1, (char)b));
    ASSERT_FALSE(out.empty()) << b;
    for (char c : out) EXPECT_TRUE(c >= ' ' && c <= '~') << b;
  }
}

// ---------------------------------------------------------------------------
// Fields

TEST(VisualFields, EachEstimateGivesEightFields) {
  struct Case {
    Est est;
    const char* fields;
    const char* why;
  };
  // Builds a default estimate and lets the lambda change it, so each row states only what differs
  // from the plain SS CYG estimate.
  auto est = [](auto change) {
    Est e;
    change(e);
    return e;
  };
  // Remarks "MBHU" map to B, B, U and U, and repeats are merged, giving "BU". "110 113 118" fills
  // COMP1 and COMP2 and moves the third star into NOTES. An uncertain magnitude adds Z, and a Z
  // already chosen is not written twice.
  const Case cases[] = {
      {Est(), "SS CYG|2452651.3472|11.8|na|na|na|na|na", "nothing optional: na"},
      {est([](Est& e) { e.magnitude = "<12.5 "; }), "SS CYG|2452651.3472|<12.5|na|na|na|na|na", "fainter than"},
      {est([](Est& e) { e.magnitude = "  9.8:"; }), "SS CYG|2452651.3472|9.8|Z|na|na|na|na", "uncertain: Z"},
      {est([](Est& e) { e.magnitude = " 11.25:"; }), "SS CYG|2452651.3472|11.25|Z|na|na|na|na", "hundredths"},
      {est([](Est& e) { e.magnitude = "<12.5:"; e.remarks = "BZ"; }), "SS CYG|2452651.3472|<12.5|BZ|na|na|na|na",
       "uncertain and Z chosen: Z once"},
      {est([](Est& e) { e.remarks = "MBHU"; }), "SS CYG|2452651.3472|11.8|BU|na|na|na|na",
       "mapped codes are written once"},
      {est([](Est& e) { e.remarks = "bu"; }), "SS CYG|2452651.3472|11.8|BU|na|na|na|na", "lower case codes"},
      {est([](Est& e) { e.remarks = "X?1"; }), "SS CYG|2452651.3472|11.8|na|na|na|na|na", "no code: ignored"},
      {est([](Est& e) { e.compStars = "115"; }), "SS CYG|2452651.3472|11.8|na|115|na|na|na", "one comparison star"},
      {est([](Est& e) { e.compStars = " 115  121 "; }), "SS CYG|2452651.3472|11.8|na|115|121|na|na",
       "two, with blanks around"},
      {est([](Est& e) { e.compStars = "115,121"; }), "SS CYG|2452651.3472|11.8|na|115|121|na|na", "a comma"},
      {est([](Est& e) { e.compStars = "110 113 118"; }),
       "SS CYG|2452651.3472|11.8|na|110|113|na|also compared with 118", "a third goes to NOTES"},
      {est([](Est& e) { e.chart = "#2000a"; }), "SS CYG|2452651.3472|11.8|na|na|na|2000a|na", "the chart without #"},
      {est([](Est& e) { e.chart = "070613"; }), "SS CYG|2452651.3472|11.8|na|na|na|070613|na", "an AAVSO chart id"},
      {est([](Est& e) { e.colour = "V"; e.comment = "thin clouds"; }),
       "SS CYG|2452651.3472|11.8|na|na|na|na|thin clouds / band V", "a colour band in words"},
      {est([](Est& e) { e.remarks = "RNA"; e.comment = "reddish"; }),
       "SS CYG|2452651.3472|11.8|na|na|na|na|reddish / color comment / position angle / AAVSO Atlas sequence",
       "retired codes in words after the comment"},
      {est([](Est& e) { e.comment = "  \xe9g, felh\xf5  "; }), "SS CYG|2452651.3472|11.8|na|na|na|na|eg, felho",
       "accents and blanks"},
      {est([](Est& e) { e.comment = "   "; }), "SS CYG|2452651.3472|11.8|na|na|na|na|na", "blank comment: na"},
      {est([](Est& e) { e.variable = "#R LEO"; }), "R LEO|2452651.3472|11.8|na|na|na|na|na",
       "a leading # would make a comment of the line"},
      {est([](Est& e) { e.variable = "V\xe9 CYG"; }), "Ve CYG|2452651.3472|11.8|na|na|na|na|na", "an accent in the name"},
      {est([](Est& e) { e.variable = ""; }), "na|2452651.3472|11.8|na|na|na|na|na", "no name at all"},
      {est([](Est& e) { e.magnitude = "abc"; }), "SS CYG|2452651.3472|0.0|na|na|na|na|na",
       "a damaged magnitude: digits where they belong"},
      {est([](Est& e) { e.magnitude = " 9x.8 "; }), "SS CYG|2452651.3472|9.8|na|na|na|na|na",
       "damaged: the digits of the fixed positions"},
      {est([](Est& e) { e.jd = -1; }), "SS CYG|0.0000|11.8|na|na|na|na|na", "an unusable JD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fields(c.est), c.fields) << c.why;
  // The decimals argument alone sets the JD's precision: 2452651.3472222 gives 2452651.3 with 1
  // decimal.
  EXPECT_EQ(Fields(Est(), 1), "SS CYG|2452651.3|11.8|na|na|na|na|na") << "the decimals asked for";
  // A name that grows when made plain stays within its 30 characters.
  Est wide;
  wide.variable = "\xbc\xbc\xbc\xbc\xbc\xbc\xbc\xbc\xbc\xbc\xbc";
  // The size must be exactly 30, so the widened name is cut to the limit rather than dropped or
  // replaced by na.
  EXPECT_EQ(pelk::VisualLineOf(Make(wide), wide.variable, 4).field[pelk::VISUAL_NAME].size(), 30u);
}

TEST(VisualFields, DelimiterIsTheFirstThatOccursInNoFieldAndNeverBreaksALine) {
  struct Case {
    std::vector<const char*> comments;
    char delimiter;
    std::vector<const char*> notes;  // the NOTES field as written
  } cases[] = {
      {{"plain", "text"}, ',', {"plain", "text"}},
      {{"a, b", "plain"}, ';', {"a, b", "plain"}},
      {{"a, b", "c; d"}, '!', {"a, b", "c; d"}},
      {{"a, b; c!"}, ',', {"a; b; c!"}},  // every one occurs: commas become semicolons
      {{"wow!", "x;y"}, ',', {"wow!", "x;y"}},
  };
  for (const Case& c : cases) {
    // Lines are added first and the delimiter is chosen afterwards, since one comment anywhere in
    // the file can rule out a candidate for every line.
    pelk::VisualFileBuilder file;
    for (const char* comment : c.comments) {
      Est e;
      e.comment = comment;
      const TObs_data o = Make(e);
      file.Add(pelk::VisualLineOf(o, e.variable, 4));
    }
    // The expected delimiters show the order tried: ',' first, then ';', then '!'. When all three
    // occur, ',' is kept and the commas in the notes become semicolons.
    EXPECT_EQ(file.Delimiter(), c.delimiter) << c.comments[0];
    std::string lines;
    // TakeLines is called until it returns false, each call appending to lines; the loop has no
    // body because all its work is in the condition.
    while (file.TakeLines(lines, 7)) {
    }
    std::string expected;
    for (const char* note : c.notes) {
      const std::string d(1, c.delimiter);
      expected += "SS CYG" + d + "2452651.3472" + d + "11.8" + d + "na" + d + "na" + d + "na" + d + "na" + d + note + "\n";
    }
    EXPECT_EQ(lines, expected);
    // The builder's own parameter lines plus the body must pass the checker with no refusal,
    // whichever delimiter was chosen.
    EXPECT_EQ(pelk::CheckVisualFile(file.Parameters("ABC", "Pelk 2.1.0", {}) + lines).size(), 0u);
  }
}

// ---------------------------------------------------------------------------
// Whole files, byte for byte

namespace {

// Observer ABC; the estimates are of stars the star table lacks, so they
// come in JD order, one a day.
struct VisualFileTest : testing::Test {
  DbTestSetup setup;
  ScopedPrompt scoped;
  wxDbObsIndex index;
  pelk::ReportOptions options;

  void SetUp() override { options.jdDecimals = 4; }
  void Add(std::vector<Est> estimates) {
    double jd = kJd;
    for (Est& e : estimates) {
      // Each estimate gets the next whole day, so the expected JDs in a file rise by exactly
      // 1.0000 from line to line.
      e.jd = jd++;
      TObs_data o = Make(e);
      // ASSERT in this void member returns from Add only; the test then goes on to Write with
      // whatever was inserted.
      ASSERT_GT(g_obs.Insert(&o), 0);
    }
    ASSERT_EQ(index.Create(&g_obs, 0, 0, "%FU", SORT_HARVARD), 1);
  }
  std::string Path() const { return TestDir() + "/ABCJAN03.txt"; }
  std::string Write(const wxString& header = "ABC observations") {
    // CreateReportFile must report success with a positive value. The file is then read back
    // whole, so tests compare bytes, not parsed fields.
    EXPECT_GT(pelk::CreateReportFile(Path(), pelk::REPORT_VISUAL, header, index, options, "ABC"), 0);
    return ReadFile(Path());
  }
};

Est With(const char* magnitude, const char* remarks, const char* compStars = "", const char* chart = "",
         const char* comment = "") {
  Est e;
  e.magnitude = magnitude;
  e.remarks = remarks;
  e.compStars = compStars;
  e.chart = chart;
  e.comment = comment;
  return e;
}

}  // namespace

TEST_F(VisualFileTest, KnownSetByteForByte) {
  // Row by row, "ABGH" gives BKU with A's words in NOTES and "IJKL" gives IKL. "MNOR" gives B,
  // with three sets of words after "reddish", and "STUV" gives SKUV. " 11.80:" keeps both decimals
  // and merges its Z with the chosen one.
  Add({
      With("<12.5 ", ""),                                   // fainter than, nothing else
      With("  9.8:", "", "115 121", "#2000a"),              // uncertain, two comparison stars, a chart
      With(" 11.8 ", "ABGH", "115"),                        // every remark code, four at a time
      With(" 11.8 ", "IJKL"),
      With(" 11.8 ", "MNOR", "", "", "reddish"),
      With(" 11.8 ", "STUV", "", "070613"),
      With(" 11.80:", "WYZ"),
      With(" 10.2 ", "", "", "", "sky \xe9s felh\xf5 - v\xe9ge"),  // accents
  });
  const std::string expected = Head(',') +
                               "SS CYG,2452651.3472,<12.5,na,na,na,na,na\n"
                               "SS CYG,2452652.3472,9.8,Z,115,121,2000a,na\n"
                               "SS CYG,2452653.3472,11.8,BKU,115,na,na,AAVSO Atlas sequence\n"
                               "SS CYG,2452654.3472,11.8,IKL,na,na,na,na\n"
                               "SS CYG,2452655.3472,11.8,B,na,na,na,reddish / position angle / other comment / color comment\n"
                               "SS CYG,2452656.3472,11.8,SKUV,na,na,070613,na\n"
                               "SS CYG,2452657.3472,11.80,WYZ,na,na,na,na\n"
                               "SS CYG,2452658.3472,10.2,na,na,na,na,sky es felho - vege\n";
  EXPECT_EQ(Write(), expected);
  // The written file must also pass the checker, so the writer and the checker are held to the
  // same rules.
  EXPECT_EQ(Refusals(pelk::CheckVisualFile(expected)), "");
}

TEST_F(VisualFileTest, CommentWithCommasAndAccentsTakesTheSemicolon) {
  Add({With(" 11.8 ", "B", "115 121", "", "Hold, felh\xf5, \xe9g")});
  // The comment holds commas but no semicolon, so ';' is chosen and the commas stay as typed.
  const std::string expected = Head(';') + "SS CYG;2452651.3472;11.8;B;115;121;na;Hold, felho, eg\n";
  EXPECT_EQ(Write(), expected);
  EXPECT_EQ(Refusals(pelk::CheckVisualFile(expected)), "");
}

TEST_F(VisualFileTest, ObserverCodeAndHeaderAsComments) {
  Add({Est()});
  // The stored code has blanks around it; the file carries it trimmed, as XYZ1.
  pelk::settings::AavsoCode.Set("ABC", " XYZ1 ");
  config->Write("Features/ReportHeader", "Yes");
  // The header's lines come out as "# " comments, with an empty line as a bare "#", accents
  // removed and "%X" left as typed. Its "DATE=2003.01" line stays a comment because a blank
  // follows the '#'.
  const std::string file = Write(wxString(L"ABC \u00e9szlel\u00e9sek\n\nK\u00e9sz\u00fclt: %X\nDATE=2003.01\n"));
  EXPECT_EQ(file,
            "#TYPE=Visual\n#OBSCODE=XYZ1\n#SOFTWARE=Pelk 2.1.0\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n"
            "# ABC eszlelesek\n#\n# Keszult: %X\n# DATE=2003.01\n"
            "SS CYG,2452651.3472,11.8,na,na,na,na,na\n");
  EXPECT_EQ(Refusals(pelk::CheckVisualFile(file)), "");
}

TEST_F(VisualFileTest, StarNameRuleAndDecimalsOfTheReport) {
  Est sn;
  sn.variable = "sn 2002ab";
  Add({sn});
  // With autoJD and a star the table lacks, the JD is cut to two decimals despite jdDecimals 4,
  // giving 2452651.35. The name's "sn" is capitalised but "ab" is kept.
  options.autoJD = true;  // a star missing from the table: two decimals
  EXPECT_EQ(Write(), Head(',') + "SN 2002ab,2452651.35,11.8,na,na,na,na,na\n");
}

TEST(VisualObserverCode, EmptyMeansTheInitials) {
  ScopedConfig store;
  EXPECT_EQ(pelk::AavsoObserverCode("ABC"), "ABC");
  // A code of blanks only counts as empty and falls back to the initials.
  pelk::settings::AavsoCode.Set("ABC", "  ");
  EXPECT_EQ(pelk::AavsoObserverCode("ABC"), "ABC");
  pelk::settings::AavsoCode.Set("ABC", " XYZ ");
  EXPECT_EQ(pelk::AavsoObserverCode("ABC"), "XYZ");
  // Only the returned code is trimmed; the setting keeps its blanks, under the observer's own User
  // key.
  EXPECT_EQ(config->Read("User/ABC/AavsoCode"), " XYZ ");
  EXPECT_EQ(pelk::AavsoObserverCode("DEF"), "DEF") << "each observer has his own";
}

TEST(VisualLineFormat, ReportLineHasCommasBetweenItsFields) {
  Est e = With("<12.5:", "MB", "115 121", "#2000a", "a, b");
  e.variable = "ss cyg";
  TObs_data o = Make(e);
  pelk::ReportLineContext c;
  c.options.jdDecimals = 4;
  // The line always uses commas, so the comment's comma becomes ';'. The lower-case name is
  // capitalised, remark M becomes B, and the colon adds Z, giving "BZ".
  EXPECT_EQ(pelk::FormatObs(pelk::REPORT_VISUAL, &o, c), "SS CYG,2452651.3472,<12.5,BZ,115,121,2000a,a; b");
}

// ---------------------------------------------------------------------------
// Checker

TEST(VisualChecker, RefusesWhatTheAavsoRefusesLineByLine) {
  using pelk::VisualFault;
  const std::string head = Head(',');
  // The reference estimate has eight fields, a fainter-than magnitude, two comparison stars and a
  // chart id.
  const std::string ok = "SS CYG,2450702.1234,<11.1,na,110,113,070613,This is a test\n";
  // Faults are printed by number, so rows written with raw numbers must agree with the
  // enumerators. For example, "4:3:DELIM" is the VISUAL_PARAMETER_INVALID fault.
  auto f = [](VisualFault fault) { return std::to_string((int)fault); };
  // The rows test each limit from both sides. A name of 30 characters passes and 31 is refused,
  // and a software name of 255 passes and 256 is refused. A magnitude of 9 characters and a JD of
  // 18 are refused.
  struct Case {
    std::string file;
    std::string refusals;
    const char* why;
  } cases[] = {
      {head + ok, "", "the AAVSO's own example"},
      {head + "R LEO,2450702.1,9.0,BZ,na,na,na,na\nR LEO,2450702.1,9.0,B Z,na,na,na,na\n", "",
       "codes together or apart"},
      {head, "", "no estimates"},
      {"#TYPE=Visual\r\n#OBSCODE=ABC\r\n#SOFTWARE=x\r\n#DELIM=,\r\n#DATE=JD\r\n#OBSTYPE=Visual\r\n" + ok, "",
       "CR LF line ends"},
      {"#type=visual\n#obscode=ABC\n#software=x\n#delim=comma\n#date=jd\n#obstype=VISUAL\n" + ok, "",
       "names and words in either case"},
      {head + "# a comment\n#FOO=bar\n# DATE=2003.01\n" + ok, "", "other # lines are comments"},
      {head + ok + "# OBSCODE=XYZ\n", "", "a blank after # makes a comment, also after the estimates"},
      {"#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=x\n#DELIM=tab\n#DATE=JD\n#OBSTYPE=Visual\n"
       "SS CYG\t2450702.1234\t<11.1\tna\t110\t113\t070613\ta, b\n",
       "", "tab as delimiter"},
      {head + ok + "\n" + ok, "8:" + f(pelk::VISUAL_BLANK_LINE), "a blank line"},
      {head + ok + "   \n", "8:" + f(pelk::VISUAL_BLANK_LINE), "a line of blanks"},
      {head + "SS CYG,2450702.1234,11.1,na,na,na,na,caf\xe9\n", "7:" + f(pelk::VISUAL_NOT_ASCII), "not ASCII"},
      {kParameters + kParametersEnd + ok, "6:" + f(pelk::VISUAL_PARAMETER_MISSING) + ":DELIM",
       "no delimiter: the estimates cannot be read"},
      {"", "1:2:TYPE 1:2:OBSCODE 1:2:SOFTWARE 1:2:DELIM 1:2:DATE 1:2:OBSTYPE", "an empty file"},
      {kParameters + "#DELIM=#\n" + kParametersEnd + ok, "4:" + f(pelk::VISUAL_PARAMETER_INVALID) + ":DELIM",
       "# is no delimiter"},
      {kParameters + "#DELIM=,,\n" + kParametersEnd + ok, "4:3:DELIM", "one character only"},
      {kParameters + "#DELIM=\n" + kParametersEnd + ok, "4:3:DELIM", "a space is no delimiter"},
      {"#TYPE=Extended\n#OBSCODE=ABC\n#SOFTWARE=x\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n" + ok, "1:3:TYPE",
       "another type"},
      {"#TYPE=Visual\n#OBSCODE=\n#SOFTWARE=x\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n" + ok, "2:3:OBSCODE",
       "no observer code"},
      {"#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=" + std::string(256, 's') + "\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n" + ok,
       "3:3:SOFTWARE", "software name of 256 characters"},
      {"#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=" + std::string(255, 's') + "\n#DELIM=,\n#DATE=JD\n#OBSTYPE=Visual\n" + ok,
       "", "255 characters are taken"},
      {"#TYPE=Visual\n#OBSCODE=ABC\n#SOFTWARE=x\n#DELIM=,\n#DATE=EXCEL\n#OBSTYPE=Visual\n" + ok, "5:3:DATE",
       "dates other than JD"},
      {head + ok + "#OBSCODE=XYZ\n", "8:" + f(pelk::VISUAL_PARAMETER_LATE) + ":OBSCODE", "a parameter too late"},
      {head + "SS CYG,2450702.1234,<11.1,na,110,113,070613\n", "7:" + f(pelk::VISUAL_FIELD_COUNT) + ":7",
       "seven fields"},
      {head + "SS CYG,2450702.1234,<11.1,na,110,113,070613,a,b\n", "7:5:9", "nine fields"},
      {head + "SS CYG,2450702.1234,9,na,na,na,na,na\n", "7:" + f(pelk::VISUAL_BAD_MAGNITUDE),
       "a magnitude without its point"},
      {head + "SS CYG,2450702.1234,123456.89,na,na,na,na,na\n", "7:8", "a magnitude of 9 characters"},
      {head + "SS CYG,2450702.1234,<9.,na,na,na,na,na\n", "7:8", "no decimals"},
      {head + "SS CYG,2450702.1234,-0.5,na,na,na,na,na\n", "", "a negative magnitude"},
      {head + "SS CYG,2450702.12x,9.0,na,na,na,na,na\n", "7:" + f(pelk::VISUAL_BAD_DATE), "no JD"},
      {head + "SS CYG,2450702.1234567890,9.0,na,na,na,na,na\n", "7:7", "a JD of 18 characters"},
      {head + std::string(31, 'N') + ",2450702.1,9.0,na,na,na,na,na\n", "7:" + f(pelk::VISUAL_BAD_NAME),
       "a name of 31 characters"},
      {head + std::string(30, 'N') + ",2450702.1,9.0,na,na,na,na,na\n", "", "30 are taken"},
      {head + "SS CYG,2450702.1,9.0,BMZ,na,na,na,na\n", "7:" + f(pelk::VISUAL_BAD_COMMENT_CODE) + ":M",
       "a retired code"},
      {head + "SS CYG,2450702.1,9.0,XQ?,na,na,na,na\n", "7:9:XQ?", "letters that are no code"},
      {head + "SS CYG,2450702.1,9.0,na,,na,na,na\n", "7:" + f(pelk::VISUAL_EMPTY_FIELD) + ":COMP1",
       "an empty field"},
      {head + ",,9.0,na,na,na,na,\n", "7:10:NAME 7:10:DATE 7:10:NOTES", "every empty field is named"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusals(pelk::CheckVisualFile(c.file)), c.refusals) << c.why;
}

TEST(VisualChecker, ReasonsInWordsAndTheMessage) {
  ScopedConfig store;
  const std::vector<pelk::VisualRefusal> refusals = {
      {7, pelk::VISUAL_BAD_COMMENT_CODE, "M"},
      {8, pelk::VISUAL_FIELD_COUNT, "7"},
      {1, pelk::VISUAL_PARAMETER_MISSING, "DELIM"},
  };
  // The detail is appended to the reason's words after a colon.
  EXPECT_EQ(pelk::VisualRefusalText(refusals[0]), "comment codes the AAVSO does not accept: M");
  EXPECT_EQ(pelk::VisualRefusalText({3, pelk::VISUAL_BAD_MAGNITUDE, ""}),
            "the magnitude is not a number with a decimal point of at most 8 characters");
  EXPECT_EQ(pelk::VisualRefusalMessage(refusals, "ABCJAN03.txt"),
            "The AAVSO would not accept 3 line(s) of the report ABCJAN03.txt.\n"
            "Correct these observations, then make the report again.\n"
            "Line 7: comment codes the AAVSO does not accept: M\n"
            "Line 8: 7 fields instead of 8\n"
            "Line 1: the parameter line #DELIM= is missing");
  // Lines are counted once, however many reasons they have.
  EXPECT_TRUE(pelk::VisualRefusalMessage({{7, pelk::VISUAL_EMPTY_FIELD, "NAME"}, {7, pelk::VISUAL_EMPTY_FIELD, "DATE"}},
                                         "f.txt")
                  .StartsWith("The AAVSO would not accept 1 line(s)"));
  // Every reason has its words.
  for (int f = pelk::VISUAL_NOT_ASCII; f <= pelk::VISUAL_UNREADABLE; ++f)
    EXPECT_FALSE(pelk::VisualRefusalText({1, (VisualFault)f, "X"}).empty()) << f;
  // A long list shows its first twenty lines.
  std::vector<pelk::VisualRefusal> many;
  for (int line = 7; line < 32; ++line) many.push_back({line, pelk::VISUAL_BLANK_LINE, ""});
  const wxString message = pelk::VisualRefusalMessage(many, "f.txt");
  EXPECT_TRUE(message.StartsWith("The AAVSO would not accept 25 line(s)"));
  EXPECT_EQ(message.Freq('\n'), 1 + 20 + 1);  // the heading's own line break, twenty lines, the dots
  EXPECT_TRUE(message.EndsWith("\n..."));
}

TEST(VisualChecker, FileThatCannotBeReadIsRefused) {
  ScopedConfig store;
  EXPECT_EQ(Refusals(pelk::CheckVisualFileAt(TestDir() + "/missing.txt")),
            "1:" + std::to_string((int)pelk::VISUAL_UNREADABLE));
}
