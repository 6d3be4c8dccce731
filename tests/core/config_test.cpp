// The configuration store: folders, column widths, and the configuration
// file that must survive anything short of a normal exit untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RecordingPrompt.h"
#include "TempHome.h"
#include "config/MyConfig.h"
#include "base/AtomicFile.h"

using namespace pelk_test;

namespace {

std::string ConfigPath() { return TestDir() + "/.pelk"; }

}  // namespace

TEST(ConfigStore, FolderKinds) {
  ScopedConfig cfg;
  config->Write("Directories/DataPath", "/data/obs/");
  config->Write("Directories/Report", "/data/rep");
  config->SetFolder("/opt/pelk", FOLDER_PROGRAM);
  struct Case {
    int kind;
    const char* expected;
  } cases[] = {
      {0, "/x.db"},          {1, "/opt/pelk/x.db"}, {2, "/data/obs/x.db"}, {3, "/data/rep/x.db"},
      {4, "/x.db"},          {5, "/x.db"},          {7, "/x.db"},          {9, "/x.db"},
      {-1, "/x.db"},
  };
  for (const Case& c : cases) EXPECT_EQ(config->GetFolder("x.db", c.kind), c.expected) << "kind " << c.kind;
  EXPECT_EQ(config->GetFolder("x.db", "Program"), "/opt/pelk/x.db");
  EXPECT_EQ(config->GetFolder("", "DataPath"), "/data/obs/");
  EXPECT_EQ(config->GetFolder("x.db", 6), wxString(TestDir()) + "/x.db");
  EXPECT_FALSE(config->GetFolder("", 8).empty());

  // An empty data folder puts an observer's file in the root folder.
  config->Write("Directories/DataPath", "");
  EXPECT_EQ(config->GetFolder("ABC.obs", FOLDER_DATAPATH), "/ABC.obs");
}

TEST(ConfigStore, SetFolderStoresByKind) {
  ScopedConfig cfg;
  config->SetFolder("/c/", "Charts");
  config->SetFolder("/k/", FOLDER_CATALOG);
  config->SetFolder("/d/", "DataPath");
  config->SetFolder("/r/", FOLDER_REPORT);
  config->SetFolder("/nothing/", FOLDER_SYSTEM);
  EXPECT_EQ(config->Read("Directories/Charts", ""), "/c/");
  EXPECT_EQ(config->Read("Directories/Catalog", ""), "/k/");
  EXPECT_EQ(config->Read("Directories/DataPath", ""), "/d/");
  EXPECT_EQ(config->Read("Directories/Report", ""), "/r/");
  // Charts and Catalog are stored but never resolved.
  EXPECT_EQ(config->GetFolder("f", FOLDER_CHARTS), "/f");

  ASSERT_EQ(mkdir((TestDir() + "/sub").c_str(), 0700), 0);
  config->SetFolder(wxString(TestDir() + "/sub"), "Work");
  EXPECT_EQ(config->GetFolder("", FOLDER_WORK), wxString(TestDir()) + "/sub/");
}

TEST(ConfigStore, ColumnWidths) {
  struct Case {
    const char* stored;
    int def;
    int expected;
  } cases[] = {
      {"250", 80, 80}, {"0", 80, 80},     {"200", 80, 200}, {"1", 80, 1},  {"abc", 80, 80},
      {"250", 0, 100}, {"0", 0, 100},     {"150", 0, 150},  {"-5", 60, 60}, {"120px", 60, 120},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wxMyConfig::ColumnWidth(c.stored, c.def), c.expected) << c.stored << " / " << c.def;
}

TEST(ConfigStore, DecimalValue) {
  EXPECT_EQ(pelk::DecimalValue("42"), 42);
  EXPECT_EQ(pelk::DecimalValue(" 7x"), 7);
  EXPECT_EQ(pelk::DecimalValue("x7"), 0);
  EXPECT_EQ(pelk::DecimalValue(""), 0);
  EXPECT_EQ(pelk::DecimalValue("-3"), -3);
}

