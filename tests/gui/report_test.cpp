// The report dialog: its lists as the type changes, its checks, the
// destinations remembered per type, and whole report runs over a small
// known file: the report file byte for byte, the summary, the backup and
// the mail handed to a stand-in for the desktop's mail command.
#include <sys/stat.h>
#include <unistd.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/EnterKey.h"
#include "../core/DbFixtures.h"
#include "CommandStandIn.h"
#include "GuiFixture.h"
#include "app/EnterKey.h"
#include "app/Plist.h"
#include "app/Properties.h"
#include "browse/ObsFilter.h"
#include "astro/AstroTime.h"
#include "config/Message.h"
#include "db/ObserverFiles.h"
#include "report/Report.h"
#include "report/ReportProp.h"

using namespace pelk_test;

namespace {

// POSIX zone rule: one hour ahead of UT, summer time from the last Sunday of March to the last
// Sunday of October at 3:00, so January times are UT plus one hour.
const char kCET[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// Converts a local wall-clock time to a Julian date under the zone in force; for example 10
// January 2003 21:00 CET is 20:00 UT, JD 2452650.3333, which appears as 2452650.33 in kAavsoRLeo.
double LocalJd(int y, int mo, int d, int h) {
  wxAstroTime t;
  t.SetDateTimeLocal(y, mo, d, h, 0, 0);
  double jd = 0;
  t.GetDateTimeJD(&jd);
  return jd;
}

// SetSelection alone sends no event in wxWidgets, so the choice event is built and processed by
// hand to run the dialog's handler as a user's pick would.
void Choose(wxWindow* dialog, int id, int item) {
  wxChoice* choice = static_cast<wxChoice*>(dialog->FindWindow(id));
  ASSERT_NE(choice, nullptr);
  choice->SetSelection(item);
  wxCommandEvent ev(wxEVT_CHOICE, id);
  ev.SetEventObject(choice);
  ev.SetInt(item);
  choice->ProcessWindowEvent(ev);
}

void Click(wxWindow* window, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  ev.SetEventObject(window);
  window->ProcessWindowEvent(ev);
}

wxChoice* List(wxWindow* dialog, int id) { return static_cast<wxChoice*>(dialog->FindWindow(id)); }

wxArrayString Items(wxChoice* choice) { return choice->GetStrings(); }

// A message box with this text, the report caption and the given icon.
wxExpectDialog<wxMessageDialog> ExpectReportBox(const wxString& text, long icon, int answer = wxID_OK) {
  return wxExpectDialog<wxMessageDialog>([text, icon, answer](wxMessageDialog* box) {
    EXPECT_EQ(box->GetMessage(), text);
    EXPECT_EQ(box->GetCaption(), config->GetText(16503));
    EXPECT_EQ(box->GetMessageDialogStyle() & wxICON_MASK, icon);
    return answer;
  });
}

// The summary of a report: its header and its four figures.
wxExpectDialog<wxPlist> ExpectSummary(const wxString& header, const std::vector<wxString>& figures) {
  // The header label is read before InitDialog; then the four rows must carry the names from list
  // 16629 in column 0 and the given figures in column 1.
  return wxExpectDialog<wxPlist>([header, figures](wxPlist* list) {
    EXPECT_EQ(static_cast<wxStaticText*>(list->FindWindow(ID_PLIST_HEADER))->GetLabel(), header);
    list->InitDialog();
    EXPECT_EQ(list->GetTitle(), config->GetText(16503));
    const wxArrayString names = config->GetList(16629);
    EXPECT_EQ(list->List()->GetItemCount(), 4);
    // Also bounded by the actual row count, so a shorter list fails the count check without
    // reading rows that do not exist.
    for (int row = 0; row < 4 && row < list->List()->GetItemCount(); ++row) {
      EXPECT_EQ(list->List()->GetItemText(row, 0), names[(size_t)row]);
      EXPECT_EQ(list->List()->GetItemText(row, 1), figures[(size_t)row]) << "row " << row;
    }
    return wxID_CLOSE;
  });
}

// Any summary, closed.
wxExpectDialog<wxPlist> CloseSummary() {
  return wxExpectDialog<wxPlist>([](wxPlist*) { return wxID_CLOSE; });
}

std::string Spaces(size_t n) { return std::string(n, ' '); }

// The report lines of the estimates of the fixture (automatic decimals
// off, two decimals).
const std::string kAavsoRLeo = "0942+11 R LEO     2452650.33    9.8 B      115 121    2000a   ABC  thin clouds" + Spaces(71);
// Estimate 2: 02:00 CET on the 11th is 01:00 UT, so 2452650.5417 is written as .54; the colon of
// the magnitude is kept.
const std::string kAavsoSsCyg = "2138+43 SS CYG    2452650.54   11.8:" + Spaces(26) + "ABC  " + Spaces(82);
const std::string kAavsoNew = "9999+99 X NEW     2452660.42  <12.5 " + Spaces(26) + "ABC  " + Spaces(82);
// VSNET puts the constellation first ("SS CYG" gives CYGSS) and the UT date with a day fraction:
// 01:00 UT is .042.
const std::string kVsnetSsCyg = "CYGSS      20030111.042  11.8:   ABC";
const std::string kVsnetRLeo = "LEOR       20030110.833   9.8    ABC";
// Estimate 3 at 20:00 CET on 12 January is written as 19:00 UT.
const std::string kEclipsingAlgol = "0301+40 ALGOL   20030112190000UT     2.9       ABC";

class ReportDialog : public GuiTest {
 protected:
  // The stars are inserted first, ALGOL alone with class E, so the reports can be told apart by
  // class; obsBefore keeps the original file's bytes for Records and for checks that nothing
  // changed.
  void SetUp() override {
    MakeConfig();
    report = TestDir() + "/reports/";
    mkdir(report.c_str(), 0700);
    config->Write("Directories/DataPath", wxString(TestDir()) + "/");
    config->Write("Directories/Report", wxString(report));
    config->Write("Features/UseTooltips", "Yes");
    g_observer = "ABC";
    for (const TStar_data& s : {Star("R LEO", "0942+11", "M", 'F'), Star("SS CYG", "2138+43", "UGSS", 'F'),
                                Star("ALGOL", "0301+40", "EA", 'E')})
      ASSERT_EQ(g_stars.Insert(&s), 0);
    WriteObservations();
    ASSERT_EQ(g_observerFiles.Open(TObsView()), 0);
    obsBefore = ReadFile(TestDir() + "/ABC.obs");
  }
  void TearDown() override {
    // Destroys a dialog a test left open, then drops unsaved scope changes before the common
    // clean-up.
    if (dlg) dlg->Destroy();
    g_scope.AbandonChanges();
    g_scope.Close();
    GuiTest::TearDown();
  }

  // The observer's file: estimates of December, January (one eclipsing)
  // and February 2003, one of a star missing from the star table.
  void WriteObservations() {
    wxDbObs db;
    ASSERT_EQ(db.Open(false, 0), 0);
    struct E {
      const char* star;
      double jd;
      const char* magnitude;
      const char* comp;
      const char* chart;
      const char* remarks;
      const char* comment;
    } const estimates[] = {
        {"R LEO", LocalJd(2003, 1, 10, 21), "  9.8 ", "115 121", "#2000a", "B", "thin clouds"},  // 1
        {"SS CYG", LocalJd(2003, 1, 11, 2), " 11.8:", "", "", "", ""},                           // 2
        {"ALGOL", LocalJd(2003, 1, 12, 20), "  2.9 ", "", "", "", ""},                           // 3
        {"R LEO", LocalJd(2002, 12, 20, 22), "  9.1 ", "", "", "", "december"},                  // 4
        {"X NEW", LocalJd(2003, 1, 20, 23), "<12.5 ", "", "", "", ""},                           // 5
        {"R LEO", LocalJd(2003, 2, 2, 21), "  9.9 ", "", "", "", "february"},                    // 6
    };
    for (const E& e : estimates) {
      TObs_data o = Obs(e.star, e.jd, e.magnitude);
      pelk::CopyField(o.compStars, sizeof o.compStars, e.comp);
      pelk::CopyField(o.chart, sizeof o.chart, e.chart);
      pelk::CopyField(o.remarks, sizeof o.remarks, e.remarks);
      pelk::CopyField(o.comment, sizeof o.comment, e.comment);
      ASSERT_GT(db.Insert(&o), 0);
    }
    ASSERT_EQ(db.Close(), 0);
  }

  // The dialog as it opens in February 2003.
  wxReport* Open(int presentYear = 2003, int presentMonth = 2) {
    dlg = new wxReport(nullptr);
    // Fixes the present month, so that the month list and the backup rules do not depend on the
    // clock.
    dlg->SetPresentMonth(presentYear, presentMonth);
    dlg->InitDialog();
    return dlg;
  }

  // The record bytes of estimates `numbers` of the original file, in that
  // order; with `renumber` numbered 1, 2, ... as an archive numbers them.
  std::string Records(std::initializer_list<int> numbers, bool renumber) {
    // Builds an expected file: the header bytes, then record n copied from obsBefore at offset
    // header + (n - 1) × record size; Records({4, 1, 2, 5}, true) gives four records numbered 1 to
    // 4 in that order.
    std::string out(wxMemDb::kHeader, wxMemDb::kHeaderSize);
    int next = 1;
    for (int n : numbers) {
      std::string rec = obsBefore.substr(wxMemDb::kHeaderSize + (size_t)(n - 1) * sizeof(TObs_data), sizeof(TObs_data));
      if (renumber) {
        const int32_t number = next++;
        // Overwrites the first four bytes of the record with the new number in host byte order.
        memcpy(&rec[0], &number, sizeof number);
      }
      out += rec;
    }
    return out;
  }

  std::string Report(const char* name) { return ReadFile(report + name); }

  // Members are built before SetUp runs, so the zone already holds when SetUp calls LocalJd and
  // when the dialog works with the estimates.
  ScopedTZ zone{kCET};
  std::string report;
  std::string obsBefore;
  wxReport* dlg = nullptr;
};


}  // namespace

TEST_F(ReportDialog, TheListsFollowTheType) {
  Open();
  wxChoice* month = List(dlg, ID_REPORT_MONTH);
  wxWindow* date = dlg->FindWindow(ID_REPORT_DATE);
  wxWindow* backup = dlg->FindWindow(ID_REPORT_BACKUP);
  wxStaticText* dateLabel = static_cast<wxStaticText*>(dlg->FindWindow(ID_REPORT_DATE_LABEL));
  EXPECT_EQ(dlg->GetTitle(), "Make Report");
  const std::vector<wxString> types = {"AAVSO monthly report", "AAVSO nightly report", "VSNET nightly report",
                                       "Eclipsing monthly report", "Special..."};
  EXPECT_EQ(Items(List(dlg, ID_REPORT_TYPE)), wxArrayString(types.size(), types.data()));
  EXPECT_EQ(List(dlg, ID_REPORT_TYPE)->GetSelection(), 0);
  EXPECT_TRUE(month->IsShown());
  EXPECT_FALSE(date->IsShown());
  EXPECT_EQ(month->GetCount(), 12u);
  // Opened in February 2003, the list runs to February 2003 at index 11; index 10, January 2003,
  // is the last month that is over and is selected first.
  EXPECT_EQ(month->GetSelection(), 10);
  EXPECT_EQ(month->GetString(10), "January 2003");
  EXPECT_TRUE(backup->IsEnabled());
  EXPECT_EQ(List(dlg, ID_REPORT_BACKUP)->GetSelection(), 0);
  EXPECT_EQ(List(dlg, ID_REPORT_MAILTO)->GetCount(), 5u);
  // The night of the date field is the evening of the last night
  // observed: 21:00 on 2 February.
  int y, m, d;
  // The last night observed is estimate 6, 2 February at 21:00, so y × 10000 + m × 100 + d gives
  // 20030202.
  dlg->GetNight(y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20030202);
  // Tooltips are on: each control has its own.
  EXPECT_EQ(dlg->FindWindow(ID_REPORT_BACKUP)->GetToolTipText(), config->GetText(11044));
  EXPECT_EQ(dlg->FindWindow(wxID_OK)->GetToolTipText(), config->GetText(12013));

  struct Step {
    int type;
    bool monthShown, backupEnabled;
  } const steps[] = {{1, false, false}, {2, false, false}, {3, true, true}, {0, true, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.type);
    Choose(dlg, ID_REPORT_TYPE, s.type);
    EXPECT_EQ(month->IsShown(), s.monthShown);
    EXPECT_EQ(date->IsShown(), !s.monthShown);
    EXPECT_EQ(backup->IsEnabled(), s.backupEnabled);
    EXPECT_EQ(dateLabel->GetLabel(), "&Date");
    if (s.monthShown) {
      EXPECT_EQ(month->GetCount(), 12u);
      EXPECT_EQ(month->GetSelection(), 10);
    }
  }
  // The present month is not over: no backup of it.
  Choose(dlg, ID_REPORT_MONTH, 11);
  EXPECT_FALSE(backup->IsEnabled());
  Choose(dlg, ID_REPORT_MONTH, 3);
  EXPECT_TRUE(backup->IsEnabled());
}

TEST_F(ReportDialog, InJanuaryTheListRunsFromFebruaryOfTheYearBefore) {
  Open(2004, 1);
  wxChoice* month = List(dlg, ID_REPORT_MONTH);
  EXPECT_EQ(month->GetString(0), "February 2003");
  EXPECT_EQ(month->GetString(10), "December 2003");
  EXPECT_EQ(month->GetString(11), "January 2004");
  EXPECT_EQ(month->GetSelection(), 10);
}

TEST_F(ReportDialog, AnArchiveIsNeverBackedUp) {
  g_obs.Close();
  // Opening the estimates as an archive (true) disables the backup list for every type and month
  // tried.
  ASSERT_EQ(g_obs.Open(true, 0), 0);
  Open();
  for (int type : {0, 1, 3, 0}) {
    Choose(dlg, ID_REPORT_TYPE, type);
    Choose(dlg, ID_REPORT_MONTH, 5);
    EXPECT_FALSE(dlg->FindWindow(ID_REPORT_BACKUP)->IsEnabled()) << type;
  }
}

TEST_F(ReportDialog, ChecksStopAtTheFirstMissingChoice) {
  struct Case {
    const char* why;
    int type, device, backup, month;
    int text;
    int focus;
  } const cases[] = {
      {"no type", -1, 0, 0, 10, 16504, ID_REPORT_TYPE},
      {"no device", 0, -1, 0, 10, 16506, ID_REPORT_DEVICE},
      {"no backup action while the list is enabled", 0, 0, -1, 10, 16528, ID_REPORT_BACKUP},
      {"no month of a monthly report", 0, 0, 0, -1, 16505, ID_REPORT_MONTH},
  };
  // Each case clears one choice after the earlier ones are set, so the message is that of the
  // first missing choice; focus moves to that control, the dialog stays open and no report is
  // written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Open();
    dlg->Show();
    List(dlg, ID_REPORT_TYPE)->SetSelection(c.type);
    List(dlg, ID_REPORT_DEVICE)->SetSelection(c.device);
    List(dlg, ID_REPORT_BACKUP)->SetSelection(c.backup);
    List(dlg, ID_REPORT_MONTH)->SetSelection(c.month);
    wxTEST_DIALOG(Click(dlg, wxID_OK), ExpectReportBox(config->GetText(c.text), wxICON_EXCLAMATION));
    EXPECT_TRUE(dlg->IsShown()) << "the dialog stays open";
    // Lets the queued focus change happen before FindFocus is read.
    wxTheApp->Yield(true);
    EXPECT_EQ(wxWindow::FindFocus(), dlg->FindWindow(c.focus));
    EXPECT_EQ(ListDir(report), std::vector<std::string>{});
    dlg->Destroy();
    dlg = nullptr;
  }
  // A disabled backup list needs no choice: a nightly report runs.
  Open();
  // The backup list is disabled for a nightly type, so its empty choice is not checked and the
  // report for 10 January is written.
  Choose(dlg, ID_REPORT_TYPE, 1);
  dlg->SetNight(2003, 1, 10);
  List(dlg, ID_REPORT_BACKUP)->SetSelection(-1);
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
  EXPECT_TRUE(FileExists(report + "ABC20030110.aavso"));
}

