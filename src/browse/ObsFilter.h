// The observation filter: which dates (a predefined interval or two dates)
// and which stars (one variable, a group of types, or types chosen one by
// one) to take, with named profiles kept in the configuration. The browser's
// "Special..." interval and the special report show it, or only hand it a
// stored profile string, and then read its range and filter text.
#pragma once

#include <wx/dialog.h>

#include "config/FilterProfile.h"

class wxButton;
class wxChoice;
class wxComboBox;
class wxDateCtrl;
class wxDbObs;
class wxDbObsIndex;
class wxListBox;
class wxRadioButton;
class myStarCtrl;

enum {
  ID_OBSFILTER_DIALOG = 204,
  ID_OBSFILTER_STAR = 1018,
  ID_OBSFILTER_TYPES = 1050,
  ID_OBSFILTER_BYCATEGORY = 1259,
  ID_OBSFILTER_BYDATE = 1260,
  ID_OBSFILTER_INTERVAL = 1261,
  ID_OBSFILTER_START = 1262,
  ID_OBSFILTER_END = 1263,
  ID_OBSFILTER_BYSTAR = 1264,
  ID_OBSFILTER_BYGROUP = 1265,
  ID_OBSFILTER_BYTYPE = 1266,
  ID_OBSFILTER_GROUP = 1268,
  ID_OBSFILTER_SAVE = 1270,
  ID_OBSFILTER_PROFILE = 1272,
  ID_OBSFILTER_DATEBOX = 1274,
  ID_OBSFILTER_STARBOX = 1275,
  ID_OBSFILTER_PROFILEBOX = 1278,
  ID_OBSFILTER_DELETE = 1279
};

class wxObsFilter : public wxDialog {
 public:
  explicit wxObsFilter(wxWindow* parent);

  // Loads a profile string into the selection; an empty string, or one
  // that cannot be read, changes nothing (false).
  bool SetProfileStr(const wxString& profile);
  // The profile string of the selection.
  wxString GetProfileStr() const;
  // Reads the controls into the selection and rebuilds the filter text.
  void GetAll();
  // Shows the selection in the controls; with `enable` also checks the
  // radio buttons of the two modes and enables the controls they go with.
  void UpdateAll(bool enable);
  // Rebuilds the filter text from the star part (the type list's selected
  // items when choosing by types).
  void SetTypeString();

  // The results, read after OK or after SetProfileStr without showing.
  int GetDateMode() const { return m_sel.dateMode; }
  double GetDateFrom() const { return m_sel.dateFrom; }
  double GetDateTo() const { return m_sel.dateTo; }
  int GetInterval() const { return m_sel.interval; }
  const wxString& GetFilterText() const { return m_filterText; }
  const pelk::FilterSelection& GetSelection() const { return m_sel; }
  // The JD range of the selection over `db`: its dates, or its interval's
  // range; all observations when no dates were chosen.
  void GetDateRange(wxDbObs* db, double& from, double& to) const;
  // Builds `index` over `db` for the selection (its range, its filter
  // text) with the index's `sort`. 1, or 0 when memory ran out.
  int CreateIndex(wxDbObsIndex& index, wxDbObs* db, int sort) const;

  // The controls, for the tests.
  wxChoice* IntervalList() const { return m_interval; }
  wxListBox* TypeList() const { return m_types; }
  myStarCtrl* StarField() const { return m_star; }
  wxChoice* GroupList() const { return m_group; }
  wxDateCtrl* StartDate() const { return m_start; }
  wxDateCtrl* EndDate() const { return m_end; }
  wxComboBox* ProfileBox() const { return m_profile; }
  wxRadioButton* Radio(int id) const;

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnBycategory(wxCommandEvent& event);
  void OnBydate(wxCommandEvent& event);
  void OnBystar(wxCommandEvent& event);
  void OnBygroup(wxCommandEvent& event);
  void OnBytype(wxCommandEvent& event);
  void OnSelectProfile(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  // The radio handlers' work: one button of a box checked, the others
  // cleared, and only the controls of the checked one enabled.
  void ChooseDateMode(int mode);
  void ChooseStarMode(int mode);
  // Where Tab goes from the focused control; null when Tab is not ours.
  wxWindow* TabTarget(wxWindow* focus) const;
  wxWindow* CheckedOf(const int* ids, int count) const;

  // The selection; `m_filterText` is what it selects for the index.
  pelk::FilterSelection m_sel;
  wxString m_filterText;
  // The selection as it was when the dialog was shown: Cancel brings it
  // back, whatever profiles were chosen meanwhile.
  pelk::FilterSelection m_shown;
  wxString m_shownFilterText;

  wxChoice* m_interval = nullptr;
  wxListBox* m_types = nullptr;
  myStarCtrl* m_star = nullptr;
  wxChoice* m_group = nullptr;
  wxDateCtrl* m_start = nullptr;
  wxDateCtrl* m_end = nullptr;
  wxComboBox* m_profile = nullptr;
  wxDECLARE_EVENT_TABLE();
};
