// The chart dialog (a chart name taken apart and built again, with its
// checks) and the chart list (stars with charts; charts added, changed and
// removed one by one, each change written at once).
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "../core/DbFixtures.h"
#include "DialogDriving.h"
#include "GuiFixture.h"
#include "refdata/Chart.h"
#include "refdata/ChartList.h"
#include "refdata/NewHarvard.h"

using namespace pelk_test;

namespace {

const char* const kProperties = "Chart Properties";
const char* const kBadYear = "Bad year. It must be grater than 1900, and less or equal this year.";
const char* const kDeleteChart = "Delete Chart";

// "star:chart|chart|" of every record of a chart table, in stored order.
std::vector<std::string> Records(wxDbChart& db) {
  std::vector<std::string> out;
  TChart_data record;
  // Get returns 1 while index i holds a record and anything else ends the loop, so an empty table
  // gives an empty vector; Field is given each field's full size, so the strings are read from
  // fixed-width fields.
  for (int i = 0; db.Get(i, &record) == 1; ++i)
    out.push_back(Field(record.star, sizeof record.star) + ":" + Field(record.charts, sizeof record.charts));
  return out;
}

// Reads the stored table through its own wxDbChart, apart from g_chart, so a test sees only what
// was written, not what g_chart still holds in memory; AbandonChanges before Close keeps this
// reading copy from writing anything back.
std::vector<std::string> ChartsOnDisk() {
  wxDbChart disk;
  disk.Open();
  std::vector<std::string> out = Records(disk);
  disk.AbandonChanges();
  disk.Close();
  return out;
}

void AddRecord(const char* star, std::initializer_list<const char*> charts) {
  wxArrayString names;
  for (const char* c : charts) names.Add(c);
  TChart_data record;
  // MakeRecord must report CHART_OK before the record goes into g_chart, the table the dialogs
  // then read.
  ASSERT_EQ(wxDbChart::MakeRecord(&record, star, names), wxDbChart::CHART_OK);
  ASSERT_EQ(g_chart.Insert(&record), 0);
}

// Answers a chart dialog: an AAVSO chart of this size and year, or (size
// null) a non-AAVSO chart with this description; OK.
wxExpectDialog<wxChart> EnterChart(const char* size, const char* yearOrDescription, bool preliminary = false) {
  // The lambda copies size, text and flag, so they are still there when the dialog is shown later,
  // after EnterChart has returned.
  return wxExpectDialog<wxChart>([=](wxChart* dlg) {
    dlg->InitDialog();
    if (size) {
      dlg->AavsoRadio()->SetValue(true);
      // EnableControls(0) goes with the AAVSO fields here, and EnableControls(1) with the
      // description field below.
      dlg->EnableControls(0);
      dlg->PreliminaryBox()->SetValue(preliminary);
      dlg->SizeChoice()->SetStringSelection(size);
      dlg->YearField()->SetValue(yearOrDescription);
    } else {
      dlg->EnableControls(1);
      dlg->DescriptionField()->SetValue(yearOrDescription);
    }
    Press(dlg, wxID_OK);
    // Any code but wxID_OK counts as a cancel, so a chart the dialog refused does not pass as
    // accepted. A refused chart leaves the return code at 0 and the dialog open.
    return dlg->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
  });
}

// SetUp stores two stars so the list can show their Harvard numbers beside the names, for example
// "2138+43|SS CYG". A chart record whose star is not in the star table shows an empty first
// column.
class ChartDialogs : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    g_stars.Open(wxString());
    for (const TStar_data& s : {Star("R LEO", "0942+11", "M", 'F'), Star("SS CYG", "2138+43", "UGSS", 'F')})
      ASSERT_EQ(g_stars.Insert(&s), 0);
    ASSERT_EQ(g_stars.SaveChanges(), 0);
    g_chart.Open();
  }
  void TearDown() override {
    // OpenList's dialog is never shown modally, so it is destroyed here before the base fixture's
    // TearDown.
    if (m_list) m_list->Destroy();
    GuiTest::TearDown();
  }

  wxChartList* OpenList() {
    m_list = new wxChartList(nullptr);
    // InitDialog fills the controls without showing the dialog, so Rows and Shown can read them at
    // once.
    m_list->InitDialog();
    return m_list;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (long row = 0; row < m_list->Stars()->GetItemCount(); ++row)
      out.push_back((m_list->Stars()->GetItemText(row, 0) + "|" + m_list->Stars()->GetItemText(row, 1)).ToStdString());
    return out;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (unsigned i = 0; i < m_list->Charts()->GetCount(); ++i) out.push_back(m_list->Charts()->GetString(i).ToStdString());
    return out;
  }
  // Selects a star row as a click does: the list sends its event.
  void SelectStar(long row) {
    const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    // Setting the selected state makes the list control send its selection event, and the list
    // answers by filling the chart box, as a click would.
    m_list->Stars()->SetItemState(row, state, state);
  }
  // SetStringSelection returns false when the chart is not shown; the test then stops and names
  // the chart.
  void SelectChart(const char* chart) { ASSERT_TRUE(m_list->Charts()->SetStringSelection(chart)) << chart; }

  wxChartList* m_list = nullptr;
};

}  // namespace