TEST_F(ReportDialog, EachTypeRemembersItsDestination) {
  Open();
  wxChoice* to = List(dlg, ID_REPORT_MAILTO);
  // File: the destination does not matter and cannot be chosen.
  EXPECT_FALSE(to->IsEnabled());
  EXPECT_FALSE(dlg->FindWindow(ID_REPORT_MAILTO_LABEL)->IsEnabled());
  Choose(dlg, ID_REPORT_DEVICE, 1);
  EXPECT_TRUE(to->IsEnabled());
  EXPECT_EQ(config->Read("Report/Device", ""), "1");

  // Nothing chosen yet: each type proposes its own.
  struct Step {
    int type;
    int expected;
  } const proposed[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {0, 0}};
  for (const Step& s : proposed) {
    Choose(dlg, ID_REPORT_TYPE, s.type);
    EXPECT_EQ(to->GetSelection(), s.expected) << "type " << s.type;
  }
  // A choice is remembered for its type only.
  Choose(dlg, ID_REPORT_MAILTO, 2);
  EXPECT_EQ(config->Read("Report/MailAddr1", ""), "3");
  Choose(dlg, ID_REPORT_TYPE, 1);
  EXPECT_EQ(to->GetSelection(), 1);
  Choose(dlg, ID_REPORT_MAILTO, 4);
  EXPECT_EQ(config->Read("Report/MailAddr2", ""), "5");
  Choose(dlg, ID_REPORT_TYPE, 0);
  EXPECT_EQ(to->GetSelection(), 2);
  Choose(dlg, ID_REPORT_TYPE, 1);
  EXPECT_EQ(to->GetSelection(), 4);

  // The next dialog opens with the device and the destinations chosen.
  dlg->Destroy();
  // The new dialog reads back Report/Device and, for its first type 0, MailAddr1, so it opens on
  // device 1 and destination 2.
  Open();
  EXPECT_EQ(List(dlg, ID_REPORT_DEVICE)->GetSelection(), 1);
  EXPECT_EQ(List(dlg, ID_REPORT_MAILTO)->GetSelection(), 2);
}

