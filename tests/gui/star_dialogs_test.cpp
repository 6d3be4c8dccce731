// The star dialog with its name, designation, type and class rules and its
// lookup, and the validation table editor: New, Modify (a rename reaches
// every observer's estimates), Delete and Close.
#include <sys/stat.h>
#include <unistd.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "../core/DbFixtures.h"
#include "DialogDriving.h"
#include "GuiFixture.h"
#include "app/ObserverSwitch.h"
#include "base/AtomicFile.h"
#include "base/Latin1.h"
#include "config/Settings.h"
#include "db/ObserverFiles.h"
#include "refdata/NewHarvard.h"
#include "refdata/ValList.h"

using namespace pelk_test;

namespace {

const char* const kBadHarvard =
    "Bad harvard-number format. The acceptable formats are: 1234+56, 123456, 1234-56, 123456-, 1234+56A, 123456A, "
    "1234-56A, 123456-A";
const char* const kAskEclipsing =
    "It is an eclipsing variable.\n\nDo you need it belongs to the KESU/LORWA Eclipsing programme and shown in the "
    "Eclipsing Report?";
const char* const kValidation = "Automatic Validation";
const char* const kTable = "Validation Table";

void AddStar(const char* name, const char* harvard, const char* type, char cls) {
  const TStar_data s = Star(name, harvard, type, cls);
  ASSERT_EQ(g_stars.Insert(&s), 0);
}

void ChooseType(wxNewHarvard* dlg, const wxString& type) {
  if (type.empty()) {
    dlg->TypeChoice()->SetSelection(wxNOT_FOUND);
    return;
  }
  const int at = dlg->TypeChoice()->FindString(type, true);
  ASSERT_NE(at, wxNOT_FOUND) << type;
  dlg->TypeChoice()->SetSelection(at);
}

// Answers the star dialog as a user would: what is given replaces the
// field (nullptr leaves it), the type is chosen, OK pressed.
wxExpectDialog<wxNewHarvard> EnterStar(const char* name, const char* harvard, const char* type) {
  return wxExpectDialog<wxNewHarvard>([=](wxNewHarvard* dlg) {
    dlg->InitDialog();
    if (name) dlg->NameField()->SetValue(name);
    if (harvard) dlg->HarvardField()->SetValue(harvard);
    if (type) ChooseType(dlg, type);
    Press(dlg, wxID_OK);
    return dlg->GetReturnCode() == wxID_OK ? wxID_OK : wxID_CANCEL;
  });
}

class StarDialogs : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    config->SetFolder(wxString(TestDir()), FOLDER_DATAPATH);
    g_stars.Open(wxString());
    AddStar("R LEO", "0942+11", "M", 'F');
    AddStar("SS CYG", "2138+43", "UGSS", 'F');
    AddStar("RR LYR", "1923+42", "RRAB", 'F');
    ASSERT_EQ(g_stars.SaveChanges(), 0);
  }
  void TearDown() override {
    pelk::AtomicWriteFailAfterForTests(-1);
    if (m_editor) m_editor->Destroy();
    GuiTest::TearDown();
  }

  wxValList* OpenEditor() {
    m_editor = new wxValList(nullptr);
    m_editor->InitDialog();
    return m_editor;
  }
  void Select(long row) {
    const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
    m_editor->List()->SetItemState(row, state, state);
  }
  long Selected() const { return m_editor->List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }
  // The texts of row `row` as the list draws them.
  std::string Row(long row) const {
    wxListItem item;
    std::string out;
    for (int col = 0; col < 3; ++col) {
      item.SetId(row);
      item.SetColumn(col);
      item.SetMask(wxLIST_MASK_TEXT);
      m_editor->List()->GetItem(item);
      out += (col ? "|" : "") + item.GetText().ToStdString();
    }
    return out;
  }

  // Observers AAA (the current one, its files open) and BBB, each with an
  // observation file naming SS CYG; AAA's archive names it too.
  void TwoObservers(int bbbEstimates = 2) {
    pelk::settings::Users.Set("AAABBB");
    WriteEstimates("BBB", false, {"R LEO", "SS CYG"}, bbbEstimates);
    WriteEstimates("AAA", true, {"SS CYG"}, 1);
    WriteEstimates("AAA", false, {"SS CYG", "R LEO"}, 2);
    g_observer = "AAA";
    ASSERT_EQ(g_observerFiles.Open(TObsView()), 0);
  }
  static void WriteEstimates(const char* code, bool archive, std::vector<const char*> names, int count) {
    g_observer = code;
    wxDbObs obs;
    obs.Open(archive, 0);
    for (int i = 0; i < count; ++i) {
      TObs_data o = Obs(names[(size_t)i % names.size()], 2451545.0 + i);
      ASSERT_GT(obs.Insert(&o), 0);
    }
    ASSERT_EQ(obs.Close(), 0);
  }
  // The star names of an observer's estimates in a file of the data folder.
  static std::vector<std::string> NamesIn(const char* file) {
    wxMemDb db(sizeof(TObs_data), 4, true);
    db.Setup(wxString(TestDir() + "/" + file), 0, 0, true);
    db.Open();
    std::vector<std::string> names;
    TObs_data o;
    for (int i = 0; db.Get(i, &o) == 1; ++i) names.push_back(Field(o.variable, 12));
    return names;
  }
  static std::vector<std::string> NamesInMemory() {
    std::vector<std::string> names;
    TObs_data o;
    for (int i = 0; g_obs.Get(i, &o) == 1; ++i) names.push_back(Field(o.variable, 12));
    return names;
  }

  wxValList* m_editor = nullptr;
};

}  // namespace

