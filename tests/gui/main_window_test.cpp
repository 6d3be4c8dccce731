// The main window's menus, toolbar and title.
#include <wx/html/helpfrm.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "GuiFixture.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "astro/AstroTime.h"
#include "config/DlgLanguage.h"
#include <wx/choicdlg.h>
#include <sys/stat.h>

using namespace pelk_test;

namespace {
// Each test gets a fresh configuration in the test folder.
class MainWindow : public GuiTest {
 protected:
  void SetUp() override { MakeConfig(); }
};
}  // namespace

TEST_F(MainWindow, MenusAndToolbar) {
  wxObsFrame* frame = MakeFrame();
  wxMenuBar* bar = frame->GetMenuBar();
  // Four menus; the item checks below also require that no item carries a help string.
  ASSERT_EQ(bar->GetMenuCount(), 4u);
  EXPECT_EQ(bar->GetMenuLabel(1), "&Observations");
  struct Entry {
    int id;
    const char* label;
  } entries[] = {{ID_USERS, "&Users"},         {ID_PROPERTIES, "&Properties\tCtrl-P"},
                 {ID_EXIT, "E&xit"},           {ID_NEWOBS, "&New\tCtrl-N"},
                 {ID_BROWSE, "&Browse\tCtrl-B"}, {ID_REPORT, "&Report\tCtrl-R"},
                 {ID_ARCHIVE, "&Archive"},     {ID_OPTIONS, "&Options"},
                 {ID_VALLIST, "&Validation table"}, {ID_CHARTLIST, "&Chart list"},
                 {ID_CONTENTS, "&Contents\tF1"}, {ID_ABOUT, "&About Pelk..."}};
  for (const Entry& e : entries) {
    wxMenuItem* item = bar->FindItem(e.id);
    ASSERT_NE(item, nullptr) << e.id;
    EXPECT_EQ(item->GetItemLabel(), e.label);
    EXPECT_TRUE(item->GetHelp().empty());
  }
  // Archive is a check item and starts unchecked, so the current observation file is open.
  EXPECT_TRUE(bar->FindItem(ID_ARCHIVE)->IsCheckable());
  EXPECT_FALSE(bar->IsChecked(ID_ARCHIVE));

  wxToolBar* tb = frame->GetToolBar();
  ASSERT_NE(tb, nullptr);
  const int order[] = {ID_EXIT, ID_PROPERTIES, ID_NEWOBS, ID_BROWSE, ID_REPORT, ID_CONTENTS};
  const char* tips[] = {"Exit", "Properties", "New Observation", "Browse", "Report", "Contents"};
  // Six tools in menu order, each with its tip and a 32-pixel bitmap.
  ASSERT_EQ(tb->GetToolsCount(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(tb->GetToolByPos(i)->GetId(), order[i]);
    EXPECT_EQ(tb->GetToolShortHelp(order[i]), tips[i]);
    EXPECT_EQ(tb->GetToolByPos(i)->GetNormalBitmap().GetWidth(), 32);
  }

  // After a language change the tooltips follow the new texts.
  WriteTestFile("x.lng", "{611, \"\xdaj \xe9szlel\xe9s\"},\n");
  // Text 611 is the New Observation tooltip. SetToolTips must be called after LoadLanguage for the
  // toolbar to show the new text.
  ASSERT_EQ(config->LoadLanguage("x.lng"), 0);
  frame->SetToolTips();
  EXPECT_EQ(tb->GetToolShortHelp(ID_NEWOBS), wxString::FromUTF8("Új észlelés"));
}

TEST_F(MainWindow, Title) {
  wxObsFrame* frame = MakeFrame();
  frame->SetTitle();
  EXPECT_EQ(frame->GetTitle(), "Pelk - Variable Star Observations");
  g_observer = "ABC";
  frame->SetTitle();
  // An observer code shows in parentheses after the program title.
  EXPECT_EQ(frame->GetTitle(), "Pelk - Variable Star Observations (ABC)");
}

// The whole clock, Moon phase included, shows in the status bar of the
// window as it opens, in every shipped language; the given size stays the
// least it opens with.
TEST_F(MainWindow, ClockFitsTheWindowAsItOpens) {
  for (const char* f : {"english.lng", "magyar.lng"})
    WriteTestFile(f, ReadFile(std::string(PELK_DATA) + "/" + f));
  // Each round loads a language and builds a new frame, because the clock width depends on the
  // texts of the loaded language.
  for (const char* language : {"english.lng", "magyar.lng"}) {
    ASSERT_EQ(config->LoadLanguage(language), 0) << language;
    g_observer = "ABC";
    wxObsFrame* frame = MakeFrame();
    frame->Show();
    frame->SendSizeEvent();
    wxStatusBar* bar = frame->GetStatusBar();
    const wxString widest = wxObsFrame::WidestClockText();
    // Texts 16577 and 16576 must appear in the widest clock text, so the width is measured with
    // this language's words.
    EXPECT_NE(widest.Find(config->GetText(16577)), wxNOT_FOUND) << language;
    EXPECT_NE(widest.Find(config->GetText(16576)), wxNOT_FOUND) << language;
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(0, field));
    // Field 0 must be at least as wide as the widest clock text drawn in the status bar's font.
    EXPECT_GE(field.GetWidth(), bar->GetTextExtent(widest).GetWidth()) << language;
    // The frame opens at least 510 wide and exactly 360 high in both languages.
    EXPECT_GE(frame->GetSize().GetWidth(), 510) << language;
    EXPECT_EQ(frame->GetSize().GetHeight(), 360) << language;
    frame->Destroy();
    // Cleared after Destroy so the next MakeFrame builds a new frame and nothing later uses the
    // destroyed one.
    myMainFrame = nullptr;
  }
}

