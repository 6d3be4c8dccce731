/*
 * The program's main window: menus, toolbar, accelerators, and a status-bar clock that a timer
 * updates every second. Its handlers open modal dialogs for entry, browsing, reports, options and
 * the reference lists, and then call UpdateViewState, because the dialog may have switched the
 * observer's files, changed archive state or changed texts. UpdateViewState derives the menu and
 * toolbar enabling and the title from g_obs and g_observer. Closing writes the four databases
 * first and vetoes the close when the user chooses to stay.
 */
#include "app/PelkFrm.h"

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/choicdlg.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "app/About.h"
#include "config/DlgLanguage.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "app/ObserverSwitch.h"
#include "app/Properties.h"
#include "astro/AstroTime.h"
#include "browse/ObsBrowser.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/Archives.h"
#include "db/DbChart.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/DbStars.h"
#include "refdata/ChartList.h"
#include "entry/SetObs.h"
#include "entry/SetobsProp.h"
#include "refdata/Directories.h"
#include "refdata/ObserverList.h"
#include "refdata/ValList.h"
#include "report/Report.h"
#include "report/ReportProp.h"
#include "resources/pelk.xpm"
#include "resources/tb_browse.xpm"
#include "resources/tb_exit.xpm"
#include "resources/tb_help.xpm"
#include "resources/tb_newobs.xpm"
#include "resources/tb_properties.xpm"
#include "resources/tb_report.xpm"

// Set by the application at start-up and cleared by the destructor, so it never points at a
// destroyed frame.
wxObsFrame* myMainFrame = nullptr;

wxBEGIN_EVENT_TABLE(wxObsFrame, wxFrame)
  EVT_MENU(ID_EXIT, wxObsFrame::OnQuit)
  EVT_MENU(ID_ARCHIVE, wxObsFrame::OnArchive)
  EVT_MENU(ID_BROWSE, wxObsFrame::OnBrowse)
  EVT_MENU(ID_NEWOBS, wxObsFrame::OnSetObs)
  EVT_MENU(ID_OPTIONS, wxObsFrame::OnProperties)
  EVT_MENU(ID_PROPERTIES, wxObsFrame::OnObsrvrProp)
  EVT_MENU(ID_REPORT, wxObsFrame::OnReport)
  EVT_MENU(ID_USERS, wxObsFrame::OnObserverList)
  EVT_MENU(ID_LANGUAGE, wxObsFrame::OnLanguage)
  EVT_MENU(ID_VALLIST, wxObsFrame::OnValList)
  EVT_MENU(ID_CHARTLIST, wxObsFrame::OnChartList)
  EVT_MENU(ID_CONTENTS, wxObsFrame::OnHelpContents)
  EVT_MENU(ID_ABOUT, wxObsFrame::OnAbout)
  EVT_CLOSE(wxObsFrame::OnClose)
  EVT_TIMER(ID_CLOCK_TIMER, wxObsFrame::OnTimer)
wxEND_EVENT_TABLE()

wxObsFrame::wxObsFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size), m_timer(this, ID_CLOCK_TIMER) {
  SetIcon(wxIcon(pelk_xpm));
  SetMenu();

  wxToolBar* tb = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxNO_BORDER);
  tb->SetToolBitmapSize(wxSize(32, 32));
  struct Tool {
    int id;
    const char* const* image;
  } const tools[] = {{ID_EXIT, tb_exit_xpm},     {ID_PROPERTIES, tb_properties_xpm},
                     {ID_NEWOBS, tb_newobs_xpm}, {ID_BROWSE, tb_browse_xpm},
                     {ID_REPORT, tb_report_xpm}, {ID_CONTENTS, tb_help_xpm}};
  // Each tool's tooltip is the text whose id is the command id plus 100; SetToolTips uses the same
  // rule after a language change.
  for (const Tool& t : tools) tb->AddTool(t.id, wxString(), wxBitmap(t.image), config->GetText(t.id + 100));
  tb->Realize();

  CreateStatusBar(1);
  // Runs after the status bar exists, because FitClock does nothing without one.
  FitClock();

  wxAcceleratorEntry entries[5];
  entries[0].Set(wxACCEL_CTRL, 'N', ID_NEWOBS);
  entries[1].Set(wxACCEL_CTRL, 'B', ID_BROWSE);
  entries[2].Set(wxACCEL_CTRL, 'R', ID_REPORT);
  entries[3].Set(wxACCEL_CTRL, 'P', ID_PROPERTIES);
  entries[4].Set(wxACCEL_NORMAL, WXK_F1, ID_CONTENTS);
  wxAcceleratorTable accel(5, entries);
  SetAcceleratorTable(accel);
  // One tick per second drives the clock text in OnTimer.
  m_timer.Start(1000);
}