TEST_F(StarDialogs, OkPutsTheStarInTheTablesForm) {
  struct Case {
    const char* name;
    const char* harvard;
    const char* type;
    int eclipsingAnswer;  // 0: not asked
    const char* stored;   // "name|harvard|type|class", or the message shown
  } cases[] = {
      {"  r  leo ", "123456", "M", 0, "R LEO|1234+56|M|U"},
      {"ss cyg", "123456-", "", 0, "SS CYG|1234-56|?|U"},
      {"u gem", "1234-56a", "UGSS", 0, "U GEM|1234-56A|UGSS|U"},
      {"w uma", "123456A", "EW", wxID_YES, "W UMA|1234+56A|EW|E"},
      {"beta per", " 0301+40 ", "EA", wxID_NO, "BETA PER|0301+40|EA|U"},
      {"v1234 cygni", "123456", "M", 0, "V1234 CYGN|1234+56|M|U"},  // ten characters at most
      {"x her", "12345A", "SR", 0, kBadHarvard},
      {"x her", "1234+567", "SR", 0, kBadHarvard},
      {"x her", "12345", "SR", 0, kBadHarvard},
      {"x her", "123456789", "SR", 0, kBadHarvard},
      {"x her", "1234x56", "SR", 0, kBadHarvard},
      {"x her", "", "SR", 0, kBadHarvard},
      {"   ", "123456", "SR", 0, "Bad variable star name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.harvard + "/" + c.type);
    wxNewHarvard dlg(nullptr);
    dlg.InitDialog();
    dlg.NameField()->SetValue(c.name);
    dlg.HarvardField()->SetValue(c.harvard);
    ChooseType(&dlg, c.type);
    const bool accepted = strchr(c.stored, '|') != nullptr;
    if (!accepted) {
      wxTEST_DIALOG(Press(&dlg, wxID_OK), ExpectBox(c.stored, kValidation));
      EXPECT_EQ(dlg.GetReturnCode(), 0);  // the dialog stays open
      continue;
    }
    if (c.eclipsingAnswer) {
      wxTEST_DIALOG(Press(&dlg, wxID_OK), ExpectBox(kAskEclipsing, kValidation, c.eclipsingAnswer));
    } else {
      Press(&dlg, wxID_OK);
    }
    ASSERT_EQ(dlg.GetReturnCode(), wxID_OK);
    TStar_data star;
    dlg.GetRecord(&star);
    EXPECT_EQ(Field(star.name, 12) + "|" + Field(star.harvard, 12) + "|" + Field(star.type, 12) + "|" + star.cls,
              c.stored);
    EXPECT_EQ(dlg.GetStarName() + "|" + dlg.GetHarvard() + "|" + dlg.GetStarType() + "|" + dlg.GetClass(),
              c.stored);
  }
}

TEST_F(StarDialogs, OpensWithTheStarsDataAndKeepsAPublishedType) {
  wxNewHarvard dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle(), "Variable Star Data");
  EXPECT_EQ(dlg.TypeChoice()->GetCount(), 102u);
  EXPECT_EQ(dlg.TypeChoice()->GetString(0), "*");
  EXPECT_EQ(dlg.TypeChoice()->GetString(101), "ZZ");
  EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(wxID_OK));

  dlg.SetStar("SS CYG", "2138+43", "UGSS");
  dlg.InitDialog();
  EXPECT_EQ(dlg.NameField()->GetValue(), "SS CYG");
  EXPECT_EQ(dlg.HarvardField()->GetValue(), "2138+43");
  EXPECT_EQ(dlg.TypeChoice()->GetStringSelection(), "UGSS");

  // A type as the validation file has it stays the star's type.
  dlg.SetStar("V CVN", "1317+45", "SRA:");
  dlg.InitDialog();
  EXPECT_EQ(dlg.TypeChoice()->GetCount(), 103u);
  EXPECT_EQ(dlg.TypeChoice()->GetStringSelection(), "SRA:");
  Press(&dlg, wxID_OK);
  EXPECT_EQ(dlg.GetStarType(), "SRA:");
  // Opened again for another star, the list is the plain one again.
  dlg.SetStar("X", "", "");
  dlg.InitDialog();
  EXPECT_EQ(dlg.TypeChoice()->GetCount(), 102u);
  EXPECT_EQ(dlg.TypeChoice()->GetSelection(), wxNOT_FOUND);
}

