// The observation browser (intervals, the special filter, the cells of its
// virtual table, Delete, statistics, the archive view) and the observation
// filter with its profiles.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "../core/DbFixtures.h"
#include "GuiFixture.h"
#include "app/Plist.h"
#include "astro/AstroTime.h"
#include "base/AtomicFile.h"
#include "base/Latin1.h"
#include "browse/CurvePanel.h"
#include "browse/LightCurve.h"
#include "browse/ObsBrowser.h"
#include "browse/ObsFilter.h"
#include "config/FilterProfile.h"
#include "config/Settings.h"
#include "controls/DateCtrl.h"
#include "controls/Star.h"
#include "entry/SetObs.h"
#include "db/ObsIndex.h"
#include "db/ObserverFiles.h"

using namespace pelk_test;

namespace {

// The confirmation both the browser's Delete and the entry dialog's Delete ask with. Tests compare
// it to the box's message exactly, so a change in the program's wording must be made here too.
const char kAskDelete[] = "Do you really want to delete this observation?";
// The caption of the browser's own delete box. The entry dialog asks the same question under the
// caption "Modify observation" instead.
const char kCaption[] = "Browse Observations";

// Presses a button without a mouse: a wxEVT_BUTTON with the button's id goes straight to the
// window's handlers. The event object is whatever child has that id, so the handler can tell which
// control sent it.
void Click(wxWindow* window, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  ev.SetEventObject(window->FindWindow(id));
  window->ProcessWindowEvent(ev);
}

// Chooses an item of a choice as the user does: the selection, then the
// notification.
void Choose(wxWindow* dialog, wxChoice* choice, int item) {
  // The selection is set first, so the handler reads the new item. SetSelection alone sends no
  // wxEVT_CHOICE, so the notification is sent by hand.
  choice->SetSelection(item);
  wxCommandEvent ev(wxEVT_CHOICE, choice->GetId());
  ev.SetEventObject(choice);
  ev.SetInt(item);
  dialog->ProcessWindowEvent(ev);
}

// Setting a radio button's value programmatically sends no event. The wxEVT_RADIOBUTTON follows so
// the dialog enables and disables its controls just as a user's click would.
void ClickRadio(wxObsFilter* dlg, int id) {
  dlg->Radio(id)->SetValue(true);
  wxCommandEvent ev(wxEVT_RADIOBUTTON, id);
  ev.SetEventObject(dlg->Radio(id));
  dlg->ProcessWindowEvent(ev);
}

void ChooseProfile(wxObsFilter* dlg, const wxString& name) {
  // The lookup is case-sensitive. On a miss the ASSERT returns only from this helper, so the
  // calling test goes on with an unchanged profile box.
  const int at = dlg->ProfileBox()->FindString(name, true);
  ASSERT_NE(at, wxNOT_FOUND) << name;
  dlg->ProfileBox()->SetSelection(at);
  wxCommandEvent ev(wxEVT_COMBOBOX, ID_OBSFILTER_PROFILE);
  ev.SetEventObject(dlg->ProfileBox());
  ev.SetInt(at);
  dlg->ProcessWindowEvent(ev);
}

// The types selected in the filter's multi-choice list, sorted by name so the expected vectors in
// the cases can be written alphabetically. Whether the list itself keeps its own order is checked
// separately, through the profile string.
std::vector<std::string> SelectedTypes(wxObsFilter* dlg) {
  wxArrayInt chosen;
  dlg->TypeList()->GetSelections(chosen);
  std::vector<std::string> names;
  for (int i : chosen) names.push_back(dlg->TypeList()->GetString((unsigned)i).ToStdString());
  std::sort(names.begin(), names.end());
  return names;
}

// The date a date field shows, as "YYYY.MM.DD".
std::string Shown(wxDateCtrl* field) {
  int y, m, d;
  field->GetDate(y, m, d);
  // Zero-padded to match how the filter shows dates. For example 2003, 1, 31 becomes "2003.01.31".
  return wxString::Format("%04d.%02d.%02d", y, m, d).ToStdString();
}

// The current moment as a Julian date, read once per test. Estimates stored at fixed distances
// before it then fall into known intervals.
double Now() {
  wxAstroTime t;
  double jd = 0;
  t.GetDateTimeJD(&jd);
  return jd;
}

// One estimate to store. A null magnitude or scope is filled in by Obs below with "  9.8 " and
// "n/e".
struct Estimate {
  const char* star;
  double jd;
  const char* magnitude;
  const char* scope;
};

// Each test runs against a fresh configuration, with the data folder in the test directory and
// observer "ABC". The observation file is therefore ABC.obs there, and four catalogue stars are
// inserted. Dialogs made through the helpers are destroyed in TearDown.
class Browse : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    config->SetFolder(wxString(TestDir()), FOLDER_DATAPATH);
    g_observer = "ABC";
    ASSERT_EQ(g_scope.Open(), 0);
    ASSERT_EQ(g_obs.Open(false, 0), 0);
    ASSERT_TRUE(g_observerFiles.Save().empty());  // the new scope file is written: only the estimates change
    // Sorted by designation these stars come out as RZ CAS (023969), U GEM (074922), R LEO
    // (094211), SS CYG (213843). The expected column orders below rely on that sequence, not on
    // the order of insertion.
    for (const TStar_data& s : {Star("R LEO", "094211", "M", 'F'), Star("SS CYG", "213843", "UGSS", 'F'),
                                Star("U GEM", "074922", "UGSS", 'F'), Star("RZ CAS", "023969", "EA", 'E')})
      ASSERT_EQ(g_stars.Insert(&s), 0);
  }
  void TearDown() override {
    // Every browser and filter opened here is destroyed before the base fixture tears down the
    // configuration it reads.
    for (wxDialog* d : m_dialogs) d->Destroy();
    GuiTest::TearDown();
  }

  static TObs_data Obs(const Estimate& e) {
    return pelk_test::Obs(e.star, e.jd, e.magnitude ? e.magnitude : "  9.8 ", e.scope ? e.scope : "n/e");
  }

  // The estimates, in this order in the file, written to disk.
  static void Store(std::initializer_list<Estimate> estimates) {
    // Each Insert must give a positive number; in insertion order these become observation numbers
    // 1, 2, 3 and so on. Save(false) then puts all of them on disk, so later checks read the file
    // and not only memory. An ASSERT here stops only this helper.
    for (const Estimate& e : estimates) {
      TObs_data o = Obs(e);
      ASSERT_GT(g_obs.Insert(&o), 0);
    }
    ASSERT_EQ(g_obs.Save(false), 0);
  }

  // The observation file named after g_observer in the data folder set in SetUp.
  static std::string ObsPath() { return TestDir() + "/ABC.obs"; }

  // A browser opened as the main window opens it, up to its first screen.
  wxObsBrowser* OpenBrowser() {
    // Not shown modally. InitDialog fills the interval list and the table as showing it would, and
    // the pointer is kept for TearDown.
    wxObsBrowser* b = new wxObsBrowser(nullptr);
    m_dialogs.push_back(b);
    b->InitDialog();
    return b;
  }

  wxObsFilter* OpenFilter(const wxString& profile = wxString()) {
    wxObsFilter* f = new wxObsFilter(nullptr);
    m_dialogs.push_back(f);
    // The profile goes in before InitDialog, so the controls are set from it. An empty string
    // changes nothing, which leaves the fresh dialog's defaults.
    f->SetProfileStr(profile);
    f->InitDialog();
    return f;
  }

  // Every cell of row `row`, column 0 first.
  static std::vector<std::string> Row(myOBListCtrl* list, long row) {
    std::vector<std::string> cells;
    for (int c = 0; c < list->GetColumnCount(); ++c) cells.push_back(list->GetItemText(row, c).ToStdString());
    return cells;
  }
  static std::vector<std::string> Column(myOBListCtrl* list, int column) {
    std::vector<std::string> cells;
    for (long r = 0; r < list->GetItemCount(); ++r) cells.push_back(list->GetItemText(r, column).ToStdString());
    return cells;
  }
  // Adds a selection without clearing others. Tests that move the selection clear the old row
  // themselves.
  static void Select(wxObsBrowser* b, long row) {
    b->List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  // Reads the file through a separate wxDbObs opened on the same path. The numbers come back in
  // file order, and the loop stops when Get no longer returns 1. Changes are abandoned before
  // Close so this read leaves the file as it was.
  static std::vector<int> KeysOnDisk() {
    wxDbObs disk;
    disk.Setup(ObsPath(), 120, 4, true);
    EXPECT_EQ(disk.Open(), 0);
    std::vector<int> keys;
    TObs_data o;
    for (int i = 0; disk.Get(i, &o) == 1; ++i) keys.push_back(o.number);
    disk.AbandonChanges();
    disk.Close();
    return keys;
  }

  // Every dialog the test created, for TearDown to destroy.
  std::vector<wxDialog*> m_dialogs;
};

}  // namespace