TEST_F(ReportDialog, EveryTypeWritesItsReport) {
  struct Case {
    const char* why;
    int type;
    int night;  // the day of January 2003 for a nightly report
    const char* file;
    std::string bytes;
    std::vector<wxString> figures;
  } const cases[] = {
      {"AAVSO monthly: January's estimates of the AAVSO classes, by designation", 0, 0, "ABCJAN03.aavso",
       kAavsoRLeo + "\n" + kAavsoSsCyg + "\n" + kAavsoNew + "\n", {"3", "0", "3", "n/e"}},
      {"AAVSO nightly: the night from noon to noon", 1, 10, "ABC20030110.aavso",
       kAavsoRLeo + "\n" + kAavsoSsCyg + "\n", {"2", "0", "2", "n/e"}},
      {"VSNET nightly: by constellation", 2, 10, "ABC20030110.vsn", kVsnetSsCyg + "\n" + kVsnetRLeo + "\n",
       {"2", "0", "2", "n/e"}},
      {"eclipsing monthly: the eclipsing programme's stars", 3, 0, "ABCJAN03.fed", kEclipsingAlgol + "\n",
       {"1", "0", "1", "n/e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Open();
    Choose(dlg, ID_REPORT_TYPE, c.type);
    // Only the nightly cases set a night; the monthly ones keep January 2003, selected when the
    // dialog opens.
    if (c.night) dlg->SetNight(2003, 1, c.night);
    wxTEST_DIALOG(Click(dlg, wxID_OK),
                  ExpectSummary(wxString::Format("AAVSO monthly report %s created.", c.file), c.figures));
    EXPECT_EQ(Report(c.file), c.bytes);
    EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
    EXPECT_FALSE(dlg->IsShown());
    dlg->Destroy();
    dlg = nullptr;
  }
  EXPECT_EQ(ListDir(report), (std::vector<std::string>{"ABC20030110.aavso", "ABC20030110.vsn", "ABCJAN03.aavso",
                                                        "ABCJAN03.fed"}));
  // No backup was chosen: the observation file is as it was.
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), obsBefore);
}

