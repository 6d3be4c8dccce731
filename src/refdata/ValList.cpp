#include "refdata/ValList.h"

#include <algorithm>
#include <climits>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "app/ObserverSwitch.h"
#include "config/DialogEnd.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "refdata/Directories.h"
#include "refdata/NewHarvard.h"

wxBEGIN_EVENT_TABLE(wxValList, wxDialog)
  EVT_INIT_DIALOG(wxValList::OnInitDialog)
  EVT_BUTTON(wxID_CLOSE, wxValList::OnClose)
  EVT_CLOSE(wxValList::OnCloseWindow)
  EVT_BUTTON(ID_VALLIST_NEW, wxValList::OnNew)
  EVT_BUTTON(ID_VALLIST_MODIFY, wxValList::OnModify)
  EVT_BUTTON(ID_VALLIST_DELETE, wxValList::OnDelete)
  EVT_BUTTON(ID_VALLIST_LOAD, wxValList::OnLoad)
  EVT_LIST_ITEM_ACTIVATED(ID_VALLIST_LIST, wxValList::OnActivated)
wxEND_EVENT_TABLE()

namespace {

const int kTextNotInserted = 16579;      // "The new variable cannot be inserted into the table."
const int kTextNotModified = 16580;      // "The data of the variable cannot be modified."
const int kTextAskDelete = 16581;        // "Do You really want to delete this variable?"
const int kTextNotDeleted = 16582;       // "The variable cannot be deleted from the table."
const int kTextValidationTable = 16588;  // "Validation Table"
const int kTextRenameUnreadable = 16642;  // "... these observation files cannot be read: ..."
const int kTextRenameTableUnwritten = 16643;  // "... the validation table cannot be written ..."
const int kTextRenamePartly = 16644;     // "... these observation files cannot be written ..."

const int kColumnCount = 3;
const int kColumnTexts[kColumnCount] = {16481, 16482, 16587};  // Harvard, Variable, Type
const int kColumnWidths[kColumnCount] = {60, 85, 80};
const char kColumnGroup[] = "ValList";

const int s_tooltips[] = {0, 0, wxID_CLOSE, ID_VALLIST_NEW, ID_VALLIST_MODIFY, ID_VALLIST_DELETE, ID_VALLIST_LOAD,
                          ID_VALLIST_LIST, 0};

// What the widest cells of the columns hold.
const char* const kWidestCells[kColumnCount] = {"8888-88W", "V88888 SGR", "UGSS+ZZ"};

// The files of a message, one a line.
wxString Lines(const wxArrayString& paths) {
  wxString text;
  for (const wxString& path : paths) text += (text.empty() ? "" : "\n") + path;
  return text;
}

// The narrowest a column may be: its title and, by default, its widest
// cell show whole in the list's font.
int TitleWidth(const wxWindow* list, int column) {
  return list->GetTextExtent(config->GetText(kColumnTexts[column])).GetWidth() + list->FromDIP(16);
}
int DefaultWidth(const wxWindow* list, int column) {
  return std::max({kColumnWidths[column], TitleWidth(list, column),
                   list->GetTextExtent(kWidestCells[column]).GetWidth() + list->FromDIP(16)});
}
}  // namespace

void InsertStarColumns(wxListCtrl* list, int count, const wxString& group) {
  int widths[kColumnCount] = {};
  count = std::min(count, (int)kColumnCount);
  for (int i = 0; i < count; ++i) widths[i] = DefaultWidth(list, i);
  config->SetColumnSize(list, kColumnTexts, count, widths, group);
  // A width kept from another language may be too narrow for this one's
  // title.
  for (int i = 0; i < count; ++i)
    if (list->GetColumnWidth(i) < TitleWidth(list, i)) list->SetColumnWidth(i, TitleWidth(list, i));
}

int StarColumnsWidth(const wxWindow* list, int count) {
  int total = list->FromDIP(24);
  for (int i = 0; i < count && i < kColumnCount; ++i) total += DefaultWidth(list, i);
  return total;
}

wxStarListCtrl::wxStarListCtrl(wxWindow* parent, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES, wxDefaultValidator,
                 "listCtrl") {
  SetMinSize(wxSize(StarColumnsWidth(this, kColumnCount), FromDIP(320)));
}

void wxStarListCtrl::SyncCount() {
  SetItemCount(g_stars.GetCount());
  Refresh();
}

wxString wxStarListCtrl::OnGetItemText(long item, long column) const {
  TStar_data star;
  if (item < 0 || item > INT_MAX || g_stars.Get((int)item, &star) != 1) return wxString();
  return pelk::StarCell(star, (int)column);
}