TEST_F(MainWindow, ClockText) {
  // One hour west of Greenwich with summer time in May: local time is UT.
  ScopedTZ zone("WAT1WAST,M3.5.0,M10.5.0/3");
  wxAstroTime t;
  t.SetDateTimeUTC(2003, 5, 17, 20, 34, 5);
  wxString plain = wxObsFrame::ClockText(t, "");
  // 20:34:05 UT is 74045 s, or 0.85700 of a day after the 0h JD 2452776.5, giving JD 2452777.3570.
  EXPECT_TRUE(plain.StartsWith("2003.05.17 20:34:05 | JD 2452777.3570 | Moonphase: ")) << plain;
  // With no longitude stored, no sidereal time is shown.
  EXPECT_EQ(plain.Find("Sideral"), wxNOT_FOUND);
  // The Moon was a day and a half past full (the eclipse of May 16): 95%
  // and waning, "D".
  EXPECT_TRUE(plain.EndsWith("Moonphase: 95% D")) << plain;

  struct Case {
    const char* stored;
    bool shown;
    double degrees;
  } cases[] = {{"E19.1", true, 19.1}, {"W5", true, -5}, {"19.1", true, 19.1}, {"", false, 0},
               {"E", false, 0},      {"x19", false, 0}, {"E19.1x", false, 0}};
  for (const Case& c : cases) {
    double deg = 0;
    EXPECT_EQ(wxObsFrame::ParseLongitude(c.stored, &deg), c.shown) << c.stored;
    if (c.shown) {
      EXPECT_NEAR(deg, c.degrees, 1e-9) << c.stored;
    }
    wxString text = wxObsFrame::ClockText(t, c.stored);
    EXPECT_EQ(text.Find(" | Sideral Time: ") != wxNOT_FOUND, c.shown) << c.stored;
  }
  int h, m, s;
  // The expected time comes from GetLST at 19.1 degrees, so the clock must use the parsed
  // longitude.
  t.GetLST(19.1, &h, &m, &s);
  EXPECT_NE(wxObsFrame::ClockText(t, "E19.1").Find(wxString::Format("Sideral Time: %02d:%02d:%02d", h, m, s)),
            wxNOT_FOUND);
}