TEST_F(StarDialogs, TooltipsWhenSwitchedOn) {
  config->Write("Features/UseTooltips", "Yes");
  wxNewHarvard dlg(nullptr);
  EXPECT_EQ(dlg.FindWindow(wxID_OK)->GetToolTip()->GetTip(), "Insert this variable into variable star database");
  EXPECT_EQ(dlg.NameField()->GetToolTip()->GetTip(), "Variable star name");
  EXPECT_EQ(dlg.TypeChoice()->GetToolTip()->GetTip(), "Type of variability (as notified in the GCVS)");
  wxValList* editor = OpenEditor();
  EXPECT_EQ(editor->List()->GetToolTip()->GetTip(), "List of variable stars");
  EXPECT_EQ(editor->FindWindow(ID_VALLIST_LOAD)->GetToolTip()->GetTip(),
            "Load AAVSO validation file (vallong.txt) or Eclipsing validation file (fedesi.txt) to the database.");
}

TEST_F(StarDialogs, ValidateLooksUpAndAddsAStarTheTableLacks) {
  wxNewHarvard dlg(nullptr);
  EXPECT_EQ(dlg.Validate("", false), 0);
  EXPECT_EQ(dlg.Validate("   ", true), 0);

  // Found, however it is typed.
  EXPECT_EQ(dlg.Validate("  ss  cyg", false), 1);
  EXPECT_EQ(dlg.GetStarName(), "SS CYG");
  EXPECT_EQ(dlg.GetHarvard(), "2138+43");
  EXPECT_EQ(dlg.GetStarType(), "UGSS");
  EXPECT_EQ(dlg.GetClass(), 'F');

  // Only looked up: 1, with nothing known of it.
  EXPECT_EQ(dlg.Validate("z cam", true), 1);
  EXPECT_EQ(dlg.GetHarvard(), "");
  EXPECT_EQ(dlg.GetStarType(), "");
  EXPECT_EQ(g_stars.GetCount(), 3);

  // Not in the table: the dialog asks, with the name filled in; Cancel
  // adds nothing.
  wxTEST_DIALOG(EXPECT_EQ(dlg.Validate("z cam", false), 0), wxExpectDialog<wxNewHarvard>([](wxNewHarvard* d) {
                  d->InitDialog();
                  EXPECT_EQ(d->NameField()->GetValue(), "Z CAM");
                  return wxID_CANCEL;
                }));
  EXPECT_EQ(g_stars.GetCount(), 3);

  // Given its data, the star is added and written with the table.
  wxTEST_DIALOG(EXPECT_EQ(dlg.Validate("z cam", false), 1), EnterStar(nullptr, "0819+73", "UGZ"));
  EXPECT_EQ(dlg.GetHarvard(), "0819+73");
  EXPECT_EQ(dlg.GetClass(), 'U');
  EXPECT_EQ(TableOnDisk().back(), "Z CAM|0819+73|UGZ|U");
  EXPECT_EQ(dlg.Validate("Z CAM", false), 1);  // found now, no dialog

  // A name changed in the dialog to one the table has is not added twice.
  wxTEST_DIALOG(EXPECT_EQ(dlg.Validate("rleo", false), 1), EnterStar("r leo", "123456", "M"));
  EXPECT_EQ(dlg.GetStarName(), "R LEO");
  EXPECT_EQ(dlg.GetHarvard(), "0942+11");
  EXPECT_EQ(g_stars.GetCount(), 4);
}

