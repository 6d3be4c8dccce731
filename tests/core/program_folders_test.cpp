// Where the program's own files are read and written: the folder of its
// command when it runs from a build folder or a portable copy, the shipped
// folder of its installation and the user's data folder when it is
// installed or cannot write beside itself; and the tables an installed
// program finds beside it, taken into the user's folder without ever
// replacing the user's own.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "TempHome.h"
#include "config/MyConfig.h"
#include "config/ProgramFolders.h"
#include "config/Rpt.h"
#include "db/DbChart.h"
#include "db/DbStars.h"

using namespace pelk_test;

namespace {

void MakeFolder(const std::string& path) {
  std::string part;
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    part = slash == std::string::npos ? path : path.substr(0, slash);
    mkdir(part.c_str(), 0755);
    if (slash == std::string::npos) break;
  }
}

void Put(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

wxString W(const std::string& s) { return wxString(s); }

// An installation under the test's folder (usr/bin, usr/share/pelk) whose
// program writes in `written`.
pelk::ProgramFolders Installation(const std::string& written) {
  const std::string t = TestDir();
  MakeFolder(t + "/usr/bin");
  MakeFolder(t + "/usr/share/pelk");
  pelk::ProgramFolders f;
  f.command = W(t + "/usr/bin");
  f.shipped = W(t + "/usr/share/pelk");
  f.written = W(written);
  return f;
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace

TEST(ProgramFolders, UserDataFolderFollowsTheDesktopRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
    const char* why;
  } cases[] = {
      {"", "/home/anna", "/home/anna/.local/share/pelk", "unset: the default under the home folder"},
      {"/data/anna", "/home/anna", "/data/anna/pelk", "an absolute XDG_DATA_HOME is used"},
      {"/data/anna//", "/home/anna", "/data/anna/pelk", "its trailing slashes do not double"},
      {"data", "/home/anna/", "/home/anna/.local/share/pelk", "a relative one is ignored"},
      {"", "/", "/.local/share/pelk", "home is the root folder"},
  };
  for (const Case& c : cases) EXPECT_EQ(pelk::UserDataFolder(c.xdg, c.home), c.expected) << c.why;
}

TEST(ProgramFolders, InstalledOrNotDecidesWhereFilesGo) {
  const std::string t = TestDir();
  MakeFolder(t + "/build");                       // a build folder
  MakeFolder(t + "/usr/bin");                     // an installation
  MakeFolder(t + "/usr/share/pelk");
  MakeFolder(t + "/opt/bin");                     // a portable copy in a bin folder
  MakeFolder(t + "/lib/share/pelk");              // no bin folder, though share/pelk is beside it
  MakeFolder(t + "/lib/tool");
  const wxString user = W(t + "/home/.local/share/pelk");

  struct Case {
    std::string command;
    bool writable;  // what the permission check answers (root: always yes)
    std::string shipped;
    std::string written;
    const char* why;
  } cases[] = {
      {t + "/build", true, t + "/build", t + "/build", "a build folder stays as it always was"},
      {t + "/build/", true, t + "/build", t + "/build", "a trailing slash changes nothing"},
      {t + "/build", false, t + "/build", user.ToStdString(), "a read-only portable copy writes to the user"},
      {t + "/usr/bin", false, t + "/usr/share/pelk", user.ToStdString(), "installed, as a user"},
      {t + "/usr/bin", true, t + "/usr/share/pelk", user.ToStdString(),
       "installed, and root (or a user's own install into ~/.local) could write there"},
      {t + "/opt/bin", true, t + "/opt/bin", t + "/opt/bin", "a bin folder without share/pelk is no installation"},
      {t + "/lib/tool", true, t + "/lib/tool", t + "/lib/tool", "share/pelk counts only beside a bin folder"},
  };
  for (const Case& c : cases) {
    std::vector<wxString> asked;
    pelk::ProgramFolders f = pelk::ResolveProgramFolders(W(c.command), user, [&](const wxString& folder) {
      asked.push_back(folder);
      return c.writable;
    });
    EXPECT_EQ(f.shipped, W(c.shipped)) << c.why;
    EXPECT_EQ(f.written, W(c.written)) << c.why;
    EXPECT_EQ(f.Separate(), c.written != f.command.ToStdString()) << c.why;
    for (const wxString& folder : asked) EXPECT_EQ(folder, f.command) << c.why;
  }
}

TEST(ProgramFolders, WritableFolderAsTheSystemSaysIt) {
  const std::string t = TestDir();
  EXPECT_TRUE(pelk::CanWriteFolder(W(t)));
  EXPECT_FALSE(pelk::CanWriteFolder(W(t + "/missing")));
  Put(t + "/file", "x");
  EXPECT_FALSE(pelk::CanWriteFolder(W(t + "/file")));
  MakeFolder(t + "/locked");
  chmod((t + "/locked").c_str(), 0555);
  // Root passes the permission check anyway; that is why an installation is
  // recognised by its layout, not by its permissions.
  EXPECT_EQ(pelk::CanWriteFolder(W(t + "/locked")), geteuid() == 0);
}

TEST(ProgramFolders, ProgramKindResolvesByWhatTheFileIs) {
  ScopedConfig store;
  pelk::ProgramFolders f;
  f.command = "/usr/bin";
  f.shipped = "/usr/share/pelk";
  f.written = "/home/anna/.local/share/pelk";
  config->SetProgramFolders(f);
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"stars.db", "/home/anna/.local/share/pelk/stars.db"},
      {"chart.db", "/home/anna/.local/share/pelk/chart.db"},
      {"pelk.rpt", "/home/anna/.local/share/pelk/pelk.rpt"},
      {"english.lng", "/usr/share/pelk/english.lng"},
      {"pelk_en.zip", "/usr/share/pelk/pelk_en.zip"},
      {"vallong_diff.txt", "/usr/share/pelk/vallong_diff.txt"},
      {"", "/usr/share/pelk/"},
  };
  for (const Case& c : cases) EXPECT_EQ(config->GetFolder(c.name, FOLDER_PROGRAM), c.expected) << c.name;
  // Nothing of it reaches the configuration file.
  EXPECT_FALSE(config->HasGroup("Directories"));

  // Set from a writable folder of the command: everything there, as ever.
  config->SetFolder(W(TestDir()), "Program");
  EXPECT_EQ(config->GetFolder("stars.db", FOLDER_PROGRAM), W(TestDir() + "/stars.db"));
  EXPECT_EQ(config->GetFolder("magyar.lng", FOLDER_PROGRAM), W(TestDir() + "/magyar.lng"));
  config->SetFolder(wxString(), FOLDER_PROGRAM);
  EXPECT_EQ(config->GetFolder("stars.db", FOLDER_PROGRAM), "/stars.db");
}

