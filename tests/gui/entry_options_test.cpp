// The remark-code dialog and the options page of typing estimates.
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>

#include "DialogDriving.h"
#include "GuiFixture.h"
#include "KeyInput.h"
#include "app/Properties.h"
#include "config/Settings.h"
#include "entry/ObsRemarks.h"
#include "entry/SetobsProp.h"

using namespace pelk_test;

namespace {

// The remark codes that are on, in their written order.
wxString CodesOn(const wxObsRemarks& dlg) {
  wxString on;
  // Walks the codes in this fixed order, so the result comes out in that order whatever order
  // SetCodes was given; a letter outside this string is never reported.
  for (const char* c = "ABGHIJKLMNORSTUVWYZ"; *c; ++c)
    if (dlg.IsCodeOn(*c)) on += *c;
  return on;
}

class EntryOptions : public GuiTest {
 protected:
  // Each test calls MakeConfig before it runs, and CancelWritesNothing relies on the keys it
  // checks being absent at the start.
  void SetUp() override { MakeConfig(); }
};

}  // namespace

TEST_F(EntryOptions, RemarkCodesOpenAsCheckMarksAndComeBackInOrder) {
  // Each case gives the text handed to SetCodes, the check marks expected after InitDialog, and a
  // reason that SCOPED_TRACE attaches to any failure.
  struct Case {
    const char* given;
    const char* shown;
    const char* why;
  } cases[] = {
      {"bu", "BU", "small letters are codes too"},
      {"AK", "A", "two sequence codes: the first written wins"},
      {"TKA", "T", "the first written wins whatever the letters"},
      {"AXQ", "A", "letters that are no code are dropped"},
      {"ZYO", "OYZ", "written back in the fixed order"},
      {"", "", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new dialog is built for each case, so no check mark carries over from the previous case.
    wxObsRemarks dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Observation Remarks");
    // The codes are set before InitDialog, and the check that follows expects them to appear as
    // check marks at that point.
    dlg.SetCodes(c.given);
    dlg.InitDialog();
    EXPECT_EQ(CodesOn(dlg), c.shown);
    // OK must close with wxID_OK, and GetCodes must return the same letters as the check marks;
    // for example, given "ZYO", both read "OYZ".
    Press(&dlg, wxID_OK);
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dlg.GetCodes(), c.shown);
  }
}

TEST_F(EntryOptions, AtMostFourRemarkCodes) {
  wxObsRemarks dlg(nullptr);
  dlg.InitDialog();
  // Five codes, one over the limit. None of these letters is one that the other cases treat as a
  // sequence code (A, K, T), so all five stay checked.
  for (char c : std::string("BHMUV")) dlg.SetCodeOn(c, true);
  wxTEST_DIALOG(Press(&dlg, wxID_OK),
                ExpectBox("Max number of remarks is four.\nUncheck some of them.", "Comments for observation"));
  // A return code of 0 means the dialog was not ended by the refused OK.
  EXPECT_EQ(dlg.GetReturnCode(), 0);  // still open
  dlg.SetCodeOn('H', false);
  Press(&dlg, wxID_OK);
  EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
  // Once H is unchecked, four codes remain and OK is accepted, with the codes returned in the
  // fixed order.
  EXPECT_EQ(dlg.GetCodes(), "BMUV");
}

// The dialog as the observer uses it: Alt and the code's letter, then Enter.
TEST_F(EntryOptions, RemarkCodesByKeyboard) {
  // The dialog is created on the heap because it is shown and later removed with Destroy rather
  // than by going out of scope.
  wxObsRemarks* dlg = new wxObsRemarks(nullptr);
  // The dialog starts with K, a sequence code, so the later Alt+T must switch it off.
  dlg->SetCodes("k");
  dlg->InitDialog();
  ShowForKeys(dlg);
  PressKey('b', wxMOD_ALT);
  PressKey('u', wxMOD_ALT);
  // Choosing another sequence code switches the first one off.
  PressKey('t', wxMOD_ALT);
  EXPECT_EQ(CodesOn(*dlg), "BTU");
  // Focus is put on OK so that Enter acts on that button.
  dlg->FindWindow(wxID_OK)->SetFocus();
  PressKey(WXK_RETURN);
  EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
  EXPECT_EQ(dlg->GetCodes(), "BTU");
  dlg->Destroy();
}

