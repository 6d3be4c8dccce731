// The property sheet, the one-line entry, the list dialog and recoloured
// images that many dialogs share.
#include <algorithm>
#include <wx/bitmap.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "GuiFixture.h"
#include "app/GeneralEntry.h"
#include "app/Plist.h"
#include "app/PropPage.h"
#include "app/Properties.h"
#include "app/xpmsrc.h"
#include "resources/tb_help.xpm"

using namespace pelk_test;

namespace {

class GenericDialogs : public GuiTest {
 protected:
  void SetUp() override { MakeConfig(); }
};

// Sends a button event straight to the window's handlers, as a click would, without the dialog
// being shown modally; the event object is the window itself.
void Click(wxWindow* dlg, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  ev.SetEventObject(dlg);
  dlg->ProcessWindowEvent(ev);
}

// A page that records what the sheet asks of it.
class RecordingPage : public myPropPage {
 public:
  // Keeps the log pointer, so the string must outlive the page because every override appends to
  // it.
  RecordingPage(wxWindow* parent, int titleId, std::string* log) : myPropPage(parent, titleId), m_log(log) {}
  // Each call appends its name and the page id, such as "init133 ", so a test can read which pages
  // were called and in what order.
  void OnInit() override { *m_log += "init" + std::to_string(GetId()) + " "; }
  void OnOK() override { *m_log += "ok" + std::to_string(GetId()) + " "; }
  void OnCancel() override { *m_log += "cancel" + std::to_string(GetId()) + " "; }
  void OnHelp() override { *m_log += "help" + std::to_string(GetId()) + " "; }

 private:
  std::string* m_log;
};

}  // namespace

TEST_F(GenericDialogs, EntryLengthCheck) {
  struct Case {
    const char* text;
    int min, max;
    bool accepted;
    // min and max bound the text length. With max below min only min counts: 3 and 1 gives
    // "between 3 and 3", so "ABC" passes and "AB" fails. A min of -1 accepts any length.
    const char* message;
  } cases[] = {
      {"A", 2, 3, false, "Text size must be between 2 and 3"},
      {"AB", 2, 3, true, nullptr},
      {"ABC", 2, 3, true, nullptr},
      {"ABCD", 2, 3, false, "Text size must be between 2 and 3"},
      {"AB", 3, 1, false, "Text size must be between 3 and 3"},
      {"ABC", 3, 1, true, nullptr},
      {"", -1, 0, true, nullptr},
      {"anything long", -1, 2, true, nullptr},
  };
  for (const Case& c : cases) {
    wxGeneralEntry dlg(nullptr, 16467, 16468, 12002);
    dlg.Prepare("", c.min, c.max);
    dlg.InitDialog();
    // The text is set after InitDialog, since InitDialog fills the field with the text handed in
    // and would otherwise overwrite it.
    dlg.Field()->SetValue(c.text);
    if (c.accepted) {
      Click(&dlg, wxID_OK);
      EXPECT_EQ(dlg.GetReturnCode(), wxID_OK) << c.text;
    } else {
      // A rejected length shows the message and leaves the return code at 0, so the dialog stays
      // open.
      wxTEST_DIALOG(Click(&dlg, wxID_OK), wxExpectMessage(c.message));
      EXPECT_EQ(dlg.GetReturnCode(), 0) << c.text;  // the dialog stays open
    }
  }
}

TEST_F(GenericDialogs, EntryHandsBackTextAfterCancelToo) {
  wxGeneralEntry dlg(nullptr, 16467, 16468, 12002);
  EXPECT_EQ(dlg.GetTitle(), "Add new observer");
  EXPECT_EQ(dlg.Field()->GetToolTip()->GetTip(), "Initials of the new observer");  // always set
  wxString text = "ini";
  int rc = 0;
  // CallDialog runs the dialog modally. The checker types four letters and cancels, and the edited
  // text still comes back in the caller's string.
  wxTEST_DIALOG(rc = dlg.CallDialog(text, 3, 3), wxExpectDialog<wxGeneralEntry>([](wxGeneralEntry* d) {
                  d->Field()->SetValue("XYZW");
                  return wxID_CANCEL;
                }));
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_EQ(text, "XYZW");

  // The dialog's own copy is still "ini", although the field was changed to "XYZW" and the caller
  // received "XYZW".
  dlg.InitDialog();  // the field starts with the text handed in
  EXPECT_EQ(dlg.Field()->GetValue(), "ini");
}