TEST_F(ChartDialogs, OpensAChartNameTakenApart) {
  // Each AAVSO name is read as a letter for the kind (S, or P for preliminary), then the size
  // letters, then the year; "PC2002" gives preliminary, size "c" and year 2002. A leading '#'
  // marks a non-AAVSO chart whose remaining text is the description.
  struct Case {
    const char* chart;
    bool aavso;
    bool preliminary;
    const char* size;
    const char* year;
    const char* description;
  } cases[] = {
      {"SAB1998", true, false, "ab", "1998", ""},
      {"PC2002", true, true, "c", "2002", ""},
      {"#photo", false, false, "", "", "photo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chart);
    wxChart dlg(nullptr);
    dlg.SetStar("R LEO");
    // Star and chart are set before InitDialog, and the title and fields checked after it show
    // what it made of them.
    dlg.SetChart(c.chart);
    dlg.InitDialog();
    EXPECT_EQ(dlg.GetTitle(), "Modify Chart");
    EXPECT_EQ(static_cast<wxStaticText*>(dlg.FindWindow(ID_CHART_STAR_LABEL))->GetLabel(), "R LEO");
    // With the star given, it appears as a label and the star field is hidden.
    EXPECT_FALSE(dlg.StarField()->IsShown());
    EXPECT_EQ(dlg.AavsoRadio()->GetValue(), c.aavso);
    EXPECT_EQ(dlg.OtherRadio()->GetValue(), !c.aavso);
    EXPECT_EQ(dlg.PreliminaryBox()->GetValue(), c.preliminary);
    EXPECT_EQ(dlg.SizeChoice()->GetStringSelection(), c.size);
    EXPECT_EQ(dlg.YearField()->GetValue(), c.year);
    EXPECT_EQ(dlg.DescriptionField()->GetValue(), c.description);
    EXPECT_EQ(dlg.YearField()->IsEnabled(), c.aavso);
    EXPECT_EQ(dlg.DescriptionField()->IsEnabled(), !c.aavso);
    // Accepted unchanged, the same name comes back.
    Press(&dlg, wxID_OK);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg.GetChart(), c.chart);
  }

  // A new chart for a star still to be named.
  wxChart dlg(nullptr);
  dlg.InitDialog();
  EXPECT_EQ(dlg.GetTitle(), kProperties);
  EXPECT_TRUE(dlg.StarField()->IsShown());
  EXPECT_TRUE(dlg.AavsoRadio()->GetValue());
  // Ten sizes are offered and "b" is selected until another is chosen.
  EXPECT_EQ(dlg.SizeChoice()->GetCount(), 10u);
  EXPECT_EQ(dlg.SizeChoice()->GetStringSelection(), "b");
  EXPECT_EQ(dlg.YearField()->GetValue(), "");
  // OK is the default button, so Enter accepts.
  EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(wxID_OK));

  // The radio buttons switch the fields.
  dlg.OtherRadio()->SetValue(true);
  wxCommandEvent other(wxEVT_RADIOBUTTON, ID_CHART_OTHER);
  dlg.ProcessWindowEvent(other);
  EXPECT_FALSE(dlg.SizeChoice()->IsEnabled());
  EXPECT_TRUE(dlg.DescriptionField()->IsEnabled());
  // The two radio buttons form one group: choosing Other clears AAVSO.
  EXPECT_FALSE(dlg.AavsoRadio()->GetValue());
}

