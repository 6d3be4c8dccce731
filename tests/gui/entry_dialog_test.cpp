// The dialog in which estimates are typed, driven as the observer drives
// it: keys typed through the X server, Tab, Enter, and every message box
// answered. What counts is what is in the observation file on disk after
// each step.
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DialogDriving.h"
#include "GuiFixture.h"
#include "KeyInput.h"
#include "base/AtomicFile.h"
#include "base/Latin1.h"
#include "config/Settings.h"
#include "controls/DateCtrl.h"
#include "controls/Star.h"
#include "controls/TimeCtrl.h"
#include "app/Properties.h"
#include "entry/ObsRemarks.h"
#include "entry/SetObs.h"
#include "entry/SetobsProp.h"
#include "refdata/Chart.h"
#include "refdata/NewHarvard.h"
#include "refdata/Scope.h"

extern char** environ;

using namespace pelk_test;

namespace {

const char* const kCaption = "New Observations";
const char* const kInvalid = "These field contain invalid data:";

// Expects a message box with this text, caption and icon, and answers it.
wxExpectDialog<wxMessageDialog> Box(const wxString& text, const wxString& caption, long icon,
                                    int answer = wxID_OK) {
  return wxExpectDialog<wxMessageDialog>([=](wxMessageDialog* box) {
    EXPECT_EQ(box->GetMessage(), text);
    EXPECT_EQ(box->GetCaption(), caption);
    EXPECT_TRUE(box->GetMessageDialogStyle() & icon) << box->GetMessageDialogStyle();
    return answer;
  });
}

// One estimate as the file holds it, in a form a test can compare.
struct Stored {
  int number;
  std::string star, magnitude, band, scope, chart, comp, codes, comment;
  double jd;
};

// The observation file as the observer would find it after a crash.
std::vector<Stored> OnDisk() {
  wxDbObs disk;
  disk.Setup(wxString(TestDir() + "/ABC.obs"), 0, 0, true);
  std::vector<Stored> out;
  if (disk.Open() != 0) return out;
  TObs_data o;
  for (int i = 0; disk.Get(i, &o) == 1; ++i)
    out.push_back({o.number, o.variable, o.magnitude, o.colour, o.scope, std::string(o.chart, strnlen(o.chart, 8)),
                   o.compStars, std::string(o.remarks, strnlen(o.remarks, 4)), o.comment, o.jd});
  disk.AbandonChanges();
  disk.Close();
  return out;
}

// The JD of a local date and time in the test's zone.
double LocalJd(int y, int mo, int d, int h, int mi) {
  wxAstroTime t;
  t.SetDateTimeLocal(y, mo, d, h, mi, 0);
  double jd = 0;
  t.GetDateTimeJD(&jd);
  return jd;
}

// Observer ABC in Budapest's zone, with a star table, three scopes and an
// empty observation file in the test's folder.
class EntryDialog : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    config->Write("Directories/DataPath", wxString(TestDir()) + "/");
    g_observer = "ABC";
    TStar_data stars[] = {{"R LEO", "0942+11", "M", 'F'},
                          {"SS CYG", "2138+43", "UGSS", 'F'},
                          {"T CRB", "1555+26", "NR", 'F'},
                          {"CH CYG", "1922+50", "ZAND", 'F'}};
    ASSERT_EQ(g_stars.Open(wxString()), 0);
    for (TStar_data& s : stars) ASSERT_EQ(g_stars.Insert(&s), 0);
    ASSERT_EQ(g_scope.Open(), 0);
    AddScope("Binocular", 1, "10x50");
    AddScope("Newton", 3, "200/1200");
    ASSERT_EQ(g_obs.Open(false, 0), 0);
    ASSERT_EQ(g_chart.Open(), 0);
  }
  void TearDown() override {
    pelk::AtomicWriteFailAfterForTests(-1);
    if (m_dlg) m_dlg->Destroy();
    m_dlg = nullptr;
    GuiTest::TearDown();
  }

  static void AddScope(const char* name, int type, const char* parameters) {
    TScope_data scope;
    ASSERT_EQ(wxDbScope::Fill(&scope, name, type, parameters), 0);
    ASSERT_EQ(g_scope.Insert(&scope), 0);
  }

  // The dialog on the screen with the keyboard, as the New command opens it.
  wxSetObs* Open(bool browser = false, int key = 0) {
    m_dlg = new wxSetObs(nullptr);
    m_dlg->m_browserMode = browser;
    m_dlg->m_recordKey = key;
    m_dlg->m_captionId = 16535;
    m_dlg->InitDialog();
    ShowForKeys(m_dlg);
    return m_dlg;
  }

  // The date typed part by part, then Tab.
  void TypeDate(const char* year, const char* month, const char* day) {
    m_dlg->DateField()->GetTextCtrl()->SetFocus();
    PressKey(WXK_HOME);
    Type(year);
    PressKey(' ');
    Type(month);
    PressKey(' ');
    Type(day);
  }
  // Hours and minutes typed into the time field, which has the focus.
  void TypeTime(const char* hour, const char* minute) {
    PressKey(WXK_HOME);
    Type(hour);
    PressKey(' ');
    Type(minute);
  }

  // Replaces a field's text by typing over it, as after a click into it.
  static void Retype(wxTextCtrl* field, const char* text) {
    field->SetFocus();
    Settle();
    field->SelectAll();
    Type(text);
  }

  wxWindow* Focus() const { return wxWindow::FindFocus(); }
  int FocusId() const { return Focus() ? Focus()->GetId() : -1; }
  wxString Cell(long row, int column) const { return m_dlg->List()->GetItemText(row, column); }

  ScopedTZ m_zone{"Europe/Budapest"};
  wxSetObs* m_dlg = nullptr;
};

}  // namespace

