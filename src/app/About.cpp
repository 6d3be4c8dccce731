/*
 * Builds the About dialog and the labels in it that act as hyperlinks. wxLinkCtrl sizes a generic
 * static text so it fits its bold hover font, swaps fonts as the mouse enters and leaves, and
 * calls the virtual InvokeUrl when the left button is released inside it. wxWebLinkCtrl sends
 * InvokeUrl through an opener function that can be replaced, and wxMailLinkCtrl passes it to
 * wxMail::Send. An address is set only by SetUrl or SetMail after construction; until then
 * InvokeUrl passes an empty string. The wxAbout constructor stacks texts, two mail links, the
 * validation note and a web link in a column beside the logo.
 */
#include "app/About.h"

#include <algorithm>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "config/DialogEnd.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "report/Mail.h"
#include "resources/about_logo.xpm"

namespace {

// Point size of both link fonts; Create measures the label with it, so changing it also changes
// every link's minimum size.
const int kLinkPoints = 8;

// Idle links are italic and normal weight, highlighted ones upright and bold; Create measures both
// looks so the label fits either.
wxFont LinkFont(bool highlighted) {
  return wxFont(kLinkPoints, wxFONTFAMILY_SWISS, highlighted ? wxFONTSTYLE_NORMAL : wxFONTSTYLE_ITALIC,
                highlighted ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
}

// Close gets its tooltip (15001); nothing else has one.
const int s_tooltips[] = {0, 0, wxID_CLOSE, 0};

}  // namespace

// ---------------------------------------------------------------------------
// wxLinkCtrl

wxLinkCtrl::wxLinkCtrl(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style, const wxString& name) {
  // All setup is in Create, so a default-constructed link followed by Create ends in the same
  // state.
  Create(parent, id, label, pos, size, style, name);
}

bool wxLinkCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& name) {
  // wxST_NO_AUTORESIZE stops the font swaps in SetHighlighted from resizing the window, and
  // centring keeps the text in the middle of the wider box reserved below. On failure nothing else
  // is set up and false is returned.
  if (!wxGenericStaticText::Create(parent, id, label, pos, size, style | wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE,
                            name))
    return false;
  SetForegroundColour(*wxBLUE);
  SetCursor(wxCursor(wxCURSOR_HAND));
  // The label does not resize itself: it is made wide enough for the bold
  // look it takes under the mouse, so that nothing is cut off then.
  wxClientDC dc(this);
  wxSize need;
  // Example: if the italic label measures 90x12 pixels and the bold one 102x13, need ends as
  // 102x13, the larger of each dimension.
  for (bool highlighted : {false, true}) {
    dc.SetFont(LinkFont(highlighted));
    const wxSize extent = dc.GetMultiLineTextExtent(label);
    need.x = std::max(need.x, extent.x);
    need.y = std::max(need.y, extent.y);
  }
  // The idle font is set before GetBestSize, so the best size reflects the normal look.
  SetFont(LinkFont(false));
  const wxSize best = GetBestSize();
  // Four pixels are added to the bold width, and the larger of that and the best size becomes the
  // minimum, so a sizer never squeezes the link below it.
  SetMinSize(wxSize(std::max(need.x + 4, best.x), std::max(need.y, best.y)));
  SetSize(GetMinSize());
  Bind(wxEVT_ENTER_WINDOW, &wxLinkCtrl::OnEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &wxLinkCtrl::OnLeave, this);
  Bind(wxEVT_LEFT_UP, &wxLinkCtrl::OnLeftUp, this);
  return true;
}

void wxLinkCtrl::SetHighlighted(bool on) {
  // A repeated enter, or a leave without an enter, changes nothing and causes no repaint.
  if (on == m_highlighted) return;
  m_highlighted = on;
  SetFont(LinkFont(on));
  Refresh();
}

void wxLinkCtrl::OnEnter(wxMouseEvent& event) {
  SetHighlighted(true);
  // Skip lets the default processing and any other handler see the mouse event as well.
  event.Skip();
}

void wxLinkCtrl::OnLeave(wxMouseEvent& event) {
  SetHighlighted(false);
  event.Skip();
}

void wxLinkCtrl::OnLeftUp(wxMouseEvent& event) {
  // Skipped first, so the default handling runs whether or not the link fires.
  event.Skip();
  // Released over the link: a press that was dragged off it does nothing.
  if (GetClientRect().Contains(event.GetPosition())) InvokeUrl();
}

// ---------------------------------------------------------------------------
// wxWebLinkCtrl and wxMailLinkCtrl

void wxWebLinkCtrl::SetUrl(const wxString& url) {
  // An empty argument makes the label the address; the About box relies on this by passing an
  // empty string.
  m_url = url.empty() ? GetLabel() : url;
  // A secure address is complete as it stands: "http://https://..." would
  // lead nowhere.
  if (!m_url.StartsWith("http:") && !m_url.StartsWith("https:")) m_url = "http://" + m_url;
}