TEST_F(ChartDialogs, OkBuildsTheNameOrSaysWhatIsWrong) {
  // Worked out when the test runs, so that the current year stays accepted and the next refused in
  // any year.
  const wxString thisYear = wxString::Format("%d", wxDateTime::Now().GetYear());
  const wxString nextYear = wxString::Format("%d", wxDateTime::Now().GetYear() + 1);
  struct Case {
    const char* size;  // null: a non-AAVSO chart
    wxString yearOrDescription;
    bool preliminary;
    // A result with a space in it is a message (see below); no chart name here has one.
    wxString result;  // the chart's name, or the message
  } cases[] = {
      {"cd", "2001", false, "SCD2001"},
      {"cd", "2001", true, "PCD2001"},
      {"aa", thisYear, false, "SAA" + thisYear},
      {"b", nextYear, false, kBadYear},
      {"b", "1899", false, kBadYear},
      {"b", "", false, kBadYear},  // an empty year reads as 0
      {"b", "2001x", false, kBadYear},
      {"", "2001", false, "No size or year parameter."},
      {nullptr, "photo", false, "#photo"},
      {nullptr, " own ", false, "#own"},
      {nullptr, "my sketch", false,
       "The description of a non-AAVSO chart must be 1 to 6 characters long, without the character |."},
      {nullptr, "", false,
       "The description of a non-AAVSO chart must be 1 to 6 characters long, without the character |."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size ? c.size : "#") + " " + c.yearOrDescription.ToStdString());
    wxChart dlg(nullptr);
    dlg.SetStar("R LEO");
    dlg.InitDialog();
    if (c.size) {
      dlg.PreliminaryBox()->SetValue(c.preliminary);
      // An empty size means no selection at all (wxNOT_FOUND), which gives the "No size or year"
      // message. FindString is case-sensitive here.
      dlg.SizeChoice()->SetSelection(*c.size ? dlg.SizeChoice()->FindString(c.size, true) : wxNOT_FOUND);
      dlg.YearField()->SetValue(c.yearOrDescription);
    } else {
      dlg.EnableControls(1);
      dlg.DescriptionField()->SetValue(c.yearOrDescription);
    }
    // Refused input raises a box with the dialog's title as caption, and the dialog stays open
    // with return code 0.
    if (c.result.Contains(" ")) {
      wxTEST_DIALOG(Press(&dlg, wxID_OK), ExpectBox(c.result, kProperties));
      EXPECT_EQ(dlg.GetReturnCode(), 0);
    } else {
      Press(&dlg, wxID_OK);
      EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
      EXPECT_EQ(dlg.GetChart(), c.result);
      EXPECT_EQ(dlg.GetStar(), "R LEO");
    }
  }
}

