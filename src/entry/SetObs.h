// The dialog in which the observer types a night's estimates, one after
// the other and mostly without the mouse: each is checked, written to the
// observation file at once and listed, and the fields clear for the next
// star while the date, time, scope and band stay. The observation browser
// uses the same dialog to modify one stored estimate (browser mode):
//
//   wxSetObs dlg(browser);
//   dlg.m_recordKey = obs.number;     // the estimate to modify
//   dlg.m_browserMode = true;
//   dlg.m_captionId = 16535;          // "Modify observation": the delete question's caption
//   dlg.ShowModal();                  // wxID_OK: changed and saved; wxID_CANCEL: closed unchanged
//                                     // (or, after Delete, the estimate deleted and saved)
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "astro/AstroTime.h"
#include "astro/EntryTime.h"

class myJdEditCtrl;
class myStarCtrl;
class myStarEvent;
class myTimeEvent;
class wxButton;
class wxChoice;
class wxDateCtrl;
class wxListCtrl;
class wxMenu;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxTimeCtrl;
struct TObs_data;

// Window ids of the dialog and its controls; a control's label has its id
// as text id, its tooltip the id + 10000.
enum {
  ID_SETOBS = 134,
  ID_SETOBS_DATE_LABEL = 1239,
  ID_SETOBS_DATE = 1015,
  ID_SETOBS_JD_LINE = 1151,
  ID_SETOBS_TIME_LABEL = 1182,
  ID_SETOBS_TIME = 1016,
  ID_SETOBS_ZONE = 1276,
  ID_SETOBS_STAR_LABEL = 1240,
  ID_SETOBS_STAR = 1018,
  ID_SETOBS_HARVARD = 1090,
  ID_SETOBS_MAG_LABEL = 1241,
  ID_SETOBS_MAG = 1079,
  ID_SETOBS_BAND = 1072,
  ID_SETOBS_SCOPE_LABEL = 1242,
  ID_SETOBS_SCOPE = 1017,
  ID_SETOBS_NEW_SCOPE = 1019,
  ID_SETOBS_CHART_LABEL = 1303,
  ID_SETOBS_CHART = 1302,
  ID_SETOBS_COMP_LABEL = 1243,
  ID_SETOBS_COMP = 1086,
  ID_SETOBS_CODES_LABEL = 1244,
  ID_SETOBS_CODES = 1112,
  ID_SETOBS_SET_CODES = 1020,
  ID_SETOBS_COMMENT_LABEL = 1245,
  ID_SETOBS_COMMENT = 1071,
  ID_SETOBS_OK = 5100,
  ID_SETOBS_CLEAR = 1125,
  ID_SETOBS_CLOSE = 5001,
  ID_SETOBS_OPTIONS = 1160,
  ID_SETOBS_HELP = 5009,
  ID_SETOBS_OBSERVER = 1313,
  ID_SETOBS_LIST_BOX = 1246,
  ID_SETOBS_LIST = 1048,
  ID_SETOBS_DELETE = 1130,
  ID_SETOBS_MODIFY = 1014,
  ID_SETOBS_JD_LABEL = 1193,
  ID_SETOBS_JD = 1190,
  ID_SETOBS_SPIN = 1195,
  // The Observer button's menu: one item per observer code.
  ID_SETOBS_OBSERVER_FIRST = 600,
  ID_SETOBS_OBSERVER_LAST = 700
};

class wxSetObs : public wxDialog {
 public:
  explicit wxSetObs(wxWindow* parent);

  // --- set by the observation browser before the dialog is shown
  // The number of the estimate to modify; in entry mode, the estimate
  // last recorded or taken back into the fields.
  int m_recordKey = 0;
  // Modify the one estimate m_recordKey: the dialog opens with it in its
  // fields, "Modify" stores it (Change) and closes with wxID_OK.
  bool m_browserMode = false;
  // The delete question's caption in browser mode (the browser gives 16535).
  int m_captionId = 0;

  // --- the rules of the magnitude and time fields
  // The typed magnitude as its stored text, in place; false when it is no
  // magnitude. The band does not matter.
  bool FormatMg(wxString& text, const wxString& band) const;
  // The magnitude field in tenths for the automatic choices; 0 when it is
  // empty or no magnitude.
  int GetMg() const;
  // Shows the fields of the time-set mode stored in the options.
  void SelectTimeSet();
  // Brings the instant and the fields in step: from the instant (0), from
  // the date and time fields (1), from the JD value (2).
  void SyncTime(int source);
  // Selects the chart that suits a star of `tenths` tenths of a magnitude.
  void AutoChart(const wxString& star, int tenths);
  // Fills the scope choice from g_scope and selects the last used scope.
  void UpdateScopeList();
  // Stores the list's column widths and the last used scope, and writes
  // the observation and scope files when they changed.
  bool SaveDialogSettings();
  // The observer left the magnitude with Tab: the automatic scope and
  // chart choices.
  void OnKillfocusMag();

  // --- what the dialog holds, for its owner and its tests
  pelk::TimeSetMode GetTimeSetMode() const { return m_timeSet; }
  const wxAstroTime& GetInstant() const { return m_instant; }
  double GetJdValue() const { return m_jdValue; }
  double GetMidnightFraction() const { return m_midnightFraction; }
  pelk::DateAdvance::State GetDateAdvanceState() const { return m_dateAdvance.GetState(); }
  bool IsListModification() const { return m_listModification; }
  const wxArrayString& GetObserverCodes() const { return m_observerCodes; }

