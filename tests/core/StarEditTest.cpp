// Renaming a star: the star table and every observer's observation file
// follow the new name together, and a file that cannot be read or written
// never leaves the table and the files disagreeing unannounced.
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DbFixtures.h"
#include "base/AtomicFile.h"
#include "db/StarEdit.h"

using namespace pelk_test;

namespace {

std::string Path(const std::string& name) { return TestDir() + "/" + name; }

// A version-2 observation file holding one estimate per name, numbered
// from 1, as the program writes it.
std::string ObsFileBytes(const std::vector<std::string>& names) {
  std::string bytes(wxMemDb::kHeader, wxMemDb::kHeaderSize);
  int number = 0;
  for (const std::string& name : names) {
    TObs_data o = Obs(name.c_str(), 2451545.0 + number);
    o.number = ++number;
    bytes.append(reinterpret_cast<const char*>(&o), sizeof o);
  }
  return bytes;
}

// The star names of the estimates of an observation file, in order.
std::vector<std::string> NamesIn(const std::string& path) {
  const std::string bytes = ReadFile(path);
  std::vector<std::string> names;
  for (size_t at = wxMemDb::kHeaderSize; at + sizeof(TObs_data) <= bytes.size(); at += sizeof(TObs_data)) {
    TObs_data o;
    memcpy(&o, bytes.data() + at, sizeof o);
    names.push_back(Field(o.variable, sizeof o.variable));
  }
  return names;
}

wxArrayString Codes(std::initializer_list<const char*> codes) {
  wxArrayString out;
  for (const char* code : codes) out.Add(code);
  return out;
}

// Observers AAA and BBB, each observing SS CYG (AAA in its first record),
// and the star table with SS CYG as its second star.
class StarRename : public testing::Test {
 protected:
  void SetUp() override {
    WriteTestFile("AAA.obs", ObsFileBytes({"SS CYG", "R LEO", "SS CYG"}));
    WriteTestFile("BBB.obs", ObsFileBytes({"R LEO", "SS CYG"}));
    m_aaa = ReadFile(Path("AAA.obs"));
    m_bbb = ReadFile(Path("BBB.obs"));
    // The archives keep the name the estimates were made under.
    WriteTestFile("AAA.arch", ObsFileBytes({"SS CYG"}));
    m_archive = ReadFile(Path("AAA.arch"));

    g_stars.Open(wxString());
    for (const TStar_data& s : {Star("R LEO", "0942+11", "M", 'F'), Star("SS CYG", "2138+43", "UGSS", 'F'),
                                Star("T CRB", "1555+26", "NR", 'F')})
      ASSERT_EQ(g_stars.Insert(&s), 0);
    ASSERT_EQ(g_stars.SaveChanges(), 0);
    m_table = TableOnDisk();
  }
  void TearDown() override { pelk::AtomicWriteFailAfterForTests(-1); }

  pelk::TStarRename Rename(const wxArrayString& codes) {
    return pelk::RenameStar(g_stars, 1, Star("V1234 CYG", "2138+43A", "UG", 'U'), TestDir(), codes);
  }