TEST_F(ReportDialog, TheHeaderOptionAndTheDecimalsOption) {
  config->Write("Features/ReportHeader", "Yes");
  // JDDec "4" gives four decimals, 2452650.3333, and one space fewer before the magnitude;
  // ReportHeader makes the eclipsing file start with a header, the program line and a line of 80
  // dashes.
  config->Write("Features/JDDec", "4");
  config->Write("User/ABC/Name", "Kiss Anna");
  Open();
  Choose(dlg, ID_REPORT_TYPE, 3);
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
  // A filed report takes the header of the destination its type
  // proposes, the national eclipsing programme's.
  EXPECT_EQ(Report("ABCJAN03.fed"), std::string("ABC fed\xe9si \xe9szlel\xe9sek - 2003.01\n\nK\xe9sz\xfclt: ") +
                                         "Pelk - Variable Star Observations, version 2.1.0\n" +
                                         std::string(80, '-') + "\n" + kEclipsingAlgol + "\n");
  dlg->Destroy();
  Open();
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
  // Four decimals in the AAVSO format.
  EXPECT_NE(Report("ABCJAN03.aavso").find("R LEO     2452650.3333  9.8 B"), std::string::npos);
}

TEST_F(ReportDialog, NothingToReportClosesTheDialog) {
  Open();
  // Index 3 is a month with no estimates: an information box is shown, the dialog still ends with
  // OK and no file is written.
  Choose(dlg, ID_REPORT_MONTH, 3);  // May 2002
  wxTEST_DIALOG(Click(dlg, wxID_OK),
                ExpectReportBox("No reportable observations in this date range", wxICON_INFORMATION));
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(ListDir(report), std::vector<std::string>{});
}

