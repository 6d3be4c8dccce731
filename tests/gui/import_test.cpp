// Observations > Import: the dialog shows what the file holds before
// anything is stored, takes the observer's choices, and the summary tells
// what was imported, skipped and refused, line by line; a save that fails
// is reported and stores nothing.
#include <string>
#include <vector>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include "../core/DbFixtures.h"
#include "DialogDriving.h"
#include "GuiFixture.h"
#include "base/AtomicFile.h"
#include "config/Settings.h"
#include "db/ObserverFiles.h"
#include "entry/ObsImport.h"

using namespace pelk_test;

namespace {

const char kFile[] =
    "#TYPE=Visual\n#OBSCODE=ABC\n#DELIM=,\n#DATE=JD\n"
    "#NAME,DATE,MAG,COMMENTCODE,COMP1,COMP2,CHART,NOTES\n"
    "R LEO,2454702.5000,9.8,na,na,na,na,na\n"             // 6: stored already
    "R LEO,2454703.5000,<11.1,BU,110,113,070613,moon\n"  // 7
    "U GEM,2454704.5000,9.1:,na,na,na,na,na\n"           // 8: a star the table lacks
    "R LEO,2454705.5,9.8,na,na,na\n";                    // 9: too few fields

class Import : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    config->SetFolder(wxString(TestDir()), FOLDER_DATAPATH);
    g_observer = "ABC";
    ASSERT_EQ(g_stars.Open(wxString()), 0);
    // R LEO is inserted and saved before the import runs, so only U GEM counts as unknown.
    ASSERT_EQ(g_stars.Insert(&kLeo), 0);
    ASSERT_EQ(g_stars.SaveChanges(), 0);
    ASSERT_EQ(g_scope.Open(), 0);
    TScope_data binoculars;
    ASSERT_EQ(wxDbScope::Fill(&binoculars, "10x50", 1, "10x50"), 0);
    ASSERT_EQ(g_scope.Insert(&binoculars), 0);
    ASSERT_EQ(g_obs.Open(false, 0), 0);
    // The padded magnitude is why OnDisk shows "R LEO   9.8  n/e": variable, a space, "  9.8 ", a
    // space, then the scope.
    TObs_data held = Obs("R LEO", 2454702.5, "  9.8 ");
    ASSERT_GT(g_obs.Insert(&held), 0);
    // An empty result means the held estimate was written, so ABC.obs exists before
    // AFailedSaveIsReportedAndStoresNothing reads its bytes.
    ASSERT_TRUE(g_observerFiles.Save().empty());
    path = WriteTestFile("mine.txt", kFile);
  }
  void TearDown() override {
    // Passes -1 so the write failure set by one test does not reach the writes of later tests.
    // This runs before the base TearDown.
    pelk::AtomicWriteFailAfterForTests(-1);
    GuiTest::TearDown();
  }
  // Reads ABC.obs through its own wxDbObs, so it shows what reached the disk, not what g_obs holds
  // in memory.
  static std::vector<std::string> OnDisk() {
    wxDbObs disk;
    disk.Setup(wxString(TestDir() + "/ABC.obs"), 0, 0, true);
    std::vector<std::string> out;
    if (disk.Open() != 0) return out;
    TObs_data o;
    // Reads records from index 0 while Get returns 1 and stops at the first other result. A file
    // that cannot be opened yields an empty list.
    for (int i = 0; disk.Get(i, &o) == 1; ++i)
      out.push_back(std::string(o.variable) + " " + o.magnitude + " " + o.scope);
    // Abandons before closing so this reading copy writes nothing back to the file.
    disk.AbandonChanges();
    disk.Close();
    return out;
  }
  // Joins column 0 (the file line) and column 1 (the reason), giving rows such as "9 6 fields
  // instead of 8".
  static std::vector<std::string> Rows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long i = 0; i < list->GetItemCount(); ++i)
      rows.push_back((list->GetItemText(i, 0) + " " + list->GetItemText(i, 1)).ToStdString());
    return rows;
  }
  const TStar_data kLeo = Star("R LEO", "0942+11", "M", 'F');
  std::string path;
};

}  // namespace

