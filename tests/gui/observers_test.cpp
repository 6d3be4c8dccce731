// Observers: the first run, the choice at start-up, the observer list with
// its additions and deletions, renaming, and the station coordinates.
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <sys/stat.h>

#include "GuiFixture.h"
#include "config/Settings.h"
#include "app/GeneralEntry.h"
#include "app/Properties.h"
#include "refdata/Directories.h"
#include "refdata/Observer.h"
#include "refdata/ObserverList.h"
#include "refdata/Station.h"

using namespace pelk_test;

namespace {

const char* const kNoTable = "Validation table not found. Do You want to load AAVSO/Eclisping validation file now?";

// Sends a button event with this id straight to the window's own handlers, as a press of that
// button would, so no real button has to be found, shown or focused; the window itself is the
// event object.
void Click(wxWindow* w, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  ev.SetEventObject(w);
  w->ProcessWindowEvent(ev);
}

// Answers a property sheet as the user would: OK (or Cancel) pressed on
// the sheet, so that its pages store their values.
wxExpectDialog<wxProperties> SheetAnswer(int button, std::function<void(wxProperties*)> fill = nullptr) {
  // Runs when the sheet is shown modally: the optional fill edits pages first, then the click lets
  // the sheet's own OK or Cancel handler make the pages store or drop their values, and the same
  // id is returned as the modal result.
  return wxExpectDialog<wxProperties>([button, fill](wxProperties* sheet) {
    if (fill) fill(sheet);
    Click(sheet, button);
    return button;
  });
}

// Only types the text into the entry field and returns the button as the modal result; no button
// event is sent, so the caller sees nothing but the field's value and that code.
wxExpectDialog<wxGeneralEntry> EntryAnswer(const wxString& text, int button = wxID_OK) {
  return wxExpectDialog<wxGeneralEntry>([text, button](wxGeneralEntry* entry) {
    entry->Field()->SetValue(text);
    return button;
  });
}

// dynamic_cast makes a page of another class come back as nullptr, which the callers test for,
// instead of a wrongly typed pointer.
template <class T>
T* PageOf(wxProperties* sheet, int index) {
  return dynamic_cast<T*>(sheet->Notebook()->GetPage((size_t)index));
}

class Observers : public GuiTest {
 protected:
  // Reads the settings file as raw bytes, so that unreadable content can be compared byte for
  // byte.
  std::string ConfigText() { return ReadFile(TestDir() + "/.pelk"); }
  // True only when start-up ends in the main window; every way of giving up the first run makes it
  // false.
  bool Start() { return App().StartUp(wxString(TestDir())); }
};

}  // namespace

TEST_F(Observers, FirstRunEndToEnd) {
  SeedValidationTable();
  bool started = false;
  // With no settings file, start-up shows three dialogs in this order: a one-page sheet holding
  // the folders page, the entry for the new observer's initials, and the three-page observer
  // properties sheet.
  wxTEST_DIALOG(started = Start(),
                SheetAnswer(wxID_OK,
                            [](wxProperties* sheet) {
                              EXPECT_EQ(sheet->PageCount(), 1);
                              EXPECT_NE(PageOf<wxDirectories>(sheet, 0), nullptr);
                            }),
                wxExpectDialog<wxGeneralEntry>([](wxGeneralEntry* entry) {
                  EXPECT_EQ(entry->GetTitle(), "Add new observer");
                  // Typed in lower case: the checks below show that the initials are stored
                  // upper-cased, as ABC.
                  entry->Field()->SetValue("abc");
                  return wxID_OK;
                }),
                SheetAnswer(wxID_OK, [](wxProperties* sheet) {
                  EXPECT_EQ(sheet->GetTitle(), "Observer properties");
                  ASSERT_EQ(sheet->PageCount(), 3);
                  EXPECT_EQ(sheet->Notebook()->GetPageText(1), "Station");
                  // This name is what ends up as Name=Anna Bell in the settings file checked after
                  // shut-down.
                  PageOf<wxObserver>(sheet, 0)->Field(ID_OBSERVER_NAME)->SetValue("Anna Bell");
                }));
  ASSERT_TRUE(started);
  EXPECT_EQ(g_observer, "ABC");
  EXPECT_EQ(myMainFrame->GetTitle(), "Pelk - Variable Star Observations (ABC)");
  // The settings are read from the file only after ShutDown, so the checks see what shut-down
  // wrote.
  App().ShutDown();
  std::string text = ConfigText();
  EXPECT_NE(text.find("Users=ABC"), std::string::npos);
  EXPECT_NE(text.find("DataPath=" + TestDir() + "/"), std::string::npos);
  EXPECT_NE(text.find("Name=Anna Bell"), std::string::npos);
  EXPECT_NE(text.find("Longitude="), std::string::npos);
  // The first run also creates the new observer's scope file in the data folder chosen on the
  // first sheet.
  EXPECT_TRUE(FileExists(TestDir() + "/ABC.scope"));
  // Called in the middle of the test so that the second Start begins with no main window, with
  // only the files of the first run left behind.
  TearDown();

  // The next start goes straight to the main window.
  ASSERT_TRUE(Start());
  EXPECT_EQ(myMainFrame->GetTitle(), "Pelk - Variable Star Observations (ABC)");
}