// The whole course of a night: date, time, star, magnitude, Enter; the
// star's fields clear and the next estimate starts in the time field; the
// date moves on by itself when the night passes midnight.
TEST_F(EntryDialog, KeyboardCourseOfANightInLocalTime) {
  config->Write("Features/AutoDateAdvance", "Yes");
  Open();
  EXPECT_EQ(m_dlg->GetTitle(), "Enter Observations (ABC)");
  EXPECT_EQ(m_dlg->OkButton()->GetLabel(), "Insert");
  EXPECT_EQ(m_dlg->ZoneLabel()->GetLabel(), "LT");
  EXPECT_EQ(FocusId(), ID_SETOBS_DATE);

  TypeDate("2024", "03", "15");
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_TIME);
  TypeTime("22", "05");
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_STAR);
  Type("r leo");
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_MAG);
  EXPECT_EQ(m_dlg->HarvardField()->GetValue(), "0942+11");
  Type("112");
  PressKey(WXK_RETURN);

  std::vector<Stored> disk = OnDisk();
  ASSERT_EQ(disk.size(), 1u);
  EXPECT_EQ(disk[0].number, 1);
  EXPECT_EQ(disk[0].star, "R LEO");
  EXPECT_EQ(disk[0].magnitude, " 11.2 ");
  EXPECT_EQ(disk[0].scope, "n/e");
  EXPECT_EQ(disk[0].band, "");
  // 22:05 in Budapest in March is 21:05 UT.
  EXPECT_NEAR(disk[0].jd, 2460385.37847, 1e-5);
  // Ready for the next star of the night.
  EXPECT_EQ(FocusId(), ID_SETOBS_TIME);
  EXPECT_EQ(m_dlg->StarField()->GetValue(), "");
  EXPECT_EQ(m_dlg->MagField()->GetValue(), "");
  EXPECT_EQ(m_dlg->HarvardField()->GetValue(), "");
  ASSERT_EQ(m_dlg->List()->GetItemCount(), 1);
  EXPECT_EQ(Cell(0, 0), "2024.03.15 22:05 LT");
  EXPECT_EQ(Cell(0, 1), "0942+11");
  EXPECT_EQ(Cell(0, 2), "R LEO");
  EXPECT_EQ(Cell(0, 3), " 11.2 ");
  EXPECT_EQ(Cell(0, 4), "n/e");

  // Later that evening: comparison stars and a band, reached with Tab.
  // Recording left the time field ready for the hour of the next estimate.
  Type("23");
  PressKey(' ');
  Type("40");
  PressKey(WXK_TAB);
  Type("ss cyg");
  PressKey(WXK_TAB);
  Type("<13.5");
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_BAND);
  m_dlg->BandChoice()->SetSelection(m_dlg->BandChoice()->FindString("V", true));
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_SCOPE);
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_NEW_SCOPE);
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_COMP);
  Type("125 130");
  PressKey(WXK_RETURN);

  // After midnight: the first time typed past midnight moves the date on.
  TypeTime("00", "15");
  PressKey(WXK_TAB);
  int y, mo, d;
  m_dlg->DateField()->GetDate(y, mo, d);
  EXPECT_EQ(d, 16);
  Type("t crb");
  PressKey(WXK_TAB);
  Type("95:");
  // Enter on the band list that Tab reached records, as in a text field;
  // it does not open the list.
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_BAND);
  PressKey(WXK_RETURN);

  disk = OnDisk();
  ASSERT_EQ(disk.size(), 3u);
  EXPECT_EQ(disk[1].star, "SS CYG");
  EXPECT_EQ(disk[1].magnitude, "<13.5 ");
  EXPECT_EQ(disk[1].band, "V");
  EXPECT_EQ(disk[1].comp, "125 130");
  EXPECT_NEAR(disk[1].jd, LocalJd(2024, 3, 15, 23, 40), 1e-6);
  EXPECT_EQ(disk[2].star, "T CRB");
  EXPECT_EQ(disk[2].magnitude, "  9.5:");
  EXPECT_NEAR(disk[2].jd, LocalJd(2024, 3, 16, 0, 15), 1e-6);
  // The band stays for the next star.
  EXPECT_EQ(m_dlg->BandChoice()->GetStringSelection(), "V");
  EXPECT_EQ(Cell(2, 0), "2024.03.16 00:15 LT");

  // Close keeps the scope for next time and the list's column widths.
  m_dlg->ScopeChoice()->SetStringSelection("Newton");
  Press(m_dlg, ID_SETOBS_CLOSE);
  EXPECT_FALSE(m_dlg->IsShown());
  EXPECT_EQ(m_dlg->GetReturnCode(), wxID_CANCEL);
  EXPECT_EQ(config->Read("User/ABC/LastUsedScope", ""), "Newton");
  EXPECT_TRUE(config->HasEntry("ObsNew/brCol0"));
}