// The tables, the language files and the diagnostic file, each from its own
// folder, through the program's own readers and writers.
TEST(ProgramFolders, InstalledProgramReadsShippedAndWritesUserFiles) {
  ScopedConfig store;
  const std::string t = TestDir();
  MakeFolder(t + "/user");
  config->SetProgramFolders(Installation(t + "/user"));
  Put(t + "/usr/share/pelk/magyar.lng", "{16628, \"M\xe1r fut.\"}\n");

  ASSERT_EQ(config->LoadLanguage("magyar.lng"), 0);
  EXPECT_EQ(config->GetText(16628), wxString::FromUTF8("Már fut."));
  wxArrayString languages;
  EXPECT_EQ(config->GetLanguageFiles(languages), 2);  // magyar.lng and the built-in English
  EXPECT_NE(languages.Index("magyar.lng"), wxNOT_FOUND);

  wxDbStars stars;
  stars.Open(wxString());
  TStar_data star = {};
  strcpy(star.name, "R LEO");
  strcpy(star.harvard, "0942+11");
  strcpy(star.type, "M");
  star.cls = 'U';
  ASSERT_EQ(stars.Insert(&star), 0);
  stars.Close();
  EXPECT_TRUE(FileExists(t + "/user/stars.db"));

  wxRpt rpt;
  ASSERT_EQ(rpt.Open(config->GetFolder("pelk.rpt", FOLDER_PROGRAM)), 1);
  rpt.ReportFile(FOLDER_PROGRAM, "stars.db", "Pelk Validation DB");
  rpt.ReportFile(FOLDER_PROGRAM, "magyar.lng", "Pelk Hungarian Language File");
  rpt.Close();
  const std::string text = ReadFile(t + "/user/pelk.rpt");
  EXPECT_NE(text.find("Pelk Validation DB (" + t + "/user/stars.db)\n\tsize = 37 bytes"), std::string::npos) << text;
  EXPECT_NE(text.find("Pelk Hungarian Language File (" + t + "/usr/share/pelk/magyar.lng)\n\tsize"), std::string::npos)
      << text;

  // Nothing was written where the program is installed.
  EXPECT_EQ(ListDir(t + "/usr/bin"), std::vector<std::string>{});
  EXPECT_EQ(ListDir(t + "/usr/share/pelk"), std::vector<std::string>{"magyar.lng"});
}