// Each step gives up the first run at a different point: step 0 cancels the folders sheet, 1
// cancels the initials entry, 2 confirms empty initials, and 3 cancels the observer sheet.
TEST_F(Observers, FirstRunCancelledAtEachStep) {
  SeedValidationTable();
  for (int step = 0; step < 4; ++step) {
    // Starts true, so that the false checked below can only come from Start.
    bool started = true;
    switch (step) {
      case 0:
        wxTEST_DIALOG(started = Start(), SheetAnswer(wxID_CANCEL));
        break;
      case 1:
        wxTEST_DIALOG(started = Start(), SheetAnswer(wxID_OK), EntryAnswer("ABC", wxID_CANCEL));
        break;
      case 2:
        wxTEST_DIALOG(started = Start(), SheetAnswer(wxID_OK), EntryAnswer(""));
        break;
      case 3:
        wxTEST_DIALOG(started = Start(), SheetAnswer(wxID_OK), EntryAnswer("ABC"), SheetAnswer(wxID_CANCEL));
        break;
    }
    // The step number, streamed into the failure message, tells which way of giving up went wrong.
    EXPECT_FALSE(started) << step;
    EXPECT_EQ(myMainFrame, nullptr);
    // No settings file is left behind after any of the four steps, so each following iteration is
    // a first run again.
    EXPECT_FALSE(FileExists(TestDir() + "/.pelk")) << step;  // the next start is a first run again
    // Clears the main window and the other state between the steps.
    TearDown();
  }
}

// A settings file that cannot be read starts a first run, but the user is
// told once, and the file is kept beside the new one, never written over.
TEST_F(Observers, UnreadableSettingsFileIsToldAndKept) {
  SeedValidationTable();
  // The length is given explicitly so that the embedded zero bytes stay in the string; a
  // constructor taking only a char pointer would stop at the first zero byte.
  const std::string binary("Users=ABC\0\0\x01\x02", 13);
  const std::string kept = TestDir() + "/.pelk.unreadable";
  // A fresh expectation is made for each start, because every start-up that meets the unreadable
  // file shows the message once; the message must name the settings file and end with the path
  // where the file is kept.
  auto told = [kept] {
    return wxExpectDialog<wxMessageDialog>([kept](wxMessageDialog* box) {
      EXPECT_NE(box->GetMessage().Find("Pelk cannot read its settings file\n" + TestDir() + "/.pelk\n"), wxNOT_FOUND);
      EXPECT_TRUE(box->GetMessage().EndsWith("\n" + kept)) << box->GetMessage();
      return wxID_OK;
    });
  };
  WriteTestFile(".pelk", binary);

  // The first run given up: nothing is written, nothing moved.
  bool started = true;
  // The message comes before the first-run sheet; cancelling that sheet leaves the file untouched
  // and nothing is moved to the kept name.
  wxTEST_DIALOG(started = Start(), told(), SheetAnswer(wxID_CANCEL));
  EXPECT_FALSE(started);
  EXPECT_EQ(ConfigText(), binary);
  EXPECT_FALSE(FileExists(kept));
  TearDown();

  // The first run done: the old file is kept, the new settings are saved.
  wxTEST_DIALOG(started = Start(), told(), SheetAnswer(wxID_OK), EntryAnswer("XYZ"), SheetAnswer(wxID_OK));
  // Finishing the first run moves the old bytes to the kept name unchanged, and the new settings
  // file holds the new observer.
  ASSERT_TRUE(started);
  App().ShutDown();
  EXPECT_EQ(ReadFile(kept), binary);
  EXPECT_NE(ConfigText().find("Users=XYZ"), std::string::npos);
  TearDown();

  // The next start reads the new file and tells nothing.
  ASSERT_TRUE(Start());
  EXPECT_EQ(g_observer, "XYZ");
}