TEST_F(GenericDialogs, SheetCallsEveryPageInOrder) {
  std::string log;
  wxProperties sheet(16523, nullptr);
  EXPECT_EQ(sheet.GetTitle(), "Program Options");
  // AddProp returns 1 when the page is taken and calls that page's OnInit at once, as the log
  // below shows.
  EXPECT_EQ(sheet.AddProp(new RecordingPage(sheet.Notebook(), 133, &log)), 1);
  EXPECT_EQ(sheet.AddProp(new RecordingPage(sheet.Notebook(), 185, &log)), 1);
  EXPECT_EQ(sheet.AddProp(new RecordingPage(sheet.Notebook(), 186, &log)), 1);
  EXPECT_EQ(log, "init133 init185 init186 ");
  EXPECT_EQ(sheet.Notebook()->GetPageText(1), "Report");
  // The first page added stays selected after later pages are added.
  EXPECT_EQ(sheet.Notebook()->GetSelection(), 0);
  EXPECT_GE(sheet.Notebook()->GetSize().GetWidth(), 350);

  log.clear();
  sheet.Notebook()->SetSelection(2);
  // Help reaches only the selected page, here the third one, with id 186.
  Click(&sheet, wxID_HELP);
  EXPECT_EQ(log, "help186 ");

  log.clear();
  // OK goes to every page in the order they were added, then ends the dialog with wxID_OK.
  Click(&sheet, wxID_OK);
  EXPECT_EQ(log, "ok133 ok185 ok186 ");
  EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);

  log.clear();
  // Cancel also reaches every page in order, even after OK, and sets the return code to
  // wxID_CANCEL.
  Click(&sheet, wxID_CANCEL);
  EXPECT_EQ(log, "cancel133 cancel185 cancel186 ");
  EXPECT_EQ(sheet.GetReturnCode(), wxID_CANCEL);
}

TEST_F(GenericDialogs, SheetHoldsSixteenPages) {
  std::string log;
  wxProperties sheet(16476, nullptr);
  // Sixteen pages fill the sheet; a seventeenth is refused with 0 and is not put into the
  // notebook.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sheet.AddProp(new RecordingPage(sheet.Notebook(), 132, &log)), 1);
  RecordingPage* extra = new RecordingPage(sheet.Notebook(), 132, &log);
  EXPECT_EQ(sheet.AddProp(extra), 0);
  // The refused page never entered the notebook, so the test destroys it itself.
  extra->Destroy();
  EXPECT_EQ(sheet.PageCount(), 16);
  EXPECT_EQ(sheet.Notebook()->GetPageCount(), 16u);
}

