// The About box: what it shows, the note on the validation file before
// and after one is loaded, the link controls' look and what a click on
// each does, and Help > About opening it.
#include <algorithm>
#include <sys/stat.h>
#include <utime.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "../core/DbFixtures.h"
#include "CommandStandIn.h"
#include "GuiFixture.h"
#include "app/About.h"
#include "config/Settings.h"
#include "refdata/Directories.h"

using namespace pelk_test;

namespace {

class AboutBox : public GuiTest {
 protected:
  void SetUp() override { MakeConfig(); }
  void TearDown() override {
    if (about) about->Destroy();
    GuiTest::TearDown();
  }
  wxAbout* Open() {
    if (about) about->Destroy();
    about = new wxAbout(nullptr);
    return about;
  }
  wxString Label(int id) {
    wxWindow* w = about->FindWindow(id);
    EXPECT_NE(w, nullptr) << id;
    return w ? w->GetLabel() : wxString();
  }
  template <class T>
  T* Link(int id) {
    T* link = dynamic_cast<T*>(about->FindWindow(id));
    EXPECT_NE(link, nullptr) << id;
    return link;
  }
  // The left button released over the middle of a link.
  static void Click(wxLinkCtrl* link) {
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(link->GetClientSize().x / 2, link->GetClientSize().y / 2));
    up.SetEventObject(link);
    link->ProcessWindowEvent(up);
  }

  wxAbout* about = nullptr;
};

}  // namespace

// Title, version, copyright, the two mail links with their subject, the
// web link, the logo at its size, and Close as the default button.
TEST_F(AboutBox, ShowsWhatItShould) {
  Open();
  EXPECT_EQ(about->GetTitle(), "About Pelk");
  EXPECT_EQ(Label(ID_ABOUT_VERSION), "Pelk - Variable Star Observations, version 2.1.0");
  EXPECT_EQ(Label(ID_ABOUT_COPYRIGHT), config->GetText(57347));
  EXPECT_EQ(Label(ID_ABOUT_BLANK), "");
  struct {
    int id;
    int text;
  } const mails[] = {{ID_ABOUT_MAIL, 16569}, {ID_ABOUT_MAIL2, 16571}};
  for (const auto& m : mails) {
    wxMailLinkCtrl* mail = Link<wxMailLinkCtrl>(m.id);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->GetLabel(), config->GetText(m.text));
    EXPECT_EQ(mail->GetMail(), config->GetText(m.text));
    EXPECT_EQ(mail->GetSubject(), "Pelk 2.1.0 questions");
    EXPECT_EQ(mail->GetName(), "weblink");
  }
  wxWebLinkCtrl* web = Link<wxWebLinkCtrl>(ID_ABOUT_WEB);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->GetLabel(), config->GetText(16572));
  EXPECT_EQ(web->GetName(), "weblink");
  // A secure address is used as it stands.
  EXPECT_EQ(web->GetUrl(), "https://www.aavso.org/vsx/");

  wxStaticBitmap* logo = nullptr;
  for (wxWindow* child : about->GetChildren())
    if ((logo = dynamic_cast<wxStaticBitmap*>(child))) break;
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->GetBitmap().GetSize(), wxSize(137, 199));

  wxButton* close = dynamic_cast<wxButton*>(about->FindWindow(wxID_CLOSE));
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->GetLabel(), "&Close");
  EXPECT_EQ(about->GetDefaultItem(), close);
  // Every text is shown whole: no label is narrower than it needs.
  for (wxWindow* child : about->GetChildren()) {
    if (dynamic_cast<wxStaticTextBase*>(child)) {
      EXPECT_GE(child->GetSize().x, child->GetBestSize().x) << child->GetLabel();
    }
  }
  wxCommandEvent ev(wxEVT_BUTTON, wxID_CLOSE);
  about->ProcessWindowEvent(ev);
  EXPECT_EQ(about->GetReturnCode(), wxID_CLOSE);
}

