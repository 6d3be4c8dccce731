/*
 * Shows the observer codes stored in the "Users" setting so one can be made the current observer,
 * added or deleted. OnInitDialog fills the sorted list and selects the last-used code or else the
 * first. OnOK makes the selection current: in startup mode (m_startup) only g_observer and
 * "LastUsed" change, otherwise the main window switches. OnAdd opens the new observer's files
 * while its property sheet is shown, then keeps or discards it and returns to the previous
 * observer. OnDelete removes a code with its files, its "Users" entry and its configuration group,
 * after switching to a neighbouring code.
 */
#include "refdata/ObserverList.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "config/DialogEnd.h"
#include "app/GeneralEntry.h"
#include "config/Message.h"
#include "app/ObserverSwitch.h"
#include "app/PelkFrm.h"
#include "app/Properties.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/ObserverFiles.h"
#include "refdata/Observer.h"
#include "refdata/ScopeList.h"
#include "refdata/Station.h"

wxBEGIN_EVENT_TABLE(wxObserverList, wxDialog)
  EVT_INIT_DIALOG(wxObserverList::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxObserverList::OnOK)
  EVT_BUTTON(wxID_CLOSE, wxObserverList::OnCancel)
  EVT_BUTTON(ID_OBSLIST_ADD, wxObserverList::OnAdd)
  EVT_BUTTON(ID_OBSLIST_DELETE, wxObserverList::OnDelete)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {12010, 5001, ID_OBSLIST_DELETE, ID_OBSLIST_ADD, ID_OBSLIST_LIST, 0};