TEST_F(ReportDialog, EveryBackupAction) {
  // A January AAVSO report; estimates 1, 2 and 5 are January's, 4 is
  // December's, 3 is eclipsing and 6 is February's.
  struct Case {
    const char* why;
    int action;
    bool yearly;
    std::string obs;
    std::string archive;       // ABC.arch; "" when there is none
    std::string archive2002;   // ABC2002.arch with yearly archives
    std::string archive2003;   // ABC2003.arch
  };
  // January estimates 1, 2 and 5 are reported. Deleting removes them, and "and older" removes
  // December's 4 too; archiving appends the removed ones renumbered from 1, older ones first;
  // yearly archives split them into ABC2002.arch for estimate 4 and ABC2003.arch for the January
  // ones.
  const Case cases[] = {
      {"(none)", 0, false, Records({1, 2, 3, 4, 5, 6}, false), "", "", ""},
      {"delete reported", 1, false, Records({3, 4, 6}, false), "", "", ""},
      {"delete reported and older", 2, false, Records({3, 6}, false), "", "", ""},
      {"archive reported", 3, false, Records({3, 4, 6}, false), Records({1, 2, 5}, true), "", ""},
      {"archive reported and older", 4, false, Records({3, 6}, false), Records({4, 1, 2, 5}, true), "", ""},
      {"archive reported and older into yearly archives", 4, true, Records({3, 6}, false), "", Records({4}, true),
       Records({1, 2, 5}, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from the original estimate file and no archives, reopened after Abandon
    // drops what the last case left in memory.
    for (const char* f : {"ABC.arch", "ABC2002.arch", "ABC2003.arch"}) unlink((TestDir() + "/" + f).c_str());
    WriteTestFile("ABC.obs", obsBefore);
    g_observerFiles.Abandon();
    ASSERT_EQ(g_observerFiles.Open(TObsView()), 0);
    config->Write("Features/YearlyArchive", c.yearly ? "Yes" : "No");
    Open();
    Choose(dlg, ID_REPORT_BACKUP, c.action);
    wxTEST_DIALOG(Click(dlg, wxID_OK), ExpectSummary("AAVSO monthly report ABCJAN03.aavso created.",
                                                     {"3", "0", "3", "n/e"}));
    // The report itself is the same whatever becomes of its estimates.
    EXPECT_EQ(Report("ABCJAN03.aavso"), kAavsoRLeo + "\n" + kAavsoSsCyg + "\n" + kAavsoNew + "\n");
    EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), c.obs);
    EXPECT_EQ(ReadFile(TestDir() + "/ABC.arch"), c.archive);
    EXPECT_EQ(ReadFile(TestDir() + "/ABC2002.arch"), c.archive2002);
    EXPECT_EQ(ReadFile(TestDir() + "/ABC2003.arch"), c.archive2003);
    // After the backup the estimates in memory are saved, and their count matches the records in
    // the expected file.
    EXPECT_FALSE(g_obs.IsDirty());
    EXPECT_EQ((size_t)g_obs.GetCount(), (c.obs.size() - 8) / sizeof(TObs_data));
    dlg->Destroy();
    dlg = nullptr;
  }
}

TEST_F(ReportDialog, TheCurrentMonthIsNeverBackedUp) {
  // January 2003 is the present month here, so delete-reported-and-older chosen for it is not
  // carried out: the report is written and the estimate file keeps every estimate.
  Open(2003, 1);  // January 2003 is the present month
  Choose(dlg, ID_REPORT_BACKUP, 2);
  Choose(dlg, ID_REPORT_MONTH, 11);
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
  EXPECT_TRUE(FileExists(report + "ABCJAN03.aavso"));
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), obsBefore);
}

TEST_F(ReportDialog, AnArchiveThatCannotBeWrittenLosesNothing) {
  // A folder where the archive should be: not even root can replace it.
  config->Write("Features/YearlyArchive", "Yes");
  // mkdir returns 0 on success; the folder keeps ABC2003.arch from being written, while
  // ABC2002.arch can be.
  ASSERT_EQ(mkdir((TestDir() + "/ABC2003.arch").c_str(), 0700), 0);
  Open();
  Choose(dlg, ID_REPORT_BACKUP, 4);
  const wxString text = "The archive " + wxString(TestDir()) +
                        "/ABC2003.arch could not be written, so the observations it should have taken were not "
                        "deleted.\n1 observations were archived in " + wxString(TestDir()) +
                        "/ABC2002.arch and deleted from the observation file.\n3 observations were kept in the "
                        "observation file. No observation was lost.";
  wxTEST_DIALOG(Click(dlg, wxID_OK), ExpectReportBox(text, wxICON_WARNING), CloseSummary());
  // Only estimate 4 moves, to ABC2002.arch; January's 1, 2 and 5 stay beside 3 and 6, as the
  // warning's counts say.
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), Records({1, 2, 3, 5, 6}, false));
  EXPECT_EQ(ReadFile(TestDir() + "/ABC2002.arch"), Records({4}, true));
}

TEST_F(ReportDialog, AFailedSaveOfTheObservationFileIsAskedAbout) {
  // Once the dialog has read the file, a folder takes its place: the save
  // after the deletion fails.
  const std::string obs = TestDir() + "/ABC.obs";
  // The comma operator runs unlink before mkdir, so the estimate file is replaced by a folder of
  // the same name.
  auto block = [&] { unlink(obs.c_str()), mkdir(obs.c_str(), 0700); };
  auto unblock = [&] { rmdir(obs.c_str()); };
  const wxString question = "Pelk could not save the file\n" + wxString(obs) +
                            "\n\nYes: try again (free some disk space first).\n"
                            "No: close without saving the changes of this file.";
  {
    SCOPED_TRACE("retried once the way is free again");
    Open();
    Choose(dlg, ID_REPORT_BACKUP, 1);
    block();
    // The answer frees the path before returning Yes, so the retried save succeeds and the file
    // keeps 3, 4 and 6.
    wxTEST_DIALOG(Click(dlg, wxID_OK), wxExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                    EXPECT_EQ(box->GetMessage(), question);
                    unblock();
                    return wxID_YES;
                  }),
                  CloseSummary());
    EXPECT_EQ(ReadFile(obs), Records({3, 4, 6}, false));
    dlg->Destroy();
    dlg = nullptr;
  }
  {
    SCOPED_TRACE("given up: the file keeps every estimate and is read again");
    WriteTestFile("ABC.obs", obsBefore);
    g_observerFiles.Abandon();
    ASSERT_EQ(g_observerFiles.Open(TObsView()), 0);
    Open();
    Choose(dlg, ID_REPORT_BACKUP, 3);
    block();
    const std::string copy = obsBefore;
    // The file is put back and No is answered: the archive is still written, the estimate file
    // keeps all six estimates, the warning says so, and the file is read again into memory, clean.
    wxTEST_DIALOG(Click(dlg, wxID_OK), wxExpectDialog<wxMessageDialog>([&](wxMessageDialog* box) {
                    EXPECT_EQ(box->GetMessage(), question);
                    // The user gives up; the file is back by the time the
                    // program reads it again.
                    unblock();
                    WriteTestFile("ABC.obs", copy);
                    return wxID_NO;
                  }),
                  ExpectReportBox("The observation file " + wxString(obs) +
                                      " could not be saved, so the reported observations are still in it. No "
                                      "observation was lost.",
                                  wxICON_WARNING),
                  CloseSummary());
    EXPECT_EQ(ReadFile(obs), obsBefore);
    EXPECT_EQ(ReadFile(TestDir() + "/ABC.arch"), Records({1, 2, 5}, true));
    // What the program shows is what the file holds.
    EXPECT_EQ(g_obs.GetCount(), 6);
    EXPECT_FALSE(g_obs.IsDirty());
  }
}