namespace {
// The observer ABC with the test folder as data folder.
class Observing : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    // The trailing slash is part of the stored data path.
    config->Write("Directories/DataPath", wxString(TestDir()) + "/");
    g_observer = "ABC";
  }
  // Writes count R LEO estimates on successive days from JD 2452000.5 into the current or archive
  // file of the given year. memset keeps the copied strings terminated, and Close writes the file.
  void WriteObs(bool archive, int year, int count) {
    wxDbObs db;
    db.Open(archive, year);
    for (int i = 0; i < count; ++i) {
      TObs_data o;
      memset(&o, 0, sizeof o);
      strcpy(o.variable, "R LEO");
      o.jd = 2452000.5 + i;
      strcpy(o.magnitude, "  9.8 ");
      strcpy(o.scope, "n/e");
      db.Insert(&o);
    }
    ASSERT_EQ(db.Close(), 0);
  }
  void ClickArchive(wxObsFrame* frame, bool check) {
    // Checks the item and sends the event with the same state, as a click on the menu does.
    frame->GetMenuBar()->Check(ID_ARCHIVE, check);
    wxCommandEvent ev(wxEVT_MENU, ID_ARCHIVE);
    ev.SetInt(check);
    frame->ProcessWindowEvent(ev);
  }
};
}  // namespace

TEST_F(Observing, ArchiveSwitchAndTitle) {
  // The current file holds 3 estimates and the archive 2, so the counts show which file is open.
  WriteObs(false, 0, 3);
  WriteObs(true, 0, 2);
  wxObsFrame* frame = MakeFrame();
  g_obs.Open(false, 0);
  ClickArchive(frame, true);
  EXPECT_TRUE(g_obs.IsArchive());
  EXPECT_EQ(g_obs.GetCount(), 2);
  EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_NEWOBS));
  EXPECT_FALSE(frame->GetToolBar()->GetToolEnabled(ID_NEWOBS));
  EXPECT_EQ(frame->GetTitle(), "Pelk - Variable Star Observations (ABC - Archive)");
  // A language change rebuilds the menus; they still show the archive.
  wxCommandEvent language(wxEVT_MENU, ID_LANGUAGE);
  // OK with the list's own selection still runs the language load and the menu rebuild.
  wxTEST_DIALOG(frame->ProcessWindowEvent(language), wxExpectDialog<wxDlgLanguage>([](wxDlgLanguage* dlg) {
                  dlg->InitDialog();
                  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                  dlg->ProcessWindowEvent(ok);
                  return dlg->GetReturnCode();
                }));
  // The rebuilt menus still show the archive as checked and New as disabled.
  EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ID_ARCHIVE));
  EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_NEWOBS));

  ClickArchive(frame, false);
  EXPECT_FALSE(g_obs.IsArchive());
  EXPECT_EQ(g_obs.GetCount(), 3);
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_NEWOBS));
  EXPECT_EQ(frame->GetTitle(), "Pelk - Variable Star Observations (ABC)");
}

TEST_F(Observing, YearlyArchiveChoice) {
  config->Write("Features/YearlyArchive", "Yes");
  WriteObs(true, 2001, 4);
  // This file's name has no year digits, so only 2001 is offered.
  WriteTestFile("ABCxxxx.arch", "");
  wxObsFrame* frame = MakeFrame();
  g_obs.Open(false, 0);
  EXPECT_EQ(wxObsFrame::ArchiveYears(), wxArrayString(1, wxString("2001")));

  // Cancelled: nothing is reopened, and the menu says so.
  wxTEST_DIALOG(ClickArchive(frame, true),
                wxExpectDialog<wxSingleChoiceDialog>([](wxSingleChoiceDialog*) { return wxID_CANCEL; }));
  EXPECT_FALSE(g_obs.IsArchive());
  // After a cancel the check is taken back and New stays enabled.
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_ARCHIVE));
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_NEWOBS));

  wxTEST_DIALOG(ClickArchive(frame, true), wxExpectDialog<wxSingleChoiceDialog>([](wxSingleChoiceDialog* dlg) {
                  EXPECT_EQ(dlg->GetTitle(), "<select year>");
                  dlg->SetSelection(0);
                  return wxID_OK;
                }));
  EXPECT_TRUE(g_obs.IsArchive());
  EXPECT_EQ(g_obs.GetArchiveYear(), 2001);
  EXPECT_EQ(g_obs.GetCount(), 4);
  EXPECT_EQ(frame->GetTitle(), "Pelk - Variable Star Observations (ABC - Archive 2001)");
}