// ---------------------------------------------------------------------------
// The table

TEST_F(Browse, EveryCellShowsItsOwnRowInWhateverOrderItIsAskedFor) {
  // Rows are sorted by designation, then JD: the file holds them in
  // another order. Each row's cells are told apart by their JD.
  struct Expected {
    const char* harvard;
    const char* star;
    double jd;
  };
  // Six estimates per star, with JD = 2452640 + 10k + s/10. For R LEO (s = 2) at k = 3 that gives
  // 2452670.2. The tenth identifies the star, so no two JDs are equal. Designations ascend with s
  // and JDs with k, so this vector is already in display order.
  std::vector<Expected> rows;
  const char* const names[] = {"RZ CAS", "U GEM", "R LEO", "SS CYG"};
  const char* const designations[] = {"023969", "074922", "094211", "213843"};
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 6; ++k) rows.push_back({designations[s], names[s], 2452640.0 + 10 * k + s / 10.0});
  std::vector<Expected> stored = rows;
  // A fixed seed gives a file order unlike the display order, but the same one on every run.
  std::shuffle(stored.begin(), stored.end(), std::mt19937(7));
  for (const Expected& e : stored) {
    TObs_data o = Obs({e.star, e.jd, " 11.8:", "n/e"});
    pelk::CopyField(o.colour, sizeof o.colour, "V");
    // Derived from the JD: 2452670.2 gives chart "C70" and comparison stars "S70.2". The
    // comparison-star text is unique per row, so a cell taken from the wrong row shows up.
    pelk::CopyField(o.chart, sizeof o.chart, wxString::Format("C%.0f", e.jd - 2452600));
    pelk::CopyField(o.compStars, sizeof o.compStars, wxString::Format("S%.1f", e.jd - 2452600));
    memcpy(o.remarks, "BZ", 2);
    ASSERT_GT(g_obs.Insert(&o), 0);
  }
  // Interval 5 is "All observations", so all 24 rows are listed.
  config->Write("ObsBrowser/DateSelect", "5");

  struct Case {
    bool charts;
    std::vector<std::string> headers;
  } cases[] = {
      {false, {"Harvard", "Variable", "JD", "Magnitudo", "Scope", "Comparision stars", "Remarks"}},
      {true, {"Harvard", "Variable", "JD", "Magnitudo", "Scope", "Charts", "Comparision stars", "Remarks"}},
  };
  for (const Case& c : cases) {
    // Set before the browser opens, since its columns are made then. With charts on, a Charts
    // column comes in before the comparison stars.
    pelk::settings::UseCharts.Set(c.charts);
    wxObsBrowser* b = OpenBrowser();
    myOBListCtrl* list = b->List();
    ASSERT_EQ(list->GetColumnCount(), (int)c.headers.size());
    for (int col = 0; col < list->GetColumnCount(); ++col) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      ASSERT_TRUE(list->GetColumn(col, item));
      EXPECT_EQ(item.GetText().ToStdString(), c.headers[(size_t)col]) << col;
    }
    ASSERT_EQ(list->GetItemCount(), (long)rows.size());

    // Every cell, in a shuffled order of rows and columns.
    std::vector<std::pair<long, int>> cells;
    for (long r = 0; r < (long)rows.size(); ++r)
      for (int col = 0; col < list->GetColumnCount(); ++col) cells.push_back({r, col});
    // Cells are asked for in random order. A virtual list that answered from the last row asked
    // for, or assumed rows come in order, would fail here.
    std::shuffle(cells.begin(), cells.end(), std::mt19937(11));
    for (const auto& cell : cells) {
      const Expected& e = rows[(size_t)cell.first];
      // The JD shows as "%9.4f", so 2452670.2 reads "2452670.2000". The magnitude cell is the
      // magnitude, a space and the colour, which gives " 11.8: V".
      std::vector<std::string> want = {e.harvard, e.star, wxString::Format("%9.4f", e.jd).ToStdString(), " 11.8: V",
                                       "n/e"};
      if (c.charts) want.push_back(wxString::Format("C%.0f", e.jd - 2452600).ToStdString());
      want.push_back(wxString::Format("S%.1f", e.jd - 2452600).ToStdString());
      want.push_back("BZ");
      EXPECT_EQ(list->GetItemText(cell.first, cell.second).ToStdString(), want[(size_t)cell.second])
          << "row " << cell.first << " column " << cell.second << " charts " << c.charts;
    }
    // A row beyond the list shows nothing.
    EXPECT_EQ(list->OnGetItemText((long)rows.size(), 0), "");
  }
}

TEST_F(Browse, ColumnsAreWideEnoughForTheirContents) {
  for (bool charts : {false, true}) {
    pelk::settings::UseCharts.Set(charts);
    wxObsBrowser* b = OpenBrowser();
    myOBListCtrl* list = b->List();
    // Sample widest contents for the first five columns. Each column must be wider than its
    // sample, and every column wider than its heading.
    const char* const widest[] = {"9999+99", "V12345 SGR", "2452640.1234", "<12.35: Rc", "Dobson 250/1200"};
    for (int col = 0; col < 5; ++col)
      EXPECT_GT(list->GetColumnWidth(col), list->GetTextExtent(widest[col]).GetWidth()) << col;
    for (int col = 0; col < list->GetColumnCount(); ++col) {
      wxListItem item;
      item.SetMask(wxLIST_MASK_TEXT);
      list->GetColumn(col, item);
      EXPECT_GT(list->GetColumnWidth(col), list->GetTextExtent(item.GetText()).GetWidth()) << col;
    }
    // The list opens wide enough to show them all.
    int total = 0;
    for (int col = 0; col < list->GetColumnCount(); ++col) total += list->GetColumnWidth(col);
    // The list's minimum width covers the sum of the column widths, so the browser opens with no
    // column cut off.
    EXPECT_GE(list->GetMinSize().GetWidth(), total) << "charts " << charts;
  }
}