TEST_F(Observers, ChoiceAtStartUp) {
  SeedValidationTable();
  // Users holds three-letter codes one after another, so "ABCXYZ" is read as the two entries ABC
  // and XYZ; LastUsed makes XYZ the preselected one.
  WriteTestFile(".pelk", "Users=ABCXYZ\n[User]\nLastUsed=XYZ\n[Directories]\nDataPath=" + TestDir() + "/\n");
  bool started = false;
  wxTEST_DIALOG(started = Start(), wxExpectDialog<wxObserverList>([](wxObserverList* list) {
                  // InitDialog fills the list before the checks read it. In start-up mode the
                  // Delete button is hidden and the Add button reads "&Close".
                  list->InitDialog();
                  EXPECT_EQ(list->List()->GetCount(), 2u);
                  EXPECT_EQ(list->List()->GetStringSelection(), "XYZ");
                  EXPECT_FALSE(list->FindWindow(ID_OBSLIST_DELETE)->IsShown());
                  EXPECT_EQ(list->FindWindow(ID_OBSLIST_ADD)->GetLabel(), "&Close");
                  list->List()->SetStringSelection("ABC");
                  // OK with ABC selected makes ABC the current observer and stores it as LastUsed.
                  Click(list, wxID_OK);
                  return list->GetReturnCode();
                }));
  ASSERT_TRUE(started);
  EXPECT_EQ(g_observer, "ABC");
  EXPECT_EQ(config->Read("User/LastUsed", ""), "ABC");
  TearDown();

  // Closed without a choice: the program ends.
  wxTEST_DIALOG(started = Start(), wxExpectDialog<wxObserverList>([](wxObserverList* list) {
                  // In start-up mode the button labelled Close ends the dialog with no choice, and
                  // Start returns false.
                  list->SetStartupMode(true);
                  list->InitDialog();
                  Click(list, ID_OBSLIST_ADD);
                  return list->GetReturnCode();
                }));
  EXPECT_FALSE(started);
}