TEST_F(Observing, NoArchiveNoSwitch) {
  wxObsFrame* frame = MakeFrame();
  g_obs.Open(false, 0);
  ClickArchive(frame, true);
  // With no archive file the current file stays open.
  EXPECT_FALSE(g_obs.IsArchive());
  // The menu never claims an archive that is not open.
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_ARCHIVE));
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_NEWOBS));
}

TEST_F(Observing, ChangeObserver) {
  wxObsFrame* frame = MakeFrame();
  g_scope.Open();
  g_obs.Open(false, 0);
  // Choosing the observer already in use returns 0; a real change returns 1.
  EXPECT_EQ(frame->ChangeObserver("ABC"), 0);
  // g_observer is XYZ around the writes so the files made are XYZ's.
  g_observer = "XYZ";
  WriteObs(true, 0, 1);
  WriteObs(false, 0, 5);
  g_observer = "ABC";
  EXPECT_EQ(frame->ChangeObserver("XYZ"), 1);
  EXPECT_EQ(g_observer, "XYZ");
  EXPECT_EQ(config->Read("User/LastUsed", ""), "XYZ");
  EXPECT_EQ(g_obs.GetCount(), 5);
  // XYZ has an archive file, so Archive is enabled; ABC has none, so switching back disables it.
  EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_ARCHIVE));
  EXPECT_FALSE(frame->GetMenuBar()->IsChecked(ID_ARCHIVE));
  EXPECT_EQ(frame->GetTitle(), "Pelk - Variable Star Observations (XYZ)");
  EXPECT_EQ(frame->ChangeObserver("ABC"), 1);
  EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_ARCHIVE));
}

TEST_F(Observing, UnsavedObservationsAreNeverDroppedSilently) {
  // The data folder does not exist, so the first save fails.
  config->Write("Directories/DataPath", wxString(TestDir()) + "/gone/");
  g_obs.Open(false, 0);
  TObs_data o;
  memset(&o, 0, sizeof o);
  strcpy(o.variable, "R LEO");
  g_obs.Insert(&o);
  bool closed = true;
  // Cancel keeps the program running with the estimate in memory.
  wxTEST_DIALOG(closed = SaveDatabaseOrAsk(g_obs, true), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
  EXPECT_FALSE(closed);
  EXPECT_TRUE(g_obs.IsDirty());
  // The user makes room (here: the folder appears) and tries again.
  wxTEST_DIALOG(closed = SaveDatabaseOrAsk(g_obs, true), wxExpectDialog<wxMessageDialog>([](wxMessageDialog*) {
                  // Creates the folder inside the prompt, before Yes retries the save, so the
                  // retry succeeds.
                  mkdir((TestDir() + "/gone").c_str(), 0700);
                  return wxID_YES;
                }));
  EXPECT_TRUE(closed);
  EXPECT_FALSE(g_obs.IsDirty());
  EXPECT_TRUE(FileExists(TestDir() + "/gone/ABC.obs"));
}

TEST_F(Observing, UnreadableObservationFileIsReportedAndKept) {
  wxObsFrame* frame = MakeFrame();
  g_scope.Open();
  g_obs.Open(false, 0);
  // Something that cannot be read where XYZ's observations should be.
  ASSERT_EQ(mkdir((TestDir() + "/XYZ.obs").c_str(), 0700), 0);
  int rc = 0;
  wxTEST_DIALOG(rc = frame->ChangeObserver("XYZ"), wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                  EXPECT_NE(box->GetMessage().Find("XYZ.obs"), wxNOT_FOUND);
                  return wxID_OK;
                }));
  // The switch still happens, with an empty, unreadable file, and the box names the file.
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(g_obs.GetCount(), 0);
  EXPECT_TRUE(g_obs.IsUnreadable());

  // In Hungarian the observer is told in Hungarian.
  WriteTestFile("magyar.lng", ReadFile(std::string(PELK_DATA) + "/magyar.lng"));
  ASSERT_EQ(config->LoadLanguage("magyar.lng"), 0);
  ASSERT_EQ(mkdir((TestDir() + "/QRS.obs").c_str(), 0700), 0);
  wxTEST_DIALOG(frame->ChangeObserver("QRS"), wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                  // The message's first line comes from the loaded language.
                  EXPECT_TRUE(box->GetMessage().StartsWith(wxString::FromUTF8("A Pelk nem tudja olvasni ezt a fájlt:\n")))
                      << box->GetMessage();
                  EXPECT_NE(box->GetMessage().Find("QRS.obs"), wxNOT_FOUND);
                  return wxID_OK;
                }));
}