TEST_F(Browse, ColumnWidthsAreKeptOnClose) {
  // A stored width is used when the browser opens. Close writes every column's width back, the
  // changed one included.
  config->Write("ObsBrowser/brCol1", "123");
  wxObsBrowser* b = OpenBrowser();
  EXPECT_EQ(b->List()->GetColumnWidth(1), 123);
  b->List()->SetColumnWidth(2, 140);
  Click(b, wxID_CLOSE);
  EXPECT_EQ(config->Read("ObsBrowser/brCol1", ""), "123");
  EXPECT_EQ(config->Read("ObsBrowser/brCol2", ""), "140");
  EXPECT_TRUE(config->HasEntry("ObsBrowser/brCol6"));
  // Column keys count from 0, so seven columns without charts end at brCol6.
  EXPECT_FALSE(config->HasEntry("ObsBrowser/brCol7")) << "7 columns without charts";
}

// ---------------------------------------------------------------------------
// Intervals

TEST_F(Browse, IntervalsListTheirRanges) {
  // Estimates at about 1.4 minutes, 40 days and 400 days ago, plus one at a fixed date in 2003.
  // These fall into different intervals.
  const double now = Now();
  Store({{"R LEO", now - 0.001, nullptr, nullptr},
         {"SS CYG", now - 40, nullptr, nullptr},
         {"U GEM", now - 400, nullptr, nullptr},
         {"RZ CAS", 2452640.5, nullptr, nullptr}});
  wxObsBrowser* b = OpenBrowser();
  EXPECT_EQ(b->GetInterval(), 0) << "the default interval: the last observation night";
  EXPECT_EQ(b->IntervalList()->GetSelection(), 0);
  // Six ordinary intervals, then the Special entry that opens the filter.
  EXPECT_EQ(b->IntervalList()->GetCount(), 7u);
  EXPECT_EQ(b->IntervalList()->GetString(6), "Special...");
  // Every ordinary interval, ending on 0 again so the list must refill when it goes back to the
  // first one.
  for (int interval : {0, 1, 2, 3, 4, 5, 0}) {
    Choose(b, b->IntervalList(), interval);
    double from = 0, to = 0;
    // The expected range is computed by the same index function. A zero bound is open on that
    // side, and the end is exclusive, which is how the count below reads it.
    wxDbObsIndex::GetDateRange(&g_obs, interval, from, to);
    EXPECT_DOUBLE_EQ(b->GetRangeStart(), from) << interval;
    EXPECT_DOUBLE_EQ(b->GetRangeEnd(), to) << interval;
    EXPECT_EQ(b->GetFilterText(), "") << interval;
    long inRange = 0;
    TObs_data o;
    for (int i = 0; g_obs.Get(i, &o) == 1; ++i)
      if ((from == 0 || o.jd >= from) && (to == 0 || o.jd < to)) ++inRange;
    EXPECT_EQ(b->List()->GetItemCount(), inRange) << interval;
  }
  Choose(b, b->IntervalList(), 5);
  EXPECT_EQ(Column(b->List(), 1), (std::vector<std::string>{"RZ CAS", "U GEM", "R LEO", "SS CYG"}));
  Click(b, wxID_CLOSE);
  // Close remembers the interval and clears the special profile.
  EXPECT_EQ(config->Read("ObsBrowser/DateSelect", ""), "5");
  EXPECT_EQ(config->Read("ObsBrowser/DateSelectSpec", "x"), "");
}

TEST_F(Browse, SpecialIntervalThroughTheFilter) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr},
         {"R LEO", 2452645.3, nullptr, nullptr},
         {"SS CYG", 2452700.3, nullptr, nullptr},
         {"U GEM", 2452650.3, nullptr, nullptr}});
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  ASSERT_EQ(b->List()->GetItemCount(), 4);

  // Cancel: the interval and the list stay.
  {
    // Choosing Special opens the filter modally. The handler fills the controls itself before
    // changing them, and its return code becomes the dialog's result.
    wxTEST_DIALOG(Choose(b, b->IntervalList(), 6), wxExpectDialog<wxObsFilter>([](wxObsFilter* f) {
                    f->InitDialog();
                    ClickRadio(f, ID_OBSFILTER_BYSTAR);
                    f->StarField()->SetValue("SS CYG");
                    Click(f, wxID_CANCEL);
                    return f->GetReturnCode();
                  }));
  }
  // After Cancel the browser keeps the interval it had, its selection and its rows, and remembers
  // no special profile.
  EXPECT_EQ(b->GetInterval(), 5);
  EXPECT_EQ(b->IntervalList()->GetSelection(), 5);
  EXPECT_EQ(b->List()->GetItemCount(), 4);
  EXPECT_EQ(b->GetSpecialProfile(), "");

  // OK: SS CYG from noon (UT) of 2002-12-31 to noon of 2003-01-31.
  {
    // Julian days begin at noon UT, so 2002-12-31 becomes 2452640.0 and 2003-01-31 becomes
    // 2452671.0.
    wxTEST_DIALOG(Choose(b, b->IntervalList(), 6), wxExpectDialog<wxObsFilter>([](wxObsFilter* f) {
                    f->InitDialog();
                    ClickRadio(f, ID_OBSFILTER_BYSTAR);
                    f->StarField()->SetValue("SS CYG");
                    ClickRadio(f, ID_OBSFILTER_BYDATE);
                    f->StartDate()->SetDate(2002, 12, 31);
                    f->EndDate()->SetDate(2003, 1, 31);
                    Click(f, wxID_OK);
                    return f->GetReturnCode();
                  }));
  }
  EXPECT_EQ(b->GetInterval(), 6);
  // Fields of the profile: date mode (1, between dates), start, end, star mode (0, by name) and
  // the name. In the category date mode, one interval number stands where the two dates are.
  EXPECT_EQ(b->GetSpecialProfile(), "1|2452640.0|2452671.0|0|SS CYG|");
  // Filtering by name is written as "=" before the name.
  EXPECT_EQ(b->GetFilterText(), "=SS CYG");
  EXPECT_DOUBLE_EQ(b->GetRangeStart(), 2452640.0);
  EXPECT_DOUBLE_EQ(b->GetRangeEnd(), 2452671.0);
  // Only the SS CYG estimate at 2452641.3 falls inside [2452640, 2452671). The one at 2452700.3 is
  // past the end.
  EXPECT_EQ(Column(b->List(), 2), std::vector<std::string>{"2452641.3000"});

  // The filter opens on the special selection it was given last.
  {
    // Another interval first, then Special again. The filter must come up with the remembered
    // special profile, not the interval last chosen.
    Choose(b, b->IntervalList(), 0);
    wxTEST_DIALOG(Choose(b, b->IntervalList(), 6), wxExpectDialog<wxObsFilter>([](wxObsFilter* f) {
                    f->InitDialog();
                    EXPECT_TRUE(f->Radio(ID_OBSFILTER_BYDATE)->GetValue());
                    EXPECT_EQ(Shown(f->StartDate()), "2002.12.31");
                    EXPECT_EQ(Shown(f->EndDate()), "2003.01.31");
                    EXPECT_TRUE(f->Radio(ID_OBSFILTER_BYSTAR)->GetValue());
                    EXPECT_EQ(f->StarField()->GetValue(), "SS CYG");
                    Click(f, wxID_OK);
                    return f->GetReturnCode();
                  }));
  }
  EXPECT_EQ(b->List()->GetItemCount(), 1);

  // Close keeps it; the next browser lists it again without asking.
  Click(b, wxID_CLOSE);
  // Both the interval and its profile are stored. The next browser uses them at once, with no
  // filter dialog; an unexpected dialog would fail the test.
  EXPECT_EQ(config->Read("ObsBrowser/DateSelect", ""), "6");
  EXPECT_EQ(config->Read("ObsBrowser/DateSelectSpec", ""), "1|2452640.0|2452671.0|0|SS CYG|");
  wxObsBrowser* again = OpenBrowser();
  EXPECT_EQ(again->IntervalList()->GetSelection(), 6);
  EXPECT_EQ(Column(again->List(), 2), std::vector<std::string>{"2452641.3000"});
}

