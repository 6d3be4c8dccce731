// One observer's set of files: opened scopes first, renamed, moved and
// deleted as one, and the "Users" list of codes and the stored settings.
#include <sys/stat.h>

#include "DbFixtures.h"
#include "config/Settings.h"
#include "db/ObserverFiles.h"

using namespace pelk_test;

namespace {

std::string Dir() { return TestDir() + "/"; }

void WriteScopes(std::initializer_list<const char*> names) {
  wxDbScope scopes;
  scopes.Open();
  for (const char* name : names) {
    TScope_data s;
    ASSERT_EQ(wxDbScope::Fill(&s, name, 1, "80/400"), 0);
    ASSERT_EQ(scopes.Insert(&s), 0);
  }
  ASSERT_EQ(scopes.Close(), 0);
}

void WriteEstimates(bool archive, int year, int count, const char* scope) {
  wxDbObs obs;
  obs.Open(archive, year);
  for (int i = 0; i < count; ++i) {
    TObs_data o = Obs("R LEO", 2451545.0 + i, "  9.8 ", scope);
    ASSERT_GT(obs.Insert(&o), 0);
  }
  ASSERT_EQ(obs.Close(), 0);
}

}  // namespace

// Opening counts each estimate in its scope's use, which needs the scopes
// loaded first; the view asked for is the view opened.
TEST(ObserverFiles, OpensScopesBeforeObservations) {
  DbTestSetup setup;
  WriteScopes({"Binocular"});
  WriteEstimates(false, 0, 3, "Binocular");
  WriteEstimates(true, 2003, 2, "Binocular");
  g_scope.Close();

  struct Case {
    TObsView view;
    int estimates;
    const char* file;
  } cases[] = {{{false, 0}, 3, "ABC.obs"}, {{true, 2003}, 2, "ABC2003.arch"}, {{true, 0}, 0, "ABC.arch"}};
  for (const Case& c : cases) {
    ASSERT_EQ(g_observerFiles.Open(c.view), 0) << c.file;
    EXPECT_EQ(g_obs.GetCount(), c.estimates) << c.file;
    EXPECT_EQ(g_obs.GetPath(), wxString(Dir() + c.file));
    EXPECT_EQ(g_observerFiles.View().archive, c.view.archive) << c.file;
    EXPECT_EQ(g_observerFiles.View().year, c.view.year) << c.file;
    const int binocular = g_scope.GetIndex("Binocular", 0);
    TScopeUsage usage;
    ASSERT_TRUE(g_scope.GetUsage(binocular, &usage));
    EXPECT_EQ(usage.uses, c.estimates) << "every estimate counted once: " << c.file;
    EXPECT_EQ(g_observerFiles.Close(), 0);
  }
}

// A changed estimate reaches the disk on Save and Close; a file that exists
// but cannot be read is named, and never replaced.
TEST(ObserverFiles, SavesWhatChangedAndNamesUnreadableFiles) {
  DbTestSetup setup;
  ASSERT_EQ(g_observerFiles.Open(TObsView()), 0);
  TObs_data o = Obs("R LEO", 2451545.0);
  ASSERT_GT(g_obs.Insert(&o), 0);
  EXPECT_TRUE(g_observerFiles.Save().empty());
  EXPECT_FALSE(g_obs.IsDirty());
  EXPECT_TRUE(FileExists(Dir() + "ABC.obs"));
  EXPECT_TRUE(g_observerFiles.Unreadable().empty());
  EXPECT_EQ(g_observerFiles.Close(), 0);

  g_observer = "XYZ";
  ASSERT_EQ(mkdir((Dir() + "XYZ.obs").c_str(), 0700), 0);
  g_observerFiles.Open(TObsView());
  const std::vector<const wxMemDb*> unreadable = g_observerFiles.Unreadable();
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0]->GetPath(), wxString(Dir() + "XYZ.obs"));
  // Abandoning what was typed never writes over it either.
  g_observerFiles.Abandon();
  struct stat st;
  ASSERT_EQ(stat((Dir() + "XYZ.obs").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// Every file of the observer goes with a rename, yearly archives too;
// other observers' files and a file whose new name is taken stay.
TEST(ObserverFiles, RenameTakesEveryFileOfTheObserver) {
  DbTestSetup setup;
  for (const char* f : {"ABC.obs", "ABC.scope", "ABC.arch", "ABC2003.arch", "ABCD.obs", "XABC.obs", "QQQ.obs"})
    WriteTestFile(f, f);
  WriteTestFile("XYZ.arch", "in the way");
  const wxArrayString kept = wxObserverFiles::Rename(Dir(), "ABC", "XYZ");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], wxString(Dir() + "ABC.arch"));
  EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{"ABC.arch", "ABCD.obs", "QQQ.obs", "XABC.obs",
                                                          "XYZ.arch", "XYZ.obs", "XYZ.scope", "XYZ2003.arch"}));
  EXPECT_EQ(ReadFile(Dir() + "XYZ2003.arch"), "ABC2003.arch");
  EXPECT_EQ(ReadFile(Dir() + "XYZ.arch"), "in the way");
}