// The status-bar clock in Hungarian spells the sidereal time with ő.
TEST_F(MainWindow, ClockInHungarian) {
  WriteTestFile("magyar.lng", ReadFile(std::string(PELK_DATA) + "/magyar.lng"));
  ASSERT_EQ(config->LoadLanguage("magyar.lng"), 0);
  g_observer = "ABC";
  config->Write("User/ABC/Longitude", "E19.0");
  wxObsFrame* frame = MakeFrame();
  // One tick of the clock, as the frame's own timer gives it.
  wxTimer clock(frame, ID_CLOCK_TIMER);
  wxTimerEvent tick(clock);
  frame->ProcessWindowEvent(tick);
  const wxString shown = frame->GetStatusBar()->GetStatusText();
  EXPECT_NE(shown.Find(wxString::FromUTF8(" | Csillagidő: ")), wxNOT_FOUND) << shown;
}

namespace {

// Every group and every top-level key the program itself keeps.
bool IsProgramKey(const wxString& group, const wxString& key) {
  static const char* const groups[] = {"Directories", "Features", "Report",  "ObsReport", "ObsBrowser",
                                       "Profiles",    "ObsNew",   "ValList", "ChartList"};
  // At top level only Users, LanguageFile and ProgramRelease count. Any User group or subgroup
  // counts, as do the listed groups.
  if (group.empty()) return key == "Users" || key == "LanguageFile" || key == "ProgramRelease";
  if (group == "User" || group.StartsWith("User/")) return true;
  for (const char* g : groups)
    if (group == g) return true;
  return false;
}

// The groups and keys of a saved configuration that are not the program's.
std::vector<std::string> ForeignKeys(const std::string& text) {
  // Reads the saved text line by line: a line starting with '[' sets the group, and any other
  // line's text before '=' is its key. Each key that is not the program's is returned as
  // "group/line".
  std::vector<std::string> foreign;
  wxString group;
  for (const wxString& line : wxSplit(wxString::FromUTF8(text), '\n', '\0')) {
    if (line.empty()) continue;
    if (line[0] == '[') {
      group = line.Mid(1).BeforeLast(']');
      continue;
    }
    if (!IsProgramKey(group, line.BeforeFirst('='))) foreign.push_back((group + "/" + line).ToStdString());
  }
  return foreign;
}

}  // namespace

// F1 shows the help book; whatever the help window remembers (its size, its
// fonts) stays out of the configuration file, also when the window is
// closed or the help is rebound after a language change.
TEST_F(MainWindow, HelpWritesNothingIntoTheConfiguration) {
  // The help code can write into the configuration only once config is the global configuration,
  // as the existing comment notes it is after start-up.
  wxConfigBase::Set(config);  // as start-up registers it
  wxObsFrame* frame = MakeFrame();
  config->Write("Users", "ABC");
  // The first round closes the help window, and the second rebinds the help as a language change
  // does.
  for (bool closeWindow : {true, false}) {
    wxCommandEvent f1(wxEVT_MENU, ID_CONTENTS);
    frame->ProcessWindowEvent(f1);
    wxHtmlHelpFrame* window = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
      if (wxHtmlHelpFrame* h = dynamic_cast<wxHtmlHelpFrame*>(w)) window = h;
    ASSERT_NE(window, nullptr) << "no help window";
    if (closeWindow)
      window->Close(true);
    else
      config->InitHelp();  // a language change
    // Lets pending idle work, such as destroying the closed window, finish before the file is
    // saved.
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(config->SaveFile());
    const std::string saved = ReadFile(TestDir() + "/.pelk");
    // Users=ABC proves the file was written at all, so an empty foreign list means something.
    EXPECT_NE(saved.find("Users=ABC"), std::string::npos);
    EXPECT_EQ(ForeignKeys(saved), std::vector<std::string>{}) << saved;
  }
}