TEST(ProgramFolders, TablesBesideTheProgramAreTakenOverOnce) {
  const std::string t = TestDir();
  const pelk::ProgramFolders f = Installation(t + "/home/.local/share/pelk");
  MakeFolder(t + "/home");
  Put(t + "/usr/bin/stars.db", "stars of the old portable copy");
  Put(t + "/usr/share/pelk/stars.db", "stars shipped with the installation");
  Put(t + "/usr/share/pelk/chart.db", "charts shipped with the installation");
  // Something that is no table (reading a pipe would wait for ever).
  ASSERT_EQ(mkfifo((t + "/usr/bin/chart.db").c_str(), 0600), 0);

  std::vector<pelk::ProgramFileCopy> copies;
  ASSERT_TRUE(pelk::PrepareWrittenFolder(f, &copies));
  // The user's folder and its missing parents are the user's alone.
  EXPECT_EQ(ModeOf(t + "/home/.local/share/pelk"), 0700u);
  EXPECT_EQ(ModeOf(t + "/home/.local"), 0700u);
  // The table beside the command wins over a shipped one.
  EXPECT_EQ(ReadFile(t + "/home/.local/share/pelk/stars.db"), "stars of the old portable copy");
  EXPECT_EQ(ReadFile(t + "/home/.local/share/pelk/chart.db"), "charts shipped with the installation");
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].name, "stars.db");
  EXPECT_EQ(copies[0].from, W(t + "/usr/bin/stars.db"));
  EXPECT_EQ(copies[0].error, 0);
  EXPECT_EQ(copies[1].from, W(t + "/usr/share/pelk/chart.db"));
  // The originals stay.
  EXPECT_EQ(ReadFile(t + "/usr/bin/stars.db"), "stars of the old portable copy");

  // The user changes their copy; the next start copies nothing over it.
  Put(t + "/home/.local/share/pelk/stars.db", "the user's own stars");
  copies.clear();
  ASSERT_TRUE(pelk::PrepareWrittenFolder(f, &copies));
  EXPECT_TRUE(copies.empty());
  EXPECT_EQ(ReadFile(t + "/home/.local/share/pelk/stars.db"), "the user's own stars");
  EXPECT_EQ(ListDir(t + "/home/.local/share/pelk"), (std::vector<std::string>{"chart.db", "stars.db"}));
}

TEST(ProgramFolders, NothingToPrepareOrNoPlaceToWrite) {
  const std::string t = TestDir();
  // Run from its own folder: nothing is made, nothing copied.
  pelk::ProgramFolders own;
  own.command = own.shipped = own.written = W(t);
  Put(t + "/stars.db", "x");
  std::vector<pelk::ProgramFileCopy> copies;
  EXPECT_TRUE(pelk::PrepareWrittenFolder(own, &copies));
  EXPECT_TRUE(copies.empty());
  EXPECT_EQ(ListDir(t), std::vector<std::string>{"stars.db"});

  // A file stands where the user's folder should be.
  Put(t + "/share", "not a folder");
  pelk::ProgramFolders blocked = own;
  blocked.written = W(t + "/share/pelk");
  int error = 0;
  EXPECT_FALSE(pelk::PrepareWrittenFolder(blocked, &copies, &error));
  EXPECT_NE(error, 0);
  EXPECT_TRUE(copies.empty());
  EXPECT_EQ(ReadFile(t + "/share"), "not a folder");
}

TEST(ProgramFolders, UnreadableTableIsReportedAndLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string t = TestDir();
  pelk::ProgramFolders f;
  f.command = f.shipped = W(t + "/bin");
  f.written = W(t + "/user");
  MakeFolder(t + "/bin");
  Put(t + "/bin/stars.db", "secret");
  chmod((t + "/bin/stars.db").c_str(), 0);
  std::vector<pelk::ProgramFileCopy> copies;
  ASSERT_TRUE(pelk::PrepareWrittenFolder(f, &copies));
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].error, EACCES);
  EXPECT_EQ(ListDir(t + "/user"), std::vector<std::string>{});
}
