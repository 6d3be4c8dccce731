/*
 * A property page that lists every scope of g_scope by name and edits that table through its Add,
 * Modify and Remove buttons. OnInit fills the list box from the records, each button works on the
 * list's selected name, and OnOK saves the table. Add and Modify open a wxScope dialog, and the
 * naked-eye entry is refused for Modify and Remove. Table changes stay in memory until OnOK saves
 * them.
 */
#include "refdata/ScopeList.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "db/DbScope.h"
#include "base/Latin1.h"
#include "refdata/Scope.h"

wxBEGIN_EVENT_TABLE(wxScopeList, myPropPage)
  EVT_BUTTON(ID_SCOPELIST_ADD, wxScopeList::OnNew)
  EVT_BUTTON(ID_SCOPELIST_MODIFY, wxScopeList::OnModify)
  EVT_BUTTON(ID_SCOPELIST_REMOVE, wxScopeList::OnRemove)
wxEND_EVENT_TABLE()

namespace {

const int kTextModifyScope = 16473;
const int kTextDeleteScope = 16474;
const int kTextReallyDelete = 16475;
const int kTextNakedEyeNotModified = 16537;
const int kTextNakedEyeNotDeleted = 16538;

const int s_tooltips[] = {0, 0, ID_SCOPELIST_ADD, ID_SCOPELIST_MODIFY, ID_SCOPELIST_REMOVE, ID_SCOPELIST_LIST, 0};

// The name field is fixed-size Latin-1, so its size bounds the conversion.
wxString NameOf(const TScope_data& scope) { return pelk::FromLatin1(scope.name, sizeof scope.name); }

// The record of the scope the list shows as `name`; false when there is none.
bool FindScope(const wxString& name, TScope_data* scope) {
  const std::string key = pelk::ToLatin1(name);
  const int index = g_scope.GetIndex(key.c_str(), 0);
  return index >= 0 && g_scope.Get(index, scope) == 1;
}

}  // namespace

wxScopeList::wxScopeList(wxWindow* parent) : myPropPage(parent, ID_SCOPELIST_PAGE) {
  SetHelpPage("mn_obsprop2.html");
  m_list = new wxListBox(this, ID_SCOPELIST_LIST, wxDefaultPosition, wxSize(200, 220), 0, nullptr, wxLB_SINGLE);

  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, ID_SCOPELIST_ADD, config->GetText(ID_SCOPELIST_ADD)), 0, wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(this, ID_SCOPELIST_REMOVE, config->GetText(ID_SCOPELIST_REMOVE)), 0,
               wxEXPAND | wxBOTTOM, 6);
  buttons->Add(new wxButton(this, ID_SCOPELIST_MODIFY, config->GetText(ID_SCOPELIST_MODIFY)), 0, wxEXPAND);

  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  config->SetToolTips(this, s_tooltips);
}

// Records that Get does not return with 1 are skipped, so the list may hold fewer rows than
// GetCount.
void wxScopeList::OnInit() {
  m_list->Clear();
  TScope_data scope;
  for (int i = 0; i < g_scope.GetCount(); ++i)
    if (g_scope.Get(i, &scope) == 1) m_list->Append(NameOf(scope));
}

void wxScopeList::OnOK() {
  // The sheet closes either way; a file that cannot be written is not
  // passed over in silence.
  SaveDatabaseOrAsk(g_scope, false);
}

// The dialog adds the record itself, so the list only appends the returned name.
void wxScopeList::OnNew(wxCommandEvent&) {
  wxString name;
  if (wxScope::AddNewScope(this, &name)) m_list->Append(name);
}

// With no selection this returns false and says nothing. The naked-eye entry gets the caller's
// message and caption.
bool wxScopeList::SelectedScope(int nakedEyeTextId, int captionId, int* selection, wxString* name) {
  *selection = m_list->GetSelection();
  if (*selection == wxNOT_FOUND) return false;
  *name = m_list->GetString((unsigned)*selection);
  if (*name == wxDbScope::kNakedEye) {
    ShowMessage(nakedEyeTextId, captionId, wxOK, this);
    return false;
  }
  return true;
}

void wxScopeList::OnModify(wxCommandEvent&) {
  int selection;
  wxString name;
  if (!SelectedScope(kTextNakedEyeNotModified, kTextModifyScope, &selection, &name)) return;
  TScope_data scope;
  if (!FindScope(name, &scope)) return;

  // The dialog is opened with `modify` set, so the name cannot be changed. The record is refilled
  // with the stored name, and only the type and parameters change.
  wxScope dlg(this, true);
  dlg.SetScope(NameOf(scope), scope.type, pelk::FromLatin1(scope.parameters, sizeof scope.parameters));
  if (dlg.ShowModal() != wxID_OK) return;
  TScope_data changed;
  // Fill and Change both return 0 on success; on any failure the list is left as it was.
  if (wxDbScope::Fill(&changed, NameOf(scope), dlg.GetScopeType(), dlg.GetScopeParameters()) != 0) return;
  if (g_scope.Change(&changed) != 0) return;
  // The list shows the changed scope last; the file keeps its order.
  m_list->Delete((unsigned)selection);
  m_list->Append(name);
}

// The selection index is read before the question and is still the row deleted afterwards, because
// the modal question leaves the list unchanged.
void wxScopeList::OnRemove(wxCommandEvent&) {
  int selection;
  wxString name;
  if (!SelectedScope(kTextNakedEyeNotDeleted, kTextDeleteScope, &selection, &name)) return;
  const wxString question = wxString::Format(config->GetText(kTextReallyDelete), name);
  if (ShowMessageText(question, kTextDeleteScope, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  TScope_data scope;
  // The row leaves the list only after the record is gone from the table, so a failed lookup or
  // delete keeps both.
  if (!FindScope(name, &scope) || g_scope.Delete(&scope) != 0) return;
  m_list->Delete((unsigned)selection);
}