namespace {

// Default opener; InvokeUrl ignores its result.
bool OpenInBrowser(const wxString& url) { return wxLaunchDefaultBrowser(url); }

// Shared by every web link in the process, so SetOpenerForTests replaces it for all of them at
// once.
wxWebLinkCtrl::Opener s_opener = OpenInBrowser;

}  // namespace

wxWebLinkCtrl::Opener wxWebLinkCtrl::SetOpenerForTests(Opener opener) {
  Opener old = s_opener;
  // A null opener restores the browser, and the previous opener is returned so a test can put it
  // back afterwards.
  s_opener = opener ? opener : OpenInBrowser;
  return old;
}

void wxWebLinkCtrl::InvokeUrl() {
  // The desktop's browser; when it has none, nothing visible happens.
  s_opener(m_url);
}

void wxMailLinkCtrl::SetMail(const wxString& address, const wxString& subject) {
  // As in SetUrl, an empty address falls back to the label.
  m_address = address.empty() ? GetLabel() : address;
  m_subject = subject;
}

void wxMailLinkCtrl::InvokeUrl() {
  // Only the recipient and subject are filled in; every other argument is an empty string.
  wxMail::Send(wxString(), m_address, m_subject, wxString(), wxString(), wxString(), wxString());
}

// ---------------------------------------------------------------------------
// wxAbout

wxBEGIN_EVENT_TABLE(wxAbout, wxDialog)
  EVT_BUTTON(wxID_CLOSE, wxAbout::OnClose)
wxEND_EVENT_TABLE()

wxString wxAbout::ValidationNote() {
  // An empty stored date selects the undated text; otherwise the date is formatted into the dated
  // text.
  const wxString date = pelk::settings::ValidationFileDate.Get();
  if (date.empty()) return config->GetText(kTextValidationUndated);
  return wxString::Format(config->GetText(kTextValidationDated), date);
}

wxAbout::wxAbout(wxWindow* parent)
    : wxDialog(parent, ID_ABOUT_DIALOG, config->GetText(kTextAboutTitle)) {
  // Items are stacked top to bottom, each centred with a 4-pixel gap below.
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  // Returns the label, so the caller can restyle it, as the version line is made bold.
  auto addText = [&](int id, const wxString& text) {
    wxStaticText* label = new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(label, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);
    return label;
  };
  wxStaticText* version = addText(ID_ABOUT_VERSION, config->GetText(kTextAboutVersion));
  version->SetFont(version->GetFont().Bold());
  addText(ID_ABOUT_COPYRIGHT, config->GetText(kTextCopyright));
  addText(ID_ABOUT_BLANK, config->GetText(kTextAboutBlank));

  // The mail links take their labels as addresses, with the same subject.
  const wxString subject = config->GetText(kTextAuthorMailSubject);
  // Both mail links are set up the same way; only the text id that supplies the label differs.
  for (int id : {ID_ABOUT_MAIL, ID_ABOUT_MAIL2}) {
    wxMailLinkCtrl* mail =
        new wxMailLinkCtrl(this, id, config->GetText(id == ID_ABOUT_MAIL ? kTextAuthorMail : kTextAuthorMail2));
    // The empty address makes the label the mail address.
    mail->SetMail(wxString(), subject);
    column->Add(mail, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);
  }
  column->AddSpacer(8);
  addText(ID_ABOUT_VALIDATION, ValidationNote());
  wxWebLinkCtrl* web = new wxWebLinkCtrl(this, ID_ABOUT_WEB, config->GetText(kTextValidationWeb));
  web->SetUrl(wxString());
  column->Add(web, 0, wxALIGN_CENTRE_HORIZONTAL | wxBOTTOM, 4);
  // The stretch spacer takes any extra height, which keeps the Close button at the bottom.
  column->AddStretchSpacer(1);
  wxButton* close = new wxButton(this, wxID_CLOSE, config->GetText(kTextCloseButton));
  column->Add(close, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP, 8);
  // Close is the default, focused, affirmative and escape button, so Enter and Escape both act as
  // Close.
  close->SetDefault();
  close->SetFocus();
  SetAffirmativeId(wxID_CLOSE);
  SetEscapeId(wxID_CLOSE);

  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(about_logo_xpm)), 0, wxALIGN_CENTRE_VERTICAL | wxALL, 10);
  row->Add(column, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 12);
  // The logo sits to the left of the column; fitting uses the minimum sizes the links reserved for
  // their bold look.
  SetSizerAndFit(row);
  config->SetToolTips(this, s_tooltips);
  CentreOnParent();
}

void wxAbout::OnClose(wxCommandEvent&) { EndDialogWith(this, wxID_CLOSE); }