TEST_F(ReportDialog, MailGoesToTheUsersMailProgram) {
  config->Write("Report/Device", "1");
  config->Write("User/ABC/Name", "Kiss Anna");
  config->Write("User/ABC/Email", "anna@example.org");
  struct Case {
    const char* why;
    const char* attachment;
    const char* headerInFile;
  } const cases[] = {{"as an attachment", "Yes", "No"}, {"in the body", "No", "No"}, {"in the body, header in the file", "No", "Yes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    config->Write("Features/Attachment", c.attachment);
    config->Write("Features/ReportHeader", c.headerInFile);
    // WaitForArgs returns the arguments the mail command is run with: options, subject, body, the
    // attachment when there is one, then the address.
    MailStandIn standIn;
    Open();
    // Type 3 proposes destination 4, whose address ends the expected arguments.
    Choose(dlg, ID_REPORT_TYPE, 3);  // proposes "KESU Eclipsing"
    wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
    const std::vector<std::string> args = standIn.WaitForArgs();
    const std::string file = Report("ABCJAN03.fed");
    // The subject and header as UTF-8 bytes on the command line, while the file holds them in
    // single bytes (see TheHeaderOptionAndTheDecimalsOption).
    const std::string head = std::string("ABC fed\xc3\xa9si \xc3\xa9szlel\xc3\xa9sek - 2003.01\n\nK\xc3\xa9sz\xc3\xbclt: ") +
                             "Pelk - Variable Star Observations, version 2.1.0";
    std::vector<std::string> expected = {"--utf8", "--subject", "ABC fed\xc3\xa9si \xc3\xa9szlel\xc3\xa9sek - 2003.01",
                                         "--body"};
    if (std::string(c.attachment) == "Yes") {
      // As an attachment the body holds only the header, and the report file goes by its path.
      expected.insert(expected.end(), {head, "--attach", report + "ABCJAN03.fed"});
    } else if (std::string(c.headerInFile) == "Yes") {
      // From8BitData takes each byte as one character, so the file's single-byte text reaches the
      // body as UTF-8.
      expected.push_back(wxString::From8BitData(file.data(), file.size()).utf8_string());
    } else {
      // Without the header in the file, the body puts the header and 80 dashes before the file's
      // content.
      expected.push_back(head + "\n" + std::string(80, '-') + "\n" + file);
    }
    expected.push_back("kesu-eclipsing@example.org");
    EXPECT_EQ(args, expected);
    // The report stays where it was written.
    EXPECT_TRUE(FileExists(report + "ABCJAN03.fed"));
    dlg->Destroy();
    dlg = nullptr;
  }
}

TEST_F(ReportDialog, WithoutAMailCommandTheUserIsTold) {
  const char* old = getenv("PATH");
  const std::string saved = old ? old : "";
  mkdir((TestDir() + "/empty").c_str(), 0700);
  // A PATH holding only an empty folder finds no mail command; PATH is set back after the dialogs.
  setenv("PATH", (TestDir() + "/empty").c_str(), 1);
  config->Write("Report/Device", "1");
  Open();
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary(),
                wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                  EXPECT_EQ(box->GetMessage(), "Send mail temporary disabled on GTK platform");
                  EXPECT_EQ(box->GetCaption(), "Sending Mail");
                  return wxID_OK;
                }));
  setenv("PATH", saved.c_str(), 1);
  // Even when the mail cannot be sent, the report file is written.
  EXPECT_TRUE(FileExists(report + "ABCJAN03.aavso"));
}

TEST_F(ReportDialog, AMailProgramThatFailsIsReported) {
  MailStandIn standIn(3);
  config->Write("Report/Device", "1");
  Open();
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
  // The message about the failed mail program is expected while WaitForArgs runs, after the
  // summary has closed.
  wxTEST_DIALOG(standIn.WaitForArgs(),
                wxExpectMessage("The mail program could not be started, so nothing was sent. The report file stays in "
                                "the report folder."));
  EXPECT_TRUE(FileExists(report + "ABCJAN03.aavso"));
}

TEST_F(ReportDialog, TheReportCommandOfTheMainWindow) {
  MakeFrame();
  // The Report menu command opens the dialog with the main window as its parent.
  wxCommandEvent menu(wxEVT_MENU, ID_REPORT);
  wxTEST_DIALOG(myMainFrame->ProcessWindowEvent(menu), wxExpectDialog<wxReport>([](wxReport* report) {
                  EXPECT_EQ(report->GetParent(), myMainFrame);
                  return wxID_CANCEL;
                }));
  myMainFrame->Destroy();
}