TEST_F(EntryDialog, UniversalTimeAndJulianDateModes) {
  config->Write("Features/TimeSet", "2");
  Open();
  EXPECT_EQ(m_dlg->ZoneLabel()->GetLabel(), "UT");
  TypeDate("2024", "03", "15");
  PressKey(WXK_TAB);
  TypeTime("21", "05");
  PressKey(WXK_TAB);
  Type("r leo");
  PressKey(WXK_TAB);
  Type("112");
  PressKey(WXK_RETURN);
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_NEAR(OnDisk()[0].jd, 2460385.37847, 1e-5);
  EXPECT_EQ(Cell(0, 0), "2024.03.15 21:05 UT");
  m_dlg->Destroy();

  // JD mode: the date, then the JD field in tenths of a day.
  config->Write("Features/TimeSet", "1");
  Open();
  EXPECT_FALSE(m_dlg->TimeField()->IsShown());
  EXPECT_TRUE(m_dlg->JdField()->IsShown());
  m_dlg->DateField()->GetTextCtrl()->SetFocus();
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_JD);
  Retype(m_dlg->JdField(), "2460385.4");
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_STAR);
  int y, mo, d;
  m_dlg->DateField()->GetDate(y, mo, d);
  EXPECT_EQ(d, 15);  // the UT date of that JD
  Type("ss cyg");
  PressKey(WXK_TAB);
  Type("121");
  PressKey(WXK_RETURN);
  // The next estimate starts at the spin buttons: Up is a tenth of a day.
  EXPECT_EQ(FocusId(), ID_SETOBS_SPIN);
  PressKey(WXK_UP);
  EXPECT_EQ(m_dlg->JdField()->GetValue(), "2460385.5");
  PressKey(WXK_TAB);
  EXPECT_EQ(FocusId(), ID_SETOBS_STAR);
  Type("t crb");
  PressKey(WXK_TAB);
  Type("98");
  // Enter straight from the JD field takes the JD typed there.
  Retype(m_dlg->JdField(), "2460386");
  PressKey(WXK_RETURN);
  std::vector<Stored> disk = OnDisk();
  ASSERT_EQ(disk.size(), 3u);
  EXPECT_NEAR(disk[1].jd, 2460385.4, 1e-9);
  EXPECT_NEAR(disk[2].jd, 2460386.0 + m_dlg->GetMidnightFraction(), 1e-9);
  EXPECT_EQ(Cell(0, 0), "2024.03.15 21:36 UT");
}

TEST_F(EntryDialog, MagnitudeFormsReachTheFileWholeOrAreRefused) {
  struct Case {
    const char* typed;
    const char* stored;  // null: refused with "Mag"
  } cases[] = {
      {"112", " 11.2 "},  {"11.2", " 11.2 "}, {"<11.2", "<11.2 "}, {"(11.2", "<11.2 "},
      {"11.2:", " 11.2:"}, {"05", "  0.5 "},  {"1125", " 11.25 "}, {"2999", " 29.99 "},
      {"12.", " 12.0 "},  {"5", nullptr},     {"<11.2:", nullptr}, {"11.253", nullptr},
      {"30.0", nullptr},  {"3000", nullptr},  {"abc", nullptr},
  };
  Open();
  size_t recorded = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_dlg->StarField()->ChangeValue("R LEO");
    m_dlg->MagField()->SetFocus();
    m_dlg->MagField()->ChangeValue(wxString());
    Type(c.typed);
    if (!c.stored) {
      wxTEST_DIALOG(PressKey(WXK_RETURN), Box(wxString(kInvalid) + "Mag", kCaption, wxICON_WARNING));
      EXPECT_EQ(FocusId(), ID_SETOBS_MAG);
      EXPECT_EQ(OnDisk().size(), recorded);
      continue;
    }
    PressKey(WXK_RETURN);
    ASSERT_EQ(OnDisk().size(), ++recorded);
    EXPECT_EQ(OnDisk().back().magnitude, c.stored);
  }
}