TEST_F(GenericDialogs, ListDialog) {
  wxPlist dlg(nullptr, "initial", "Header text");
  dlg.SetParams(16529, 12001, 120);
  dlg.AddItem("Observations total", "12");
  dlg.AddItem("Observed stars", "3");
  dlg.InitDialog();
  EXPECT_EQ(dlg.GetTitle(), "Statistics of Observations");
  EXPECT_EQ(dlg.List()->GetToolTip()->GetTip(), "Statistical data of the selected observations");
  ASSERT_EQ(dlg.List()->GetItemCount(), 2);
  EXPECT_EQ(dlg.List()->GetItemText(1, 0), "Observed stars");
  EXPECT_EQ(dlg.List()->GetItemText(1, 1), "3");
  // The width asked for, unless the font in use needs more.
  EXPECT_EQ(dlg.List()->GetColumnWidth(0),
            std::max(120, dlg.List()->GetTextExtent("Observations total").GetWidth() + 16));
  // A non-empty header text gives a header control; the bare dialog below, with an empty header,
  // has none.
  EXPECT_NE(dlg.FindWindow(ID_PLIST_HEADER), nullptr);
  Click(&dlg, wxID_CLOSE);
  EXPECT_EQ(dlg.GetReturnCode(), wxID_CLOSE);

  // A text wider than its column widens it, and the dialog with it.
  wxPlist wide(nullptr, "t", "");
  wide.SetParams(16529, 12001, 20);
  // Both texts are far wider than the 20 asked for, so each column must grow past its text's
  // width.
  wide.AddItem("'Fainter than' observations", "10x50B, 3\" refr., 8\" refl., 12\" refl., 4\" refr.");
  wide.InitDialog();
  for (int column = 0; column < 2; ++column)
    EXPECT_GT(wide.List()->GetColumnWidth(column), wide.List()->GetTextExtent(wide.List()->GetItemText(0, column)).GetWidth());
  // The list's client area must be wide enough to hold both widened columns.
  EXPECT_GE(wide.List()->GetClientSize().GetWidth(), wide.List()->GetColumnWidth(0) + wide.List()->GetColumnWidth(1));

  wxPlist bare(nullptr, "t", "");
  EXPECT_EQ(bare.FindWindow(ID_PLIST_HEADER), nullptr);
}

TEST_F(GenericDialogs, RecolouredImage) {
  XpmSrc img(tb_help_xpm);
  ASSERT_NE(img.Lines(), nullptr);
  EXPECT_EQ(img.Width(), 32);
  EXPECT_EQ(img.Height(), 32);
  // Copies the header line, every colour line and every pixel row, for comparison after the
  // change.
  std::vector<std::string> before(img.Lines(), img.Lines() + 1 + img.Colors() + img.Height());

  // The first colour line with a # value gets the new colour.
  int target = 0;
  // target ends as the index of a colour line holding "c #". Index 0 is the header line, so 0
  // means none was found.
  for (int i = 1; i <= img.Colors(); ++i)
    if (strstr(img.Lines()[i], "c #")) target = i;
  ASSERT_GT(target, 0);
  // The key is the line's first character, which assumes this image uses one-character keys.
  std::string key(img.Lines()[target], 1);
  // SetRGB rewrites that line as the key, " c #" and six lower-case hex digits; 0x12, 0xab, 0xff
  // give "#12abff".
  img.SetRGB(key.c_str(), 0x12, 0xab, 0xff);
  EXPECT_EQ(std::string(img.Lines()[target]), key + " c #12abff");
  for (int i = 0; i < (int)before.size(); ++i) {
    if (i != target) {
      EXPECT_EQ(before[(size_t)i], img.Lines()[i]) << i;
    }
  }

  // A key that no colour line starts with changes nothing.
  std::vector<std::string> now(img.Lines(), img.Lines() + before.size());
  img.SetRGB("~", 1, 2, 3);
  for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], img.Lines()[i]);

  // The edited lines must still form an image that wxBitmap accepts.
  wxBitmap bmp(img.Lines());
  EXPECT_TRUE(bmp.IsOk());
  EXPECT_EQ(bmp.GetWidth(), 32);

  // Images that are no images are not copied.
  static const char* const bad[] = {"32 x 32", nullptr};
  // The header "2 2 1 1" declares two rows, but the image holds only one pixel row.
  static const char* const shortImage[] = {"2 2 1 1", ". c #000000", "..", nullptr};
  // A header that does not parse is refused with 0 and leaves Lines null.
  EXPECT_EQ(img.SetXpm(bad), 0);
  EXPECT_EQ(img.Lines(), nullptr);
  EXPECT_EQ(img.SetXpm(shortImage), 0);
  // A null image is refused as well.
  EXPECT_EQ(img.SetXpm(nullptr), 0);
}