wxValList::wxValList(wxWindow* parent)
    : wxDialog(parent, ID_NEWHARVARD, config->GetText(ID_NEWHARVARD), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  m_list = new wxStarListCtrl(this, ID_VALLIST_LIST);

  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  wxButton* close = new wxButton(this, wxID_CLOSE, config->GetText(kTextCloseButton));
  buttons->Add(close, 0, wxEXPAND | wxBOTTOM, 12);
  for (int id : {ID_VALLIST_NEW, ID_VALLIST_MODIFY, ID_VALLIST_DELETE})
    buttons->Add(new wxButton(this, id, config->GetText(id)), 0, wxEXPAND | wxBOTTOM, 6);
  buttons->AddSpacer(6);
  buttons->Add(new wxButton(this, ID_VALLIST_LOAD, config->GetText(ID_VALLIST_LOAD)), 0, wxEXPAND);
  close->SetDefault();
  SetEscapeId(wxID_CLOSE);

  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxTOP | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

void wxValList::OnInitDialog(wxInitDialogEvent& event) {
  // Nothing is read row by row here: the list asks for the rows it draws.
  m_list->ClearAll();
  InsertStarColumns(m_list, kColumnCount, kColumnGroup);
  m_list->SyncCount();
  m_list->SetFocus();
  event.Skip();
}

long wxValList::SelectedRow() const { return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

void wxValList::ShowRow(long row) {
  if (row < 0 || row >= m_list->GetItemCount()) return;
  const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  m_list->SetItemState(row, state, state);
  m_list->EnsureVisible(row);
}

void wxValList::OnNew(wxCommandEvent&) {
  wxNewHarvard dlg(this);
  if (dlg.ShowModal() != wxID_OK) return;
  TStar_data star;
  dlg.GetRecord(&star);
  // A second star of a name would never be found: lookups take the first.
  const int existing = g_stars.GetIndex(star.name, 0);
  if (existing >= 0 || g_stars.Insert(&star) != 0) {
    ShowMessage(kTextNotInserted, kTextValidationTable, wxOK | wxICON_EXCLAMATION, this);
    ShowRow(existing);
    return;
  }
  g_stars.SaveChanges();
  m_list->SyncCount();
  ShowRow(g_stars.GetCount() - 1);
}

void wxValList::OnModify(wxCommandEvent&) {
  const long row = SelectedRow();
  TStar_data old;
  if (row < 0 || g_stars.Get((int)row, &old) != 1) return;
  const wxString name = pelk::StarName(old);
  const wxString harvard = pelk::StarHarvard(old);
  const wxString type = pelk::StarType(old);

  wxNewHarvard dlg(this);
  dlg.SetStar(name, harvard, type);
  if (dlg.ShowModal() != wxID_OK) return;
  if (dlg.GetStarName() == name && dlg.GetHarvard() == harvard && dlg.GetStarType() == type) return;
  TStar_data changed;
  dlg.GetRecord(&changed);
  if (dlg.GetStarName() != name) {
    Rename(row, changed, name);
  } else if (g_stars.Change(&changed) != 0) {
    ShowMessage(kTextNotModified, kTextValidationTable, wxOK | wxICON_EXCLAMATION, this);
  } else {
    g_stars.SaveChanges();
  }
  m_list->SyncCount();
  ShowRow(g_stars.GetIndex(changed.name, 0));
}

void wxValList::OnActivated(wxListEvent&) {
  wxCommandEvent modify(wxEVT_BUTTON, ID_VALLIST_MODIFY);
  OnModify(modify);
}

void wxValList::Rename(long row, const TStar_data& renamed, const wxString& from) {
  // The current observer's files are written and closed while every
  // observer's observation file is rewritten, then opened as they were
  // (the same archive too).
  pelk::TStarRename outcome;
  ReopenObserverFiles(this, g_observerFiles.View(), [&] {
    wxBusyCursor busy;
    outcome = pelk::RenameStar(g_stars, (int)row, renamed, config->GetFolder(wxString(), FOLDER_DATAPATH),
                               pelk::ObserverCodes(pelk::settings::Users.Get()));
  });
  switch (outcome.result) {
    case pelk::TStarRename::RENAMED:
      // A table that could not be written at the end still lists both
      // names on disk; closing the editor asks about it.
      break;
    case pelk::TStarRename::PARTLY_RENAMED:
      ShowMessageText(wxString::Format(config->GetText(kTextRenamePartly), from, pelk::StarName(renamed),
                                       Lines(outcome.notWritten)),
                      kTextValidationTable, wxOK | wxICON_ERROR, this);
      break;
    case pelk::TStarRename::UNREADABLE:
      ShowMessageText(wxString::Format(config->GetText(kTextRenameUnreadable), Lines(outcome.unreadable)),
                      kTextValidationTable, wxOK | wxICON_ERROR, this);
      break;
    case pelk::TStarRename::TABLE_NOT_WRITTEN:
      ShowMessage(kTextRenameTableUnwritten, kTextValidationTable, wxOK | wxICON_ERROR, this);
      break;
    default:
      ShowMessage(kTextNotModified, kTextValidationTable, wxOK | wxICON_EXCLAMATION, this);
      break;
  }
}

void wxValList::OnDelete(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  if (ShowMessage(kTextAskDelete, kTextValidationTable, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // The row's own record goes, also when an earlier star has its name.
  if (g_stars.Delete((int)row) != 0) {
    ShowMessage(kTextNotDeleted, kTextValidationTable, wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  g_stars.SaveChanges();
  m_list->SyncCount();
  ShowRow(row < m_list->GetItemCount() ? row : m_list->GetItemCount() - 1);
}

void wxValList::OnLoad(wxCommandEvent&) {
  wxDirectories::VfLoad(this, false);
  m_list->SyncCount();
}

void wxValList::Finish() {
  config->SaveColumnSize(m_list, kColumnCount, kColumnGroup);
  SaveDatabaseOrAsk(g_obs, false);
  SaveDatabaseOrAsk(g_stars, false);
  EndDialogWith(this, wxID_CLOSE);
}

void wxValList::OnClose(wxCommandEvent&) { Finish(); }

void wxValList::OnCloseWindow(wxCloseEvent&) { Finish(); }