TEST_F(ReportDialog, OptionsPageAndItsSheet) {
  wxDialog host(nullptr, wxID_ANY, "host");
  struct Case {
    const char* stored;
    int shown;
  } const cases[] = {{"1", 0}, {"4", 3}, {"0", 1}, {"5", 1}, {"x", 1}};
  for (const Case& c : cases) {
    config->Write("Features/JDDec", c.stored);
    wxReportProp* page = new wxReportProp(&host);
    page->OnInit();
    EXPECT_EQ(List(page, ID_REPORTPROP_DECIMALS)->GetSelection(), c.shown) << c.stored;
    page->OnOK();
    EXPECT_EQ(config->Read("Features/JDDec", ""), wxString::Format("%d", c.shown + 1));
    page->Destroy();
  }
  config->Write("Features/AutoJD", "Yes");
  config->Write("Features/Attachment", "No");
  wxReportProp* page = new wxReportProp(&host);
  page->OnInit();
  wxCheckBox* autoJD = static_cast<wxCheckBox*>(page->FindWindow(ID_REPORTPROP_AUTOJD));
  // AutoJD on disables the decimals list and its label; unchecking it and sending the checkbox
  // event enables them again.
  EXPECT_TRUE(autoJD->GetValue());
  EXPECT_FALSE(page->FindWindow(ID_REPORTPROP_DECIMALS)->IsEnabled());
  EXPECT_FALSE(page->FindWindow(ID_REPORTPROP_DECIMALS_LABEL)->IsEnabled());
  EXPECT_FALSE(static_cast<wxCheckBox*>(page->FindWindow(ID_REPORTPROP_ATTACHMENT))->GetValue());
  autoJD->SetValue(false);
  wxCommandEvent ev(wxEVT_CHECKBOX, ID_REPORTPROP_AUTOJD);
  ev.SetEventObject(autoJD);
  autoJD->ProcessWindowEvent(ev);
  EXPECT_TRUE(page->FindWindow(ID_REPORTPROP_DECIMALS)->IsEnabled());
  static_cast<wxCheckBox*>(page->FindWindow(ID_REPORTPROP_HEADER))->SetValue(true);
  // OnOK stores all three switches: AutoJD now off, the header on, and Attachment kept off as it
  // was.
  page->OnOK();
  EXPECT_EQ(config->Read("Features/AutoJD", ""), "No");
  EXPECT_EQ(config->Read("Features/ReportHeader", ""), "Yes");
  EXPECT_EQ(config->Read("Features/Attachment", ""), "No");

  // The dialog's Options button: the page alone in the sheet; OK reads the
  // options again.
  Open();
  // The Options button shows the page alone in a sheet; after OK the dialog reads its options
  // again, so autoJD is on.
  wxTEST_DIALOG(Click(dlg, ID_REPORT_OPTIONS), wxExpectDialog<wxProperties>([](wxProperties* sheet) {
                  EXPECT_EQ(sheet->PageCount(), 1);
                  EXPECT_EQ(sheet->GetTitle(), "Program Options");
                  wxCheckBox* box = static_cast<wxCheckBox*>(sheet->FindWindow(ID_REPORTPROP_AUTOJD));
                  box->SetValue(true);
                  Click(sheet, wxID_OK);
                  return wxID_OK;
                }));
  EXPECT_TRUE(dlg->Options().autoJD);

  // And on the program's Options sheet, after the folders and before the
  // entry page.
  MakeFrame();
  wxCommandEvent menu(wxEVT_MENU, ID_OPTIONS);
  // On the program's sheet the report page sits at index 1 of three pages.
  wxTEST_DIALOG(myMainFrame->ProcessWindowEvent(menu), wxExpectDialog<wxProperties>([](wxProperties* sheet) {
                  EXPECT_EQ(sheet->PageCount(), 3);
                  EXPECT_NE(dynamic_cast<wxReportProp*>(sheet->Notebook()->GetPage(1)), nullptr);
                  return wxID_CANCEL;
                }));
  myMainFrame->Destroy();
}

TEST_F(ReportDialog, EnterOnAListRunsTheReportAsOkDoes) {
  Open();
  dlg->Show();
  Choose(dlg, ID_REPORT_TYPE, 0);
  dlg->FindWindow(ID_REPORT_TYPE)->SetFocus();
  wxTheApp->Yield(true);
  wxKeyEvent enter(wxEVT_CHAR_HOOK);
  enter.m_keyCode = WXK_RETURN;
  // With a modifier Enter is not ours: the list keeps it.
  enter.SetShiftDown(true);
  // Enter with Shift is left to the list and the call returns false.
  EXPECT_FALSE(PressDefaultOnEnterInList(enter));
  enter.SetShiftDown(false);
  // Plain Enter on the focused type list runs the same path as OK, down to the summary and the
  // January report.
  wxTEST_DIALOG(EXPECT_TRUE(PressDefaultOnEnterInList(enter)),
                ExpectSummary("AAVSO monthly report ABCJAN03.aavso created.", {"3", "0", "3", "n/e"}));
  EXPECT_EQ(Report("ABCJAN03.aavso"), kAavsoRLeo + "\n" + kAavsoSsCyg + "\n" + kAavsoNew + "\n");
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
}

TEST_F(ReportDialog, TabReachesTheDateFieldOfANightlyReport) {
  Open();
  dlg->Show();
  Choose(dlg, ID_REPORT_TYPE, 2);
  // Sends Tab from the focused window to the dialog and lets the focus move before the next check.
  auto tab = [&] {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_TAB;
    key.SetEventObject(wxWindow::FindFocus());
    dlg->ProcessWindowEvent(key);
    wxTheApp->Yield(true);
  };
  // Looks up the parents of the focused window, so focus on an inner child of a control also
  // counts as being in that control.
  auto focusedIn = [](wxWindow* control) {
    for (wxWindow* w = wxWindow::FindFocus(); w; w = w->GetParent())
      if (w == control) return true;
    return false;
  };
  dlg->FindWindow(ID_REPORT_TYPE)->SetFocus();
  wxTheApp->Yield(true);
  tab();
  EXPECT_TRUE(focusedIn(dlg->FindWindow(ID_REPORT_DATE)));
  tab();
  EXPECT_TRUE(focusedIn(dlg->FindWindow(ID_REPORT_DEVICE)));
  dlg->FindWindow(wxID_HELP)->SetFocus();
  wxTheApp->Yield(true);
  tab();
  // Tab from Help goes back to the type list, the first stop.
  EXPECT_TRUE(focusedIn(dlg->FindWindow(ID_REPORT_TYPE)));
}