  // Nothing of an interrupted save lies in the folder.
  static void NoTemporaries() {
    for (const std::string& name : ListDir(TestDir())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }

  void NothingChanged() {
    EXPECT_EQ(ReadFile(Path("AAA.obs")), m_aaa);
    EXPECT_EQ(ReadFile(Path("BBB.obs")), m_bbb);
    EXPECT_EQ(Stars(g_stars), m_table);
    EXPECT_EQ(TableOnDisk(), m_table);
    NoTemporaries();
  }

  DbTestSetup setup;
  std::string m_aaa, m_bbb, m_archive;
  std::vector<std::string> m_table;
};

}  // namespace

TEST_F(StarRename, EveryObserversFileFollowsTheNewName) {
  // CCC has no observation file; AAA is listed twice.
  const pelk::TStarRename out = Rename(Codes({"AAA", "BBB", "CCC", "AAA"}));
  EXPECT_EQ(out.result, pelk::TStarRename::RENAMED);
  EXPECT_EQ(out.estimates, 3);
  EXPECT_EQ(out.renamed, Codes({Path("AAA.obs").c_str(), Path("BBB.obs").c_str()}));
  EXPECT_TRUE(out.notWritten.empty());
  EXPECT_FALSE(out.tableUnsaved);

  EXPECT_EQ(NamesIn(Path("AAA.obs")), (std::vector<std::string>{"V1234 CYG", "R LEO", "V1234 CYG"}));
  EXPECT_EQ(NamesIn(Path("BBB.obs")), (std::vector<std::string>{"R LEO", "V1234 CYG"}));
  // Only the name changed: every other byte of the files is as it was.
  std::string expected = m_bbb;
  memcpy(&expected[wxMemDb::kHeaderSize + sizeof(TObs_data) + offsetof(TObs_data, variable)], "V1234 CYG\0\0",
         sizeof(TObs_data::variable));
  EXPECT_EQ(ReadFile(Path("BBB.obs")), expected);
  EXPECT_EQ(ReadFile(Path("AAA.arch")), m_archive);
  EXPECT_FALSE(FileExists(Path("CCC.obs")));

  const std::vector<std::string> table{"R LEO|0942+11|M|F", "T CRB|1555+26|NR|F", "V1234 CYG|2138+43A|UG|U"};
  EXPECT_EQ(Stars(g_stars), table);
  EXPECT_EQ(TableOnDisk(), table);
  EXPECT_FALSE(g_stars.IsDirty());
  EXPECT_EQ(g_stars.GetIndex("SS CYG", 0), -1);
  EXPECT_EQ(g_stars.GetIndex("V1234 CYG", 0), 2);
  NoTemporaries();
}

TEST_F(StarRename, ANameTheTableHasIsNotAddedTwice) {
  const pelk::TStarRename out =
      pelk::RenameStar(g_stars, 1, Star("T CRB", "9999+99", "EA", 'U'), TestDir(), Codes({"AAA", "BBB"}));
  EXPECT_EQ(out.result, pelk::TStarRename::RENAMED);
  // The star the table knows keeps its data; SS CYG's estimates join it.
  EXPECT_EQ(Stars(g_stars), (std::vector<std::string>{"R LEO|0942+11|M|F", "T CRB|1555+26|NR|F"}));
  EXPECT_EQ(NamesIn(Path("BBB.obs")), (std::vector<std::string>{"R LEO", "T CRB"}));
}

TEST_F(StarRename, AFileThatCannotBeReadStopsEverythingFirst) {
  // BBB's observation file is a folder: its estimates were never seen.
  ASSERT_EQ(unlink(Path("BBB.obs").c_str()), 0);
  ASSERT_EQ(mkdir(Path("BBB.obs").c_str(), 0755), 0);
  m_bbb.clear();
  const pelk::TStarRename out = Rename(Codes({"AAA", "BBB"}));
  EXPECT_EQ(out.result, pelk::TStarRename::UNREADABLE);
  EXPECT_EQ(out.unreadable, Codes({Path("BBB.obs").c_str()}));
  EXPECT_TRUE(out.renamed.empty());
  NothingChanged();
}

TEST_F(StarRename, ATableThatCannotBeWrittenChangesNothing) {
  // The table (3 stars of 37 bytes and another 50) is the one file above
  // the limit: the observation files are smaller.
  for (int i = 0; i < 50; ++i) {
    const TStar_data s = Star(("X" + std::to_string(i)).c_str(), "0000+00", "M", 'F');
    ASSERT_EQ(g_stars.Insert(&s), 0);
  }
  ASSERT_EQ(g_stars.SaveChanges(), 0);
  m_table = TableOnDisk();
  pelk::AtomicWriteFailAfterForTests(1000);
  const pelk::TStarRename out = Rename(Codes({"AAA", "BBB"}));
  EXPECT_EQ(out.result, pelk::TStarRename::TABLE_NOT_WRITTEN);
  EXPECT_FALSE(g_stars.IsDirty());
  NothingChanged();
}

// An observation file that the system refuses to write: a file-size limit
// smaller than BBB's new file, in a child process of its own, so that the
// limit binds whoever runs the test (root too). AAA's file is written;
// BBB's keeps its old content and the table keeps both names, on disk too.
// Renaming again once the file can be written finishes the job.
TEST_F(StarRename, AnObserverFileThatCannotBeWrittenKeepsBothNames) {
  // BBB gets enough estimates to be the one file above the limit.
  std::vector<std::string> many(40, "SS CYG");
  WriteTestFile("BBB.obs", ObsFileBytes(many));
  m_bbb = ReadFile(Path("BBB.obs"));
  const long limit = (long)(m_aaa.size() + 2 * 37 * 4 + 200);
  ASSERT_GT((long)m_bbb.size(), limit);

  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(channel[0]);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    struct rlimit lim = {(rlim_t)limit, (rlim_t)limit};
    int report[3] = {-99, -1, -1};
    if (setrlimit(RLIMIT_FSIZE, &lim) == 0) {
      const pelk::TStarRename out = Rename(Codes({"AAA", "BBB"}));
      report[0] = out.result;
      report[1] = (int)out.renamed.size();
      report[2] = out.notWritten.size() == 1 && out.notWritten[0] == Path("BBB.obs") ? 1 : 0;
    }
    (void)!write(channel[1], report, sizeof report);
    _exit(0);
  }
  close(channel[1]);
  int report[3] = {0, 0, 0};
  ASSERT_EQ(read(channel[0], report, sizeof report), (ssize_t)sizeof report);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);

  EXPECT_EQ(report[0], pelk::TStarRename::PARTLY_RENAMED);
  EXPECT_EQ(report[1], 1);  // AAA's
  EXPECT_EQ(report[2], 1);  // BBB's is named as the one not written
  EXPECT_EQ(NamesIn(Path("AAA.obs")), (std::vector<std::string>{"V1234 CYG", "R LEO", "V1234 CYG"}));
  EXPECT_EQ(ReadFile(Path("BBB.obs")), m_bbb);
  // Every name a file holds is in the table on disk.
  EXPECT_EQ(TableOnDisk(), (std::vector<std::string>{"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F",
                                                     "T CRB|1555+26|NR|F", "V1234 CYG|2138+43A|UG|U"}));
  NoTemporaries();

  // Again, without the limit: the old name goes only now.
  g_stars.AbandonChanges();
  g_stars.Close();
  g_stars.Open(wxString());
  const pelk::TStarRename again = Rename(Codes({"AAA", "BBB"}));
  EXPECT_EQ(again.result, pelk::TStarRename::RENAMED);
  EXPECT_EQ(again.renamed, Codes({Path("BBB.obs").c_str()}));  // AAA has no SS CYG left
  EXPECT_EQ(again.estimates, 40);
  EXPECT_EQ(NamesIn(Path("BBB.obs")), std::vector<std::string>(40, "V1234 CYG"));
  EXPECT_EQ(TableOnDisk(), (std::vector<std::string>{"R LEO|0942+11|M|F", "T CRB|1555+26|NR|F",
                                                     "V1234 CYG|2138+43A|UG|U"}));
}

TEST_F(StarRename, TheSameNameOnlyChangesTheRecord) {
  const pelk::TStarRename out =
      pelk::RenameStar(g_stars, 1, Star("SS CYG", "2138+43", "UGSS+E", 'E'), TestDir(), Codes({"AAA"}));
  EXPECT_EQ(out.result, pelk::TStarRename::RENAMED);
  EXPECT_TRUE(out.renamed.empty());
  EXPECT_EQ(ReadFile(Path("AAA.obs")), m_aaa);
  EXPECT_EQ(TableOnDisk()[1], "SS CYG|2138+43|UGSS+E|E");
}

TEST_F(StarRename, NoStarAtTheIndexChangesNothing) {
  EXPECT_EQ(pelk::RenameStar(g_stars, 3, Star("X", "0000+00", "M", 'U'), TestDir(), Codes({"AAA"})).result,
            pelk::TStarRename::NO_SUCH_STAR);
  NothingChanged();
}
