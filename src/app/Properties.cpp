/*
 * Shows a tabbed property sheet whose pages are added one by one with AddProp, up to kMaxPages.
 * Each page gets OnInit, then becomes a tab titled by the text of its id; the first page added is
 * selected. After each page is added, the sheet grows to fit its largest page. OK, Cancel and Help
 * pass on to the pages: all pages for OK and Cancel, only the selected one for Help.
 */
#include "app/Properties.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "config/DialogEnd.h"
#include "app/PropPage.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"

wxBEGIN_EVENT_TABLE(wxProperties, wxDialog)
  EVT_BUTTON(wxID_OK, wxProperties::OnOK)
  EVT_BUTTON(wxID_CANCEL, wxProperties::OnCancel)
  EVT_BUTTON(wxID_HELP, wxProperties::OnHelp)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {5100, 5101, 0};
// The least size of the pages' area.
static const int kMinWidth = 350;
static const int kMinHeight = 300;

wxProperties::wxProperties(int titleId, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, config->GetText(titleId), wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(kMinWidth, kMinHeight));
  m_notebook->SetMinSize(wxSize(kMinWidth, kMinHeight));
  top->Add(m_notebook, 1, wxEXPAND | wxALL, 6);
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = new wxButton(this, wxID_OK, config->GetText(kTextOkButton));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, config->GetText(kTextCancelButton)), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_HELP, config->GetText(kTextHelpButton)), 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 4);
  ok->SetDefault();
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

int wxProperties::AddProp(myPropPage* page) {
  // A full sheet or a null page adds nothing and returns 0.
  if (m_count >= kMaxPages || !page) return 0;
  m_pages[m_count++] = page;
  // The page is set up before it is added and measured, so its best size counts its controls.
  page->OnInit();
  m_notebook->AddPage(page, config->GetText(page->GetId()), m_count == 1);
  // The sheet grows to fit its largest page (a longer translation too):
  // the notebook's least size is never below what its pages need.
  m_notebook->InvalidateBestSize();
  const wxSize best = m_notebook->GetBestSize();
  m_notebook->SetMinSize(wxSize(std::max(kMinWidth, best.x), std::max(kMinHeight, best.y)));
  // The dialog's own least size follows the notebook's new one, so the dialog cannot be shrunk
  // below it.
  GetSizer()->SetSizeHints(this);
  Fit();
  CentreOnParent();
  return 1;
}

void wxProperties::OnOK(wxCommandEvent&) {
  // Every page applies its changes, in the order added, before the dialog ends with wxID_OK.
  for (int i = 0; i < m_count; ++i) m_pages[i]->OnOK();
  EndDialogWith(this, wxID_OK);
}

void wxProperties::OnCancel(wxCommandEvent&) {
  for (int i = 0; i < m_count; ++i) m_pages[i]->OnCancel();
  EndDialogWith(this, wxID_CANCEL);
}

void wxProperties::OnHelp(wxCommandEvent&) {
  // GetSelection gives a negative value when no page is selected, and then Help does nothing.
  int sel = m_notebook->GetSelection();
  if (sel >= 0 && sel < m_count) m_pages[sel]->OnHelp();
}