TEST_F(ReportDialog, AReportTooLongForTheBodyIsAttached) {
  // Enough January estimates for a body longer than the command line takes.
  for (int i = 0; i < 400; ++i) {
    // Each estimate is 0.001 day (about 86 seconds) after the last, from 5 January 20:00, so all
    // 400 fall in January.
    TObs_data o = Obs("R LEO", LocalJd(2003, 1, 5, 20) + i * 0.001);
    ASSERT_GT(g_obs.Insert(&o), 0);
  }
  // Saved, so that the report read from the file includes the new estimates.
  ASSERT_EQ(g_obs.Save(false), 0);
  config->Write("Report/Device", "1");
  config->Write("Features/Attachment", "No");
  MailStandIn standIn;
  Open();
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary(),
                wxExpectMessage("The report is too long for the body of a mail: it is attached to the mail instead."));
  const std::vector<std::string> args = standIn.WaitForArgs();
  // The arguments are --utf8, --subject, the subject, --body, the body, then --attach at index 5
  // and the file's path at index 6.
  ASSERT_GE(args.size(), 7u);
  EXPECT_EQ(args[5], "--attach");
  EXPECT_EQ(args[6], report + "ABCJAN03.aavso");
}

TEST_F(ReportDialog, SpecialCancelledKeepsThePreviousType) {
  Open();
  Choose(dlg, ID_REPORT_TYPE, 1);
  config->Write("ObsBrowser/DateSelectSpec", "0|5|1|0|");
  // Cancelling the filter of the special type leaves type 1 selected with the date field, and
  // stores neither the filter profile nor a report number.
  wxTEST_DIALOG(Choose(dlg, ID_REPORT_TYPE, 4), wxExpectDialog<wxObsFilter>([](wxObsFilter*) { return wxID_CANCEL; }));
  EXPECT_EQ(List(dlg, ID_REPORT_TYPE)->GetSelection(), 1);
  EXPECT_FALSE(dlg->FindWindow(ID_REPORT_MONTH)->IsShown());
  EXPECT_TRUE(dlg->FindWindow(ID_REPORT_DATE)->IsShown());
  EXPECT_EQ(static_cast<wxStaticText*>(dlg->FindWindow(ID_REPORT_DATE_LABEL))->GetLabel(), "&Date");
  EXPECT_EQ(config->Read("ObsBrowser/DateSelectSpec", ""), "0|5|1|0|");
  EXPECT_EQ(config->Read("Report/SpecReportNumber", "none"), "none");
}

TEST_F(ReportDialog, SpecialReportsInEachFormat) {
  // January 2003 from noon UT to noon UT, every type: the stored profile
  // as the filter dialog shows it, accepted with OK.
  config->Write("ObsBrowser/DateSelectSpec", "1|2452640.0|2452671.0|1|0|");
  config->Write("Report/SpecFormat", "1");
  Open();
  wxTEST_DIALOG(Choose(dlg, ID_REPORT_TYPE, 4), wxExpectDialog<wxObsFilter>([](wxObsFilter* filter) {
                  EXPECT_EQ(filter->GetDateMode(), 1);
                  filter->InitDialog();
                  Click(filter, wxID_OK);
                  return wxID_OK;
                }));
  // For a special report the month list holds the formats; SpecFormat "1" selects VSNET, the label
  // becomes "F&ormat" and the backup list is disabled.
  wxChoice* format = List(dlg, ID_REPORT_MONTH);
  EXPECT_TRUE(format->IsShown());
  const std::vector<wxString> formats = {"AAVSO", "VSNET", "Eclipsing"};
  EXPECT_EQ(Items(format), wxArrayString(formats.size(), formats.data()));
  EXPECT_EQ(format->GetSelection(), 1);
  EXPECT_EQ(static_cast<wxStaticText*>(dlg->FindWindow(ID_REPORT_DATE_LABEL))->GetLabel(), "F&ormat");
  EXPECT_FALSE(dlg->FindWindow(ID_REPORT_BACKUP)->IsEnabled());
  EXPECT_EQ(dlg->SpecialFrom(), 2452640.0);
  EXPECT_EQ(dlg->SpecialTo(), 2452671.0);
  EXPECT_EQ(dlg->Filter(), "");
  // Every class, by constellation: CYG, GOL (ALGOL), LEO, NEW.
  wxTEST_DIALOG(Click(dlg, wxID_OK),
                ExpectSummary("AAVSO monthly report ABC0000.vsn created.", {"4", "0", "4", "n/e"}));
  EXPECT_EQ(Report("ABC0000.vsn"), kVsnetSsCyg + "\n" + "ALGOL      20030112.792   2.9    ABC\n" + kVsnetRLeo +
                                       "\nXNEW       20030120.917 <12.5    ABC\n");
  EXPECT_EQ(config->Read("Report/SpecReportNumber", ""), "1");
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.obs"), obsBefore) << "no backup for a special report";
  dlg->Destroy();

  // The next one, in the AAVSO format chosen in the list, numbered 1; the
  // class-F star only.
  config->Write("ObsBrowser/DateSelectSpec", "1|2452640.0|2452671.0|0|R LEO|");
  Open();
  wxTEST_DIALOG(Choose(dlg, ID_REPORT_TYPE, 4), wxExpectDialog<wxObsFilter>([](wxObsFilter*) { return wxID_OK; }));
  Choose(dlg, ID_REPORT_MONTH, 0);
  EXPECT_EQ(config->Read("Report/SpecFormat", ""), "0");
  wxTEST_DIALOG(Click(dlg, wxID_OK), CloseSummary());
  // The file is numbered 0001, the stored number, which then becomes 2.
  EXPECT_EQ(Report("ABC0001.aavso"), kAavsoRLeo + "\n");
  EXPECT_EQ(config->Read("Report/SpecReportNumber", ""), "2");

  // Switching back to a monthly type brings the months and "&Date" back.
  Choose(dlg, ID_REPORT_TYPE, 0);
  EXPECT_EQ(List(dlg, ID_REPORT_MONTH)->GetString(10), "January 2003");
  EXPECT_EQ(static_cast<wxStaticText*>(dlg->FindWindow(ID_REPORT_DATE_LABEL))->GetLabel(), "&Date");
}
