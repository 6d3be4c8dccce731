// The validation table editor: every star of the table in a list, with
// New, Modify, Delete and the loading of a validation file. The table can
// hold a whole published catalogue, so the list is virtual: a row's texts
// are read from the table only when the row is drawn.
#pragma once

#include <wx/dialog.h>
#include <wx/listctrl.h>

#include "db/StarEdit.h"

enum {
  ID_VALLIST_LOAD = 1022,
  ID_VALLIST_MODIFY = 1028,
  ID_VALLIST_DELETE = 1029,
  ID_VALLIST_LIST = 1254,
  ID_VALLIST_NEW = 1256
};

// The list of the editor: row i is star i of g_stars.
class wxStarListCtrl : public wxListCtrl {
 public:
  wxStarListCtrl(wxWindow* parent, wxWindowID id);
  // The row count follows the table.
  void SyncCount();

 protected:
  wxString OnGetItemText(long item, long column) const override;
};

// Inserts the first `count` star columns (Harvard, Variable, Type) into a
// report list, each as wide as stored under `group`, or else its default
// width (60, 85, 80 pixels, widened for the list's font so that the title,
// a designation with its letter and a ten-character name show whole); never
// narrower than its title.
void InsertStarColumns(wxListCtrl* list, int count, const wxString& group);
// The width of the first `count` star columns at their default widths and
// a vertical scroll bar.
int StarColumnsWidth(const wxWindow* list, int count);

class wxValList : public wxDialog {
 public:
  explicit wxValList(wxWindow* parent);

  wxStarListCtrl* List() const { return m_list; }

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnNew(wxCommandEvent& event);
  void OnModify(wxCommandEvent& event);
  // Enter or a double click on a row modifies it.
  void OnActivated(wxListEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnLoad(wxCommandEvent& event);
  // The selected row, or -1.
  long SelectedRow() const;
  // Gives star `row` a new name, and every observer's estimates of it too;
  // tells the observer what could not be done.
  void Rename(long row, const TStar_data& renamed, const wxString& from);
  // Shows `row` selected, focused and in view.
  void ShowRow(long row);
  // Column widths kept, tables written, the dialog ends.
  void Finish();

  wxStarListCtrl* m_list = nullptr;
  wxDECLARE_EVENT_TABLE();
};
