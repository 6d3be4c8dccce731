/*
 * A modal dialog that asks for one line of text under a prompt. CallDialog stores the starting
 * text and the length limits through Prepare, then shows the dialog. OnInitDialog fills and
 * focuses the field, and OnOK closes the dialog only when the length fits.
 */
#include "app/GeneralEntry.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/DialogButtons.h"
#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"

wxBEGIN_EVENT_TABLE(wxGeneralEntry, wxDialog)
  EVT_INIT_DIALOG(wxGeneralEntry::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxGeneralEntry::OnOK)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {5100, 5101, 0};

wxGeneralEntry::wxGeneralEntry(wxWindow* parent, int titleId, int promptId, int tooltipId)
    : wxDialog(parent, wxID_ANY, config->GetText(titleId)), m_titleId(titleId) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, ID_GENERAL_PROMPT, config->GetText(promptId)), 0, wxALL, 8);
  m_field = new wxTextCtrl(this, ID_GENERAL_TEXT, wxString(), wxDefaultPosition, wxSize(240, -1));
  m_field->SetToolTip(config->GetText(tooltipId));
  top->Add(m_field, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(MakeOkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

void wxGeneralEntry::Prepare(const wxString& text, int minLength, int maxLength) {
  m_text = text;
  m_min = minLength;
  // A maximum below the minimum is raised to it, so limits of (3, 0) allow exactly three
  // characters.
  m_max = maxLength < minLength ? minLength : maxLength;
}

int wxGeneralEntry::CallDialog(wxString& text, int minLength, int maxLength) {
  Prepare(text, minLength, maxLength);
  int rc = ShowModal();
  // The field is read back whatever the result, so the caller also gets the edited text after
  // Cancel.
  text = m_field->GetValue();
  return rc;
}

void wxGeneralEntry::OnInitDialog(wxInitDialogEvent& event) {
  m_field->SetValue(m_text);
  m_field->SetFocus();
  event.Skip();
}

void wxGeneralEntry::OnOK(wxCommandEvent&) {
  m_text = m_field->GetValue();
  int len = (int)m_text.length();
  // A minimum of -1 turns the check off; otherwise a wrong length shows both limits and leaves the
  // dialog open.
  if (m_min == -1 || (len >= m_min && len <= m_max)) {
    EndDialogWith(this, wxID_OK);
    return;
  }
  wxString fmt = config->GetText(kTextTextSize);
  ShowMessageText(wxString::Format(fmt, m_min, m_max), m_titleId, wxOK, this);
}