wxObsFrame::~wxObsFrame() {
  m_timer.Stop();
  // Cleared only when it still points at this frame.
  if (myMainFrame == this) myMainFrame = nullptr;
}

void wxObsFrame::SetMenu() {
  wxMenu* user = new wxMenu;
  user->Append(ID_USERS, config->GetText(ID_USERS));
  user->AppendSeparator();
  user->Append(ID_PROPERTIES, config->GetText(ID_PROPERTIES) + "\tCtrl-P");
  user->AppendSeparator();
  user->Append(ID_EXIT, config->GetText(ID_EXIT));

  wxMenu* obs = new wxMenu;
  obs->Append(ID_NEWOBS, config->GetText(ID_NEWOBS) + "\tCtrl-N");
  obs->Append(ID_BROWSE, config->GetText(ID_BROWSE) + "\tCtrl-B");
  obs->Append(ID_REPORT, config->GetText(ID_REPORT) + "\tCtrl-R");
  obs->AppendSeparator();
  obs->AppendCheckItem(ID_ARCHIVE, config->GetText(ID_ARCHIVE));

  wxMenu* tools = new wxMenu;
  tools->Append(ID_OPTIONS, config->GetText(ID_OPTIONS));
  wxArrayString languages;
  // The language item appears only when more than one language file is found; with one there is
  // nothing to switch to.
  if (config->GetLanguageFiles(languages) > 1) tools->Append(ID_LANGUAGE, config->GetText(ID_LANGUAGE));
  tools->AppendSeparator();
  tools->Append(ID_VALLIST, config->GetText(ID_VALLIST));
  tools->Append(ID_CHARTLIST, config->GetText(ID_CHARTLIST));

  wxMenu* help = new wxMenu;
  help->Append(ID_CONTENTS, config->GetText(ID_CONTENTS) + "\tF1");
  help->Append(ID_ABOUT, config->GetText(ID_ABOUT));

  wxMenuBar* bar = new wxMenuBar;
  bar->Append(user, config->GetText(ID_MENU_USER));
  bar->Append(obs, config->GetText(ID_MENU_OBSERVATIONS));
  bar->Append(tools, config->GetText(ID_MENU_TOOLS));
  bar->Append(help, config->GetText(ID_MENU_HELP));
  // The new bar is installed before the old one is deleted, so SetMenu can be called again after a
  // language change.
  wxMenuBar* old = GetMenuBar();
  SetMenuBar(bar);
  delete old;
  bar->Refresh();
}

wxString wxObsFrame::WidestClockText() {
  // Digits are as wide as each other in the fonts in use; eights stand in
  // for any of them, and a station makes the sidereal time appear.
  wxAstroTime instant;
  // A fixed instant and the longitude "E19.0" produce a sample line shaped like the live one;
  // "E19.0" parses as +19 degrees, so the sidereal part is included.
  instant.SetDateTimeJD(2452777.5);
  wxString text = ClockText(instant, "E19.0");
  // Every digit becomes 8, so "12:34:56" turns into "88:88:88".
  for (wxString::iterator it = text.begin(); it != text.end(); ++it)
    if (*it >= '0' && *it <= '9') *it = '8';
  return text;
}

void wxObsFrame::FitClock() {
  wxStatusBar* bar = GetStatusBar();
  if (!bar) return;
  // The field's borders and the size grip take their share of the width.
  const int margin = 2 * bar->GetBorderX() + 48;
  const int needed = bar->GetTextExtent(WidestClockText()).GetWidth() + margin;
  const wxSize size = GetSize();
  // The frame is only ever widened here; a frame already wide enough is left as it is.
  if (size.GetWidth() < needed) SetSize(wxSize(needed, size.GetHeight()));
}

void wxObsFrame::SetToolTips() {
  wxToolBar* tb = GetToolBar();
  if (!tb) return;
  static const int tools[] = {ID_EXIT, ID_PROPERTIES, ID_NEWOBS, ID_BROWSE, ID_REPORT, ID_CONTENTS};
  for (int id : tools) tb->SetToolShortHelp(id, config->GetText(id + 100));
  tb->Realize();
}

// Example: observer "ABC" viewing the archive of year 987 gives the title followed by " (ABC - "
// plus the archive text and " 0987)"; with no observer the bare title is used.
wxString wxObsFrame::ComposeTitle() {
  wxString title = config->GetText(kTextProgramTitle);
  if (!g_observer.empty()) {
    title += " (" + g_observer;
    if (g_obs.IsArchive()) {
      title += " - " + config->GetText(kTextArchive);
      if (g_obs.GetArchiveYear() != 0) title += wxString::Format(" %04d", g_obs.GetArchiveYear());
    }
    title += ")";
  }
  return title;
}