TEST_F(EntryDialog, RecordingChecksNameWhatIsMissing) {
  struct Case {
    const char* star;
    const char* magnitude;
    bool scope;
    const char* codes;
    const char* comp;
    const char* comment;
    const char* message;
    int focus;
  } cases[] = {
      {"", "5", false, "", "", "", "These field contain invalid data:Variable, Mag, Scope", ID_SETOBS_STAR},
      {"R LEO", "112", false, "", "", "", "These field contain invalid data:Scope", ID_SETOBS_SCOPE},
      {"R LEO", "112", true, "BO", "", "", "Remarks needed, because Other Comment (O) was selected",
       ID_SETOBS_COMMENT},
      {"R LEO", "112", true, "", "110, 115, 120", "",
       "Comparision stars: at most 11 characters can be recorded, and it has 13.\nPlease shorten it.", ID_SETOBS_COMP},
      {"R LEO", "112", true, "", "", "a comment of thirty-two characters",
       "Remarks: at most 31 characters can be recorded, and it has 34.\nPlease shorten it.", ID_SETOBS_COMMENT},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    m_dlg->StarField()->ChangeValue(c.star);
    m_dlg->MagField()->ChangeValue(c.magnitude);
    m_dlg->CodesField()->ChangeValue(c.codes);
    m_dlg->CompField()->ChangeValue(c.comp);
    m_dlg->CommentField()->ChangeValue(c.comment);
    m_dlg->ScopeChoice()->SetSelection(c.scope ? 0 : wxNOT_FOUND);
    wxTEST_DIALOG(Press(m_dlg, wxID_OK), Box(c.message, kCaption, wxICON_WARNING));
    Settle();
    EXPECT_EQ(FocusId(), c.focus);
    EXPECT_TRUE(OnDisk().empty());
    // Nothing typed was lost.
    EXPECT_EQ(m_dlg->CompField()->GetValue(), c.comp);
    EXPECT_EQ(m_dlg->CommentField()->GetValue(), c.comment);
  }
}

TEST_F(EntryDialog, AStarMissingFromTheTableIsAddedOrNothingIsRecorded) {
  Open();
  m_dlg->StarField()->ChangeValue("  v1  her ");
  m_dlg->MagField()->ChangeValue("85");
  wxTEST_DIALOG(Press(m_dlg, wxID_OK), wxExpectDialog<wxNewHarvard>([](wxNewHarvard* dlg) {
                  dlg->InitDialog();
                  EXPECT_EQ(dlg->NameField()->GetValue(), "V1 HER");
                  return wxID_CANCEL;
                }));
  Settle();
  EXPECT_TRUE(OnDisk().empty());
  EXPECT_EQ(FocusId(), ID_SETOBS_STAR);
  EXPECT_EQ(m_dlg->StarField()->GetValue(), "v1 her");

  wxTEST_DIALOG(Press(m_dlg, wxID_OK), wxExpectDialog<wxNewHarvard>([](wxNewHarvard* dlg) {
                  dlg->InitDialog();
                  dlg->HarvardField()->SetValue("1234+56");
                  Press(dlg, wxID_OK);
                  return dlg->GetReturnCode();
                }));
  ASSERT_EQ(OnDisk().size(), 1u);
  // Stored as typed, without the extra blanks.
  EXPECT_EQ(OnDisk()[0].star, "v1 her");
  EXPECT_EQ(Cell(0, 1), "1234+56");
}