TEST_F(StarDialogs, EditorListsTheTableVirtually) {
  wxValList* editor = OpenEditor();
  EXPECT_EQ(editor->GetTitle(), "Variable Star Data");
  EXPECT_TRUE(editor->List()->HasFlag(wxLC_VIRTUAL));
  EXPECT_EQ(editor->List()->GetName(), "listCtrl");
  EXPECT_EQ(editor->List()->GetItemCount(), 3);
  ASSERT_EQ(editor->List()->GetColumnCount(), 3);
  wxListItem column;
  column.SetMask(wxLIST_MASK_TEXT);
  editor->List()->GetColumn(2, column);
  EXPECT_EQ(column.GetText(), "Type");
  // The designation column takes one with its letter whole, whatever the
  // font; never narrower than 60.
  EXPECT_GE(editor->List()->GetColumnWidth(0), 60);
  EXPECT_GT(editor->List()->GetColumnWidth(0), editor->List()->GetTextExtent("2138+43A").GetWidth());
  EXPECT_EQ(Row(1), "2138+43|SS CYG|UGSS");

  // Column widths are kept when the editor closes.
  editor->List()->SetColumnWidth(1, 120);
  Press(editor, wxID_CLOSE);
  EXPECT_EQ(editor->GetReturnCode(), wxID_CLOSE);
  EXPECT_EQ(config->Read("ValList/brCol1", ""), "120");
}

TEST_F(StarDialogs, EditorAddsANewStarOnce) {
  wxValList* editor = OpenEditor();
  wxTEST_DIALOG(Press(editor, ID_VALLIST_NEW), EnterStar("  u  gem", "074922", "UGSS"));
  EXPECT_EQ(editor->List()->GetItemCount(), 4);
  EXPECT_EQ(Row(3), "0749+22|U GEM|UGSS");
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(TableOnDisk().back(), "U GEM|0749+22|UGSS|U");

  // A name the table has is refused; that star is shown.
  wxTEST_DIALOG(Press(editor, ID_VALLIST_NEW), EnterStar("ss cyg", "123456", "M"),
                ExpectBox("The new variable cannot be inserted into the table.", kTable));
  EXPECT_EQ(g_stars.GetCount(), 4);
  EXPECT_EQ(Selected(), 1);

  // Cancelled: nothing.
  wxTEST_DIALOG(Press(editor, ID_VALLIST_NEW), wxExpectDialog<wxNewHarvard>([](wxNewHarvard*) { return wxID_CANCEL; }));
  EXPECT_EQ(g_stars.GetCount(), 4);
}