TEST_F(Import, TheDialogShowsTheFileAndTheSummaryEveryLine) {
  int result = 0;
  // Runs the import and answers its dialogs in order: first the import dialog, then the summary.
  // Each lambda's return value stands as that dialog's result.
  wxTEST_DIALOG(
      result = ImportObservationsFrom(nullptr, path, g_obs, g_stars, g_scope, "ABC"),
      wxExpectDialog<wxObsImport>([](wxObsImport* d) {
        auto* found = static_cast<wxStaticText*>(d->FindWindow(ID_OBSIMPORT_FOUND));
        EXPECT_EQ(found->GetLabel(),
                  "AAVSO Visual File Format: mine.txt\n3 visual estimates of 2 stars, from 2008 to 2008.\n"
                  "1 of them are already in the observation file and will be skipped.\n"
                  "1 lines cannot be imported: the summary names each with its reason.");
        auto* codes = static_cast<wxCheckListBox*>(d->FindWindow(ID_OBSIMPORT_OBSERVERS));
        EXPECT_EQ(codes->GetString(0), "ABC (3)");
        EXPECT_TRUE(codes->IsChecked(0));
        auto* unknown = static_cast<wxListBox*>(d->FindWindow(ID_OBSIMPORT_UNKNOWN));
        // Returns early so a missing list fails the test instead of dereferencing null.
        if (!unknown) {
          ADD_FAILURE() << "no list of unknown stars";
          return (int)wxID_CANCEL;
        }
        EXPECT_EQ(unknown->GetString(0), "U GEM");
        auto* add = static_cast<wxCheckBox*>(d->FindWindow(ID_OBSIMPORT_ADD_STARS));
        // Adding unknown stars starts off and the scope starts at "n/e". The test turns adding on
        // and picks 10x50 so both choices show in the stored result.
        EXPECT_FALSE(add->GetValue());
        add->SetValue(true);
        auto* scope = static_cast<wxChoice*>(d->FindWindow(ID_OBSIMPORT_SCOPE));
        EXPECT_EQ(scope->GetStringSelection(), "n/e");
        scope->SetStringSelection("10x50");
        Press(d, wxID_OK);
        return d->GetReturnCode();
      }),
      wxExpectDialog<wxObsImportSummary>([](wxObsImportSummary* s) {
        auto* list = static_cast<wxListCtrl*>(s->FindWindow(ID_OBSIMPORT_SUMMARY_LIST));
        EXPECT_EQ(Rows(list),
                  (std::vector<std::string>{
                      "6 Skipped as duplicate: the same star, JD within 0.0001 day and magnitude are stored already",
                      "9 6 fields instead of 8"}));
        return wxID_OK;
      }));
  EXPECT_EQ(result, wxID_OK);
  // The held estimate keeps n/e, and both new estimates carry the chosen 10x50. U GEM enters the
  // table with placeholder position, type and flag.
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"R LEO   9.8  n/e", "R LEO <11.1  10x50", "U GEM   9.1: 10x50"}));
  EXPECT_EQ(TableOnDisk(), (std::vector<std::string>{"R LEO|0942+11|M|F", "U GEM|9999+99|?|U"}));
}

TEST_F(Import, AFailedSaveIsReportedAndStoresNothing) {
  // The file is read before the failure is switched on, so the comparison at the end is against
  // the last good write.
  const std::string before = ReadFile(TestDir() + "/ABC.obs");
  pelk::AtomicWriteFailAfterForTests(100);
  const wxString text = wxString::Format(
      "The observation file %s could not be written, so nothing was imported.\nThe observation file, the "
      "validation table and the scope statistics are as they were. Free some disk space or check the folder's "
      "permissions, then try again.",
      g_obs.GetPath());
  int result = 0;
  wxTEST_DIALOG(result = ImportObservationsFrom(nullptr, path, g_obs, g_stars, g_scope, "ABC"),
                wxExpectDialog<wxObsImport>([](wxObsImport* d) {
                  Press(d, wxID_OK);
                  // Still open: the observer may free some room and try again.
                  EXPECT_EQ(d->GetReturnCode(), 0);
                  return wxID_CANCEL;
                }),
                ExpectBox(text, "Import Observations"));
  EXPECT_EQ(result, wxID_CANCEL);
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), before);
  // The count is still the one held estimate, so memory was not changed by the failed save either.
  EXPECT_EQ(g_obs.GetCount(), 1);
}

TEST_F(Import, AFileOfNeitherFormatIsNamedAndNothingIsShown) {
  const std::string other = WriteTestFile("letter.txt", "Dear observer,\nclear skies!\n");
  // Only a message box is expected; an import dialog appearing here would fail the test.
  wxTEST_DIALOG(ImportObservationsFrom(nullptr, other, g_obs, g_stars, g_scope, "ABC"),
                ExpectBox(other + " is neither an AAVSO Visual File Format file nor an AAVSO data download, so "
                                  "nothing can be imported from it.",
                          "Import Observations"));
  EXPECT_EQ(g_obs.GetCount(), 1);
}

TEST_F(Import, TheMenuOffersImportWithCtrlIExceptInTheArchive) {
  wxObsFrame* frame = MakeFrame();
  frame->UpdateViewState();
  wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_IMPORT);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemLabel(), "&Import...\tCtrl-I");
  EXPECT_TRUE(item->IsEnabled());
  // Reopening with true opens the archive, where Import must be disabled.
  ASSERT_EQ(g_obs.Close(), 0);
  ASSERT_EQ(g_obs.Open(true, 0), 0);
  frame->UpdateViewState();
  EXPECT_FALSE(item->IsEnabled());
}

TEST_F(Import, TheObserversAavsoCodeIsPreselected) {
  const std::string download = WriteTestFile(
      "download.csv",
      "JD,Magnitude,Band,Observer Code,Star Name\n"
      "2454702.5,9.8,Vis.,ABC,R LEO\n2454703.5,9.9,Vis.,KTH,R LEO\n2454704.5,9.7,Vis.,kth,R LEO\n");
  // Stores KTH as ABC's AAVSO code, so the download's ABC rows are someone else's.
  pelk::settings::AavsoCode.Set("ABC", "KTH");
  wxTEST_DIALOG(ImportObservationsFrom(nullptr, download, g_obs, g_stars, g_scope, pelk::AavsoObserverCode("ABC")),
                wxExpectDialog<wxObsImport>([](wxObsImport* d) {
                  auto* codes = static_cast<wxCheckListBox*>(d->FindWindow(ID_OBSIMPORT_OBSERVERS));
                  // ABC, KTH and kth are listed as three separate codes. Only the two spellings of
                  // KTH are preselected.
                  EXPECT_EQ(codes->GetCount(), 3u);
                  EXPECT_FALSE(codes->IsChecked(0));  // ABC: the initials, but the AAVSO code is KTH
                  EXPECT_TRUE(codes->IsChecked(1));
                  EXPECT_TRUE(codes->IsChecked(2));   // the same code in small letters
                  return (int)wxID_CANCEL;
                }));
  // Cancelling stores nothing, so only the held estimate remains.
  EXPECT_EQ(g_obs.GetCount(), 1);
}