// A night in which the clocks changed: recording asks once per dialog.
TEST_F(EntryDialog, DaylightSavingNightIsConfirmedOnce) {
  const char* const question =
      "Observations time is equal to change date of Daylight Saving Time. Not sure that your computer gives "
      "correct local time at that moment. Please, check it!\n\nDespite of this, do you want to record this "
      "observations?";
  Open();
  // The night of 30 March 2003, when Budapest's clocks went forward.
  m_dlg->DateField()->SetDate(2003, 3, 29);
  m_dlg->TimeField()->SetTime(23, 30, 0);
  m_dlg->SyncTime(1);
  m_dlg->StarField()->ChangeValue("R LEO");
  m_dlg->MagField()->ChangeValue("112");
  wxTEST_DIALOG(Press(m_dlg, wxID_OK), Box(question, kCaption, wxICON_WARNING, wxID_NO));
  EXPECT_TRUE(OnDisk().empty());
  EXPECT_EQ(m_dlg->MagField()->GetValue(), "112");  // everything stays

  wxTEST_DIALOG(Press(m_dlg, wxID_OK), Box(question, kCaption, wxICON_WARNING, wxID_YES));
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_NEAR(OnDisk()[0].jd, LocalJd(2003, 3, 29, 23, 30), 1e-6);
  // Confirmed once: the next estimate of that night goes in without a question.
  m_dlg->StarField()->ChangeValue("SS CYG");
  m_dlg->MagField()->ChangeValue("121");
  Press(m_dlg, wxID_OK);
  EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_F(EntryDialog, ListModificationStoresTheChangeOrCancelsIt) {
  Open();
  for (const char* star : {"R LEO", "SS CYG"}) {
    m_dlg->StarField()->ChangeValue(star);
    m_dlg->MagField()->ChangeValue("112");
    Press(m_dlg, wxID_OK);
  }
  ASSERT_EQ(m_dlg->List()->GetItemCount(), 2);

  // Modify the first row: it leaves the list, its values fill the fields.
  m_dlg->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Press(m_dlg, ID_SETOBS_MODIFY);
  EXPECT_EQ(m_dlg->List()->GetItemCount(), 1);
  EXPECT_EQ(m_dlg->OkButton()->GetLabel(), "Modify");
  EXPECT_EQ(m_dlg->CloseButton()->GetLabel(), "Cancel");
  EXPECT_EQ(m_dlg->StarField()->GetValue(), "R LEO");
  EXPECT_EQ(m_dlg->MagField()->GetValue(), "112");
  EXPECT_EQ(m_dlg->HarvardField()->GetValue(), "0942+11");
  EXPECT_FALSE(m_dlg->FindWindow(ID_SETOBS_MODIFY)->IsEnabled());
  EXPECT_EQ(FocusId(), ID_SETOBS_STAR);
  // Cancel: the stored estimate is listed again, at the end, unchanged.
  Press(m_dlg, ID_SETOBS_CLOSE);
  ASSERT_EQ(m_dlg->List()->GetItemCount(), 2);
  EXPECT_EQ(Cell(1, 2), "R LEO");
  EXPECT_EQ(m_dlg->OkButton()->GetLabel(), "Insert");
  EXPECT_EQ(m_dlg->CloseButton()->GetLabel(), "Close");
  EXPECT_TRUE(m_dlg->FindWindow(ID_SETOBS_MODIFY)->IsEnabled());
  EXPECT_TRUE(m_dlg->IsShown());

  // Modify again, change the magnitude, Enter: stored under its number.
  m_dlg->List()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Press(m_dlg, ID_SETOBS_MODIFY);
  Retype(m_dlg->MagField(), "<10");
  PressKey(WXK_RETURN);
  std::vector<Stored> disk = OnDisk();
  ASSERT_EQ(disk.size(), 2u);
  EXPECT_EQ(disk[0].number, 1);
  EXPECT_EQ(disk[0].magnitude, "< 1.0 ");
  EXPECT_EQ(Cell(1, 3), "< 1.0 ");
  EXPECT_EQ(m_dlg->OkButton()->GetLabel(), "Insert");

  // Delete asks, and the file follows at once.
  m_dlg->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxTEST_DIALOG(Press(m_dlg, ID_SETOBS_DELETE),
                Box("Do you really want to delete this observation?", kCaption, wxICON_QUESTION, wxID_YES));
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].star, "R LEO");
  EXPECT_EQ(m_dlg->List()->GetItemCount(), 1);
}

// The browser hands over one estimate: Modify stores it with its number.
TEST_F(EntryDialog, BrowserModeModifiesOneEstimate) {
  TObs_data a, b;
  memset(&a, 0, sizeof a);
  pelk::CopyField(a.variable, sizeof a.variable, "T CRB");
  pelk::CopyField(a.magnitude, sizeof a.magnitude, "  9.8 ");
  pelk::CopyField(a.scope, sizeof a.scope, "Binocular");
  pelk::CopyField(a.comment, sizeof a.comment, "outburst?");
  a.jd = 2460385.4;
  b = a;
  ASSERT_EQ(g_obs.Insert(&a), 1);
  ASSERT_EQ(g_obs.Insert(&b), 2);
  ASSERT_EQ(g_obs.Save(false), 0);
  Open(true, 2);
  EXPECT_EQ(m_dlg->OkButton()->GetLabel(), "Modify");
  EXPECT_EQ(m_dlg->StarField()->GetValue(), "T CRB");
  EXPECT_EQ(m_dlg->MagField()->GetValue(), "98");
  EXPECT_EQ(m_dlg->CommentField()->GetValue(), "outburst?");
  EXPECT_EQ(m_dlg->ScopeChoice()->GetStringSelection(), "Binocular");
  m_dlg->MagField()->ChangeValue("101");
  Press(m_dlg, wxID_OK);
  EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
  std::vector<Stored> disk = OnDisk();
  ASSERT_EQ(disk.size(), 2u);
  EXPECT_EQ(disk[0].magnitude, "  9.8 ");
  EXPECT_EQ(disk[1].number, 2);
  EXPECT_EQ(disk[1].magnitude, " 10.1 ");
  EXPECT_EQ(disk[1].comment, "outburst?");
  EXPECT_NEAR(disk[1].jd, 2460385.4, 1e-9);
  m_dlg->Destroy();

  // Delete in browser mode asks with the browser's caption.
  Open(true, 1);
  wxTEST_DIALOG(Press(m_dlg, ID_SETOBS_DELETE), Box("Do you really want to delete this observation?",
                                                    "Modify observation", wxICON_QUESTION, wxID_YES));
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].number, 2);
}