TEST_F(StarDialogs, EditorModifiesAStarInPlace) {
  wxValList* editor = OpenEditor();
  // Nothing selected: nothing happens.
  Press(editor, ID_VALLIST_MODIFY);

  Select(1);
  // Unchanged: nothing is written.
  const std::vector<std::string> before = Stars(g_stars);
  wxTEST_DIALOG(Press(editor, ID_VALLIST_MODIFY), wxExpectDialog<wxNewHarvard>([](wxNewHarvard* d) {
                  d->InitDialog();
                  EXPECT_EQ(d->NameField()->GetValue(), "SS CYG");
                  EXPECT_EQ(d->HarvardField()->GetValue(), "2138+43");
                  EXPECT_EQ(d->TypeChoice()->GetStringSelection(), "UGSS");
                  Press(d, wxID_OK);
                  return d->GetReturnCode();
                }));
  EXPECT_EQ(Stars(g_stars), before);

  // A new type of the eclipsing kind asks; the class follows the answer,
  // also for a star of the AAVSO file.
  wxTEST_DIALOG(Press(editor, ID_VALLIST_MODIFY), EnterStar(nullptr, nullptr, "EA"),
                ExpectBox(kAskEclipsing, kValidation, wxID_YES));
  EXPECT_EQ(Stars(g_stars)[1], "SS CYG|2138+43|EA|E");
  EXPECT_EQ(TableOnDisk()[1], "SS CYG|2138+43|EA|E");
  EXPECT_EQ(Row(1), "2138+43|SS CYG|EA");
  EXPECT_EQ(Selected(), 1);
}

// Giving SS CYG a new name changes it in both observers' observation
// files, the current observer's first estimate included, and in the
// estimates the current observer has open; the archive keeps its names.
TEST_F(StarDialogs, RenamingReachesEveryObserversEstimates) {
  TwoObservers();
  wxValList* editor = OpenEditor();
  Select(1);
  wxTEST_DIALOG(Press(editor, ID_VALLIST_MODIFY), EnterStar("v1234 cyg", nullptr, nullptr));
  EXPECT_EQ(NamesIn("AAA.obs"), (std::vector<std::string>{"V1234 CYG", "R LEO"}));
  EXPECT_EQ(NamesIn("BBB.obs"), (std::vector<std::string>{"R LEO", "V1234 CYG"}));
  EXPECT_EQ(NamesIn("AAA.arch"), (std::vector<std::string>{"SS CYG"}));
  EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"V1234 CYG", "R LEO"}));
  EXPECT_EQ(g_observer, "AAA");
  EXPECT_FALSE(g_obs.IsArchive());
  EXPECT_EQ(TableOnDisk(),
            (std::vector<std::string>{"R LEO|0942+11|M|F", "RR LYR|1923+42|RRAB|F", "V1234 CYG|2138+43|UGSS|U"}));
  EXPECT_EQ(editor->List()->GetItemCount(), 3);
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Row(2), "2138+43|V1234 CYG|UGSS");
}

TEST_F(StarDialogs, RenamingWhileTheArchiveIsShownShowsItAgain) {
  TwoObservers();
  ReopenObserverFiles(nullptr, TObsView{true, 0});
  wxValList* editor = OpenEditor();
  Select(1);
  wxTEST_DIALOG(Press(editor, ID_VALLIST_MODIFY), EnterStar("v1234 cyg", nullptr, nullptr));
  EXPECT_EQ(NamesIn("AAA.obs"), (std::vector<std::string>{"V1234 CYG", "R LEO"}));
  EXPECT_TRUE(g_obs.IsArchive());
  EXPECT_EQ(NamesInMemory(), (std::vector<std::string>{"SS CYG"}));
}

