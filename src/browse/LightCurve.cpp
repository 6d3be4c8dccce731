/*
 * The light-curve dialog owns the curve data and lends a raw pointer to it to its plot panel.
 * Gather builds a new CurveData, hands it to the panel and only then frees the old one. The
 * panel's hover and choose events come back to fill the status line and tooltip and, for a point
 * of the open database, to call the chooser. Export passes from the file dialog through the
 * extension and the size dialog to ExportCurve, with the range the panel shows. Two small dialogs
 * ask for the star and for a picture's size.
 */
#include "browse/LightCurve.h"

#include <cstring>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "browse/CurvePanel.h"
#include "browse/CurvePainter.h"
#include "config/DialogButtons.h"
#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "controls/Star.h"
#include "db/DbObs.h"
#include "db/DbStars.h"

namespace {

// The smallest side the size dialog offers, in pixels.
const int kMinPicture = 100;

// The status line has one line: each line break becomes three blanks, the same gap that separates
// the notes.
wxString OneLine(wxString text) {
  text.Replace("\n", "   ");
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// The window

wxLightCurve::wxLightCurve(wxWindow* parent, const wxString& star, Chooser chooser)
    : wxDialog(parent, wxID_ANY, config->GetText(kTextCurveTitle) + " - " + star.Strip(wxString::both), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_data(new pelk::CurveData(star.Strip(wxString::both))),
      m_chooser(std::move(chooser)) {
  // 1. The controls above the plot.
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  // Unchecked at first, so the first curve is gathered without the archives.
  m_archives = new wxCheckBox(this, ID_CURVE_ARCHIVES, config->GetText(kTextCurveArchives));
  row->Add(m_archives, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 20);
  row->AddStretchSpacer();
  row->Add(new wxButton(this, ID_CURVE_RESET, config->GetText(kTextCurveReset)), 0, wxLEFT, 6);
  row->Add(new wxButton(this, ID_CURVE_EXPORT, config->GetText(kTextCurveExport)), 0, wxLEFT, 6);
  wxButton* close = new wxButton(this, wxID_CLOSE, config->GetText(kTextCloseButton));
  row->Add(close, 0, wxLEFT, 6);
  row->Add(new wxButton(this, wxID_HELP, config->GetText(kTextHelpButton)), 0, wxLEFT, 6);
  // Escape ends the dialog with Close, the same as the button does.
  close->SetDefault();
  SetEscapeId(wxID_CLOSE);
  SetAffirmativeId(wxID_CLOSE);

  // 2. The plot and the status line under it.
  m_plot = new myCurvePanel(this, ID_CURVE_PLOT, m_data.get());
  m_plot->SetMinSize(wxSize(640, 360));
  m_status = new wxStaticText(this, ID_CURVE_STATUS, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);

  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, 0, wxEXPAND | wxALL, 8);
  top->Add(m_plot, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(m_status, 0, wxEXPAND | wxALL, 8);
  SetSizer(top);
  // A fixed first size rather than the fitted one; the minimum leaves room for the plot's own
  // minimum and the margins.
  SetSize(wxSize(900, 600));
  SetMinSize(wxSize(680, 460));
  CentreOnParent();

  Bind(wxEVT_CHECKBOX, &wxLightCurve::OnArchives, this, ID_CURVE_ARCHIVES);
  Bind(wxEVT_BUTTON, &wxLightCurve::OnReset, this, ID_CURVE_RESET);
  Bind(wxEVT_BUTTON, &wxLightCurve::OnExport, this, ID_CURVE_EXPORT);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { config->DisplayHelp("mn_lightcurve.html"); }, wxID_HELP);
  // Bound on the panel, where its Send delivers them.
  m_plot->Bind(myEVT_CURVE_HOVER, &wxLightCurve::OnHover, this);
  m_plot->Bind(myEVT_CURVE_CHOOSE, &wxLightCurve::OnChoose, this);
  Gather();
  m_plot->SetFocus();
}

// The star is kept from the present curve. The notes join, separated by three blanks, the message
// for no estimates, the count of unreadable entries and one message for each file that could not
// be read. A curve with no points and one unreadable file gets both messages on one line.
void wxLightCurve::Gather() {
  std::unique_ptr<pelk::CurveData> data(new pelk::CurveData(m_data->Star()));
  std::vector<wxString> unreadable;
  pelk::GatherCurve(*data, g_obs, m_archives->GetValue(), config->GetFolder(wxString(), FOLDER_DATAPATH), g_observer,
                    pelk::settings::YearlyArchive.Get(), &unreadable);
  m_notes.clear();
  if (data->Points().empty()) m_notes = wxString::Format(config->GetText(kTextCurveNoEstimates), data->Star());
  if (data->Unreadable() > 0)
    m_notes += (m_notes.empty() ? "" : "   ") + wxString::Format(config->GetText(kTextCurveUnreadable), data->Unreadable());
  for (const wxString& path : unreadable)
    m_notes += (m_notes.empty() ? "" : "   ") + wxString::Format(config->GetText(kTextCurveFileUnreadable), path);
  // The panel lets the old curve go before it is freed.
  m_plot->SetData(data.get());
  // The new curve is shown whole, since SetData reset the view; a zoom does not survive a change
  // of the archives box.
  m_data = std::move(data);
  // The status starts from the notes, or from the hint when there are none.
  ShowStatus(-1);
}

wxString wxLightCurve::StatusText() const { return m_status->GetLabel(); }

// The index is checked against the present points, since the panel also sends -1. The tooltip
// keeps the full text with its line breaks, while the status line gets it on one line.
void wxLightCurve::ShowStatus(int point) {
  wxString text;
  if (point >= 0 && point < (int)m_data->Points().size()) {
    text = OneLine(pelk::CurvePointText(m_data->Estimate(m_data->Points()[(size_t)point].estimate)));
    m_plot->SetToolTip(pelk::CurvePointText(m_data->Estimate(m_data->Points()[(size_t)point].estimate)));
  } else {
    text = m_notes.empty() ? config->GetText(kTextCurveHint) : m_notes;
    m_plot->UnsetToolTip();
  }
  // No mnemonic: an "&" in a comment is shown as it is.
  text.Replace("&", "&&");
  m_status->SetLabel(text);
}

void wxLightCurve::OnArchives(wxCommandEvent&) { Gather(); }

void wxLightCurve::OnReset(wxCommandEvent&) { m_plot->ResetView(); }

void wxLightCurve::OnHover(wxCommandEvent& event) { ShowStatus(event.GetInt()); }

// The chosen point also stays in the status line after the pointer leaves it.
void wxLightCurve::OnChoose(wxCommandEvent& event) {
  const int point = event.GetInt();
  if (point < 0 || point >= (int)m_data->Points().size()) return;
  ShowStatus(point);
  const pelk::CurvePoint& p = m_data->Points()[(size_t)point];
  // Only an estimate of the open database has a row to select.
  if (p.current && m_chooser) m_chooser(m_data->Estimate(p.estimate));
}

// The range is the one the panel shows, so the file holds the part of the curve on screen. A
// failure is reported to the user with the path only.
bool wxLightCurve::Export(const wxString& path, int kind, const wxSize& size) {
  int error = 0;
  if (ExportCurve(path, kind, size, *m_data, m_plot->View().Range(), &error)) return true;
  ShowMessageText(wxString::Format(config->GetText(kTextCurveNotWritten), path), kTextCurveTitle,
                  wxOK | wxICON_ERROR, this);
  return false;
}

// Blanks and slashes become underscores so the suggested name is one file in the report folder: "R
// CrB" gives "R_CrB.png". wxStripMenuCodes removes the mnemonic from the button's label for the
// dialog's title.
void wxLightCurve::OnExport(wxCommandEvent&) {
  wxString name = m_data->Star();
  for (const char* odd : {" ", "/", "\\"}) name.Replace(odd, "_");
  wxFileDialog files(this, wxStripMenuCodes(config->GetText(kTextCurveExport)),
                     config->GetFolder(wxString(), FOLDER_REPORT), name + ".png", config->GetText(kTextCurveFileTypes),
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (files.ShowModal() != wxID_OK) return;
  ExportAs(files.GetPath(), files.GetFilterIndex());
}

bool wxLightCurve::ExportAs(const wxString& chosen, int filterIndex) {
  // The name says the kind; a name without .png or .svg gets the
  // extension of the file type chosen.
  wxString path = chosen;
  const wxString extension = wxFileName(path).GetExt().Lower();
  // "a.SVG" is SVG whatever the filter; "a" with filter 1 becomes "a.svg"; "a.txt" with filter 0
  // becomes "a.txt.png". Any filter index other than CURVE_EXPORT_SVG means PNG.
  const int kind = extension == "svg"   ? CURVE_EXPORT_SVG
                   : extension == "png" ? CURVE_EXPORT_PNG
                   : filterIndex == CURVE_EXPORT_SVG ? CURVE_EXPORT_SVG
                                                     : CURVE_EXPORT_PNG;
  if (extension != "svg" && extension != "png") path += kind == CURVE_EXPORT_SVG ? ".svg" : ".png";
  // The size offered first is the plot's size on screen.
  wxCurveSizeDialog sizes(this, m_plot->GetClientSize());
  if (sizes.ShowModal() != wxID_OK) return false;
  return Export(path, kind, sizes.GetPictureSize());
}

// ---------------------------------------------------------------------------
// The star to draw

wxCurveStarDialog::wxCurveStarDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, config->GetText(kTextCurveTitle)) {
  wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
  body->Add(new wxStaticText(this, wxID_ANY, config->GetText(kTextCurveAskStar)), 0, wxBOTTOM, 6);
  m_star = new myStarCtrl(this, ID_CURVE_STAR);
  m_star->SetSources(&g_obs, &g_stars);
  // Wide enough for twelve wide letters, plus room for the control's edges.
  m_star->SetMinSize(wxSize(m_star->GetTextExtent("WWWWWWWWWWWW").x + 16, -1));
  body->Add(m_star, 0, wxEXPAND);
  static const int kNoTips[] = {0, 0, 0};
  LayOutDialog(this, body, MakeOkCancelRow(this), kNoTips);
  Bind(wxEVT_BUTTON, &wxCurveStarDialog::OnOK, this, wxID_OK);
  m_star->SetFocus();
}

wxString wxCurveStarDialog::GetStar() const { return m_star->GetValue().Strip(wxString::both); }

// Bound to wxID_OK, this replaces the dialog's own handling of OK, so the dialog ends only when
// the trimmed star is not empty.
void wxCurveStarDialog::OnOK(wxCommandEvent&) {
  // No star, no curve: the field keeps the focus.
  if (GetStar().empty()) {
    m_star->SetFocus();
    return;
  }
  EndDialogWith(this, wxID_OK);
}

// ---------------------------------------------------------------------------
// The size of an exported picture

wxCurveSizeDialog::wxCurveSizeDialog(wxWindow* parent, const wxSize& size)
    : wxDialog(parent, wxID_ANY, config->GetText(kTextCurveSizeTitle)) {
  // Two columns: each field's label, then its spin control.
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 8, 10);
  // The first value is clamped into the allowed range: a plot 80 pixels wide starts at 100, and
  // one 6000 wide starts at 5000.
  const auto field = [&](int label, int id, int value) {
    grid->Add(new wxStaticText(this, wxID_ANY, config->GetText(label)), 0, wxALIGN_CENTER_VERTICAL);
    wxSpinCtrl* spin = new wxSpinCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                      kMinPicture, kCurveMaxPicture,
                                      std::min(std::max(value, kMinPicture), kCurveMaxPicture));
    grid->Add(spin, 0, wxEXPAND);
    return spin;
  };
  m_width = field(kTextCurveWidth, ID_CURVE_WIDTH, size.x);
  m_height = field(kTextCurveHeight, ID_CURVE_HEIGHT, size.y);
  static const int kNoTips[] = {0, 0, 0};
  LayOutDialog(this, grid, MakeOkCancelRow(this), kNoTips);
  m_width->SetFocus();
}

// The spin controls keep each side between kMinPicture and kCurveMaxPicture.
wxSize wxCurveSizeDialog::GetPictureSize() const { return wxSize(m_width->GetValue(), m_height->GetValue()); }