TEST_F(ChartDialogs, AStarNamedInTheDialogIsValidated) {
  wxChart dlg(nullptr);
  dlg.InitDialog();
  // Nothing named: said so.
  wxTEST_DIALOG(Press(&dlg, wxID_OK), ExpectBox("Bad variable star name.", "Automatic Validation"));
  EXPECT_EQ(dlg.GetReturnCode(), 0);

  // Known, however it is typed.
  dlg.StarField()->SetValue(" r  leo");
  dlg.YearField()->SetValue("2001");
  Press(&dlg, wxID_OK);
  EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
  EXPECT_EQ(dlg.GetStar(), "R LEO");
  // The defaults fill in the rest: not preliminary (S) and size b, with year 2001, give "SB2001".
  EXPECT_EQ(dlg.GetChart(), "SB2001");

  // Unknown: the star dialog adds it, or, cancelled, keeps this one open.
  wxChart other(nullptr);
  other.InitDialog();
  other.StarField()->SetValue("z cam");
  other.YearField()->SetValue("2001");
  // An unknown star opens the star dialog; cancelling it keeps the chart dialog open with return
  // code 0.
  wxTEST_DIALOG(Press(&other, wxID_OK), wxExpectDialog<wxNewHarvard>([](wxNewHarvard*) { return wxID_CANCEL; }));
  EXPECT_EQ(other.GetReturnCode(), 0);
  // The second try fills the star dialog, which shows the name in capitals, and accepts it. The
  // new star then ends the star table on disk.
  wxTEST_DIALOG(Press(&other, wxID_OK), wxExpectDialog<wxNewHarvard>([](wxNewHarvard* d) {
                  d->InitDialog();
                  EXPECT_EQ(d->NameField()->GetValue(), "Z CAM");
                  d->HarvardField()->SetValue("081973");
                  Press(d, wxID_OK);
                  return d->GetReturnCode();
                }));
  EXPECT_EQ(other.GetReturnCode(), wxID_OK);
  EXPECT_EQ(other.GetStar(), "Z CAM");
  EXPECT_EQ(TableOnDisk().back(), "Z CAM|0819+73|?|U");
}

TEST_F(ChartDialogs, ListShowsStarsWithTheirCharts) {
  AddRecord("SS CYG", {"SAB1998", "#photo"});
  // "X UNKNOWN" is not in the star table, so its row has an empty Harvard column.
  AddRecord("X UNKNOWN", {"SC2001"});
  wxChartList* list = OpenList();
  EXPECT_EQ(list->GetTitle(), "Chart List");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2138+43|SS CYG", "|X UNKNOWN"}));
  // No star is selected at first, so the chart box is empty.
  EXPECT_TRUE(Shown().empty());
  SelectStar(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SAB1998", "#photo"}));
  SelectStar(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SC2001"}));
  TChart_data record;
  // GetFromList returns 1 and copies the selected star's record.
  EXPECT_EQ(list->GetFromList(&record), 1);
  EXPECT_EQ(Field(record.star, 10), "X UNKNOWN");

  // The column width changed here is written to the config when the list is closed.
  list->Stars()->SetColumnWidth(0, 75);
  Press(list, wxID_CLOSE);
  EXPECT_EQ(list->GetReturnCode(), wxID_CLOSE);
  EXPECT_EQ(config->Read("ChartList/brCol0", ""), "75");
}

TEST_F(ChartDialogs, ListAddsModifiesAndRemovesCharts) {
  AddRecord("SS CYG", {"SAB1998"});
  wxChartList* list = OpenList();
  SelectStar(0);

  // A chart the star has already changes nothing.
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_ADD), EnterChart("ab", "1998"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SAB1998"}));
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_ADD), EnterChart("c", "2002", true));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SAB1998", "PC2002"}));
  // Each chart name is stored followed by "|", and the add is already on disk.
  EXPECT_EQ(ChartsOnDisk(), (std::vector<std::string>{"SS CYG:SAB1998|PC2002|"}));

  SelectChart("SAB1998");
  // Turning an AAVSO chart into a non-AAVSO one replaces it where it stood, ahead of "PC2002".
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_MODIFY), wxExpectDialog<wxChart>([](wxChart* dlg) {
                  dlg->InitDialog();
                  EXPECT_EQ(dlg->YearField()->GetValue(), "1998");
                  dlg->EnableControls(1);
                  dlg->DescriptionField()->SetValue("photo");
                  Press(dlg, wxID_OK);
                  return dlg->GetReturnCode();
                }));
  EXPECT_EQ(ChartsOnDisk(), (std::vector<std::string>{"SS CYG:#photo|PC2002|"}));

  SelectChart("PC2002");
  const char* question = "Do You want to delete chart 'PC2002'?";
  // Answering No keeps both charts.
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_REMOVE), ExpectBox(question, kDeleteChart, wxID_NO));
  EXPECT_EQ(Shown().size(), 2u);
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_REMOVE), ExpectBox(question, kDeleteChart, wxID_YES));
  EXPECT_EQ(ChartsOnDisk(), (std::vector<std::string>{"SS CYG:#photo|"}));

  // The last chart goes with the star's row and record.
  SelectChart("#photo");
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_REMOVE),
                ExpectBox("Do You want to delete chart '#photo'?", kDeleteChart, wxID_YES));
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(ChartsOnDisk().empty());
}