// BBB's file cannot be written (it is the one file above the size at which
// the disk fills): the observer is told which, AAA's file is renamed, BBB's
// keeps the old name, and the table keeps both names.
TEST_F(StarDialogs, RenamingTellsWhichFileCouldNotBeWritten) {
  TwoObservers(20);
  wxValList* editor = OpenEditor();
  Select(1);
  const std::string bbb = ReadFile(TestDir() + "/BBB.obs");
  pelk::AtomicWriteFailAfterForTests(1000);
  const wxString told = "The variable 'SS CYG' was renamed to 'V1234 CYG', but these observation files cannot be "
                        "written and still hold the old name:\n" +
                        TestDir() + "/BBB.obs" +
                        "\n\nBoth names stay in the validation table. Rename the variable again when the files can "
                        "be written.";
  wxTEST_DIALOG(Press(editor, ID_VALLIST_MODIFY), EnterStar("v1234 cyg", nullptr, nullptr), ExpectBox(told, kTable));
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(NamesIn("AAA.obs"), (std::vector<std::string>{"V1234 CYG", "R LEO"}));
  EXPECT_EQ(ReadFile(TestDir() + "/BBB.obs"), bbb);
  EXPECT_EQ(TableOnDisk(), (std::vector<std::string>{"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F",
                                                     "RR LYR|1923+42|RRAB|F", "V1234 CYG|2138+43|UGSS|U"}));
  EXPECT_EQ(editor->List()->GetItemCount(), 4);
}

TEST_F(StarDialogs, RenamingStopsAtAFileThatCannotBeRead) {
  TwoObservers();
  ASSERT_EQ(unlink((TestDir() + "/BBB.obs").c_str()), 0);
  ASSERT_EQ(mkdir((TestDir() + "/BBB.obs").c_str(), 0755), 0);
  wxValList* editor = OpenEditor();
  Select(1);
  const wxString told = "The variable was not renamed, because these observation files cannot be read:\n" +
                        TestDir() + "/BBB.obs\n\nNothing was changed.";
  wxTEST_DIALOG(Press(editor, ID_VALLIST_MODIFY), EnterStar("v1234 cyg", nullptr, nullptr), ExpectBox(told, kTable));
  EXPECT_EQ(NamesIn("AAA.obs"), (std::vector<std::string>{"SS CYG", "R LEO"}));
  EXPECT_EQ(Stars(g_stars)[1], "SS CYG|2138+43|UGSS|F");
  EXPECT_EQ(g_stars.GetCount(), 3);
}

TEST_F(StarDialogs, EditorDeletesAfterAsking) {
  wxValList* editor = OpenEditor();
  Select(1);
  const char* question = "Do You really want to delete this variable?";
  wxTEST_DIALOG(Press(editor, ID_VALLIST_DELETE), ExpectBox(question, kTable, wxID_NO));
  EXPECT_EQ(g_stars.GetCount(), 3);
  wxTEST_DIALOG(Press(editor, ID_VALLIST_DELETE), ExpectBox(question, kTable, wxID_YES));
  EXPECT_EQ(TableOnDisk(), (std::vector<std::string>{"R LEO|0942+11|M|F", "RR LYR|1923+42|RRAB|F"}));
  EXPECT_EQ(editor->List()->GetItemCount(), 2);
  EXPECT_EQ(Selected(), 1);  // the next star
}

TEST_F(StarDialogs, ToolsMenuOpensTheEditor) {
  MakeFrame();
  wxCommandEvent menu(wxEVT_MENU, ID_VALLIST);
  wxTEST_DIALOG(myMainFrame->ProcessWindowEvent(menu), wxExpectDialog<wxValList>([](wxValList* editor) {
                  editor->InitDialog();
                  EXPECT_EQ(editor->List()->GetItemCount(), 3);
                  return wxID_CLOSE;
                }));
}