TEST_F(EntryDialog, ObserverButtonOffersEveryCodeInOrder) {
  config->Write("Users", "ABC");
  Open();
  EXPECT_FALSE(m_dlg->ObserverButton()->IsShown());
  m_dlg->Destroy();

  config->Write("Users", "GHIABCDEF");
  MakeFrame();
  Open();
  EXPECT_TRUE(m_dlg->ObserverButton()->IsShown());
  m_dlg->StarField()->ChangeValue("R LEO");
  m_dlg->MagField()->ChangeValue("112");
  Press(m_dlg, wxID_OK);
  ASSERT_EQ(m_dlg->List()->GetItemCount(), 1);

  std::unique_ptr<wxMenu> menu(m_dlg->MakeObserverMenu());
  ASSERT_EQ(menu->GetMenuItemCount(), 3u);
  const char* codes[] = {"ABC", "DEF", "GHI"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->FindItem(ID_SETOBS_OBSERVER_FIRST + i)->GetItemLabel(), codes[i]);

  // The current observer again: nothing changes.
  wxCommandEvent same(wxEVT_MENU, ID_SETOBS_OBSERVER_FIRST);
  m_dlg->ProcessWindowEvent(same);
  EXPECT_EQ(m_dlg->List()->GetItemCount(), 1);
  // Another observer: his files, an empty list, his code in the title.
  wxCommandEvent other(wxEVT_MENU, ID_SETOBS_OBSERVER_FIRST + 1);
  m_dlg->ProcessWindowEvent(other);
  EXPECT_EQ(g_observer, "DEF");
  EXPECT_EQ(m_dlg->GetTitle(), "Enter Observations (DEF)");
  EXPECT_EQ(m_dlg->List()->GetItemCount(), 0);
  EXPECT_EQ(m_dlg->ScopeChoice()->GetStringSelection(), "n/e");
  // An index beyond the codes is ignored.
  wxCommandEvent beyond(wxEVT_MENU, ID_SETOBS_OBSERVER_FIRST + 5);
  m_dlg->ProcessWindowEvent(beyond);
  EXPECT_EQ(g_observer, "DEF");
}

// Leaving the magnitude with Tab picks the scope that reaches the star and
// the chart whose scale shows it.
TEST_F(EntryDialog, ScopeAndChartChosenByMagnitude) {
  config->Write("Features/UseCharts", "Yes");
  config->Write("Features/AutoChart", "Yes");
  config->Write("Features/AutoScope", "Yes");
  TChart_data charts;
  wxArrayString names;
  for (const char* n : {"1C", "2E", "NON-AAVSO"}) names.Add(n);
  ASSERT_EQ(wxDbChart::MakeRecord(&charts, "SS CYG", names), wxDbChart::CHART_OK);
  ASSERT_EQ(g_chart.Insert(&charts), 0);
  struct Case {
    const char* magnitude;
    const char* chart;
    const char* scope;
  } cases[] = {
      {"130", "2E", "Newton"},       // C's limit 12.0 is not beyond 13.0
      {"165", "NON-AAVSO", "Newton"},
      {"110", "1C", "Newton"},
      {"90", "1C", "Binocular"},
      {"45", "1C", "n/e"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magnitude);
    m_dlg->StarField()->SetFocus();
    m_dlg->StarField()->ChangeValue("SS CYG");
    PressKey(WXK_TAB);
    m_dlg->MagField()->ChangeValue(wxString());
    Type(c.magnitude);
    PressKey(WXK_TAB);
    EXPECT_EQ(m_dlg->ChartChoice()->GetStringSelection(), c.chart);
    EXPECT_EQ(m_dlg->ScopeChoice()->GetStringSelection(), c.scope);
    EXPECT_EQ(FocusId(), ID_SETOBS_BAND);
  }
  // A chart name longer than the record keeps is refused, never cut.
  m_dlg->ChartChoice()->SetStringSelection("NON-AAVSO");
  wxTEST_DIALOG(Press(m_dlg, wxID_OK),
                Box("The chart name 'NON-AAVSO' is longer than 7 characters and cannot be recorded with the "
                    "observation.\nChoose another chart, or give this chart a shorter name in the chart list.",
                    kCaption, wxICON_WARNING));
  EXPECT_TRUE(OnDisk().empty());
  m_dlg->ChartChoice()->SetStringSelection("2E");
  Press(m_dlg, wxID_OK);
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].chart, "2E");
  EXPECT_EQ(OnDisk()[0].scope, "n/e");
}

