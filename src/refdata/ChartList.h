// The chart list: every star that has charts, with its Harvard
// designation, and the charts of the selected star, which can be added,
// changed and removed one by one. Each change is written to the chart
// table at once.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "db/DbChart.h"

class wxListBox;
class wxListCtrl;
class wxListEvent;

enum {
  ID_CHARTLIST_DIALOG = 154,
  ID_CHARTLIST_NEW = 1280,
  ID_CHARTLIST_DELETE = 1282,
  ID_CHARTLIST_CHARTS_LABEL = 1285,
  ID_CHARTLIST_CHARTS = 1286,
  ID_CHARTLIST_ADD = 1287,
  ID_CHARTLIST_MODIFY = 1288,
  ID_CHARTLIST_REMOVE = 1289,
  ID_CHARTLIST_STARS = 1298
};

class wxChartList : public wxDialog {
 public:
  explicit wxChartList(wxWindow* parent);

  // Shows `star` in row `row` (with `append`, in a new row at the end):
  // its Harvard designation from the validation table (empty when the
  // table lacks it) and its name. Returns the row.
  long InsertToList(bool append, long row, const wxString& star);
  // The chart record of the selected star into `record`: its row, or -1
  // when no star is selected or it has no record.
  long GetFromList(TChart_data* record);
  // Writes the charts the list box shows: with a star name as a new record
  // of that star, otherwise into the selected star's record. 1, or 0 when
  // that cannot be done (no star selected, or the table refused).
  int UpdateDB(const wxString& star);

  wxListCtrl* Stars() const { return m_stars; }
  wxListBox* Charts() const { return m_charts; }

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnClose(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  void OnNew(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnModify(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnChangeStar(wxListEvent& event);

  long SelectedStarRow() const;
  wxString StarOfRow(long row) const;
  // Selects row `row` and shows its charts.
  void SelectStar(long row);
  // The charts the list box shows.
  wxArrayString ShownCharts() const;
  // Whether a star's record can hold these charts; the observer is told
  // when it cannot.
  bool ChartsFit(const wxArrayString& charts);
  // Adds `chart` to the selected star (nothing when it has it already).
  void AddChart(const wxString& chart);
  // Removes the selected star's record and row.
  bool DeleteSelectedStar();
  void Finish();

  wxListCtrl* m_stars = nullptr;
  wxListBox* m_charts = nullptr;
  wxDECLARE_EVENT_TABLE();
};