TEST(ConfigFile, WrittenAtDestructionAndReadBack) {
  config = new wxMyConfig("Pelk");
  EXPECT_EQ(config->GetLocalPath(), wxString(ConfigPath()));
  config->Write("Users", "ABC");
  config->Write("User/ABC/Name", wxString::FromUTF8("Kovács Péter"));
  EXPECT_FALSE(FileExists(ConfigPath()));  // nothing reaches the file before the end
  delete config;
  config = nullptr;

  std::string text = ReadFile(ConfigPath());
  EXPECT_NE(text.find("Users=ABC"), std::string::npos);
  EXPECT_NE(text.find("[User/ABC]"), std::string::npos);
  EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{".pelk"});

  ScopedConfig again;
  EXPECT_EQ(config->Read("Users", ""), "ABC");
  EXPECT_EQ(config->Read("User/ABC/Name", ""), wxString::FromUTF8("Kovács Péter"));
}

TEST(ConfigFile, DiscardedRunWritesNothing) {
  WriteTestFile(".pelk", "Users=ABC\n");
  {
    ScopedConfig cfg;
    config->Write("Users", "ABCDEF");
  }
  EXPECT_EQ(ReadFile(ConfigPath()), "Users=ABC\n");
}

// A line that the toolkit's parser does not understand is skipped: every
// other setting is read, and at exit the file keeps them all, the odd line
// too.
TEST(ConfigFile, UnparseableLineIsSkippedAndTheRestKept) {
  const std::string settings = "Users=ABC\n[User/ABC]\nName=Kiss Anna\nLongitude=E19.0\n";
  struct Case {
    std::string line;
    std::string saved;  // how the line stands in the file after the save
    const char* why;
  } cases[] = {
      {"ez itt egy k\xc3\xa9zzel \xc3\xadrt megjegyz\xc3\xa9s", "", "a note written by hand, no '='"},
      {"[Directories", "", "a group header without its ']'"},
      {"\x01\x02\x7f garbage \xc3\x97", "", "control bytes, but no NUL"},
      {"=no name", "#=no name", "a value without a name, which the toolkit cannot hold: made a comment"},
      {"  = ", "#  = ", "the same after blanks"},
      {"\f\v=x", "#\f\v=x", "the same after the other blanks the parser skips"},
      {"note\r=x", "note\n#=x", "the same after a lone CR, which ends a line too"},
  };
  for (const Case& c : cases) {
    for (bool atEnd : {false, true}) {
      const std::string text = atEnd ? settings + c.line + "\n" : c.line + "\n" + settings;
      WriteTestFile(".pelk", text);
      config = new wxMyConfig("Pelk");
      EXPECT_FALSE(config->IsFileUnreadable()) << c.why;
      EXPECT_EQ(config->Read("Users", "none"), "ABC") << c.why;
      EXPECT_EQ(config->Read("User/ABC/Name", "none"), "Kiss Anna") << c.why;
      EXPECT_EQ(config->Read("User/ABC/Longitude", "none"), "E19.0") << c.why;
      config->Write("User/ABC/Latitude", "+47.5");
      delete config;  // an orderly exit
      config = nullptr;

      const std::string saved = ReadFile(ConfigPath());
      EXPECT_NE(saved.find((c.saved.empty() ? c.line : c.saved) + "\n"), std::string::npos) << c.why;
      ScopedConfig again;
      EXPECT_EQ(config->Read("User/ABC/Name", "none"), "Kiss Anna") << c.why;
      EXPECT_EQ(config->Read("User/ABC/Longitude", "none"), "E19.0") << c.why;
      EXPECT_EQ(config->Read("User/ABC/Latitude", "none"), "+47.5") << c.why;
      EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{".pelk"}) << c.why;
    }
  }
}