// Before any validation file was loaded the note only says where updates
// are; after loading one it gives the file's date, in either language.
TEST_F(AboutBox, ValidationNoteBeforeAndAfterLoading) {
  SeedValidationTable();
  g_stars.Open(wxString());
  Open();
  EXPECT_EQ(Label(ID_ABOUT_VALIDATION), "Updates for the AAVSO validation file can be found at address:");

  ScopedTZ zone("CET-1CEST,M3.5.0,M10.5.0/3");
  const wxString path = WriteTestFile("vallong.txt", "*\n" + StarLine("2138+43", "SS CYG", "UGSS") + "\n*\n");
  struct tm noon = {};
  noon.tm_year = 2003 - 1900, noon.tm_mon = 4, noon.tm_mday = 17, noon.tm_hour = 12, noon.tm_isdst = -1;
  const struct utimbuf times = {mktime(&noon), mktime(&noon)};
  ASSERT_EQ(utime(path.c_str(), &times), 0);
  int rc = 0;
  wxTEST_DIALOG(rc = wxDirectories::VfLoadFile(nullptr, path, 0, true),
                wxExpectMessage(wxString::Format(config->GetText(16466), 0, "vallong.txt")));
  EXPECT_EQ(rc, 1);
  Open();
  EXPECT_EQ(Label(ID_ABOUT_VALIDATION),
            "The AAVSO validation file date is 2003.05.17.\nUpdates can be found at address:");

  WriteTestFile("magyar.lng", ReadFile(std::string(PELK_DATA) + "/magyar.lng"));
  ASSERT_EQ(config->LoadLanguage("magyar.lng"), 0);
  Open();
  EXPECT_EQ(about->GetTitle(), config->GetText(100));
  EXPECT_NE(about->GetTitle(), "About Pelk");
  EXPECT_EQ(Label(ID_ABOUT_VALIDATION), wxString::Format(config->GetText(1251), "2003.05.17"));
  EXPECT_NE(Label(ID_ABOUT_VALIDATION).Find("2003.05.17"), wxNOT_FOUND);
  config->Write("Directories/ValidationFileDate", "");
  Open();
  EXPECT_EQ(Label(ID_ABOUT_VALIDATION), config->GetText(16575));
}

// The web address as the link keeps it.
TEST_F(AboutBox, WebAddress) {
  Open();
  struct {
    const char* label;
    const char* url;
    const char* expected;
    const char* why;
  } const cases[] = {
      {"www.aavso.org", "", "http://www.aavso.org", "the label, made an address"},
      {"label", "www.aavso.org/vsx", "http://www.aavso.org/vsx", "the address given wins"},
      {"label", "http://www.aavso.org", "http://www.aavso.org", "begins with http: already"},
      {"label", "http:www", "http:www", "only the beginning is looked at"},
      {"label", "https://www.aavso.org", "https://www.aavso.org", "a secure address stays whole"},
      {"label", "ftp://x.org", "http://ftp://x.org", "any other beginning gets http://"},
  };
  for (const auto& c : cases) {
    wxWebLinkCtrl* link = new wxWebLinkCtrl(about, wxID_ANY, c.label);
    link->SetUrl(c.url);
    EXPECT_EQ(link->GetUrl(), c.expected) << c.why;
  }
  wxMailLinkCtrl* mail = new wxMailLinkCtrl(about, wxID_ANY, "someone@example.org");
  mail->SetMail("", "subject");
  EXPECT_EQ(mail->GetMail(), "someone@example.org");
  mail->SetMail("other@example.org", "");
  EXPECT_EQ(mail->GetMail(), "other@example.org");
  EXPECT_EQ(mail->GetSubject(), "");
}

