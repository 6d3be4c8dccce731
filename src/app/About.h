// The About box: the program's name, version and copyright, the author's
// mail addresses as links, the date of the AAVSO validation file last
// loaded with the address where updates are published, and the logo. The
// link controls are labels that look and behave like hyperlinks.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>
// The port's static text first: the generic header would keep it out.
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

enum {
  ID_ABOUT_DIALOG = 100,
  ID_ABOUT_VERSION = 1200,
  ID_ABOUT_COPYRIGHT = 1201,
  ID_ABOUT_BLANK = 1206,
  ID_ABOUT_MAIL = 1248,
  ID_ABOUT_MAIL2 = 1249,
  ID_ABOUT_WEB = 1250,
  ID_ABOUT_VALIDATION = 1251,
};

// A label in blue, small and italic, with the hand cursor; under the mouse
// it turns upright and bold, and a click (the left button released over
// it) calls InvokeUrl. It is the toolkit's generic static text, which has a
// window of its own: the native label of GTK has none and never hears the
// mouse.
class wxLinkCtrl : public wxGenericStaticText {
 public:
  wxLinkCtrl() = default;
  wxLinkCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "weblink");
  bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = "weblink");

  // What a click does; a plain link does nothing.
  virtual void InvokeUrl() {}
  // Whether the mouse is over the link (it is then drawn bold).
  bool IsHighlighted() const { return m_highlighted; }

 private:
  void SetHighlighted(bool on);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  bool m_highlighted = false;
};

// A link to a web page, opened in the desktop's browser.
class wxWebLinkCtrl : public wxLinkCtrl {
 public:
  using wxLinkCtrl::wxLinkCtrl;
  // The address: `url`, or the label when `url` is empty; "http://" is put
  // in front of one that begins with neither "http:" nor "https:".
  void SetUrl(const wxString& url);
  const wxString& GetUrl() const { return m_url; }
  void InvokeUrl() override;

  // What opens an address: the desktop's browser (wxLaunchDefaultBrowser).
  // Tests put their own in its place, so that no browser is started.
  using Opener = bool (*)(const wxString& url);
  static Opener SetOpenerForTests(Opener opener);

 private:
  wxString m_url;
};

// A link that opens a new mail to an address, through the mail component.
class wxMailLinkCtrl : public wxLinkCtrl {
 public:
  using wxLinkCtrl::wxLinkCtrl;
  // The address: `address`, or the label when it is empty; and the subject.
  void SetMail(const wxString& address, const wxString& subject);
  const wxString& GetMail() const { return m_address; }
  const wxString& GetSubject() const { return m_subject; }
  void InvokeUrl() override;

 private:
  wxString m_address;
  wxString m_subject;
};

class wxAbout : public wxDialog {
 public:
  explicit wxAbout(wxWindow* parent);

  // The note on the AAVSO validation file: its date when one was loaded.
  static wxString ValidationNote();

 private:
  void OnClose(wxCommandEvent& event);
  wxDECLARE_EVENT_TABLE();
};