TEST_F(ChartDialogs, ListRefusesChartsThatDoNotFit) {
  // Eight charts of 7 characters and their separators take 64 of 65.
  AddRecord("SS CYG", {"SAB1990", "SAB1991", "SAB1992", "SAB1993", "SAB1994", "SAB1995", "SAB1996", "SAB1997"});
  wxChartList* list = OpenList();
  SelectStar(0);
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_ADD), EnterChart("ab", "1998"),
                ExpectBox("The charts of this star do not fit into the chart table: their names, each followed by a "
                          "separator, may take 65 characters at most.",
                          kProperties));
  EXPECT_EQ(Shown().size(), 8u);
  // g_chart in memory is unchanged as well, not only the file.
  EXPECT_EQ(Records(g_chart),
            (std::vector<std::string>{"SS CYG:SAB1990|SAB1991|SAB1992|SAB1993|SAB1994|SAB1995|SAB1996|SAB1997|"}));
}

TEST_F(ChartDialogs, ListNewAddsAStarOnce) {
  AddRecord("SS CYG", {"SAB1998"});
  wxChartList* list = OpenList();
  // Filling the star field is what NEW needs, because no star is chosen in the list; typing in
  // lower case still finds the stored star.
  auto newChart = [](const char* star, const char* size, const char* year) {
    return wxExpectDialog<wxChart>([=](wxChart* dlg) {
      dlg->InitDialog();
      dlg->StarField()->SetValue(star);
      dlg->SizeChoice()->SetStringSelection(size);
      dlg->YearField()->SetValue(year);
      Press(dlg, wxID_OK);
      return dlg->GetReturnCode();
    });
  };
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_NEW), newChart("r leo", "d", "2003"));
  // A star without charts gets a new row after the others and a new record at the end of the
  // table.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"2138+43|SS CYG", "0942+11|R LEO"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SD2003"}));
  EXPECT_EQ(ChartsOnDisk(), (std::vector<std::string>{"SS CYG:SAB1998|", "R LEO:SD2003|"}));

  // A star that has charts gets the new one among them.
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_NEW), newChart("ss cyg", "e", "2004"));
  // A star already listed keeps its one row.
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"SAB1998", "SE2004"}));
  EXPECT_EQ(ChartsOnDisk(), (std::vector<std::string>{"SS CYG:SAB1998|SE2004|", "R LEO:SD2003|"}));
}

TEST_F(ChartDialogs, ListDeletesAStarsChartsAfterAsking) {
  AddRecord("SS CYG", {"SAB1998", "#photo"});
  AddRecord("R LEO", {"SC2001"});
  wxChartList* list = OpenList();
  SelectStar(0);
  const char* question = "Do You want to delete all charts of 'SS CYG'?";
  // Answering No keeps the star and all its charts.
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_DELETE), ExpectBox(question, kDeleteChart, wxID_NO));
  EXPECT_EQ(Rows().size(), 2u);
  // Yes removes the row and the whole record; the other star's record stays.
  wxTEST_DIALOG(Press(list, ID_CHARTLIST_DELETE), ExpectBox(question, kDeleteChart, wxID_YES));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"0942+11|R LEO"}));
  EXPECT_EQ(ChartsOnDisk(), (std::vector<std::string>{"R LEO:SC2001|"}));
}

TEST_F(ChartDialogs, ToolsMenuOpensTheList) {
  AddRecord("SS CYG", {"SAB1998"});
  MakeFrame();
  // The Tools menu command on the main frame opens the chart list modally. With one record stored,
  // the list shows one row.
  wxCommandEvent menu(wxEVT_MENU, ID_CHARTLIST);
  wxTEST_DIALOG(myMainFrame->ProcessWindowEvent(menu), wxExpectDialog<wxChartList>([](wxChartList* list) {
                  list->InitDialog();
                  EXPECT_EQ(list->Stars()->GetItemCount(), 1);
                  return wxID_CLOSE;
                }));
}