TEST_F(Observers, AddAndDelete) {
  MakeConfig();
  config->Write("Directories/DataPath", wxString(TestDir()) + "/");
  // Read as three-letter fields, "ZABCDEABC" gives ZAB, CDE and ABC; the ABC spanning "ZABCDE" at
  // offset 1 is not an entry, hence a count of 3.
  config->Write("Users", "ZABCDEABC");
  MakeFrame();
  g_observer = "ABC";
  g_scope.Open();
  g_obs.Open(false, 0);
  // ABC gets an estimate file, a scope file and an archive, and CDE only an estimate file, so the
  // checks can tell which of ABC's files a deletion removes.
  for (const char* f : {"ABC.obs", "ABC.scope", "ABC.arch", "CDE.obs"}) WriteTestFile(f, "x");
  config->Write("User/ABC/Name", "Anna");

  wxObserverList list(myMainFrame);
  list.InitDialog();
  EXPECT_EQ(list.List()->GetCount(), 3u);

  // Adding: the initials, then the new observer's properties.
  wxTEST_DIALOG(Click(&list, ID_OBSLIST_ADD), EntryAnswer("new"), SheetAnswer(wxID_OK));
  EXPECT_EQ(config->Read("Users", ""), "ZABCDEABCNEW");
  EXPECT_EQ(g_observer, "ABC");  // the current observer is restored
  // Initials already there are ignored without a word.
  wxTEST_DIALOG(Click(&list, ID_OBSLIST_ADD), EntryAnswer("cde"));
  EXPECT_EQ(list.List()->GetCount(), 4u);

  // Deleting ABC, the current observer: its files go, archives stay.
  list.List()->SetStringSelection("ABC");
  // After a Yes, only ABC's own field is cut from Users ("ZABCDEABCNEW" gives "ZABCDENEW"); its
  // settings group, estimate file and scope file go, while its archive stays.
  wxTEST_DIALOG(Click(&list, ID_OBSLIST_DELETE), wxExpectMessage(config->GetText(16532), wxID_YES));
  EXPECT_EQ(config->Read("Users", ""), "ZABCDENEW");
  EXPECT_FALSE(config->HasGroup("User/ABC"));
  EXPECT_FALSE(FileExists(TestDir() + "/ABC.obs"));
  EXPECT_FALSE(FileExists(TestDir() + "/ABC.scope"));
  EXPECT_TRUE(FileExists(TestDir() + "/ABC.arch"));
  // The entry now at the same place becomes current.
  EXPECT_EQ(g_observer, list.List()->GetStringSelection());
  EXPECT_EQ(config->Read("User/LastUsed", ""), g_observer);
  // The main window shows the new state once the list returns to it.
  myMainFrame->UpdateViewState();
  EXPECT_EQ(myMainFrame->GetTitle(), "Pelk - Variable Star Observations (" + g_observer + ")");

  // Answered No: nothing happens.
  wxTEST_DIALOG(Click(&list, ID_OBSLIST_DELETE), wxExpectMessage(config->GetText(16532), wxID_NO));
  EXPECT_EQ(list.List()->GetCount(), 3u);

  // Deleting everyone leaves no observer and OK disabled.
  while (list.List()->GetCount() > 0) {
    list.List()->SetSelection(0);
    wxTEST_DIALOG(Click(&list, ID_OBSLIST_DELETE), wxExpectMessage(config->GetText(16532), wxID_YES));
  }
  // The default "x" would come back if the key were missing, so the check shows the key is kept
  // with an empty value.
  EXPECT_EQ(config->Read("Users", "x"), "");
  EXPECT_TRUE(g_observer.empty());
  // With no observer left, OK is disabled, so the list cannot be left with nothing chosen.
  EXPECT_FALSE(list.FindWindow(wxID_OK)->IsEnabled());
  myMainFrame->UpdateViewState();
  EXPECT_EQ(myMainFrame->GetTitle(), "Pelk - Variable Star Observations");
}

