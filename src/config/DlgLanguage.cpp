/*
 * Shows the language files of the program folder and switches the text table to the chosen one.
 * The list is filled when the dialog is initialised, not in the constructor. OnInitDialog asks the
 * configuration for the file names into m_files, shows each under DisplayName and preselects the
 * stored one. OnOK turns the shown line back into a file name, loads that file or resets to the
 * built-in table, and stores the name only when that worked. The dialog ends with wxID_OK either
 * way.
 */
#include "config/DlgLanguage.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "config/DialogButtons.h"
#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "config/Settings.h"

wxBEGIN_EVENT_TABLE(wxDlgLanguage, wxDialog)
  EVT_INIT_DIALOG(wxDlgLanguage::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxDlgLanguage::OnOK)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {12003, 5101, ID_LANGUAGE_LIST, 0};

wxDlgLanguage::wxDlgLanguage(wxFrame* frame)
    : wxDialog(frame, wxID_ANY, config->GetText(kTextSelectLanguage), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, ID_LANGUAGE_LABEL, config->GetText(ID_LANGUAGE_LABEL)), 0, wxALL, 8);
  m_list = new wxListBox(this, ID_LANGUAGE_LIST, wxDefaultPosition, wxSize(220, 140), 0, nullptr,
                         wxLB_SINGLE);
  top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(MakeOkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

wxString wxDlgLanguage::DisplayName(const wxString& fileName) {
  // "default" is the name GetLanguageFiles adds when the folder has no english.lng.
  if (fileName == "default") return "English (default)";
  wxString shown = fileName;
  // The last point is cut, so "pt.br.lng" shows as "Pt.br".
  int dot = shown.Find('.', true);
  if (dot != wxNOT_FOUND) shown.Truncate((size_t)dot);
  if (!shown.empty()) shown[0] = wxToupper(shown[0]);
  return shown;
}

void wxDlgLanguage::OnInitDialog(wxInitDialogEvent& event) {
  wxString current = pelk::settings::LanguageFile.Get();
  // A stored built-in English selects english.lng when that file is listed.
  if (current == "English (default)") current = "english.lng";
  config->GetLanguageFiles(m_files);
  int sel = m_files.Index(current, true);
  // Without english.lng, the "default" row stands for the stored English instead.
  if (sel == wxNOT_FOUND && current == "english.lng") sel = m_files.Index("default", true);
  m_list->Clear();
  for (const wxString& f : m_files) m_list->Append(DisplayName(f));
  if (m_list->GetCount() > 0) m_list->SetSelection(sel == wxNOT_FOUND ? 0 : sel);
  m_list->SetFocus();
  event.Skip();
}

void wxDlgLanguage::OnOK(wxCommandEvent&) {
  int sel = m_list->GetSelection();
  // With no row selected, the dialog stays open.
  if (sel == wxNOT_FOUND) return;
  wxString shown = m_list->GetString((unsigned)sel);
  wxString name;
  int rc;
  if (shown == "English (default)") {
    rc = config->ResetLanguage();
    name = "English (default)";
  } else {
    // Reverses DisplayName for a plain name: "Magyar" gives "magyar.lng".
    name = shown.Lower() + ".lng";
    rc = config->LoadLanguage(name);
  }
  // On failure the stored language name is left as it was.
  if (rc != 0) {
    ShowMessage(kTextLanguageFailed, kTextSelectLanguage, wxOK | wxICON_ERROR, this);
  } else {
    pelk::settings::LanguageFile.Set(name);
    config->InitHelp();
  }
  // The caller rebuilds its menus and texts in the language now in use.
  EndDialogWith(this, wxID_OK);
}