void wxObsFrame::SetTitle() { wxFrame::SetTitle(ComposeTitle()); }

void wxObsFrame::OnQuit(wxCommandEvent&) {
  m_timer.Stop();
  Close();
}

void wxObsFrame::OnLanguage(wxCommandEvent&) {
  wxDlgLanguage dlg(this);
  if (dlg.ShowModal() != wxID_OK) return;
  // The texts changed: menus, tooltips and title are built again in the
  // new language.
  SetMenu();
  SetToolTips();
  // Translated labels change the sample clock line, so the width is fitted again.
  FitClock();
  UpdateViewState();
}

void wxObsFrame::OnHelpContents(wxCommandEvent&) { config->DisplayHelp(wxString()); }

void wxObsFrame::OnAbout(wxCommandEvent&) {
  wxAbout about(this);
  about.ShowModal();
}

void wxObsFrame::OnClose(wxCloseEvent& event) {
  // The observations, telescopes, stars and charts are written now, while
  // the user can still be asked what to do when that fails.
  const bool canStay = event.CanVeto();
  wxMemDb* all[] = {&g_obs, &g_scope, &g_stars, &g_chart};
  for (wxMemDb* db : all) {
    // The first refusal stops the loop; any database before it has already been written, and the
    // veto keeps the window open.
    if (!SaveDatabaseOrAsk(*db, canStay)) {
      event.Veto();
      return;
    }
  }
  m_timer.Stop();
  // Skip lets the default close handling destroy the frame.
  event.Skip();
}

wxArrayString wxObsFrame::ArchiveYears() {
  wxArrayString years;
  // Years are formatted with four digits, the form ChooseArchive parses back.
  for (int year : pelk::YearlyArchiveYears(config->GetFolder(wxString(), FOLDER_DATAPATH), g_observer))
    years.Add(wxString::Format("%04d", year));
  return years;
}

void wxObsFrame::OnArchive(wxCommandEvent&) {
  // The menu has already toggled the check mark when this runs, so it gives the wanted state;
  // unchecking reopens the current files with year 0.
  const bool checked = GetMenuBar()->IsChecked(ID_ARCHIVE);
  TObsView view;
  view.archive = checked;
  if (checked && !ChooseArchive(&view.year)) {
    // Nothing was switched: the menu goes back to saying what is open.
    UpdateViewState();
    return;
  }
  ReopenObserverFiles(this, view);
  UpdateViewState();
}

bool wxObsFrame::ChooseArchive(int* year) {
  *year = 0;
  if (!wxDbObs::HasArchive()) return false;
  // With yearly archives off, the single archive is opened with year 0.
  if (!pelk::settings::YearlyArchive.Get()) return true;
  wxArrayString years = ArchiveYears();
  wxSingleChoiceDialog dlg(this, "<select which year's archive observations do you need to see>", "<select year>",
                           years, nullptr, wxCHOICEDLG_STYLE | wxCENTRE);
  if (dlg.ShowModal() != wxID_OK) return false;
  const int sel = dlg.GetSelection();
  long chosen = 0;
  // The selection must be in range, parse as a number and be later than 1899; anything else counts
  // as cancelled.
  if (sel < 0 || sel >= (int)years.size() || !years[(size_t)sel].ToLong(&chosen) || chosen <= 1899) return false;
  *year = (int)chosen;
  return true;
}

int wxObsFrame::ChangeObserver(const wxString& code) {
  // Choosing the current observer returns 0 and reopens nothing; a switch returns 1.
  if (code == g_observer) return 0;
  // g_observer and LastUsed change inside the callback, after the old observer's files are saved
  // and closed and before the new observer's are opened.
  ReopenObserverFiles(this, TObsView(), [&code] {
    g_observer = code;
    pelk::settings::LastUsed.Set(code);
  });
  UpdateViewState();
  return 1;
}

void wxObsFrame::UpdateViewState() {
  const bool archive = g_obs.IsArchive();
  const bool observer = !g_observer.empty();
  if (wxMenuBar* bar = GetMenuBar()) {
    bar->Check(ID_ARCHIVE, archive);
    // The archive item is usable with an observer when an archive is open or one exists to open.
    bar->Enable(ID_ARCHIVE, observer && (archive || wxDbObs::HasArchive()));
    // New observations are disabled in archive view, in both the menu and the toolbar, matching
    // the guard in OnSetObs.
    bar->Enable(ID_NEWOBS, !archive);
    bar->Refresh();
  }
  if (wxToolBar* tb = GetToolBar()) tb->EnableTool(ID_NEWOBS, !archive);
  SetTitle();
}