// Adding an observer touches only that observer, and ends with one code
// everywhere, even when the Observer page renamed it before OK.
TEST_F(Observers, AddingEndsConsistent) {
  MakeConfig();
  config->Write("Directories/DataPath", wxString(TestDir()) + "/");
  config->Write("Users", "ABC");
  config->Write("User/LastUsed", "ABC");
  MakeFrame();
  g_observer = "ABC";
  g_scope.Open();
  g_obs.Open(false, 0);
  // One estimate goes into ABC's open estimate file, so the checks further down can see that
  // adding another observer did not swap or clear that file.
  TObs_data o;
  memset(&o, 0, sizeof o);
  strcpy(o.variable, "R LEO");
  g_obs.Insert(&o);
  wxObserverList list(myMainFrame);
  list.InitDialog();

  // Cancelled in the sheet: no file and no group of the observer that was
  // not added.
  wxTEST_DIALOG(Click(&list, ID_OBSLIST_ADD), EntryAnswer("new"), SheetAnswer(wxID_CANCEL));
  EXPECT_EQ(config->Read("Users", ""), "ABC");
  EXPECT_EQ(list.List()->GetCount(), 1u);
  for (const char* f : {"NEW.scope", "NEW.obs"}) EXPECT_FALSE(FileExists(TestDir() + "/" + f)) << f;

  // The code changed on the Observer page before OK.
  wxTEST_DIALOG(Click(&list, ID_OBSLIST_ADD), EntryAnswer("new"), SheetAnswer(wxID_OK, [](wxProperties* sheet) {
                  PageOf<wxObserver>(sheet, 0)->Field(ID_OBSERVER_CODE)->SetValue("oth");
                }),
                wxExpectMessage("Do You really want to change observer's initials to OTH?", wxID_YES));
  EXPECT_EQ(config->Read("Users", ""), "ABCOTH");
  EXPECT_EQ(list.List()->FindString("OTH"), 1);
  EXPECT_EQ(list.List()->FindString("NEW"), wxNOT_FOUND);
  EXPECT_TRUE(FileExists(TestDir() + "/OTH.scope"));
  EXPECT_FALSE(FileExists(TestDir() + "/NEW.scope"));
  EXPECT_FALSE(config->HasGroup("User/NEW"));
  // The current observer, its estimate and the one chosen last are as before.
  EXPECT_EQ(g_observer, "ABC");
  EXPECT_EQ(config->Read("User/LastUsed", ""), "ABC");
  EXPECT_EQ(g_obs.GetCount(), 1);
  EXPECT_EQ(g_obs.GetPath(), wxString(TestDir()) + "/ABC.obs");
  myMainFrame->UpdateViewState();
  EXPECT_EQ(myMainFrame->GetTitle(), "Pelk - Variable Star Observations (ABC)");
}

TEST_F(Observers, RemoveCodeKeepsEntryBoundaries) {
  struct Case {
    const char* users;
    const char* code;
    const char* left;
  } cases[] = {{"ZABCDEABC", "ABC", "ZABCDE"}, {"ABCXYZ", "XYZ", "ABC"}, {"ABC", "ABC", ""}, {"ABCXYZ", "BCX", "ABCXYZ"}};
  // RemoveCode removes the code only where it fills a whole three-letter field: "ZABCDEABC"
  // without ABC gives "ZABCDE", keeping the ABC at offset 1, and "BCX" straddles two fields of
  // "ABCXYZ", so nothing is removed.
  for (const Case& c : cases) EXPECT_EQ(wxObserverList::RemoveCode(c.users, c.code), c.left) << c.users;
}

