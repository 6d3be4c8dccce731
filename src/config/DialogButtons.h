// The row of OK and Cancel buttons that most dialogs end with, labelled
// from the text table, OK being the default button.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include "config/MyConfig.h"
#include "config/TextIds.h"

inline wxSizer* MakeOkCancelRow(wxWindow* parent) {
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = new wxButton(parent, wxID_OK, config->GetText(kTextOkButton));
  row->Add(ok, 0, wxALL, 4);
  row->Add(new wxButton(parent, wxID_CANCEL, config->GetText(kTextCancelButton)), 0, wxALL, 4);
  ok->SetDefault();
  return row;
}

// OK, Cancel and Help.
inline wxSizer* MakeOkCancelHelpRow(wxWindow* parent) {
  wxSizer* row = MakeOkCancelRow(parent);
  row->Add(new wxButton(parent, wxID_HELP, config->GetText(kTextHelpButton)), 0, wxALL, 4);
  return row;
}

// Lays a dialog out as most are: its body above a row of buttons at the
// right, fitted to both, centred on its parent, with its tooltip list.
inline void LayOutDialog(wxDialog* dialog, wxSizer* body, wxSizer* buttons, const int* tooltips) {
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 6);
  dialog->SetSizerAndFit(top);
  dialog->CentreOnParent();
  config->SetToolTips(dialog, tooltips);
}
