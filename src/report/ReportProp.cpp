/*
 * Builds the Report page of the program options and keeps it in step with the stored settings. The
 * controls are automatic JD decimals, a fixed decimal count, mailing as an attachment, the report
 * header and the visual file format. OnInit copies the settings into the controls and OnOK writes
 * them back. OnAutojd enables the decimal choice only while the automatic choice is off. The
 * constructor must have created every control before any of these run, since each one uses the
 * members without checks.
 */
#include "report/ReportProp.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"

wxBEGIN_EVENT_TABLE(wxReportProp, myPropPage)
  EVT_CHECKBOX(ID_REPORTPROP_AUTOJD, wxReportProp::OnAutojd)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {0, 0, ID_REPORTPROP_AUTOJD, ID_REPORTPROP_DECIMALS, ID_REPORTPROP_ATTACHMENT,
                                 ID_REPORTPROP_HEADER, 0};

// Lays the controls out top to bottom, with the decimals label and choice side by side in one row.
// Choice items 0 to 3 stand for 1 to 4 decimals, which OnInit and OnOK rely on.
wxReportProp::wxReportProp(wxWindow* parent) : myPropPage(parent, ID_REPORTPROP_PAGE) {
  SetHelpPage("mn_reportprop.html");
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  m_autoJD = new wxCheckBox(this, ID_REPORTPROP_AUTOJD, config->GetText(ID_REPORTPROP_AUTOJD));
  top->Add(m_autoJD, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  wxBoxSizer* decimals = new wxBoxSizer(wxHORIZONTAL);
  m_decimalsLabel =
      new wxStaticText(this, ID_REPORTPROP_DECIMALS_LABEL, config->GetText(ID_REPORTPROP_DECIMALS_LABEL));
  decimals->Add(m_decimalsLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  const wxString items[] = {"1", "2", "3", "4"};
  m_decimals = new wxChoice(this, ID_REPORTPROP_DECIMALS, wxDefaultPosition, wxDefaultSize, 4, items);
  decimals->Add(m_decimals, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(decimals, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_attachment = new wxCheckBox(this, ID_REPORTPROP_ATTACHMENT, config->GetText(ID_REPORTPROP_ATTACHMENT));
  top->Add(m_attachment, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_header = new wxCheckBox(this, ID_REPORTPROP_HEADER, config->GetText(ID_REPORTPROP_HEADER));
  top->Add(m_header, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_visual = new wxCheckBox(this, ID_REPORTPROP_VISUAL, config->GetText(kTextVisualFormatOption));
  top->Add(m_visual, 0, wxALL, 10);
  SetSizer(top);
  config->SetToolTips(this, s_tooltips);
  // Its tooltip is not 10000 past its id.
  if (pelk::settings::UseTooltips.Get()) config->SetToolTip(this, ID_REPORTPROP_VISUAL, kTextVisualFormatTip);
}

void wxReportProp::OnInit() {
  m_autoJD->SetValue(pelk::settings::AutoJD.Get());
  const long d = pelk::settings::JDDec.Get();
  // A stored count outside 1 to 4 selects item 1, that is 2 decimals, the same default ReadOptions
  // gives.
  m_decimals->SetSelection(d >= 1 && d <= 4 ? (int)d - 1 : 1);
  m_attachment->SetValue(pelk::settings::Attachment.Get());
  m_header->SetValue(pelk::settings::ReportHeader.Get());
  m_visual->SetValue(pelk::settings::VisualFormat.Get());
  // SetValue raises no checkbox event, so the handler is called directly to set the decimal
  // controls' enabled state for the loaded value.
  wxCommandEvent none;
  OnAutojd(none);
}

void wxReportProp::OnAutojd(wxCommandEvent&) {
  const bool fixed = !m_autoJD->GetValue();
  m_decimalsLabel->Enable(fixed);
  m_decimals->Enable(fixed);
}

void wxReportProp::OnOK() {
  pelk::settings::AutoJD.Set(m_autoJD->GetValue());
  const int sel = m_decimals->GetSelection();
  // With nothing selected (-1), 2 decimals are stored.
  pelk::settings::JDDec.Set(sel >= 0 ? sel + 1 : 2);
  pelk::settings::Attachment.Set(m_attachment->GetValue());
  pelk::settings::ReportHeader.Set(m_header->GetValue());
  pelk::settings::VisualFormat.Set(m_visual->GetValue());
}