TEST_F(EntryOptions, TimeSetModeShownAndStored) {
  struct Case {
    const char* stored;
    int shown;  // 0 LT, 1 UT, 2 JD
    const char* written;
  } cases[] = {{"0", 0, "0"}, {"2", 1, "2"}, {"1", 2, "1"}, {"7", 2, "1"}, {"x", 0, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The value is written before the page is built, and the radio checks right after AddProp
    // expect the page to show it.
    config->Write("Features/TimeSet", c.stored);
    wxProperties sheet(16523, nullptr);
    wxSetobsProp* page = new wxSetobsProp(sheet.Notebook());
    sheet.AddProp(page);
    EXPECT_EQ(sheet.Notebook()->GetPageText(0), "New Observation");
    wxRadioButton* radios[] = {page->LocalTime(), page->UniversalTime(), page->JulianDate()};
    // Exactly one of the three buttons may be on: the one whose index equals shown.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(radios[i]->GetValue(), i == c.shown) << i;
    Press(&sheet, wxID_OK);
    EXPECT_EQ(config->Read("Features/TimeSet", ""), c.written);
  }
}

TEST_F(EntryOptions, SwitchesRoundTripAndChartOptionsKeepTheirValuesWhileChartsAreOff) {
  // Charts are off while AutoChart is Yes, to check that the disabled chart boxes still show and
  // write back their stored values.
  config->Write("Features/UseCharts", "No");
  config->Write("Features/AutoChart", "Yes");
  config->Write("Features/AskChart", "No");
  config->Write("Features/AutoDateAdvance", "Yes");
  wxProperties sheet(16523, nullptr);
  wxSetobsProp* page = new wxSetobsProp(sheet.Notebook());
  sheet.AddProp(page);
  EXPECT_FALSE(page->AutoChart()->IsEnabled());
  EXPECT_FALSE(page->AskChart()->IsEnabled());
  EXPECT_TRUE(page->AutoChart()->GetValue());
  EXPECT_TRUE(page->DateAdvance()->GetValue());
  // FastInput has no stored entry and reads as unchecked.
  EXPECT_FALSE(page->FastInput()->GetValue());
  page->FastInput()->SetValue(true);
  page->AutoScope()->SetValue(true);
  page->DateAdvance()->SetValue(false);
  page->UniversalTime()->SetValue(true);
  Press(&sheet, wxID_OK);
  const struct {
    const char* key;
    const char* value;
  } stored[] = {{"Features/AutoDateAdvance", "No"}, {"Features/FastInput", "Yes"}, {"Features/TimeSet", "2"},
                {"Features/AutoScope", "Yes"},      {"Features/AutoChart", "Yes"}, {"Features/AskChart", "No"}};
  // AutoChart and AskChart keep Yes and No even though both boxes were disabled while the sheet
  // was open.
  for (const auto& s : stored) EXPECT_EQ(config->Read(s.key, ""), s.value) << s.key;

  // The chart boxes are only seen enabled on a sheet built after UseCharts is set to Yes.
  config->Write("Features/UseCharts", "Yes");
  wxProperties again(16523, nullptr);
  wxSetobsProp* second = new wxSetobsProp(again.Notebook());
  again.AddProp(second);
  EXPECT_TRUE(second->AutoChart()->IsEnabled());
  EXPECT_TRUE(second->AskChart()->IsEnabled());
}

TEST_F(EntryOptions, CancelWritesNothing) {
  wxProperties sheet(16523, nullptr);
  wxSetobsProp* page = new wxSetobsProp(sheet.Notebook());
  sheet.AddProp(page);
  page->FastInput()->SetValue(true);
  page->JulianDate()->SetValue(true);
  Press(&sheet, wxID_CANCEL);
  // Cancel must leave both keys absent, not merely unchanged.
  EXPECT_FALSE(config->HasEntry("Features/FastInput"));
  EXPECT_FALSE(config->HasEntry("Features/TimeSet"));
}

// Tools > Options holds the folders page and this one.
TEST_F(EntryOptions, OnTheProgramOptionsSheet) {
  wxObsFrame* frame = MakeFrame();
  // The menu event must open the options sheet as a modal dialog; the checker answers Cancel to
  // close it.
  wxTEST_DIALOG(
      {
        wxCommandEvent ev(wxEVT_MENU, ID_OPTIONS);
        frame->ProcessWindowEvent(ev);
      },
      wxExpectDialog<wxProperties>([](wxProperties* sheet) {
        EXPECT_EQ(sheet->GetTitle(), "Program Options");
        // Folders, report options, then the entry page.
        EXPECT_EQ(sheet->PageCount(), 3);
        // Index 2 is the third page, so the entry page follows the other two.
        EXPECT_NE(dynamic_cast<wxSetobsProp*>(sheet->Notebook()->GetPage(2)), nullptr);
        return wxID_CANCEL;
      }));
}