// A star without charts, with the chart question on: the chart dialog asks
// for its first chart, which joins the chart table and the estimate.
TEST_F(EntryDialog, FirstChartOfAStarIsAskedFor) {
  config->Write("Features/UseCharts", "Yes");
  config->Write("Features/AskChart", "Yes");
  Open();
  m_dlg->StarField()->ChangeValue("T CRB");
  m_dlg->MagField()->ChangeValue("98");
  wxTEST_DIALOG(Press(m_dlg, wxID_OK), wxExpectDialog<wxChart>([](wxChart* dlg) {
                  dlg->InitDialog();
                  dlg->OtherRadio()->SetValue(true);
                  dlg->EnableControls(1);
                  dlg->DescriptionField()->SetValue("photo");
                  Press(dlg, wxID_OK);
                  return dlg->GetReturnCode();
                }));
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].chart, "#photo");
  TChart_data record;
  ASSERT_EQ(g_chart.FindStar("T CRB", &record), 0);
  EXPECT_EQ(wxDbChart::GetCharts(&record), wxArrayString(1, "#photo"));
}

// A full disk: the observer is told, nothing is recorded, the estimate
// stays in the fields and goes in once when Enter is pressed again.
TEST_F(EntryDialog, AFailedSaveKeepsTheEstimateToRecordAgain) {
  Open();
  m_dlg->StarField()->SetFocus();
  Type("r leo");
  PressKey(WXK_TAB);
  Type("112");
  pelk::AtomicWriteFailAfterForTests(10);
  const wxString text = "The observation file\n" + wxString(TestDir()) +
                        "/ABC.obs\ncould not be written, so this change was not made.\nA new or modified observation "
                        "stays in the fields. Free some disk space or check the folder's permissions, then try again.";
  wxTEST_DIALOG(PressKey(WXK_RETURN), Box(text, kCaption, wxICON_ERROR));
  EXPECT_FALSE(FileExists(TestDir() + "/ABC.obs"));
  EXPECT_EQ(g_obs.GetCount(), 0);
  EXPECT_EQ(m_dlg->StarField()->GetValue(), "R LEO");
  EXPECT_EQ(m_dlg->MagField()->GetValue(), "112");
  EXPECT_EQ(m_dlg->List()->GetItemCount(), 0);

  pelk::AtomicWriteFailAfterForTests(-1);
  m_dlg->MagField()->SetFocus();
  PressKey(WXK_RETURN);
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].number, 1);
  EXPECT_EQ(m_dlg->List()->GetItemCount(), 1);
}

// The child of the test below: the dialog records one estimate, says so
// through a file, and waits to be killed.
TEST_F(EntryDialog, KilledRightAfterRecordingChild) {
  const char* signal = getenv("PELK_ENTRY_RECORDED");
  const char* data = getenv("PELK_ENTRY_DATA");
  if (!signal || !data) GTEST_SKIP() << "run by KilledRightAfterRecordingLosesNothing";
  // The estimates go where the parent looks for them.
  const wxString folder = wxString(data) + "/child/";
  ASSERT_TRUE(wxMkdir(folder));
  config->Write("Directories/DataPath", folder);
  ASSERT_EQ(g_obs.Close(), 0);
  ASSERT_EQ(g_scope.Close(), 0);
  ASSERT_EQ(g_scope.Open(), 0);
  ASSERT_EQ(g_obs.Open(false, 0), 0);
  Open();
  m_dlg->StarField()->SetFocus();
  Type("ch cyg");
  PressKey(WXK_TAB);
  Type("<8.4");
  PressKey(WXK_RETURN);
  FILE* f = fopen(signal, "w");
  if (f) fclose(f);
  for (;;) pause();
}