TEST_F(Observers, Renaming) {
  MakeConfig();
  MakeFrame();
  config->Write("Directories/DataPath", wxString(TestDir()) + "/");
  config->Write("Users", "QQQABC");
  config->Write("User/ABC/City", "Baja");
  config->Write("User/ABC/AavsoCode", "TST01");
  g_observer = "ABC";
  for (const char* f : {"ABC.obs", "ABC.scope", "ABC.arch", "ABC2003.arch"}) WriteTestFile(f, "");
  wxDialog host(nullptr, wxID_ANY, "host");
  wxObserver* page = new wxObserver(&host);
  // OnInit fills the page from the current observer's settings: its code and its city.
  page->OnInit();
  EXPECT_EQ(page->Field(ID_OBSERVER_CODE)->GetValue(), "ABC");
  EXPECT_EQ(page->Field(ID_OBSERVER_CITY)->GetValue(), "Baja");

  struct Refused {
    const char* typed;
    int message;
  } refused[] = {{"XY", 16623}, {"abc", 16624}, {"qqq", 16624}};
  for (const Refused& r : refused) {
    page->Field(ID_OBSERVER_CODE)->SetValue(r.typed);
    wxTEST_DIALOG(page->OnOK(), wxExpectMessage(config->GetText(r.message)));
    EXPECT_EQ(g_observer, "ABC");
  }

  page->Field(ID_OBSERVER_CODE)->SetValue("xyz");
  page->Field(ID_OBSERVER_NAME)->SetValue("Xavier");
  // After the Yes, XYZ takes ABC's field in place ("QQQABC" gives "QQQXYZ") and becomes LastUsed;
  // the settings group moves with City and the AAVSO code, takes the Name from the page, and the
  // ABC group is gone.
  wxTEST_DIALOG(page->OnOK(), wxExpectMessage("Do You really want to change observer's initials to XYZ?", wxID_YES));
  EXPECT_EQ(g_observer, "XYZ");
  EXPECT_EQ(config->Read("Users", ""), "QQQXYZ");
  EXPECT_EQ(config->Read("User/LastUsed", ""), "XYZ");
  EXPECT_EQ(config->Read("User/XYZ/City", ""), "Baja");
  EXPECT_EQ(config->Read("User/XYZ/Name", ""), "Xavier");
  EXPECT_EQ(pelk::AavsoObserverCode("XYZ"), "TST01") << "the AAVSO code goes with the observer";
  EXPECT_FALSE(config->HasGroup("User/ABC"));
  std::vector<std::string> files = ListDir(TestDir());
  // Every file of the observer is renamed, the yearly archive ABC2003.arch as well, and no ABC
  // file is left.
  for (const char* f : {"XYZ.obs", "XYZ.scope", "XYZ.arch", "XYZ2003.arch"})
    EXPECT_NE(std::find(files.begin(), files.end(), f), files.end()) << f;
  for (const char* f : {"ABC.obs", "ABC.scope", "ABC.arch", "ABC2003.arch"})
    EXPECT_EQ(std::find(files.begin(), files.end(), f), files.end()) << f;
  myMainFrame->UpdateViewState();
  EXPECT_EQ(myMainFrame->GetTitle(), "Pelk - Variable Star Observations (XYZ)");
}

TEST_F(Observers, AavsoCodeIsTheLastPersonalField) {
  MakeConfig();
  // Tooltips are switched on so that the field's tooltip can be checked against its text.
  config->Write("Features/UseTooltips", "Yes");
  config->Write("User/ABC/Email", "a@b.c");
  g_observer = "ABC";
  wxDialog host(nullptr, wxID_ANY, "host");
  wxObserver* page = new wxObserver(&host);
  page->OnInit();
  wxTextCtrl* code = page->Field(ID_OBSERVER_AAVSO_CODE);
  ASSERT_NE(code, nullptr);
  // With no stored code the field is empty, and AavsoObserverCode falls back to the observer's
  // initials.
  EXPECT_EQ(code->GetValue(), "") << "none stored: empty, the initials are used";
  EXPECT_EQ(pelk::AavsoObserverCode("ABC"), "ABC");
  EXPECT_EQ(page->FindWindow(ID_OBSERVER_AAVSO_LABEL)->GetLabel(), "AAVSO obser&ver code");
  EXPECT_EQ(code->GetToolTipText(), config->GetText(16714));
  // After the mail address, the last stop of Tab on the page.
  EXPECT_EQ(page->Field(ID_OBSERVER_EMAIL)->GetNextSibling()->GetId(), ID_OBSERVER_AAVSO_LABEL);
  EXPECT_EQ(page->FindWindow(ID_OBSERVER_AAVSO_LABEL)->GetNextSibling(), code);

  // Typed and stored under the observer, the other fields unchanged.
  code->SetValue("TST01");
  // OnOK stores the typed code under the observer and leaves Email as it was; the OnInit after it
  // shows the code read back.
  page->OnOK();
  EXPECT_EQ(config->Read("User/ABC/AavsoCode", ""), "TST01");
  EXPECT_EQ(config->Read("User/ABC/Email", ""), "a@b.c");
  EXPECT_EQ(pelk::AavsoObserverCode("ABC"), "TST01");
  page->OnInit();
  EXPECT_EQ(code->GetValue(), "TST01");
  // Emptied again: the initials again.
  code->SetValue("");
  // Storing an empty field brings back the fallback to the initials.
  page->OnOK();
  EXPECT_EQ(pelk::AavsoObserverCode("ABC"), "ABC");
}