// Stored choices that cannot be used still open a browser. Interval 0 is the last observation
// night, so it lists only R LEO at 2452645.3. A special choice whose profile means nothing lists
// both estimates.
TEST_F(Browse, StoredIntervalsThatMeanNothingListEverything) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr}, {"R LEO", 2452645.3, nullptr, nullptr}});
  struct Case {
    const char* select;
    const char* special;
    int interval;
  } cases[] = {
      {"6", "", 6},             // special without a profile
      {"6", "7|garbage|", 6},   // a profile that cannot be read
      {"6", "0|5|1|0|", 6},     // a fresh filter's own profile
      {"17", "", 0},            // no such interval: the default
  };
  for (const Case& c : cases) {
    config->Write("ObsBrowser/DateSelect", c.select);
    config->Write("ObsBrowser/DateSelectSpec", c.special);
    wxObsBrowser* b = OpenBrowser();
    EXPECT_EQ(b->GetInterval(), c.interval) << c.select << " " << c.special;
    EXPECT_EQ(b->List()->GetItemCount(), c.interval == 6 ? 2 : 1) << c.select << " " << c.special;
  }
}

// ---------------------------------------------------------------------------
// Delete and statistics

TEST_F(Browse, DeleteAsksAndTheFileFollowsAtOnce) {
  // Stored with numbers 1, 2, 3. The display order is U GEM, R LEO, SS CYG, so row 1 is R LEO,
  // number 2.
  Store({{"SS CYG", 2452641.3, nullptr, nullptr},
         {"R LEO", 2452645.3, nullptr, nullptr},
         {"U GEM", 2452650.3, nullptr, nullptr}});
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  ASSERT_EQ(Column(b->List(), 1), (std::vector<std::string>{"U GEM", "R LEO", "SS CYG"}));

  // Nothing selected: nothing asked, nothing deleted.
  Click(b, ID_OBSBROWSER_DELETE);
  // With no row selected, Delete asks nothing; an unexpected box would fail the test.
  EXPECT_EQ(b->List()->GetItemCount(), 3);

  // No keeps it.
  Select(b, 1);
  {
    // The answer No keeps the list and the file as they were.
    wxTEST_DIALOG(Click(b, ID_OBSBROWSER_DELETE), wxExpectMessage(kAskDelete, wxID_NO));
  }
  EXPECT_EQ(b->List()->GetItemCount(), 3);
  EXPECT_EQ(KeysOnDisk(), (std::vector<int>{1, 2, 3}));

  // Yes deletes R LEO (number 2), from the file too, and the estimate that
  // followed is selected.
  {
    wxTEST_DIALOG(Click(b, ID_OBSBROWSER_DELETE), wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                    EXPECT_EQ(box->GetMessage(), kAskDelete);
                    EXPECT_EQ(box->GetCaption(), kCaption);
                    return wxID_YES;
                  }));
  }
  // R LEO goes from the list and from disk at once, and nothing is left unsaved. The row after it,
  // SS CYG, now at index 1, becomes the selection.
  EXPECT_EQ(Column(b->List(), 1), (std::vector<std::string>{"U GEM", "SS CYG"}));
  EXPECT_EQ(KeysOnDisk(), (std::vector<int>{1, 3}));
  EXPECT_FALSE(g_obs.IsDirty());
  EXPECT_EQ(b->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
}

TEST_F(Browse, DeleteThatCannotBeWrittenDeletesNothing) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr}, {"R LEO", 2452645.3, nullptr, nullptr}});
  const std::string before = ReadFile(ObsPath());
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  Select(b, 0);
  const wxString told = wxString::Format(
      "The observation file\n%s\ncould not be written, so the observation was not deleted; it stays in the "
      "list.\nFree some disk space or check the folder's permissions, then try again.",
      g_obs.GetPath());
  // A count of 0 makes the delete's file write fail. The value -1 below turns this off again
  // before anything else writes.
  pelk::AtomicWriteFailAfterForTests(0);
  {
    // First the question, answered Yes, then the error naming the file, in that order.
    wxTEST_DIALOG(Click(b, ID_OBSBROWSER_DELETE), wxExpectMessage(kAskDelete, wxID_YES),
                  wxExpectMessage(told, wxID_OK));
  }
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(ReadFile(ObsPath()), before) << "the old file stays byte-identical";
  // No temporary file derived from the observation file's name is left behind.
  for (const std::string& name : ListDir(TestDir()))
    EXPECT_TRUE(name == "ABC.obs" || name.find("ABC.obs") == std::string::npos) << "left behind: " << name;
  // What the list shows is what the file holds.
  EXPECT_EQ(Column(b->List(), 1), (std::vector<std::string>{"R LEO", "SS CYG"}));
  // The estimate stays in memory too, so closing the browser writes nothing new.
  EXPECT_EQ(g_obs.GetCount(), 2);
  Click(b, wxID_CLOSE);
  EXPECT_EQ(ReadFile(ObsPath()), before);
}