// The toolkit writes UTF-8; a file edited by hand may be Latin-1 or begin
// with a byte-order mark. Each is read as what it is.
TEST(ConfigFile, EncodingsOfHandEditedFiles) {
  struct Case {
    std::string bytes;
    const char* why;
  } cases[] = {
      {"Users=ABC\n[User/ABC]\nName=Kov\xc3\xa1\x63s \xc5\x90rs\n", "UTF-8, as the toolkit writes it"},
      {"\xef\xbb\xbfUsers=ABC\n[User/ABC]\nName=Kov\xc3\xa1\x63s \xc5\x90rs\n", "UTF-8 after a byte-order mark"},
      {"Users=ABC\n[User/ABC]\nName=Kov\xe1\x63s \xd5rs\n", "Latin-1: its \xd5 is \xc3\x95"},
      {"\xff\xfeUsers=ABC\n[User/ABC]\nName=Kov\xe1\x63s \xd5rs\n", "Latin-1 that begins like UTF-16"},
  };
  for (const Case& c : cases) {
    WriteTestFile(".pelk", c.bytes);
    ScopedConfig cfg;
    const bool latin1 = c.bytes.find("\xe1") != std::string::npos;
    EXPECT_EQ(config->Read("User/ABC/Name", "none"), wxString::FromUTF8(latin1 ? "Kovács Õrs" : "Kovács Őrs")) << c.why;
    if (c.bytes[0] != '\xff') {
      EXPECT_EQ(config->Read("Users", "none"), "ABC") << c.why;
    }
  }
}

// A file that cannot be read at all is never replaced before it is kept
// beside it, and the user is told once where.
TEST(ConfigFile, UnreadableFileIsKeptBeforeItIsReplaced) {
  const std::string binary("\x7f" "ELF\x02\x01\x01\0\0\0 Users=ABC\n", 21);
  const std::string kept = ConfigPath() + ".unreadable";
  WriteTestFile(".pelk", binary);
  {
    ScopedPrompt told;
    config = new wxMyConfig("Pelk");
    EXPECT_TRUE(config->IsFileUnreadable());
    // No line of it becomes a setting.
    EXPECT_EQ(config->Read("Users", "none"), "none");
    EXPECT_EQ(config->UnreadableCopyPath(), wxString(kept));
    config->TellIfFileUnreadable();
    config->TellIfFileUnreadable();
    ASSERT_EQ(told.prompt.shown.size(), 1u);
    EXPECT_NE(told.prompt.shown[0].text.Find(wxString(ConfigPath()) + "\n"), wxNOT_FOUND);
    EXPECT_NE(told.prompt.shown[0].text.Find(wxString(kept)), wxNOT_FOUND);
    EXPECT_EQ(told.prompt.shown[0].style, wxOK | wxICON_WARNING);
    EXPECT_EQ(ReadFile(ConfigPath()), binary);  // nothing is touched before the save

    // Even a save that fails has kept the file first.
    config->Write("Users", "XYZ");
    pelk::AtomicWriteFailAfterForTests(3);
    EXPECT_FALSE(config->SaveFile());
    pelk::AtomicWriteFailAfterForTests(-1);
    EXPECT_EQ(ReadFile(kept), binary);
    EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{".pelk.unreadable"});
    delete config;  // an orderly exit
    config = nullptr;
  }
  EXPECT_EQ(ReadFile(ConfigPath()), "Users=XYZ\n");
  EXPECT_EQ(ReadFile(kept), binary);
  EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{".pelk", ".pelk.unreadable"}));

  // Unreadable again: the earlier copy stays, this one gets the next name.
  const std::string utf16("\xff\xfeU\0s\0e\0r\0s\0=\0A\0B\0C\0", 20);
  WriteTestFile(".pelk", utf16);
  config = new wxMyConfig("Pelk");
  EXPECT_EQ(config->UnreadableCopyPath(), wxString(kept + ".1"));
  delete config;
  config = nullptr;
  EXPECT_EQ(ReadFile(kept), binary);
  EXPECT_EQ(ReadFile(kept + ".1"), utf16);
  EXPECT_EQ(ReadFile(ConfigPath()), "");

  // A run that ends early writes nothing and keeps no copy.
  WriteTestFile(".pelk", binary);
  { ScopedConfig discarded; }
  EXPECT_EQ(ReadFile(ConfigPath()), binary);
  EXPECT_FALSE(FileExists(kept + ".2"));
}