TEST_F(Observers, StationCoordinates) {
  struct Case {
    const char* lon;
    const char* lat;
    bool valid;
  } cases[] = {{"E19.5", "+47.5", true},  {"e19.5", "+47.5", false}, {"E190", "+47.5", false},
               {"N47", "+47.5", false},   {"E19.5", "47.5", true},   {"W180", "-90", true},
               {"E19.5", "+90.1", false}, {"E", "0", false},         {"E19.5x", "0", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(wxStation::LongitudeValid(c.lon) && wxStation::LatitudeValid(c.lat), c.valid) << c.lon << " " << c.lat;
  }
  // Each hour of offset is 15 degrees: 1 gives E15.0, -5 gives W75.0, and 0 is written as east.
  EXPECT_EQ(wxStation::DefaultLongitude(1), "E15.0");
  EXPECT_EQ(wxStation::DefaultLongitude(-5), "W75.0");
  EXPECT_EQ(wxStation::DefaultLongitude(0), "E0.0");

  MakeConfig();
  g_observer = "ABC";
  wxDialog host(nullptr, wxID_ANY, "host");
  wxStation* page = new wxStation(&host);
  {
    // EST5 is five hours behind UTC: with no stored station, OnInit proposes W75.0 (5 × 15
    // degrees) and latitude +45.0. The zone holds only inside this block.
    ScopedTZ zone("EST5");
    page->OnInit();
    EXPECT_EQ(page->Longitude()->GetValue(), "W75.0");
    EXPECT_EQ(page->Latitude()->GetValue(), "+45.0");
  }
  page->Longitude()->SetValue("E19.5");
  page->Latitude()->SetValue("47.5");
  page->OnOK();
  EXPECT_EQ(config->Read("User/ABC/Longitude", ""), "E19.5");
  // A bad longitude brings the format message, and the value stored before stays.
  page->Longitude()->SetValue("E190");
  wxTEST_DIALOG(page->OnOK(), wxExpectMessage("Bad format for longitude or latitude"));
  EXPECT_EQ(config->Read("User/ABC/Longitude", ""), "E19.5");  // the old value stays
}

TEST_F(Observers, RenameThatFailsHalfWayNamesTheFile) {
  MakeConfig();
  config->Write("Directories/DataPath", wxString(TestDir()) + "/");
  config->Write("Users", "ABC");
  g_observer = "ABC";
  for (const char* f : {"ABC.obs", "ABC.scope"}) WriteTestFile(f, "");
  // A folder named like the renamed scope file is in the way, so that rename fails after the
  // estimate file has already been renamed.
  ASSERT_EQ(mkdir((TestDir() + "/XYZ.scope").c_str(), 0700), 0);  // in the way
  wxTEST_DIALOG(wxObserver::RenameObserver("XYZ"), wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                  // The message names the file that could not be renamed, ABC.scope, and does not
                  // list ABC.obs, which was renamed.
                  EXPECT_NE(box->GetMessage().Find(wxString(TestDir()) + "/ABC.scope"), wxNOT_FOUND);
                  EXPECT_EQ(box->GetMessage().Find("ABC.obs"), wxNOT_FOUND);
                  return wxID_OK;
                }),
                // What is in the way is then opened as the renamed observer's
                // scope file: the user is told it cannot be read.
                wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                  EXPECT_NE(box->GetMessage().Find("cannot read"), wxNOT_FOUND);
                  EXPECT_NE(box->GetMessage().Find(wxString(TestDir()) + "/XYZ.scope"), wxNOT_FOUND);
                  return wxID_OK;
                }));
  // The rename is not undone: XYZ.obs exists, ABC.scope stays under its old name, and XYZ is the
  // current observer.
  EXPECT_TRUE(FileExists(TestDir() + "/XYZ.obs"));
  EXPECT_TRUE(FileExists(TestDir() + "/ABC.scope"));
  EXPECT_EQ(g_observer, "XYZ");
}