TEST_F(Browse, ModifyThroughTheEntryDialog) {
  // The chart store is opened as well before the entry dialog is used.
  ASSERT_EQ(g_chart.Open(), 0);
  Store({{"SS CYG", 2452641.3, nullptr, nullptr},
         {"R LEO", 2452645.3, nullptr, nullptr},
         {"U GEM", 2452650.3, nullptr, nullptr}});
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  ASSERT_EQ(Column(b->List(), 1), (std::vector<std::string>{"U GEM", "R LEO", "SS CYG"}));

  // Nothing selected: nothing opens.
  Click(b, ID_OBSBROWSER_MODIFY);

  // R LEO (number 2) opens in the entry dialog; its new magnitude is in the
  // file and in the list, and its row stays selected.
  Select(b, 1);
  // In browser mode the entry dialog gets the record's number, not its row: row 1 is R LEO, number
  // 2.
  wxTEST_DIALOG(Click(b, ID_OBSBROWSER_MODIFY), wxExpectDialog<wxSetObs>([](wxSetObs* dlg) {
                  EXPECT_TRUE(dlg->m_browserMode);
                  EXPECT_EQ(dlg->m_recordKey, 2);
                  EXPECT_EQ(dlg->m_captionId, 16535);
                  dlg->InitDialog();
                  EXPECT_EQ(dlg->StarField()->GetValue(), "R LEO");
                  dlg->MagField()->ChangeValue("<132");
                  Click(dlg, wxID_OK);
                  return dlg->GetReturnCode();
                }));
  // The typed "<132" is stored as "<13.2 ". The cell adds a space and the empty colour, which
  // gives "<13.2  ".
  EXPECT_EQ(Row(b->List(), 1)[3], "<13.2  ");
  EXPECT_EQ(b->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
  wxDbObs disk;
  disk.Setup(ObsPath(), 120, 4, true);
  ASSERT_EQ(disk.Open(), 0);
  TObs_data o;
  // The file keeps insertion order, so number 2 is still the second record.
  ASSERT_EQ(disk.Get(1, &o), 1);
  EXPECT_EQ(o.number, 2);
  EXPECT_STREQ(o.magnitude, "<13.2 ");
  disk.AbandonChanges();
  disk.Close();

  // Delete in the entry dialog removes the row.
  b->List()->SetItemState(1, 0, wxLIST_STATE_SELECTED);
  Select(b, 0);
  wxTEST_DIALOG(Click(b, ID_OBSBROWSER_MODIFY), wxExpectDialog<wxSetObs>([](wxSetObs* dlg) {
                  EXPECT_EQ(dlg->m_recordKey, 3);
                  dlg->InitDialog();
                  // The entry dialog's own Delete asks the same question under its own caption.
                  // After Yes, the row and the record are both gone.
                  wxTEST_DIALOG(Click(dlg, ID_SETOBS_DELETE),
                                wxExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                                  EXPECT_EQ(box->GetMessage(), kAskDelete);
                                  EXPECT_EQ(box->GetCaption(), "Modify observation");
                                  return wxID_YES;
                                }));
                  return dlg->GetReturnCode();
                }));
  EXPECT_EQ(Column(b->List(), 1), (std::vector<std::string>{"R LEO", "SS CYG"}));
  EXPECT_EQ(KeysOnDisk(), (std::vector<int>{1, 2}));
}

TEST_F(Browse, StatisticsOfTheListedObservations) {
  TScope_data scope;
  // Two instruments besides "n/e". Estimates name their scope by this first field.
  ASSERT_EQ(wxDbScope::Fill(&scope, "Refr", 2, "80/900"), 0);
  ASSERT_EQ(g_scope.Insert(&scope), 0);
  ASSERT_EQ(wxDbScope::Fill(&scope, "Binoc", 1, "10x50"), 0);
  ASSERT_EQ(g_scope.Insert(&scope), 0);
  Store({{"SS CYG", 2452641.3, " 13.7 ", "Refr"},
         {"SS CYG", 2452642.3, " 13.8 ", "n/e"},
         {"R LEO", 2452643.3, "<14.0 ", "Binoc"},
         {"R LEO", 2452644.3, "<13.9:", "Refr"},
         {"U GEM", 2452700.3, "  9.8 ", "Binoc"}});
  config->Write("ObsBrowser/DateSelect", "6");
  config->Write("ObsBrowser/DateSelectSpec", "1|2452640.0|2452671.0|1|0|");  // 31 December 2002 to 31 January 2003
  struct Case {
    const char* language;
    const char* instruments;
  } cases[] = {{"", "10x50B, 3\" refr."}, {"magyar.lng", "10x50B, 8L"}};  // R LEO, with binoculars, comes first
  for (const Case& c : cases) {
    // Set before opening, so the instrument texts come out in that language.
    pelk::settings::LanguageFile.Set(c.language);
    wxObsBrowser* b = OpenBrowser();
    std::vector<std::string> shown;
    wxTEST_DIALOG(Click(b, ID_OBSBROWSER_STATISTICS), wxExpectDialog<wxPlist>([&shown](wxPlist* p) {
                    p->InitDialog();
                    EXPECT_EQ(p->GetTitle(), "Statistics of Observations");
                    EXPECT_GE(p->List()->GetColumnWidth(0), 144);
                    for (int r = 0; r < p->List()->GetItemCount(); ++r)
                      shown.push_back((p->List()->GetItemText(r, 0) + "=" + p->List()->GetItemText(r, 1)).ToStdString());
                    return wxID_CLOSE;
                  }));
    // U GEM at 2452700.3 lies outside the stored range, so four estimates and two stars are
    // counted. The "n/e" estimate adds no instrument, and instruments appear in the order the list
    // reaches them.
    EXPECT_EQ(shown, (std::vector<std::string>{"Observations total=4", "Inner sanctums=2",
                                                "'Fainter than' observations=2", "Observed stars=2",
                                                std::string("Instruments=") + c.instruments}))
        << c.language;
  }
}

TEST_F(Browse, EmptyListHasZeroStatistics) {
  wxObsBrowser* b = OpenBrowser();
  EXPECT_EQ(b->List()->GetItemCount(), 0);
  std::vector<std::string> shown;
  wxTEST_DIALOG(Click(b, ID_OBSBROWSER_STATISTICS), wxExpectDialog<wxPlist>([&shown](wxPlist* p) {
                  p->InitDialog();
                  for (int r = 0; r < p->List()->GetItemCount(); ++r)
                    shown.push_back(p->List()->GetItemText(r, 1).ToStdString());
                  return wxID_CLOSE;
                }));
  // With nothing listed, the counts are zero and "n/e" stands in the instruments row.
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "0", "0", "n/e"}));
}

TEST_F(Browse, ArchiveIsListedButNotChanged) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr}, {"R LEO", 2452645.3, nullptr, nullptr}});
  // The archive holds the two; the observation file is empty.
  ASSERT_EQ(rename(ObsPath().c_str(), (TestDir() + "/ABC.arch").c_str()), 0);
  // The in-memory estimates are dropped before reopening. Close then cannot write them back over
  // the renamed data, and the store opens the archive in their place.
  g_obs.AbandonChanges();
  g_obs.Close();
  ASSERT_EQ(g_obs.Open(true, 0), 0);
  ASSERT_TRUE(g_obs.IsArchive());
  const std::string before = ReadFile(TestDir() + "/ABC.arch");
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  // The archive is read-only in the browser: Delete and Modify are disabled, while Statistics
  // stays enabled.
  EXPECT_FALSE(b->FindWindow(ID_OBSBROWSER_DELETE)->IsEnabled());
  EXPECT_FALSE(b->FindWindow(ID_OBSBROWSER_MODIFY)->IsEnabled());
  EXPECT_TRUE(b->FindWindow(ID_OBSBROWSER_STATISTICS)->IsEnabled());
  EXPECT_EQ(Column(b->List(), 1), (std::vector<std::string>{"R LEO", "SS CYG"}));
  // A double click shows the light curve, which changes nothing.
  wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, ID_OBSBROWSER_LIST);
  activate.m_itemIndex = 0;
  wxTEST_DIALOG(b->ProcessWindowEvent(activate), wxExpectDialog<wxLightCurve>([](wxLightCurve* c) {
                  // Row 0 is R LEO, which has one estimate in the archive.
                  EXPECT_EQ(c->Data().Points().size(), 1u);
                  return wxID_CLOSE;
                }));
  std::vector<std::string> shown;
  wxTEST_DIALOG(Click(b, ID_OBSBROWSER_STATISTICS), wxExpectDialog<wxPlist>([&shown](wxPlist* p) {
                  p->InitDialog();
                  shown.push_back(p->List()->GetItemText(0, 1).ToStdString());
                  return wxID_CLOSE;
                }));
  EXPECT_EQ(shown, std::vector<std::string>{"2"});
  Click(b, wxID_CLOSE);
  // Neither the curve, the statistics nor Close changed the archive.
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.arch"), before);
}

