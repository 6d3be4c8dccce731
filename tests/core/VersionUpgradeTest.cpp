// The upgrade of an earlier version's data: the colour rule, the files of
// every observer converted one by one (a file that cannot be read or
// written left byte for byte as it was), the report keys, and the
// corrections of the validation table that come with the program.
#include <map>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "DbFixtures.h"
#include "base/AtomicFile.h"
#include "config/Settings.h"
#include "db/VersionUpgrade.h"

using namespace pelk_test;

namespace {

// The old colour text of every estimate stored, in the order written.
using Colours = std::vector<std::string>;

// An observation file as the record engine writes it: version 2 with its
// header, or version 1 (bare records), one estimate per colour.
std::string FileBytes(const Colours& colours, bool version2) {
  std::string bytes = version2 ? std::string(wxMemDb::kHeader, wxMemDb::kHeaderSize) : std::string();
  int number = 1;
  for (const std::string& colour : colours) {
    TObs_data o = Obs("SS CYG", 2452777.5 + number, "  9.8 ", "80/400");
    o.number = number++;
    // The whole field: an 8-character text fills it without terminator.
    memset(o.colour, 0, sizeof o.colour);
    memcpy(o.colour, colour.data(), std::min(colour.size(), sizeof o.colour));
    bytes.append(reinterpret_cast<const char*>(&o), sizeof o);
  }
  return bytes;
}

// The colours and the untouched rest of every estimate of a file on disk.
Colours ColoursOnDisk(const std::string& name) {
  std::string bytes = ReadFile(TestDir() + "/" + name);
  size_t at = bytes.compare(0, wxMemDb::kHeaderSize, std::string(wxMemDb::kHeader, wxMemDb::kHeaderSize)) == 0
                  ? wxMemDb::kHeaderSize
                  : 0;
  Colours colours;
  for (; at + sizeof(TObs_data) <= bytes.size(); at += sizeof(TObs_data)) {
    TObs_data o;
    memcpy(&o, bytes.data() + at, sizeof o);
    colours.push_back(Field(o.colour, sizeof o.colour));
    EXPECT_EQ(Field(o.variable, sizeof o.variable), "SS CYG") << name;
    EXPECT_EQ(Field(o.magnitude, sizeof o.magnitude), "  9.8 ") << name;
  }
  return colours;
}

const Colours kOld = {"mv", "PEP(V)", "CCD(O)", "mpg", "Hα?", "CCD(R)"};
const Colours kNew = {"", "V", "C", "p", "", "R"};

// Two observers with their current observations, ABC with the single
// archive and XYZ with yearly archives, some files of version 1, some of
// version 2.
const std::map<std::string, std::pair<Colours, bool>> kFiles = {
    {"ABC.obs", {kOld, true}},
    {"ABC.arch", {{"CCD(B)", "PEP"}, false}},
    {"XYZ.obs", {{"PEP(U)", "mpv", "CCD"}, true}},
    {"XYZ2001.arch", {{"CCD(V)", "CCD(U)"}, true}},
    {"XYZ2002.arch", {{"PEP(B)", "mv"}, false}},
};

void WriteFiles() {
  for (const auto& file : kFiles) WriteTestFile(file.first, FileBytes(file.second.first, file.second.second));
}

// The converted colours of a file of kFiles.
Colours Converted(const Colours& old) {
  Colours out;
  for (const std::string& c : old) out.push_back(pelk::ConvertedColour(c.c_str(), c.size()));
  return out;
}

// The stars shipped as corrections in the test's program folder.
void WriteCorrections() {
  WriteTestFile("vallong_diff.txt", "* corrections\n" + StarLine("2138+43", "SS CYG", "UGSS") + "\n" +
                                        StarLine("0942+11", "R LEO", "M") + "\n* end\n");
}

}  // namespace

// Every old text has its new code; what this version writes stays; any
// other text, one that fills the field included, becomes empty.
TEST(VersionUpgrade, ColourRule) {
  struct Case {
    const char* stored;
    const char* expected;
    const char* why;
  } cases[] = {
      {"mv", "", "visual: no band"},
      {"mpv", "p", "photovisual"},
      {"mpg", "p", "photographic"},
      {"PEP", "C", "photoelectric, no filter"},
      {"PEP(V)", "V", ""},
      {"PEP(U)", "U", ""},
      {"PEP(B)", "B", ""},
      {"CCD", "C", "CCD, no filter"},
      {"CCD(V)", "V", ""},
      {"CCD(U)", "U", ""},
      {"CCD(B)", "B", ""},
      {"CCD(R)", "R", ""},
      {"CCD(O)", "C", "other filter"},
      {"", "", "nothing stays nothing"},
      {"V", "V", "already converted: a second run loses nothing"},
      {"p", "p", "already converted"},
      {"C", "C", "already converted"},
      {"U", "U", ""},
      {"B", "B", ""},
      {"R", "R", ""},
      {"MV", "", "compared exactly: case counts"},
      {"mv ", "", "compared exactly: a trailing blank counts"},
      {"Rc", "Rc", "a band the entry dialog offers: an estimate typed since stays"},
      {"Ic", "Ic", "a band the entry dialog offers"},
      {"Rj", "Rj", ""},
      {"Ij", "Ij", ""},
      {"I", "I", ""},
      {"u", "u", ""},
      {"b", "b", ""},
      {"y", "y", ""},
      {"CR", "CR", ""},
      {"CV", "CV", ""},
      {"Vis", "", "any other text"},
      {"ic", "", "any other text: case counts"},
      {"CCD(V)XY", "", "fills the field, no terminator"},
  };
  for (const Case& c : cases) {
    TObs_data o = Obs("R LEO", 2452777.5);
    memset(o.colour, 0, sizeof o.colour);
    memcpy(o.colour, c.stored, strlen(c.stored));
    const bool changes = strcmp(c.stored, c.expected) != 0;
    EXPECT_EQ(pelk::ConvertColour(o), changes) << c.stored << ": " << c.why;
    EXPECT_EQ(Field(o.colour, sizeof o.colour), c.expected) << c.stored << ": " << c.why;
    EXPECT_EQ(o.colour[sizeof o.colour - 1], '\0') << c.stored;
  }
}

