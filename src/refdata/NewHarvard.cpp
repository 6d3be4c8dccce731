#include "refdata/NewHarvard.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/Latin1.h"
#include "config/DialogButtons.h"
#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/Harvard.h"
#include "db/StarEdit.h"
#include "db/StarName.h"

wxBEGIN_EVENT_TABLE(wxNewHarvard, wxDialog)
  EVT_INIT_DIALOG(wxNewHarvard::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxNewHarvard::OnOK)
  EVT_BUTTON(wxID_HELP, wxNewHarvard::OnHelp)
wxEND_EVENT_TABLE()

namespace {

const int kTextAskEclipsing = 16551;  // "It is an eclipsing variable. ... Eclipsing Report?"
const int kTextBadHarvard = 16586;
const int kTextOkTip = 12015;  // "Insert this variable into variable star database"

const int s_tooltips[] = {kTextOkTip,           5101, wxID_HELP, ID_NEWHARVARD_TYPE, ID_NEWHARVARD_HARVARD,
                          ID_NEWHARVARD_NAME, 0};

const char kUnknownType[] = "?";

}  // namespace

wxNewHarvard::wxNewHarvard(wxWindow* parent)
    : wxDialog(parent, ID_NEWHARVARD, config->GetText(ID_NEWHARVARD)) {
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);

  grid->Add(new wxStaticText(this, ID_NEWHARVARD_NAME_LABEL, config->GetText(ID_NEWHARVARD_NAME_LABEL)), 0,
            wxALIGN_CENTER_VERTICAL);
  m_nameField = new wxTextCtrl(this, ID_NEWHARVARD_NAME, wxString(), wxDefaultPosition, wxSize(140, -1));
  grid->Add(m_nameField, 1, wxEXPAND);

  grid->Add(new wxStaticText(this, ID_NEWHARVARD_HARVARD_LABEL, config->GetText(ID_NEWHARVARD_HARVARD_LABEL)), 0,
            wxALIGN_CENTER_VERTICAL);
  m_harvardField = new wxTextCtrl(this, ID_NEWHARVARD_HARVARD);
  grid->Add(m_harvardField, 1, wxEXPAND);

  grid->Add(new wxStaticText(this, ID_NEWHARVARD_TYPE_LABEL, config->GetText(ID_NEWHARVARD_TYPE_LABEL)), 0,
            wxALIGN_CENTER_VERTICAL);
  m_typeChoice = new wxChoice(this, ID_NEWHARVARD_TYPE);
  for (int i = 0; i < VARTYPE_COUNT; ++i) m_typeChoice->Append(varType[i]);
  grid->Add(m_typeChoice, 1, wxEXPAND);

  LayOutDialog(this, grid, MakeOkCancelHelpRow(this), s_tooltips);
}

void wxNewHarvard::SetStar(const wxString& name, const wxString& harvard, const wxString& type) {
  m_name = name;
  m_harvard = harvard;
  m_type = type;
}

void wxNewHarvard::GetRecord(TStar_data* star) const { pelk::MakeStarRecord(star, m_name, m_harvard, m_type, m_class); }

void wxNewHarvard::OnInitDialog(wxInitDialogEvent& event) {
  // A published type the pick list does not hold stays the star's type
  // unless the observer picks another: as an extra item at the end.
  while (m_typeChoice->GetCount() > (unsigned)VARTYPE_COUNT) m_typeChoice->Delete(VARTYPE_COUNT);
  int selection = m_type.empty() ? wxNOT_FOUND : m_typeChoice->FindString(m_type, true);
  if (selection == wxNOT_FOUND && !m_type.empty()) selection = m_typeChoice->Append(m_type);
  m_typeChoice->SetSelection(selection);
  m_nameField->SetValue(m_name);
  m_harvardField->SetValue(m_harvard);
  m_nameField->SetFocus();
  event.Skip();
}

void wxNewHarvard::OnOK(wxCommandEvent&) {
  // 1. The name as the table keeps it.
  const wxString name = pelk::StarTableName(m_nameField->GetValue());
  if (name.empty()) {
    ShowMessage(kTextBadStarName, kTextAutomaticValidation, wxOK, this);
    return;
  }
  // 2. The designation in its stored form.
  wxString harvard;
  if (!pelk::FormatHarvard(m_harvardField->GetValue(), harvard)) {
    ShowMessage(kTextBadHarvard, kTextAutomaticValidation, wxOK, this);
    return;
  }
  // 3. The type.
  const int selection = m_typeChoice->GetSelection();
  const wxString type = selection == wxNOT_FOUND ? wxString(kUnknownType) : m_typeChoice->GetString((unsigned)selection);
  // 4. The class: an eclipsing star joins the eclipsing programme only
  // when the observer says so.
  char cls = 'U';
  if (pelk::IsEclipsingType(type) &&
      ShowMessage(kTextAskEclipsing, kTextAutomaticValidation, wxYES_NO | wxICON_QUESTION, this) == wxYES)
    cls = 'E';

  m_name = name;
  m_harvard = harvard;
  m_type = type;
  m_class = cls;
  // 5. The callers add or change the star and write the table.
  EndDialogWith(this, wxID_OK);
}

void wxNewHarvard::OnHelp(wxCommandEvent&) { config->DisplayHelp("mn_newharvard.html"); }

void wxNewHarvard::TakeStar(const TStar_data* star) {
  if (star) {
    m_name = pelk::StarName(*star);
    m_harvard = pelk::StarHarvard(*star);
    m_type = pelk::StarType(*star);
    m_class = star->cls;
  } else {
    m_harvard.clear();
    m_type.clear();
    m_class = 0;
  }
}

int wxNewHarvard::Validate(const wxString& typed, bool lookupOnly) {
  // 1. and 2. The name as the table keeps it, looked up exactly.
  const wxString name = pelk::StarTableName(typed);
  if (name.empty()) return 0;
  m_name = name;
  TStar_data star;
  pelk::MakeStarRecord(&star, name, wxString(), wxString(), 0);
  if (g_stars.Find(&star, 0) == 0) {
    TakeStar(&star);
    return 1;
  }
  if (lookupOnly) {
    TakeStar(nullptr);
    return 1;
  }

  // 3. Not in the table: the observer gives its data, or does not.
  SetStar(name, wxString(), wxString());
  if (ShowModal() != wxID_OK || m_harvard.empty()) {
    TakeStar(nullptr);
    return 0;
  }
  // The name may have been changed in the dialog to one the table has:
  // that star is taken rather than added a second time.
  pelk::MakeStarRecord(&star, m_name, wxString(), wxString(), 0);
  if (g_stars.Find(&star, 0) != 0) {
    GetRecord(&star);
    if (g_stars.Insert(&star) != 0) {
      TakeStar(nullptr);
      return 0;
    }
    // On disk before the estimate that names it. A table that cannot be
    // written now stays changed; the program asks about it when it ends.
    g_stars.SaveChanges();
  }
  // 4. The members hold the star.
  TakeStar(&star);
  return 1;
}