wxObserverList::wxObserverList(wxFrame* parent) : wxDialog(parent, wxID_ANY, config->GetText(kTextObserverList)) {
  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  // wxLB_SORT keeps the codes alphabetic, so list positions are not those of the "Users" string;
  // selection and deletion go by list index, and lookups go by string.
  m_list = new wxListBox(this, ID_OBSLIST_LIST, wxDefaultPosition, wxSize(120, 160), 0, nullptr,
                         wxLB_SINGLE | wxLB_SORT);
  top->Add(m_list, 1, wxEXPAND | wxALL, 8);
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  wxButton* ok = new wxButton(this, wxID_OK, config->GetText(kTextOkButton));
  buttons->Add(ok, 0, wxEXPAND | wxALL, 4);
  buttons->Add(new wxButton(this, ID_OBSLIST_ADD, config->GetText(ID_OBSLIST_ADD)), 0, wxEXPAND | wxALL, 4);
  buttons->Add(new wxButton(this, ID_OBSLIST_DELETE, config->GetText(ID_OBSLIST_DELETE)), 0, wxEXPAND | wxALL, 4);
  top->Add(buttons, 0, wxALL, 4);
  ok->SetDefault();
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

wxString wxObserverList::RemoveCode(const wxString& users, const wxString& code) {
  return pelk::WithoutObserverCode(users, code);
}

int wxObserverList::ShowObserverSheet(wxWindow* parent) {
  wxProperties sheet(kTextObserverSheet, parent);
  sheet.AddProp(new wxObserver(sheet.Notebook()));
  sheet.AddProp(new wxStation(sheet.Notebook()));
  sheet.AddProp(new wxScopeList(sheet.Notebook()));
  return sheet.ShowModal();
}

void wxObserverList::OnInitDialog(wxInitDialogEvent& event) {
  if (m_startup) {
    // In startup mode Add becomes a close button (OnAdd then ends with wxID_CANCEL) and Delete is
    // hidden, so no observer can be added or removed there.
    FindWindow(ID_OBSLIST_ADD)->SetLabel(config->GetText(kTextCloseButton));
    FindWindow(ID_OBSLIST_DELETE)->Hide();
  }
  m_list->Clear();
  for (const wxString& code : pelk::ObserverCodes(pelk::settings::Users.Get())) m_list->Append(code);
  const wxString last = pelk::settings::LastUsed.Get();
  int sel = last.empty() ? wxNOT_FOUND : m_list->FindString(last, true);
  // Falls back to the first item when no last-used code is stored or it is no longer listed; an
  // empty list leaves nothing selected and OK disabled.
  if (last.empty() || sel == wxNOT_FOUND) sel = m_list->GetCount() > 0 ? 0 : wxNOT_FOUND;
  if (sel != wxNOT_FOUND) m_list->SetSelection(sel);
  FindWindow(wxID_OK)->Enable(m_list->GetCount() > 0);
  m_list->SetFocus();
  event.Skip();
}

void wxObserverList::OnOK(wxCommandEvent&) {
  const int sel = m_list->GetSelection();
  if (sel == wxNOT_FOUND) return;
  const wxString code = m_list->GetString((unsigned)sel);
  if (m_startup) {
    if (code != g_observer) {
      g_observer = code;
      pelk::settings::LastUsed.Set(code);
    }
  } else if (myMainFrame) {
    // The one call up into the main window: it switches the files and
    // shows the new observer.
    myMainFrame->ChangeObserver(code);
  }
  EndDialogWith(this, wxID_OK);
}

void wxObserverList::OnCancel(wxCommandEvent&) { EndDialogWith(this, wxID_CANCEL); }

void wxObserverList::OnAdd(wxCommandEvent&) {
  if (m_startup) {
    EndDialogWith(this, wxID_CANCEL);
    return;
  }
  wxString code;
  wxGeneralEntry entry(this, kTextAddObserver, kTextEnterObserverCode, kTextObserverCodeTip);
  // A cancelled or empty entry adds nothing; the code is upper-cased before the duplicate check,
  // so "abc" and "ABC" count as one and a repeat is ignored without a message.
  if (entry.CallDialog(code, 3, 3) != wxID_OK || code.empty()) return;
  code.MakeUpper();
  if (m_list->FindString(code, true) != wxNOT_FOUND) return;

  // While the sheet is open the new observer's files are the current ones,
  // so that its scope page edits its own scope list.
  const wxString previous = g_observer;
  const TObsView view = g_observerFiles.View();
  // Noting whether a scope file already existed lets a cancelled add remove only a file the sheet
  // created, never an older file of that name.
  const wxString scopeFile = config->GetFolder(code + ".scope", FOLDER_DATAPATH);
  const bool hadScopeFile = wxFileExists(scopeFile);
  ReopenObserverFiles(this, TObsView(), [&] { g_observer = code; });
  if (ShowObserverSheet(this) == wxID_OK) {
    // The Observer page may have renamed the new observer before OK.
    const wxString added = g_observer;
    m_list->Append(added);
    // The code is appended to the "Users" string as it stands, with no separator added.
    pelk::settings::Users.Set(pelk::settings::Users.Get() + added);
    // The previous observer and its saved view come back, so adding an observer never changes the
    // current one.
    ReopenObserverFiles(this, view, [&] { g_observer = previous; });
  } else {
    // Nothing of an observer that was not added stays behind.
    g_observerFiles.Abandon();
    if (!hadScopeFile && wxFileExists(scopeFile)) wxRemoveFile(scopeFile);
    g_observer = previous;
    OpenObserverFiles(this, view);
  }
  FindWindow(wxID_OK)->Enable(true);
}

void wxObserverList::OnDelete(wxCommandEvent&) {
  const int sel = m_list->GetSelection();
  if (sel == wxNOT_FOUND) return;
  if (ShowMessage(kTextAskDeleteObserver, kTextObservers, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  const wxString code = m_list->GetString((unsigned)sel);
  const TObsView view = g_observerFiles.View();
  // When the current observer is deleted, its unsaved data is dropped and g_observer emptied; if
  // the list then becomes empty, g_observer stays empty and "LastUsed" is stored empty.
  if (code == g_observer) {
    // Its files are deleted below: what it had unsaved goes with them.
    g_observerFiles.Abandon();
    g_observer.clear();
  }

  m_list->Delete((unsigned)sel);
  if (m_list->GetCount() == 0) {
    FindWindow(wxID_OK)->Enable(false);
  } else {
    // The item now at the deleted index is chosen, or the last one when the deleted item was last:
    // deleting index 2 of 3 selects index 1. That code becomes current even when the deleted one
    // was not.
    const int next = sel < (int)m_list->GetCount() ? sel : (int)m_list->GetCount() - 1;
    m_list->SetSelection(next);
    const wxString chosen = m_list->GetString((unsigned)next);
    ReopenObserverFiles(this, view, [&] { g_observer = chosen; });
  }
  pelk::settings::LastUsed.Set(g_observer);

  // Files, "Users" entry and group go only after the current files were switched away from `code`.
  wxObserverFiles::Delete(config->GetFolder(wxString(), FOLDER_DATAPATH), code);
  pelk::settings::Users.Set(RemoveCode(pelk::settings::Users.Get(), code));
  config->DeleteGroup("User/" + code);
}