// ".pelk" as a link to a file elsewhere: the copy is of the file, not of the
// link that the save then writes through.
TEST(ConfigFile, UnreadableFileBehindLinkIsKept) {
  const std::string binary("\0\0\0\x01", 4);
  ASSERT_EQ(mkdir((TestDir() + "/elsewhere").c_str(), 0700), 0);
  const std::string target = WriteTestFile("elsewhere/pelk.conf", binary);
  ASSERT_EQ(symlink(target.c_str(), ConfigPath().c_str()), 0);
  config = new wxMyConfig("Pelk");
  ASSERT_TRUE(config->IsFileUnreadable());
  config->Write("Users", "ABC");
  delete config;
  config = nullptr;
  EXPECT_EQ(ReadFile(ConfigPath() + ".unreadable"), binary);
  EXPECT_EQ(ReadFile(target), "Users=ABC\n");
  struct stat st;
  ASSERT_EQ(lstat(ConfigPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Cases that cannot be read at all, and what a save then does.
TEST(ConfigFile, NotReadableAsAFile) {
  // A folder where the file should be moves aside whole.
  ASSERT_EQ(mkdir(ConfigPath().c_str(), 0700), 0);
  WriteTestFile(".pelk/inside", "kept");
  config = new wxMyConfig("Pelk");
  EXPECT_TRUE(config->IsFileUnreadable());
  config->Write("Users", "ABC");
  EXPECT_TRUE(config->SaveFile());
  delete config;
  config = nullptr;
  EXPECT_EQ(ReadFile(ConfigPath()), "Users=ABC\n");
  EXPECT_EQ(ReadFile(ConfigPath() + ".unreadable/inside"), "kept");
  unlink(ConfigPath().c_str());
  unlink((ConfigPath() + ".unreadable/inside").c_str());
  rmdir((ConfigPath() + ".unreadable").c_str());

  // A file the user may not read (root reads anything: then it is read).
  WriteTestFile(".pelk", "Users=ABC\n");
  chmod(ConfigPath().c_str(), 0);
  if (access(ConfigPath().c_str(), R_OK) != 0) {
    config = new wxMyConfig("Pelk");
    EXPECT_TRUE(config->IsFileUnreadable());
    EXPECT_EQ(config->Read("Users", "none"), "none");
    config->Write("Users", "XYZ");
    delete config;
    config = nullptr;
    // The new file is the user's to read; the old one is kept as it was.
    EXPECT_EQ(ReadFile(ConfigPath()), "Users=XYZ\n");
    chmod((ConfigPath() + ".unreadable").c_str(), 0600);
    EXPECT_EQ(ReadFile(ConfigPath() + ".unreadable"), "Users=ABC\n");
  }
  chmod(ConfigPath().c_str(), 0600);

  // A missing file is a first run, nothing to keep.
  unlink(ConfigPath().c_str());
  unlink((ConfigPath() + ".unreadable").c_str());
  config = new wxMyConfig("Pelk");
  EXPECT_FALSE(config->IsFileUnreadable());
  delete config;
  config = nullptr;
  EXPECT_FALSE(FileExists(ConfigPath() + ".unreadable"));
}

TEST(ConfigFile, FailedSaveLeavesOldFile) {
  WriteTestFile(".pelk", "Users=ABC\n");
  ScopedConfig cfg;
  config->Write("Users", "ABCDEFGHI");
  pelk::AtomicWriteFailAfterForTests(3);
  EXPECT_FALSE(config->SaveFile());
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(ReadFile(ConfigPath()), "Users=ABC\n");
  EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{".pelk"});
  EXPECT_TRUE(config->SaveFile());
  EXPECT_EQ(ReadFile(ConfigPath()), "Users=ABCDEFGHI\n");
}