TEST_F(Browse, BrowseCommandOfTheMainWindowOpensIt) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr}});
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsFrame* frame = MakeFrame();
  long rows = -1;
  wxTEST_DIALOG(
      {
        wxCommandEvent ev(wxEVT_MENU, ID_BROWSE);
        frame->ProcessWindowEvent(ev);
      },
      wxExpectDialog<wxObsBrowser>([&rows](wxObsBrowser* b) {
        b->InitDialog();
        rows = b->List()->GetItemCount();
        return wxID_CLOSE;
      }));
  EXPECT_EQ(rows, 1);
  frame->Destroy();
  // The global pointer would otherwise still refer to the destroyed frame.
  myMainFrame = nullptr;
}

// ---------------------------------------------------------------------------
// The light curve from the browser

namespace {

// A click of the left button at a pixel of the light curve's plot.
void ClickPlot(myCurvePanel* plot, double x, double y) {
  // A click needs both the press and the release at the same pixel. The coordinates are rounded
  // from the view's fractional position.
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent ev(type);
    ev.m_x = (int)std::lround(x);
    ev.m_y = (int)std::lround(y);
    ev.SetEventObject(plot);
    plot->ProcessWindowEvent(ev);
  }
}

}  // namespace

TEST_F(Browse, LightCurveButtonDrawsTheSelectedRowsStarAndAClickSelectsItsRow) {
  Store({{"SS CYG", 2452641.3, " 11.8 ", nullptr},
         {"R LEO", 2452645.3, "  6.0 ", nullptr},
         {"SS CYG", 2452645.3, "  8.6 ", nullptr},
         {"SS CYG", 2452650.3, "<12.0 ", nullptr}});
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  // Sorted by designation and then JD, R LEO comes first and SS CYG's three estimates follow in
  // date order.
  ASSERT_EQ(Column(b->List(), 1), (std::vector<std::string>{"R LEO", "SS CYG", "SS CYG", "SS CYG"}));
  EXPECT_EQ(b->FindWindow(ID_OBSBROWSER_CURVE)->GetLabel(), "&Light curve");

  // Nothing selected: nothing opens (an unexpected window fails the test).
  Click(b, ID_OBSBROWSER_CURVE);

  // The second row is SS CYG: its three estimates make the curve. A click
  // on the last one selects its row in the browser.
  Select(b, 1);
  wxString title;
  size_t points = 0;
  wxTEST_DIALOG(Click(b, ID_OBSBROWSER_CURVE), wxExpectDialog<wxLightCurve>([&](wxLightCurve* c) {
                  title = c->GetTitle();
                  points = c->Data().Points().size();
                  // The plot is laid out and its view reset before converting. Only then do the
                  // point's JD and magnitude map to the pixels it is drawn at.
                  c->Layout();
                  c->Plot()->ResetView();
                  const pelk::CurvePoint& last = c->Data().Points().back();
                  const pelk::CurveView& view = c->Plot()->View();
                  ClickPlot(c->Plot(), view.X(last.jd), view.Y(last.magnitude));
                  // Points are numbered from 0 in JD order, so the last SS CYG estimate, "<12.0"
                  // at 2452650.3, is point 2.
                  EXPECT_EQ(c->Plot()->Chosen(), 2);
                  EXPECT_NE(c->StatusText().Find("<12.0"), wxNOT_FOUND) << c->StatusText();
                  // A click on no point leaves the selection as it is.
                  ClickPlot(c->Plot(), view.Plot().left + 2, view.Plot().top + 2);
                  return wxID_CLOSE;
                }));
  EXPECT_EQ(title, "Light curve - SS CYG");
  EXPECT_EQ(points, 3u);
  // That point is list row 3. The earlier selection on row 1 is cleared, so only one row stays
  // selected.
  EXPECT_EQ(b->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 3);
  EXPECT_EQ(b->List()->GetSelectedItemCount(), 1);
}

TEST_F(Browse, DoubleClickShowsTheLightCurveAndModifyStaysOnItsButton) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr}, {"R LEO", 2452645.3, nullptr, nullptr}});
  config->Write("ObsBrowser/DateSelect", "5");
  wxObsBrowser* b = OpenBrowser();
  const std::string before = ReadFile(ObsPath());
  // Only a curve opens, never the entry dialog.
  wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, ID_OBSBROWSER_LIST);
  activate.m_itemIndex = 0;
  activate.SetEventObject(b->List());
  wxString star;
  // Activating a row opens only the light curve of its star. An entry dialog here would fail the
  // test.
  wxTEST_DIALOG(b->ProcessWindowEvent(activate), wxExpectDialog<wxLightCurve>([&star](wxLightCurve* c) {
                  star = c->Data().Star();
                  return wxID_CLOSE;
                }));
  EXPECT_EQ(star, "R LEO");
  EXPECT_EQ(b->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
  // The file is unchanged byte for byte.
  EXPECT_EQ(ReadFile(ObsPath()), before);
}

TEST_F(Browse, LightCurveFromTheObservationsMenuAsksForTheStar) {
  Store({{"SS CYG", 2452641.3, nullptr, nullptr}, {"SS CYG", 2452642.3, nullptr, nullptr}});
  wxObsFrame* frame = MakeFrame();
  wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_LIGHTCURVE);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetItemLabel(), "&Light curve...");
  wxCommandEvent ev(wxEVT_MENU, ID_LIGHTCURVE);
  // Cancelled: no curve.
  wxTEST_DIALOG(frame->ProcessWindowEvent(ev), wxExpectDialog<wxCurveStarDialog>([](wxCurveStarDialog*) {
                  return wxID_CANCEL;
                }));
  // The star field completes from the observer's estimates, as in the
  // entry dialog; the curve of the star typed follows.
  size_t points = 0;
  wxTEST_DIALOG(frame->ProcessWindowEvent(ev), wxExpectDialog<wxCurveStarDialog>([](wxCurveStarDialog* ask) {
                  EXPECT_EQ(ask->GetTitle(), "Light curve");
                  ask->StarField()->ChangeValue("  SS CYG ");
                  // Leading and trailing spaces are trimmed from the name typed.
                  EXPECT_EQ(ask->GetStar(), "SS CYG");
                  return wxID_OK;
                }),
                wxExpectDialog<wxLightCurve>([&points](wxLightCurve* c) {
                  points = c->Data().Points().size();
                  return wxID_CLOSE;
                }));
  EXPECT_EQ(points, 2u);
  frame->Destroy();
  myMainFrame = nullptr;
}

// ---------------------------------------------------------------------------
// The filter

