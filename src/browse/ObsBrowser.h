// The observation browser: the observations of a chosen interval in a
// table, with Delete, Modify and the statistics of the listed ones. The
// table holds no rows of its own; it asks the browser's index for each
// cell it draws, so a lifetime of estimates costs no more than its index.
#pragma once

#include <wx/dialog.h>
#include <wx/listctrl.h>

#include "db/DbObs.h"
#include "db/ObsIndex.h"

class wxChoice;

enum {
  ID_OBSBROWSER_TITLE = 162,
  ID_OBSBROWSER_MODIFY = 1013,
  ID_OBSBROWSER_LIST = 1048,
  ID_OBSBROWSER_DELETE = 1129,
  ID_OBSBROWSER_STATISTICS = 1153,
  ID_OBSBROWSER_INTERVAL = 1202,
  ID_OBSBROWSER_INTERVAL_LABEL = 1224,
  ID_OBSBROWSER_CURVE = 1702
};

// The items of the interval list: the index's date ranges 0 to 5, then
// the filter dialog's own selection.
enum { BROWSE_INTERVAL_ALL = 5, BROWSE_INTERVAL_SPECIAL = 6 };

// The table: a virtual list whose cells come from the browser's index.
class myOBListCtrl : public wxListCtrl {
 public:
  myOBListCtrl(wxWindow* parent, wxDbObsIndex* index, bool charts);

  bool ChartsShown() const { return m_charts; }
  // The rows changed (the index was built again): no row read before is
  // taken for the one now at its place.
  void ForgetRow() { m_row = -1; }

  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemImage(long item) const override;
  wxListItemAttr* OnGetItemAttr(long item) const override;

 private:
  // Reads row `item` into the record, unless it is the row read last. False
  // when the index has no estimate there.
  bool ReadRow(long item) const;

  // The row read last: the toolkit asks for the cells of a row one after
  // another, in any order of rows and columns.
  mutable char m_harvard[12] = "";
  mutable TObs_data m_record;
  bool m_charts = false;
  wxDbObsIndex* m_index = nullptr;
  mutable long m_row = -1;
};

class wxObsBrowser : public wxDialog {
 public:
  explicit wxObsBrowser(wxWindow* parent);

  // Builds the index of the interval over the observation database again
  // (sorted by designation, then JD) and gives the table its row count.
  void RefreshList();

  int GetInterval() const { return m_interval; }
  const wxString& GetSpecialProfile() const { return m_special; }
  const wxString& GetFilterText() const { return m_filterText; }
  double GetRangeStart() const { return m_from; }
  double GetRangeEnd() const { return m_to; }
  wxDbObsIndex& Index() { return m_index; }
  myOBListCtrl* List() const { return m_list; }
  wxChoice* IntervalList() const { return m_intervals; }

  // The widths the columns get when none is stored: each as wide as its
  // header and the widest text it can hold, in the table's font.
  static void DefaultColumnWidths(wxWindow* list, bool charts, int* widths);

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnStatistics(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnModify(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnSelchangeSelection(wxCommandEvent& event);
  void OnActivate(wxListEvent& event);
  void OnLightCurve(wxCommandEvent& event);

  // The range and filter text of an interval: 0 to 5 from the index's
  // ranges, 6 from the special profile.
  void SetRange(int interval);
  // The list's width at opening: its columns side by side.
  int ListWidth() const;
  // The selected row; -1 when none is.
  long SelectedRow() const;
  // The selected row and its estimate; false when no row is selected.
  bool SelectedRecord(long* row, TObs_data* record);
  // Selects `row` (within the list) and shows it.
  void SelectRow(long row);
  // Selects the row of an estimate chosen on the light curve.
  void SelectEstimate(const TObs_data& obs);
  // The row of the estimate numbered `key`; -1 when it is not listed.
  long RowOfKey(int key) const;

  myOBListCtrl* m_list = nullptr;
  wxString m_special;
  wxDbObsIndex m_index;
  double m_to = 0;
  double m_from = 0;
  wxString m_filterText;
  int m_interval = -1;
  wxChoice* m_intervals = nullptr;
  wxDECLARE_EVENT_TABLE();
};