// A move takes every file of the observer; one at the destination is
// replaced only when the user agrees, and then whole.
TEST(ObserverFiles, MoveAsksBeforeReplacing) {
  DbTestSetup setup;
  ASSERT_EQ(mkdir((Dir() + "to").c_str(), 0700), 0);
  for (const char* f : {"ABC.obs", "ABC.scope", "ABC.arch", "ABC1999.arch", "QQQ.obs"}) WriteTestFile(f, f);
  WriteTestFile("to/ABC.obs", "old obs");
  WriteTestFile("to/ABC.scope", "old scope");
  std::vector<wxString> asked;
  const wxArrayString failed =
      wxObserverFiles::Move(Dir(), Dir() + "to", "ABC", [&asked](const wxString& name) {
        asked.push_back(name);
        return name == "ABC.obs";  // replace the observations, keep the old scopes
      });
  EXPECT_TRUE(failed.empty());
  EXPECT_EQ(asked, (std::vector<wxString>{"ABC.obs", "ABC.scope"}));
  EXPECT_EQ(ListDir(Dir() + "to"), (std::vector<std::string>{"ABC.arch", "ABC.obs", "ABC.scope", "ABC1999.arch"}));
  EXPECT_EQ(ReadFile(Dir() + "to/ABC.obs"), "ABC.obs");
  EXPECT_EQ(ReadFile(Dir() + "to/ABC.scope"), "old scope");
  // What was not moved is still where it was.
  EXPECT_EQ(ReadFile(Dir() + "ABC.scope"), "ABC.scope");
  EXPECT_TRUE(FileExists(Dir() + "QQQ.obs"));
  EXPECT_FALSE(FileExists(Dir() + "ABC.obs"));
}

TEST(ObserverFiles, DeleteKeepsTheArchives) {
  DbTestSetup setup;
  for (const char* f : {"ABC.obs", "ABC.scope", "ABC.arch", "ABC2003.arch", "ABCD.obs"}) WriteTestFile(f, f);
  EXPECT_TRUE(wxObserverFiles::Delete(Dir(), "ABC").empty());
  EXPECT_EQ(ListDir(TestDir()), (std::vector<std::string>{"ABC.arch", "ABC2003.arch", "ABCD.obs"}));
}

// Entries of "Users" start at multiples of three: "ZABCDEABC" holds ZAB,
// CDE and ABC, never BCD.
TEST(ObserverCodes, EntriesAtMultiplesOfThree) {
  EXPECT_EQ(pelk::ObserverCodes("ZABCDEABC"), wxArrayString(wxSplit("ZAB,CDE,ABC", ',')));
  EXPECT_TRUE(pelk::ObserverCodes("").empty());
  struct Case {
    const char* users;
    const char* code;
    bool has;
    const char* without;
    const char* replaced;  // the code replaced by "NEW"
  } cases[] = {
      {"ZABCDEABC", "ABC", true, "ZABCDE", "ZABCDENEW"},  // the last entry, also found across entries
      {"ZABCDEABC", "BCD", false, "ZABCDEABC", "ZABCDEABC"},  // across two entries: no entry
      {"ABCXYZ", "ABC", true, "XYZ", "NEWXYZ"},
      {"ABC", "AB", false, "ABC", "ABC"},  // not a code
      {"", "ABC", false, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pelk::HasObserverCode(c.users, c.code), c.has) << c.users << " " << c.code;
    EXPECT_EQ(pelk::WithoutObserverCode(c.users, c.code), c.without) << c.users << " " << c.code;
    EXPECT_EQ(pelk::ReplaceObserverCode(c.users, c.code, "NEW"), c.replaced) << c.users << " " << c.code;
  }
}

// A flag is on only when stored exactly as "Yes"; a number that is not one
// reads as 0; a missing key gives the setting's default.
TEST(Settings, StoredTextsAndDefaults) {
  ScopedConfig store;
  using namespace pelk::settings;
  EXPECT_FALSE(YearlyArchive.Get());
  EXPECT_TRUE(Attachment.Get());
  EXPECT_EQ(JDDec.Get(), 2);
  EXPECT_EQ(LastUsedScope.Get("ABC"), "n/e");
  struct Case {
    const char* stored;
    bool on;
  } flags[] = {{"Yes", true}, {"yes", false}, {"No", false}, {"", false}, {"Yes ", false}};
  for (const Case& c : flags) {
    config->Write(YearlyArchive.Key(), c.stored);
    EXPECT_EQ(YearlyArchive.Get(), c.on) << '"' << c.stored << '"';
  }
  Attachment.Set(false);
  EXPECT_EQ(config->Read("Features/Attachment", ""), "No");
  config->Write(JDDec.Key(), "x3");
  EXPECT_EQ(JDDec.Get(), 0);
  TimeSet.Set(2);
  EXPECT_EQ(config->Read("Features/TimeSet", ""), "2");
  Longitude.Set("ABC", "E19.0");
  EXPECT_EQ(config->Read("User/ABC/Longitude", ""), "E19.0");
}