// Under the mouse a link turns upright and bold, and back when it leaves;
// it is wide enough for the bold look from the start.
TEST_F(AboutBox, LinkLook) {
  Open();
  wxMailLinkCtrl* link = Link<wxMailLinkCtrl>(ID_ABOUT_MAIL);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetForegroundColour(), *wxBLUE);
  EXPECT_EQ(link->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(link->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
  EXPECT_EQ(link->GetFont().GetPointSize(), 8);
  const wxSize before = link->GetSize();
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  link->ProcessWindowEvent(enter);
  EXPECT_TRUE(link->IsHighlighted());
  EXPECT_EQ(link->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
  EXPECT_EQ(link->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_GE(before.x, link->GetTextExtent(link->GetLabel()).x);
  EXPECT_EQ(link->GetSize(), before);
  wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
  link->ProcessWindowEvent(leave);
  EXPECT_FALSE(link->IsHighlighted());
  EXPECT_EQ(link->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
}

// A mail link opens a new mail to its address with the About box's
// subject, through the desktop's mail command.
TEST_F(AboutBox, MailLinkHandsTheAddressToTheMailProgram) {
  Open();
  MailStandIn standIn;
  Click(Link<wxMailLinkCtrl>(ID_ABOUT_MAIL2));
  const std::vector<std::string> args = standIn.WaitForArgs();
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args.back(), config->GetText(16571).ToStdString());
  EXPECT_NE(std::find(args.begin(), args.end(), "Pelk 2.1.0 questions"), args.end());
  EXPECT_EQ(std::find(args.begin(), args.end(), "--attach"), args.end());
}

// The web link opens its address in the desktop's browser. A press that
// is dragged off the link before release opens nothing.
TEST_F(AboutBox, WebLinkOpensTheBrowser) {
  static std::vector<wxString> opened;
  opened.clear();
  const wxWebLinkCtrl::Opener old = wxWebLinkCtrl::SetOpenerForTests([](const wxString& url) {
    opened.push_back(url);
    return true;
  });
  Open();
  wxWebLinkCtrl* web = Link<wxWebLinkCtrl>(ID_ABOUT_WEB);
  ASSERT_NE(web, nullptr);
  wxMouseEvent off(wxEVT_LEFT_UP);
  off.SetPosition(wxPoint(-5, -5));
  web->ProcessWindowEvent(off);
  EXPECT_TRUE(opened.empty());
  Click(web);
  EXPECT_EQ(opened, std::vector<wxString>{"https://www.aavso.org/vsx/"});
  wxWebLinkCtrl::SetOpenerForTests(old);
}

// The real mouse, through the display: the link hears it come and go, and
// a click on it opens the mail.
TEST_F(AboutBox, TheMouseReachesTheLinks) {
  Open();
  about->Show();
  about->Raise();
  wxMailLinkCtrl* link = Link<wxMailLinkCtrl>(ID_ABOUT_MAIL);
  ASSERT_NE(link, nullptr);
  auto settle = [] {
    for (int i = 0; i < 20; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
  };
  settle();
  MailStandIn standIn;
  wxUIActionSimulator sim;
  const wxRect rect = link->GetScreenRect();
  sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  settle();
  EXPECT_TRUE(link->IsHighlighted());
  sim.MouseClick();
  const std::vector<std::string> args = standIn.WaitForArgs();
  ASSERT_FALSE(args.empty());
  EXPECT_EQ(args.back(), config->GetText(16569).ToStdString());
  sim.MouseMove(about->GetScreenRect().GetBottomRight() + wxPoint(40, 40));
  settle();
  EXPECT_FALSE(link->IsHighlighted());
}

// Help > About (menu 532) shows the box modally.
TEST_F(AboutBox, OpenedFromTheHelpMenu) {
  wxObsFrame* frame = MakeFrame();
  wxString title;
  wxTEST_DIALOG(frame->ProcessCommand(ID_ABOUT), wxExpectDialog<wxAbout>([&](wxAbout* box) {
                  title = box->GetTitle();
                  return wxID_CLOSE;
                }));
  EXPECT_EQ(title, "About Pelk");
}