TEST_F(EntryDialog, KilledRightAfterRecordingLosesNothing) {
  const std::string signal = TestDir() + "/recorded";
  const std::string env = "PELK_ENTRY_RECORDED=" + signal;
  const std::string data = "PELK_ENTRY_DATA=" + TestDir();
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(const_cast<char*>(env.c_str()));
  envp.push_back(const_cast<char*>(data.c_str()));
  envp.push_back(nullptr);
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = 0;
  // The child runs in a folder of its own and records into this one's.
  const std::string filter = "--gtest_filter=EntryDialog.KilledRightAfterRecordingChild";
  char* argv[] = {self, const_cast<char*>(filter.c_str()), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()), 0);
  for (int i = 0; i < 600 && !FileExists(signal); ++i) wxMilliSleep(50);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(FileExists(signal)) << "the child never recorded";
  wxDbObs disk;
  disk.Setup(wxString(TestDir() + "/child/ABC.obs"), 0, 0, true);
  ASSERT_EQ(disk.Open(), 0);
  ASSERT_EQ(disk.GetCount(), 1);
  TObs_data obs;
  ASSERT_EQ(disk.Get(0, &obs), 1);
  EXPECT_STREQ(obs.variable, "CH CYG");
  EXPECT_STREQ(obs.magnitude, "< 8.4 ");
  disk.Close();
}

// The buttons beside the fields: remark codes, a new scope, the options.
TEST_F(EntryDialog, RemarkCodesNewScopeAndOptionsFromTheDialog) {
  Open();
  m_dlg->StarField()->ChangeValue("R LEO");
  m_dlg->MagField()->ChangeValue("112");
  wxTEST_DIALOG(Press(m_dlg, ID_SETOBS_SET_CODES), wxExpectDialog<wxObsRemarks>([](wxObsRemarks* dlg) {
                  dlg->InitDialog();
                  dlg->SetCodeOn('O', true);
                  dlg->SetCodeOn('B', true);
                  Press(dlg, wxID_OK);
                  return dlg->GetReturnCode();
                }));
  EXPECT_EQ(m_dlg->CodesField()->GetValue(), "BO");

  // The scope is added to the observer's scopes, written, and selected.
  wxTEST_DIALOG(Press(m_dlg, ID_SETOBS_NEW_SCOPE), wxExpectDialog<wxScope>([](wxScope* dlg) {
                  dlg->InitDialog();
                  dlg->NameField()->SetValue("Refractor");
                  dlg->TypeChoice()->SetSelection(1);
                  dlg->ParametersField()->SetValue("80/900");
                  Press(dlg, wxID_OK);
                  return dlg->GetReturnCode();
                }));
  EXPECT_EQ(m_dlg->ScopeChoice()->GetStringSelection(), "Refractor");
  EXPECT_NE(ReadFile(TestDir() + "/ABC.scope").find("Refractor"), std::string::npos);

  // "O" asks for a comment; with one, the estimate goes in.
  wxTEST_DIALOG(Press(m_dlg, wxID_OK), Box("Remarks needed, because Other Comment (O) was selected", kCaption,
                                           wxICON_WARNING));
  Retype(m_dlg->CommentField(), "satellite trail");
  PressKey(WXK_RETURN);
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].codes, "BO");
  EXPECT_EQ(OnDisk()[0].comment, "satellite trail");
  EXPECT_EQ(OnDisk()[0].scope, "Refractor");

  // The options sheet switches to the JD at once.
  wxTEST_DIALOG(Press(m_dlg, ID_SETOBS_OPTIONS), wxExpectDialog<wxProperties>([](wxProperties* sheet) {
                  EXPECT_EQ(sheet->PageCount(), 1);
                  dynamic_cast<wxSetobsProp*>(sheet->Notebook()->GetPage(0))->JulianDate()->SetValue(true);
                  Press(sheet, wxID_OK);
                  return wxID_OK;
                }));
  EXPECT_EQ(m_dlg->GetTimeSetMode(), pelk::TIMESET_JD);
  EXPECT_TRUE(m_dlg->JdField()->IsShown());
  EXPECT_FALSE(m_dlg->TimeField()->IsShown());
}

// Observations > New (and Ctrl+N, and the toolbar tool, which send the same
// command) opens the dialog for the current observations, never an archive.
TEST_F(EntryDialog, NewCommandOpensTheDialog) {
  wxObsFrame* frame = MakeFrame();
  wxCommandEvent command(wxEVT_MENU, ID_NEWOBS);
  wxTEST_DIALOG(frame->ProcessWindowEvent(command), wxExpectDialog<wxSetObs>([](wxSetObs* dlg) {
                  EXPECT_EQ(dlg->GetTitle(), "Enter Observations (ABC)");
                  EXPECT_FALSE(dlg->m_browserMode);
                  return wxID_CANCEL;
                }));
  wxAcceleratorEntry* accel = wxAcceleratorEntry::Create("\tCtrl-N");
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(frame->GetMenuBar()->FindItem(ID_NEWOBS)->GetAccel()->ToString(), accel->ToString());
  delete accel;

  // Viewing the archive: nothing opens.
  ASSERT_EQ(g_obs.Close(), 0);
  ASSERT_EQ(g_obs.Open(true, 0), 0);
  frame->ProcessWindowEvent(command);
}