// The known versions, searched from the newest; anything else is unknown.
TEST(VersionUpgrade, LegalVersions) {
  EXPECT_EQ(pelk::LegalVersionIndex("1.0.0"), 0);
  EXPECT_EQ(pelk::LegalVersionIndex("1.1.5"), 8);
  EXPECT_EQ(pelk::LegalVersionIndex("2.0.1"), 10);
  EXPECT_EQ(pelk::LegalVersionIndex("2.0.2"), 11);
  EXPECT_EQ(pelk::LegalVersionIndex("2.1.0"), 12);
  for (const char* unknown : {"", "2.2.0", "1.0.1", "2.0.2 ", "v2.0.2"})
    EXPECT_EQ(pelk::LegalVersionIndex(unknown), -1) << unknown;
}

// What the recorded version brings about, over two observers' current and
// archive files (single and yearly) and a correction file.
TEST(VersionUpgrade, FromEachVersion) {
  struct Case {
    const char* recorded;  // nullptr: no "ProgramRelease" at all
    bool upgraded;
    bool colours;  // the files converted and the report keys moved
    bool corrections;
    const char* why;
  } cases[] = {
      {"2.0.2", true, true, true, "the last 2.0 release: everything"},
      {"2.0.1", true, true, true, "the first 2.0 release with the moved keys"},
      {"1.1.5", true, false, true, "before 2.0: only the corrections"},
      {"2.0.0", true, false, true, "2.0.0 kept its keys where they are now"},
      {"9.0.0", false, false, false, "a later version: left alone"},
      {"rubbish", false, false, false, "not a version"},
      {"2.1.0", false, false, false, "this version: nothing to do"},
      {nullptr, false, false, false, "first run: only the key is written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    unlink((TestDir() + "/stars.db").c_str());
    DbTestSetup setup;
    WriteFiles();
    WriteCorrections();
    if (c.recorded) pelk::settings::ProgramRelease.Set(c.recorded);
    config->Write("ObsReport/Device", "1");
    config->Write("ObsReport/SpecReportNumber", "7");
    config->Write("ObsReport/SpecFormat", "2");
    ASSERT_EQ(g_stars.Open(wxString()), 0);
    TStar_data mine = Star("SS CYG", "2138+43", "UG", 'U');
    ASSERT_EQ(g_stars.Insert(&mine), 0);
    ASSERT_EQ(g_stars.Save(true), 0);

    const pelk::UpgradeOutcome outcome = pelk::UpgradeData(TestDir(), TestDir() + "/vallong_diff.txt");

    EXPECT_EQ(pelk::settings::ProgramRelease.Get(), "2.1.0");
    EXPECT_EQ(outcome.found, wxString(c.recorded ? c.recorded : ""));
    EXPECT_EQ(outcome.upgraded, c.upgraded);
    EXPECT_TRUE(outcome.unconverted.empty());
    for (const auto& file : kFiles) {
      const Colours& old = file.second.first;
      EXPECT_EQ(ColoursOnDisk(file.first), c.colours ? Converted(old) : old) << file.first;
      // Written in the version it was read in: same header, same size.
      EXPECT_EQ(ReadFile(TestDir() + "/" + file.first).size(), FileBytes(old, file.second.second).size())
          << file.first;
    }
    if (c.colours) {
      EXPECT_EQ(ColoursOnDisk("ABC.obs"), kNew);
    }
    // The keys: moved, or left where they were.
    EXPECT_EQ(config->HasGroup("ObsReport"), !c.colours);
    EXPECT_EQ(config->Read("Report/Device", "none"), c.colours ? "1" : "none");
    EXPECT_EQ(config->Read("Report/SpecReportNumber", "none"), c.colours ? "7" : "none");
    EXPECT_EQ(config->Read("Report/SpecFormat", "none"), c.colours ? "2" : "none");
    // The corrections replace the star's data and add the missing one, on
    // disk too.
    EXPECT_EQ(outcome.corrections, c.corrections ? 2 : -1);
    const std::vector<std::string> expected =
        c.corrections ? std::vector<std::string>{"SS CYG|2138+43|UGSS|F", "R LEO|0942+11|M|F"}
                      : std::vector<std::string>{"SS CYG|2138+43|UG|U"};
    EXPECT_EQ(Stars(g_stars), expected);
    EXPECT_EQ(TableOnDisk(), expected);
  }
}

// Empty report values do not create keys; a missing correction file is no
// reason to stop the upgrade.
TEST(VersionUpgrade, EmptyKeysAndNoCorrectionFile) {
  DbTestSetup setup;
  pelk::settings::ProgramRelease.Set("2.0.2");
  config->Write("ObsReport/Device", "");
  config->Write("ObsReport/SpecFormat", "1");
  ASSERT_EQ(g_stars.Open(wxString()), 0);
  const pelk::UpgradeOutcome outcome = pelk::UpgradeData(TestDir(), TestDir() + "/vallong_diff.txt");
  EXPECT_TRUE(outcome.upgraded);
  EXPECT_EQ(outcome.corrections, -1);
  EXPECT_FALSE(config->HasGroup("ObsReport"));
  EXPECT_FALSE(config->HasEntry("Report/Device"));
  EXPECT_FALSE(config->HasEntry("Report/SpecReportNumber"));
  EXPECT_EQ(config->Read("Report/SpecFormat", "none"), "1");
  EXPECT_EQ(g_stars.GetCount(), 0);
}

// A file that cannot be read and one that cannot be written are named and
// stay byte for byte as they were; every other file is converted, and the
// conversion leaves no temporary file behind.
TEST(VersionUpgrade, FileThatCannotBeReadOrWrittenIsKept) {
  DbTestSetup setup;
  WriteFiles();
  // A big archive among small files: the disk fills up while it alone is
  // written.
  Colours many(40, "CCD(V)");
  const std::string big = FileBytes(many, true);
  WriteTestFile("ABC2003.arch", big);
  // Where an observation file should be, something that cannot be read as
  // one (a named pipe: also unreadable for root, and opening it must not
  // hang).
  ASSERT_EQ(mkfifo((TestDir() + "/DEF.obs").c_str(), 0600), 0);
  pelk::settings::ProgramRelease.Set("2.0.2");
  ASSERT_EQ(g_stars.Open(wxString()), 0);

  pelk::AtomicWriteFailAfterForTests(1000);
  const pelk::UpgradeOutcome outcome = pelk::UpgradeData(TestDir(), wxString());
  pelk::AtomicWriteFailAfterForTests(-1);

  EXPECT_TRUE(outcome.upgraded);
  ASSERT_EQ(outcome.unconverted.size(), 2u);
  EXPECT_EQ(outcome.unconverted[0], "DEF.obs");
  EXPECT_EQ(outcome.unconverted[1], "ABC2003.arch");
  EXPECT_EQ(ReadFile(TestDir() + "/ABC2003.arch"), big);
  for (const auto& file : kFiles) EXPECT_EQ(ColoursOnDisk(file.first), Converted(file.second.first)) << file.first;
  for (const std::string& name : ListDir(TestDir())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  struct stat st;
  ASSERT_EQ(lstat((TestDir() + "/DEF.obs").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The corrections shipped with the program are a validation file of real
// stars: each line gives a designation, a name ending in a constellation and
// a type of the program's list, and all of them are read.
TEST(VersionUpgrade, ShippedCorrections) {
  DbTestSetup setup;
  wxDbStars shipped;
  ASSERT_EQ(shipped.OpenText(std::string(PELK_DATA) + "/vallong_diff.txt", 'F'), 0);
  EXPECT_GE(shipped.GetCount(), 5);
  TStar_data s;
  for (int i = 0; shipped.Get(i, &s) == 1; ++i) {
    const std::string name = Field(s.name, sizeof s.name);
    const std::string harvard = Field(s.harvard, sizeof s.harvard);
    const std::string type = Field(s.type, sizeof s.type);
    SCOPED_TRACE(name);
    ASSERT_GT(name.size(), 4u);
    const std::string constellation = name.substr(name.size() - 3);
    bool known = false;
    for (int c = 0; c < CONSTELL_COUNT; ++c) known |= constellation == std::string(ConstellNames + 3 * c, 3);
    EXPECT_TRUE(known);
    EXPECT_EQ(name[name.size() - 4], ' ');
    // HHMM+DD or HHMM-DD, optionally with a letter.
    ASSERT_GE(harvard.size(), 7u);
    EXPECT_TRUE(harvard[4] == '+' || harvard[4] == '-');
    for (int d : {0, 1, 2, 3, 5, 6}) EXPECT_TRUE(isdigit((unsigned char)harvard[d])) << harvard;
    bool listed = false;
    for (int t = 0; t < VARTYPE_COUNT; ++t) listed |= type == varType[t];
    EXPECT_TRUE(listed) << type;
    EXPECT_EQ(s.cls, 'F');
  }
  shipped.AbandonChanges();
}