TEST_F(Browse, FilterProfilesShownAndGivenBack) {
  // The filter text the group at index 3, "Eruptive and Cataclismic", stands for.
  const std::string eruptive = pelk::TypeGroupFilter(3).ToStdString();
  struct Case {
    // The profile given to the dialog, and what the dialog should show and give back for it. Both
    // are checked after OK with no change made.
    const char* profile;  // empty: a fresh dialog
    int dateRadio, starRadio;
    const char* interval;  // shown in the interval list
    const char* group;
    std::vector<std::string> types;
    const char* start;  // dates shown, when between dates
    const char* end;
    const char* star;
    const char* afterOk;  // profile string after OK without changes
    const char* filter;   // filter text after OK
  } cases[] = {
      {"", ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYGROUP, "All observations", "(all type)", {}, "", "", "", "0|5|1|0|",
       ""},
      {"0|1|1|3|", ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYGROUP, "Current month", "Eruptive and Cataclismic", {}, "",
       "", "", "0|1|1|3|", eruptive.c_str()},
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_BYDATE, ID_OBSFILTER_BYSTAR, "All observations", "(all type)",
       {}, "2002.12.31", "2003.01.31", "SS CYG", "1|2452640.0|2452671.0|0|SS CYG|", "=SS CYG"},
      {"0|5|2|M;SR;|", ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYTYPE, "All observations", "(all type)", {"M", "SR"}, "",
       "", "", "0|5|2|M;SR;|", "M;SR;"},
      {"1|2452640.0|2452671.0|2|EA;EW;|", ID_OBSFILTER_BYDATE, ID_OBSFILTER_BYTYPE, "All observations", "(all type)",
       {"EA", "EW"}, "2002.12.31", "2003.01.31", "", "1|2452640.0|2452671.0|2|EA;EW;|", "EA;EW;"},
      // A type the list lacks selects nothing and is gone after OK.
      {"0|3|2|M;NOSUCH;SR|", ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYTYPE, "Current year", "(all type)", {"M", "SR"},
       "", "", "", "0|3|2|M;SR;|", "M;SR;"},
      // By name with no name matches nothing.
      {"0|5|0||", ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYSTAR, "All observations", "(all type)", {}, "", "", "",
       "0|5|0||", "="},
  };
  for (const Case& c : cases) {
    wxObsFilter* f = OpenFilter(c.profile);
    const std::string what = c.profile;
    // Of each radio pair only the case's button is checked, and only the controls belonging to the
    // checked buttons are enabled.
    EXPECT_TRUE(f->Radio(c.dateRadio)->GetValue()) << what;
    EXPECT_TRUE(f->Radio(c.starRadio)->GetValue()) << what;
    for (int id : {ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYDATE})
      EXPECT_EQ(f->Radio(id)->GetValue(), id == c.dateRadio) << what << " " << id;
    for (int id : {ID_OBSFILTER_BYSTAR, ID_OBSFILTER_BYGROUP, ID_OBSFILTER_BYTYPE})
      EXPECT_EQ(f->Radio(id)->GetValue(), id == c.starRadio) << what << " " << id;
    EXPECT_EQ(f->IntervalList()->IsEnabled(), c.dateRadio == ID_OBSFILTER_BYCATEGORY) << what;
    EXPECT_EQ(f->StartDate()->IsEnabled(), c.dateRadio == ID_OBSFILTER_BYDATE) << what;
    EXPECT_EQ(f->StarField()->IsEnabled(), c.starRadio == ID_OBSFILTER_BYSTAR) << what;
    EXPECT_EQ(f->GroupList()->IsEnabled(), c.starRadio == ID_OBSFILTER_BYGROUP) << what;
    EXPECT_EQ(f->TypeList()->IsEnabled(), c.starRadio == ID_OBSFILTER_BYTYPE) << what;
    EXPECT_EQ(f->IntervalList()->GetStringSelection(), c.interval) << what;
    EXPECT_EQ(f->GroupList()->GetStringSelection(), c.group) << what;
    EXPECT_EQ(SelectedTypes(f), c.types) << what;
    // Dates are compared only in the between-dates mode.
    if (*c.start) {
      EXPECT_EQ(Shown(f->StartDate()), c.start) << what;
      EXPECT_EQ(Shown(f->EndDate()), c.end) << what;
    }
    EXPECT_EQ(f->StarField()->GetValue(), c.star) << what;
    Click(f, wxID_OK);
    EXPECT_EQ(f->GetReturnCode(), wxID_OK);
    EXPECT_EQ(f->GetProfileStr(), c.afterOk) << what;
    EXPECT_EQ(f->GetFilterText(), c.filter) << what;
  }
}

TEST_F(Browse, FilterResultsWithoutShowingIt) {
  // As the browser and the special report use it: a stored profile in, a
  // range and a filter text out.
  wxObsFilter* f = new wxObsFilter(nullptr);
  m_dialogs.push_back(f);
  // The dialog answers from the profile alone, without InitDialog or showing it.
  f->SetProfileStr("1|2452640.0|2452671.0|2|EA;EW;|");
  EXPECT_EQ(f->GetDateMode(), pelk::DATE_BETWEEN);
  EXPECT_DOUBLE_EQ(f->GetDateFrom(), 2452640.0);
  EXPECT_DOUBLE_EQ(f->GetDateTo(), 2452671.0);
  EXPECT_EQ(f->GetFilterText(), "EA;EW;");
  Store({{"RZ CAS", 2452641.3, nullptr, nullptr}, {"RZ CAS", 2452680.3, nullptr, nullptr},
         {"R LEO", 2452645.3, nullptr, nullptr}});
  wxDbObsIndex index;
  // Between the dates and of types EA or EW, only RZ CAS (EA) at 2452641.3 qualifies. Its estimate
  // at 2452680.3 lies past the end, and R LEO is of type M.
  ASSERT_EQ(f->CreateIndex(index, &g_obs, SORT_HARVARD), 1);
  EXPECT_EQ(index.GetCount(), 1);

  f->SetProfileStr("0|5|1|3|");
  EXPECT_EQ(f->GetInterval(), 5);
  EXPECT_EQ(f->GetFilterText(), pelk::TypeGroupFilter(3));
  double from = -1, to = -1;
  // Interval 5 lists everything, so both bounds come back 0, which means open on that side.
  f->GetDateRange(&g_obs, from, to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0);
  // An empty string changes nothing.
  f->SetProfileStr("");
  EXPECT_EQ(f->GetProfileStr(), "0|5|1|3|");
}

TEST_F(Browse, FilterRadioButtonsChooseTheControls) {
  wxObsFilter* f = OpenFilter();
  ClickRadio(f, ID_OBSFILTER_BYDATE);
  EXPECT_FALSE(f->Radio(ID_OBSFILTER_BYCATEGORY)->GetValue());
  EXPECT_FALSE(f->IntervalList()->IsEnabled());
  EXPECT_TRUE(f->StartDate()->IsEnabled());
  EXPECT_TRUE(f->EndDate()->IsEnabled());
  ClickRadio(f, ID_OBSFILTER_BYTYPE);
  EXPECT_FALSE(f->Radio(ID_OBSFILTER_BYGROUP)->GetValue());
  EXPECT_FALSE(f->Radio(ID_OBSFILTER_BYSTAR)->GetValue());
  EXPECT_TRUE(f->TypeList()->IsEnabled());
  EXPECT_FALSE(f->GroupList()->IsEnabled());
  EXPECT_FALSE(f->StarField()->IsEnabled());
  // Types in list order, whatever order they were picked in.
  f->TypeList()->SetSelection(f->TypeList()->FindString("UGSS", true));
  f->TypeList()->SetSelection(f->TypeList()->FindString("EA", true));
  f->StartDate()->SetDate(2003, 5, 17);
  f->EndDate()->SetDate(2003, 5, 18);
  Click(f, wxID_OK);
  // The types come back in list order, EA before UGSS. 2003-05-17 is 137 days after 2002-12-31, so
  // it becomes 2452640 + 137 = 2452777.0.
  EXPECT_EQ(f->GetProfileStr(), "1|2452777.0|2452778.0|2|EA;UGSS;|");
  EXPECT_EQ(f->TypeList()->GetCount(), 102u);
}

