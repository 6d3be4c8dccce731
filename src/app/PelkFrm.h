// The main window: menus, toolbar, the status-bar sky clock, the title
// naming the observer, and the switch between observations and archive.
#pragma once

#include <wx/frame.h>
#include <wx/arrstr.h>
#include <wx/timer.h>

class wxAstroTime;

// Menu entry ids; a toolbar tool has the id of its menu entry and the
// tooltip text id + 100.
enum {
  ID_MENU_USER = 500,
  ID_MENU_OBSERVATIONS = 510,
  ID_MENU_TOOLS = 520,
  ID_MENU_HELP = 530,
  ID_USERS = 501,
  ID_PROPERTIES = 502,
  ID_EXIT = 503,
  ID_NEWOBS = 511,
  ID_BROWSE = 512,
  ID_REPORT = 513,
  ID_ARCHIVE = 514,
  ID_OPTIONS = 521,
  ID_VALLIST = 522,
  ID_LANGUAGE = 523,
  ID_CHARTLIST = 524,
  ID_CONTENTS = 531,
  ID_ABOUT = 532,
  ID_CLOCK_TIMER = 101
};

class wxObsFrame : public wxFrame {
 public:
  wxObsFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
  ~wxObsFrame() override;

  void SetMenu();
  void SetToolTips();
  void SetTitle();
  // Makes `code` the current observer: 0 when it already is, else 1.
  int ChangeObserver(const wxString& code);
  // Title, the Archive entry's check mark and state, and New in menu and
  // toolbar, all from what is open now. Every dialog returns to a caller
  // that calls this; none reaches into the window.
  void UpdateViewState();
  // Years of the observer's yearly archives, as the folder lists them.
  static wxArrayString ArchiveYears();

  // The title for the current observer and viewing state.
  static wxString ComposeTitle();
  // The status-bar clock for an instant and the stored longitude of the
  // current observer (empty when there is none).
  static wxString ClockText(const wxAstroTime& now, const wxString& longitude);
  // The clock text at its widest, in the language in use.
  static wxString WidestClockText();
  // Widens the window, when it is narrower, so that the whole clock text
  // shows in the status bar's font.
  void FitClock();
  // A stored longitude ("E19.1", "W5", "19.1") in degrees east; false when
  // it is empty or no number.
  static bool ParseLongitude(const wxString& text, double* degrees);

 private:
  void OnQuit(wxCommandEvent& event);
  void OnArchive(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);
  void OnSetObs(wxCommandEvent& event);
  void OnProperties(wxCommandEvent& event);
  void OnObsrvrProp(wxCommandEvent& event);
  void OnReport(wxCommandEvent& event);
  void OnObserverList(wxCommandEvent& event);
  void OnLanguage(wxCommandEvent& event);
  void OnValList(wxCommandEvent& event);
  void OnChartList(wxCommandEvent& event);
  void OnHelpContents(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnTimer(wxTimerEvent& event);
  // Which archive to view: false when there is none or the choice was
  // cancelled; `year` 0 is the single archive.
  bool ChooseArchive(int* year);

  wxTimer m_timer;
  wxDECLARE_EVENT_TABLE();
};

extern wxObsFrame* myMainFrame;