  wxDateCtrl* DateField() const { return m_date; }
  wxTimeCtrl* TimeField() const { return m_time; }
  myJdEditCtrl* JdField() const { return m_jdField; }
  wxSpinButton* JdSpin() const { return m_spin; }
  wxStaticText* JdLine() const { return m_jdLine; }
  wxStaticText* ZoneLabel() const { return m_zone; }
  myStarCtrl* StarField() const { return m_star; }
  wxTextCtrl* HarvardField() const { return m_harvardField; }
  wxTextCtrl* MagField() const { return m_mag; }
  wxChoice* BandChoice() const { return m_band; }
  wxChoice* ScopeChoice() const { return m_scope; }
  wxChoice* ChartChoice() const { return m_chart; }
  wxTextCtrl* CompField() const { return m_comp; }
  wxTextCtrl* CodesField() const { return m_codes; }
  wxTextCtrl* CommentField() const { return m_commentField; }
  wxListCtrl* List() const { return m_list; }
  wxButton* OkButton() const { return m_ok; }
  wxButton* CloseButton() const { return m_close; }
  wxButton* ObserverButton() const { return m_observer; }

  // The Observer button's menu of observer codes (item ids 600 on).
  wxMenu* MakeObserverMenu();

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnNewscope(wxCommandEvent& event);
  void OnSetremarks(wxCommandEvent& event);
  void OnClear(wxCommandEvent& event);
  void OnRemove(wxCommandEvent& event);
  void OnModify(wxCommandEvent& event);
  void OnNoProp(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnChangeObserver(wxCommandEvent& event);
  void OnObserverChanged(wxCommandEvent& event);
  void OnSelchangeScope(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void OnTimeNotify(myTimeEvent& event);
  void OnChangeDateTime(wxCommandEvent& event);
  void OnVScrollUp(wxSpinEvent& event);
  void OnVScrollDown(wxSpinEvent& event);
  void OnValidateStar(myStarEvent& event);
  void OnNotifyStar(myStarEvent& event);
  void OnKillfocusJdedit(wxCommandEvent& event);

  // Builds the controls in their order and lays them out.
  void CreateControls();
  // Reads the options that the options sheet can change.
  void ReadOptions();
  // Takes the JD field's text as leaving the field would.
  void TakeJdField();
  // Empties the star-specific fields; the date, time, band and scope stay.
  void Clear();
  // Recording, step by step (OnOK); false when it stopped (the observer
  // was told why, or answered No).
  bool Record();
  // The key of the estimate Modify and Delete work on: the browser's, or
  // the selected row's; -1 when there is none.
  long SelectedKey(long* row) const;
  // Takes the estimate numbered `key` back into the fields.
  void LoadObservation(long key, long row);
  // Appends the estimate's row to the list (its number as item data).
  void AppendRow(const TObs_data& obs, const wxString& harvard);
  // Fills the chart choice with the charts of `star` (none: empty); true
  // when the star has charts.
  bool FillCharts(const wxString& star);
  // Moves the focus to where the next estimate starts.
  void FocusNextEstimate();
  void SetTitleForObserver();
  // OK and Close labelled for recording a new estimate, or for a
  // modification.
  void LabelButtons(bool modifying);
  // Tells the observer that recording or deleting failed; nothing changed.
  void TellNotStored(int result);

  bool m_initialised = false;
  // The time rules' state.
  bool m_synchronising = true;  // until the dialog is initialised
  pelk::TimeSetMode m_timeSet = pelk::TIMESET_LT;
  wxAstroTime m_instant;
  double m_jdValue = 0;
  double m_midnightFraction = 0;
  pelk::DateAdvance m_dateAdvance;
  bool m_dstAccepted = false;

  // Options.
  bool m_fastInput = false;
  bool m_useCharts = false;
  bool m_autoChart = false;
  bool m_askChart = false;

  // Working copies of the fields.
  wxString m_remarkCodes, m_compStars, m_magnitude, m_comment, m_harvard, m_jdText;
  bool m_scopeByHand = false;
  bool m_listModification = false;
  wxArrayString m_observerCodes;

  wxDateCtrl* m_date = nullptr;
  wxStaticText* m_jdLine = nullptr;
  wxStaticText* m_timeLabel = nullptr;
  wxTimeCtrl* m_time = nullptr;
  wxStaticText* m_zone = nullptr;
  myStarCtrl* m_star = nullptr;
  wxTextCtrl* m_harvardField = nullptr;
  wxTextCtrl* m_mag = nullptr;
  wxChoice* m_band = nullptr;
  wxChoice* m_scope = nullptr;
  wxStaticText* m_chartLabel = nullptr;
  wxChoice* m_chart = nullptr;
  wxTextCtrl* m_comp = nullptr;
  wxTextCtrl* m_codes = nullptr;
  wxButton* m_setCodes = nullptr;
  wxTextCtrl* m_commentField = nullptr;
  wxButton* m_ok = nullptr;
  wxButton* m_close = nullptr;
  wxButton* m_observer = nullptr;
  wxListCtrl* m_list = nullptr;
  wxButton* m_delete = nullptr;
  wxButton* m_modify = nullptr;
  wxStaticText* m_jdLabel = nullptr;
  myJdEditCtrl* m_jdField = nullptr;
  wxSpinButton* m_spin = nullptr;
  wxDECLARE_EVENT_TABLE();
};