TEST_F(Browse, FilterProfilesSavedChosenAndDeleted) {
  // Profiles live as entries of the "Profiles" group, and the one stored empty still counts as a
  // name.
  config->Write("Profiles/monthly", "0|1|1|3|");
  config->Write("Profiles/empty", "");
  wxObsFilter* f = OpenFilter("0|5|2|M;SR;|");
  EXPECT_EQ(f->ProfileBox()->GetCount(), 2u);

  // Choosing one shows it.
  ChooseProfile(f, "monthly");
  EXPECT_TRUE(f->Radio(ID_OBSFILTER_BYGROUP)->GetValue());
  EXPECT_EQ(f->GroupList()->GetSelection(), 3);
  EXPECT_EQ(f->IntervalList()->GetSelection(), 1);
  EXPECT_EQ(f->GetProfileStr(), "0|1|1|3|");
  // One with nothing stored leaves the dialog as it is.
  ChooseProfile(f, "empty");
  EXPECT_EQ(f->GetProfileStr(), "0|1|1|3|");
  EXPECT_TRUE(f->Radio(ID_OBSFILTER_BYGROUP)->GetValue());

  // Saving under a name with "/" keeps it under "_".
  ClickRadio(f, ID_OBSFILTER_BYSTAR);
  f->StarField()->SetValue("R LEO");
  // "/" separates groups in a configuration path, so the name is kept with "_" in its place.
  f->ProfileBox()->SetValue("leo/nights");
  Click(f, ID_OBSFILTER_SAVE);
  EXPECT_NE(f->ProfileBox()->FindString("leo_nights", true), wxNOT_FOUND);
  EXPECT_EQ(f->ProfileBox()->FindString("leo/nights", true), wxNOT_FOUND);
  EXPECT_EQ(f->ProfileBox()->GetValue(), "leo_nights");
  // Star mode by name, keeping the interval 1 that "monthly" had set in the date part.
  EXPECT_EQ(config->Read("Profiles/leo_nights", ""), "0|1|0|R LEO|");
  // Saving again under the same name overwrites it.
  f->StarField()->SetValue("SS CYG");
  Click(f, ID_OBSFILTER_SAVE);
  // Overwriting keeps one entry per name: monthly, empty and leo_nights make three.
  EXPECT_EQ(f->ProfileBox()->GetCount(), 3u);
  EXPECT_EQ(config->Read("Profiles/leo_nights", ""), "0|1|0|SS CYG|");
  // An empty name saves nothing.
  f->ProfileBox()->SetValue("  ");
  Click(f, ID_OBSFILTER_SAVE);
  EXPECT_EQ(f->ProfileBox()->GetCount(), 3u);

  // Deleting needs no confirmation; the group stays.
  f->ProfileBox()->SetValue("monthly");
  // Delete removes the name and its stored entry, with no question asked.
  Click(f, ID_OBSFILTER_DELETE);
  EXPECT_EQ(f->ProfileBox()->FindString("monthly", true), wxNOT_FOUND);
  EXPECT_FALSE(config->HasEntry("Profiles/monthly"));
  f->ProfileBox()->SetValue("empty");
  Click(f, ID_OBSFILTER_DELETE);
  f->ProfileBox()->SetValue("leo_nights");
  Click(f, ID_OBSFILTER_DELETE);
  EXPECT_EQ(f->ProfileBox()->GetCount(), 0u);
  EXPECT_TRUE(config->HasGroup("Profiles"));

  // What was saved and deleted stays so after Cancel, and the selection
  // goes back to the one given.
  Click(f, wxID_CANCEL);
  EXPECT_EQ(f->GetReturnCode(), wxID_CANCEL);
  // Saves and deletes reach the configuration at once and stay after Cancel. The dialog's own
  // profile goes back to the one it was opened with.
  EXPECT_EQ(f->GetProfileStr(), "0|5|2|M;SR;|");
  EXPECT_EQ(f->GetFilterText(), "M;SR;");
  EXPECT_TRUE(pelk::ProfileNames().empty());
}

TEST_F(Browse, FilterTabOrder) {
  // The date fields keep Tab to themselves: the dialog moves the focus.
  struct Case {
    const char* profile;
    // The tab order goes from each checked mode button to its own control. It goes from the
    // interval list to the checked star mode, and from the last button, Delete, round to the
    // checked date mode.
    int from;  // the control with the focus
    int to;    // the control Tab takes it to
  } cases[] = {
      {"0|5|1|0|", ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_INTERVAL},
      {"0|5|1|0|", ID_OBSFILTER_INTERVAL, ID_OBSFILTER_BYGROUP},  // the checked star mode
      {"0|5|1|0|", ID_OBSFILTER_BYGROUP, ID_OBSFILTER_GROUP},
      {"0|5|1|0|", ID_OBSFILTER_GROUP, wxID_OK},
      {"0|5|1|0|", wxID_OK, wxID_CANCEL},
      {"0|5|1|0|", ID_OBSFILTER_DELETE, ID_OBSFILTER_BYCATEGORY},  // the checked date mode
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_BYDATE, ID_OBSFILTER_START},
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_START, ID_OBSFILTER_END},
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_END, ID_OBSFILTER_BYSTAR},
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_BYSTAR, ID_OBSFILTER_STAR},
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_STAR, wxID_OK},
      {"1|2452640.0|2452671.0|0|SS CYG|", ID_OBSFILTER_DELETE, ID_OBSFILTER_BYDATE},
      {"0|5|2|M;|", ID_OBSFILTER_BYTYPE, ID_OBSFILTER_TYPES},
      {"0|5|2|M;|", ID_OBSFILTER_TYPES, wxID_OK},
  };
  // A date field takes the focus in its text part.
  auto focusable = [](wxWindow* w) -> wxWindow* {
    wxDateCtrl* date = dynamic_cast<wxDateCtrl*>(w);
    return date ? date->GetTextCtrl() : w;
  };
  for (const Case& c : cases) {
    wxObsFilter* f = OpenFilter(c.profile);
    // Shown and the events handled, so that SetFocus and FindFocus refer to real focus.
    f->Show();
    wxYield();
    wxWindow* from = focusable(f->FindWindow(c.from));
    from->SetFocus();
    // Tab arrives as a char hook at the dialog, which picks the next control itself.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_TAB;
    key.SetEventObject(from);
    f->ProcessWindowEvent(key);
    EXPECT_EQ(wxWindow::FindFocus(), focusable(f->FindWindow(c.to))) << c.profile << ": from " << c.from;
    f->Hide();
  }
}