void wxObsFrame::OnSetObs(wxCommandEvent&) {
  // Estimates go into the current observations only, never an archive.
  if (g_observer.empty() || g_obs.IsArchive()) return;
  wxSetObs dlg(this);
  dlg.ShowModal();
  UpdateViewState();
}

void wxObsFrame::OnProperties(wxCommandEvent&) {
  wxProperties sheet(kTextProgramOptions, this);
  sheet.AddProp(new wxDirectories(sheet.Notebook()));
  // The report options page joins this sheet, before the entry page.
  sheet.AddProp(new wxReportProp(sheet.Notebook()));
  sheet.AddProp(new wxSetobsProp(sheet.Notebook()));
  sheet.ShowModal();
  UpdateViewState();
}

void wxObsFrame::OnReport(wxCommandEvent&) {
  if (g_observer.empty()) return;
  wxReport dlg(this);
  dlg.ShowModal();
  // A backup may have made the first archive, or emptied the file.
  UpdateViewState();
}

void wxObsFrame::OnObsrvrProp(wxCommandEvent&) {
  if (g_observer.empty()) return;
  wxObserverList::ShowObserverSheet(this);
  UpdateViewState();
}

void wxObsFrame::OnBrowse(wxCommandEvent&) {
  if (g_observer.empty()) return;
  wxObsBrowser browser(this);
  browser.ShowModal();
  UpdateViewState();
}

void wxObsFrame::OnObserverList(wxCommandEvent&) {
  wxObserverList list(this);
  const int result = list.ShowModal();
  UpdateViewState();
  // With no observer left the program has nothing to show: it ends.
  if (result == wxID_CANCEL && g_observer.empty()) Close();
}

void wxObsFrame::OnValList(wxCommandEvent&) {
  wxValList editor(this);
  editor.ShowModal();
  // A rename reopened the observer's files.
  UpdateViewState();
}

void wxObsFrame::OnChartList(wxCommandEvent&) {
  wxChartList list(this);
  list.ShowModal();
  UpdateViewState();
}

bool wxObsFrame::ParseLongitude(const wxString& text, double* degrees) {
  wxString t = text;
  if (t.empty()) return false;
  // E and W become signs, so "W12.5" parses as -12.5 and "12.5" as it stands; ToCDouble always
  // expects a decimal point.
  if (t[0] == 'E') t[0] = '+';
  else if (t[0] == 'W') t[0] = '-';
  double v = 0;
  if (!t.ToCDouble(&v)) return false;
  *degrees = v;
  return true;
}

wxString wxObsFrame::ClockText(const wxAstroTime& now, const wxString& longitude) {
  int year, month, day, hour, minute, second;
  now.GetDateTimeLocal(&year, &month, &day, &hour, &minute, &second);
  double jd = 0;
  now.GetDateTimeJD(&jd);
  // %12.4f pads the Julian Date to a fixed width with four decimals.
  wxString text = wxString::Format("%4d.%02d.%02d %02d:%02d:%02d | JD %12.4f", year, month, day, hour, minute,
                                   second, jd);
  double lon = 0;
  // Sidereal time appears only when the longitude parses; an empty longitude, as when no observer
  // is current, leaves it out.
  if (ParseLongitude(longitude, &lon)) {
    int h, m, sec;
    now.GetLST(lon, &h, &m, &sec);
    text += wxString::Format(" | %s: %02d:%02d:%02d", config->GetText(kTextSiderealTime), h, m, sec);
  }
  bool waxing = false;
  double fraction = now.MoonPhase(&waxing);
  wxString mark = config->GetText(kTextWaxingWaning);
  // The first character of the text marks waxing and the rest waning; a text "ab" shows "a" while
  // waxing and "b" while waning.
  mark = waxing ? mark.Left(1) : mark.Mid(1);
  // A fraction of 0.42 prints as "42%", and %2.0f pads single digits to two characters.
  text += wxString::Format(" | %s: %2.0f%% %s", config->GetText(kTextMoonPhase), fraction * 100.0, mark);
  return text;
}

void wxObsFrame::OnTimer(wxTimerEvent&) {
  wxAstroTime now;
  now.Now();
  wxString longitude;
  // The longitude is stored per observer and is read only while one is current.
  if (!g_observer.empty()) longitude = pelk::settings::Longitude.Get(g_observer);
  if (wxStatusBar* bar = GetStatusBar()) bar->SetStatusText(ClockText(now, longitude));
}
