/*
 * Provides the property page for the data and report folders and three option check boxes, plus
 * helpers that browse for folders, move files and load validation files. OnInit reads the settings
 * into the page, using the home folder when a folder is not set, and remembers the data folder in
 * m_dataStart. OnOK writes the settings back. It moves observers' files through
 * ReopenObserverFiles when the data folder changed outside the initial setup, and splits or joins
 * each observer's archive when the yearly option changed. VfLoad picks a validation file, and
 * VfLoadFile decides its kind, confirms, loads and reports.
 */
#include "refdata/Directories.h"

#include <ctime>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "config/Message.h"
#include "app/ObserverSwitch.h"
#include "config/MyConfig.h"
#include "config/Rpt.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/Archives.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/DbStars.h"
#include "db/FileMove.h"
#include "db/ObserverFiles.h"

// Only the two folder buttons have handlers; the check boxes are read in OnOK.
wxBEGIN_EVENT_TABLE(wxDirectories, myPropPage)
  EVT_BUTTON(ID_DIR_DATA, wxDirectories::OnDataButton)
  EVT_BUTTON(ID_DIR_REPORT, wxDirectories::OnReportButton)
wxEND_EVENT_TABLE()

static const int s_tooltips[] = {0, 0, 1022, ID_DIR_DATA, ID_DIR_REPORT, ID_DIR_TOOLTIPS, ID_DIR_CHARTS,
                                 ID_DIR_YEARLY, 0};

namespace {
// "/data" becomes "/data/"; a folder already ending in a slash is returned unchanged.
wxString WithSlash(const wxString& folder) { return folder.EndsWith("/") ? folder : folder + "/"; }
wxString HomeFolder() { return WithSlash(wxGetHomeDir()); }
}  // namespace

wxDirectories::wxDirectories(wxWindow* parent) : myPropPage(parent, kTextFoldersPage) {
  SetHelpPage("mn_directories.html");
  // Two columns with the second growable, so the folder buttons take the page's spare width.
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1, 1);
  grid->Add(new wxStaticText(this, ID_DIR_DATA_LABEL, config->GetText(ID_DIR_DATA_LABEL)), 0, wxALIGN_CENTER_VERTICAL);
  // The button's label is the folder path itself; pressing it opens the folder picker.
  m_dataButton = new wxButton(this, ID_DIR_DATA, wxString(), wxDefaultPosition, wxSize(260, -1));
  grid->Add(m_dataButton, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, ID_DIR_REPORT_LABEL, config->GetText(ID_DIR_REPORT_LABEL)), 0, wxALIGN_CENTER_VERTICAL);
  m_reportButton = new wxButton(this, ID_DIR_REPORT, wxString(), wxDefaultPosition, wxSize(260, -1));
  grid->Add(m_reportButton, 1, wxEXPAND);

  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  m_tooltips = new wxCheckBox(this, ID_DIR_TOOLTIPS, config->GetText(ID_DIR_TOOLTIPS));
  m_charts = new wxCheckBox(this, ID_DIR_CHARTS, config->GetText(ID_DIR_CHARTS));
  m_yearly = new wxCheckBox(this, ID_DIR_YEARLY, config->GetText(ID_DIR_YEARLY));
  for (wxCheckBox* box : {m_tooltips, m_charts, m_yearly}) top->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  SetSizer(top);
  config->SetToolTips(this, s_tooltips);
}

void wxDirectories::SetFolders(const wxString& data, const wxString& report) {
  m_data = data;
  m_report = report;
  m_dataButton->SetLabel(m_data);
  m_reportButton->SetLabel(m_report);
}

void wxDirectories::OnInit() {
  wxString report, data;
  // A folder missing from the configuration starts as the home folder, with a trailing slash.
  if (!config->Read(pelk::settings::ReportPath.Key(), &report)) report = HomeFolder();
  if (!config->Read(pelk::settings::DataPath.Key(), &data)) data = HomeFolder();
  SetFolders(data, report);
  // OnOK compares the data folder with this value to decide whether the folder changed.
  m_dataStart = m_data;
  m_tooltips->SetValue(pelk::settings::UseTooltips.Get());
  m_charts->SetValue(pelk::settings::UseCharts.Get());
  m_yearly->SetValue(pelk::settings::YearlyArchive.Get());
  // The archive's form cannot change while it is being viewed.
  m_yearly->Enable(!g_obs.IsArchive());
}

void wxDirectories::OnDataButton(wxCommandEvent&) {
  // BrowseFolder changes m_data only when the picker is accepted, so after a cancel the label
  // shows the same path.
  BrowseFolder(this, config->GetText(kTextSelectDataFolder), m_data);
  m_dataButton->SetLabel(m_data);
}

void wxDirectories::OnReportButton(wxCommandEvent&) {
  BrowseFolder(this, config->GetText(kTextSelectReportFolder), m_report);
  m_reportButton->SetLabel(m_report);
}

bool wxDirectories::BrowseFolder(wxWindow* parent, const wxString& title, wxString& folder) {
  // An empty folder starts the picker in the configured work folder.
  wxString start = folder.empty() ? config->GetFolder(wxString(), FOLDER_WORK) : folder;
  wxDirDialog dlg(parent, title, start, wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON, wxDefaultPosition,
                  wxSize(450, 550));
  dlg.SetTitle(title);
  if (dlg.ShowModal() != wxID_OK) return false;
  // The picked path always gets a trailing slash before it is stored.
  folder = WithSlash(dlg.GetPath());
  return true;
}

wxString wxDirectories::FileDate(const wxString& path) {
  struct stat st;
  // A file that cannot be examined, such as a missing one, gives an empty string.
  if (stat(path.fn_str(), &st) != 0) return wxString();
  struct tm tmv;
  time_t t = st.st_mtime;
  if (!localtime_r(&t, &tmv)) return wxString();
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections. The result is a zero-padded
  // year, month and day joined by dots.
  return wxString::Format("%4d.%02d.%02d", tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday);
}

int wxDirectories::MoveFile(const wxString& from, const wxString& to) {
  // The question comes before the source check, so it is asked even when there is nothing to move.
  if (wxFileExists(to)) {
    wxString question = wxString::Format(config->GetText(kTextReplaceFile), wxFileName(to).GetFullName());
    if (ShowMessageText(question, kTextFolders, wxYES_NO | wxICON_QUESTION, nullptr) != wxYES) return 0;
  }
  // A missing source counts as success: there is nothing to move.
  if (!wxFileExists(from)) return 1;
  // The old file goes only once the new one is complete; an existing file
  // at the destination is replaced whole, never left half-written.
  if (pelk::MoveFileWhole(from, to) != 0) {
    ShowMessageText(wxString::Format(config->GetText(kTextCannotMove), from), kTextFolders, wxOK | wxICON_WARNING,
                    nullptr);
    // Returns 0 both for a declined replacement and for a failed move.
    return 0;
  }
  return 1;
}

void wxDirectories::MoveObserverFiles(const wxString& from, const wxString& to) {
  // Yearly archives go along, so that an observer never loses sight of
  // them: the program only looks for them in the data folder.
  auto mayReplace = [](const wxString& name) {
    const wxString question = wxString::Format(config->GetText(kTextReplaceFile), name);
    return ShowMessageText(question, kTextFolders, wxYES_NO | wxICON_QUESTION, nullptr) == wxYES;
  };
  // Covers every observer code in the Users setting. Each name Move returns is a file left in the
  // old folder, and each gets its own warning.
  for (const wxString& code : pelk::ObserverCodes(pelk::settings::Users.Get()))
    for (const wxString& kept : wxObserverFiles::Move(from, to, code, mayReplace))
      ShowMessageText(wxString::Format(config->GetText(kTextCannotMove), kept), kTextFolders, wxOK | wxICON_WARNING,
                      nullptr);
}

void wxDirectories::OnOK() {
  // The report folder is stored and logged every time OK is pressed, whether or not it changed.
  m_report = WithSlash(m_report);
  pelk::settings::ReportPath.Set(m_report);
  g_rpt.Report(RPT_NOMSG, "Configuration changed",
               wxString::Format("Report folder moved to '%s'", pelk::EscapePercent(m_report)));

  m_data = WithSlash(m_data);
  // Nothing moves during the initial setup, or when the folder equals the one OnInit found. The
  // move's source is the stored setting, not the page's start value.
  const bool moving = !m_initialSetup && m_data != m_dataStart;
  const wxString oldData = WithSlash(pelk::settings::DataPath.Get());
  // The observer's files are closed while the folder changes and opened
  // again from the new one, in the view they had.
  ReopenObserverFiles(this, g_observerFiles.View(), [&] {
    // Declining the move still switches the folder, and the files stay in the old one.
    if (moving && ShowMessage(kTextMoveData, kTextFolders, wxYES_NO | wxICON_QUESTION, this) == wxYES)
      MoveObserverFiles(oldData, m_data);
    if (moving)
      g_rpt.Report(RPT_NOMSG, "Configuration changed",
                   wxString::Format("Data folder moved from '%s' to '%s'", pelk::EscapePercent(m_dataStart),
                                    pelk::EscapePercent(m_data)));
    pelk::settings::DataPath.Set(m_data);
  });

  pelk::settings::UseTooltips.Set(m_tooltips->GetValue());
  pelk::settings::UseCharts.Set(m_charts->GetValue());
  // Read before Set, so the comparison below sees whether the option actually changed.
  const bool oldYearly = pelk::settings::YearlyArchive.Get();
  const bool newYearly = m_yearly->GetValue();
  pelk::settings::YearlyArchive.Set(newYearly);
  if (oldYearly != newYearly) {
    // The busy cursor lasts for the whole conversion loop over all observers.
    wxBusyCursor busy;
    for (const wxString& code : pelk::ObserverCodes(pelk::settings::Users.Get())) {
      // Turning the option on splits each observer's archive by year; turning it off joins the
      // yearly files.
      const int rc = newYearly ? pelk::SplitArchiveByYear(code) : pelk::JoinYearlyArchives(code);
      // Fixed English: the text table has no message for this. Every
      // estimate is still in at least one of the files.
      if (rc != 0)
        ShowMessageText(wxString::Format("The archive of %s could not be converted completely.\n"
                                         "No estimate was lost: the files that could not be converted were left "
                                         "in place.",
                                         code),
                        kTextFolders, wxOK | wxICON_WARNING, this);
    }
  }
}

wxString wxDirectories::ValidationFilter() {
  wxString filter = config->GetText(kTextValidationFilter);
  // A trailing empty entry becomes an all-files entry: "A|*.txt||" loses one bar and gains "*|*",
  // giving "A|*.txt|*|*".
  if (filter.EndsWith("||")) filter = filter.Left(filter.length() - 1) + "*|*";
  return filter;
}

int wxDirectories::VfLoad(wxWindow* parent, bool noConfirmation) {
  // Opens in the folder of the last validation file loaded and accepts only existing files.
  wxFileDialog dlg(parent, config->GetText(kTextOpenValidation), pelk::settings::ValidateFile.Get(),
                   wxString(), ValidationFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dlg.ShowModal() != wxID_OK) return 0;
  // The chosen filter's index is passed on as the validation kind.
  return VfLoadFile(parent, dlg.GetPath(), dlg.GetFilterIndex(), noConfirmation);
}

int wxDirectories::VfLoadFile(wxWindow* parent, const wxString& path, int filterIndex, bool noConfirmation) {
  int kind = filterIndex;
  // An index that is neither kind lets the file name decide, and failing that the observer.
  if (kind != VALIDATION_AAVSO && kind != VALIDATION_ECLIPSING) {
    const wxString name = wxFileName(path).GetFullName();
    if (name == "vallong.txt") {
      kind = VALIDATION_AAVSO;
    } else if (name == "fedesi.txt") {
      kind = VALIDATION_ECLIPSING;
    } else {
      // Yes means AAVSO, No means eclipsing, and Cancel stops without loading.
      int answer = ShowMessage(kTextValidationKind, kTextOpenValidation, wxYES_NO | wxCANCEL | wxICON_QUESTION, parent);
      if (answer == wxYES) kind = VALIDATION_AAVSO;
      else if (answer == wxNO) kind = VALIDATION_ECLIPSING;
      else return 0;
    }
  }
  // Callers passing noConfirmation skip this question.
  if (!noConfirmation && ShowMessage(kTextAskLoadValidation, kTextOpenValidation, wxYES_NO | wxICON_QUESTION, parent) != wxYES) return 0;

  // The folder is remembered before loading, so the next VfLoad starts there even if this load
  // fails.
  pelk::settings::ValidateFile.Set(wxPathOnly(path));
  int count = 0;
  int rc;
  {
    wxBusyCursor busy;
    if (kind == VALIDATION_ECLIPSING) {
      rc = LoadEclipsingValidation(path, &count);
    } else {
      rc = LoadAavsoValidation(path, &count);
      // Only a loaded AAVSO file records its modification date, in the form FileDate gives.
      if (rc == VALIDATION_LOADED) pelk::settings::ValidationFileDate.Set(FileDate(path));
    }
  }
  if (rc != VALIDATION_LOADED) {
    ShowMessage(kTextValidationUnreadable, kTextOpenValidation, wxOK, parent);
  } else {
    ShowMessageText(wxString::Format(config->GetText(kTextValidationLoaded), count, wxFileName(path).GetFullName()), kTextOpenValidation, wxOK,
                    parent);
    g_rpt.Report(RPT_NOMSG, "Validation file changed",
                 wxString::Format("%s validation file '%s' loaded.",
                                  kind == VALIDATION_ECLIPSING ? "Eclipsing" : "AAVSO", pelk::EscapePercent(path)));
  }
  // Returns 1 once loading was attempted, whether or not it succeeded; 0 only when the observer
  // stopped before it.
  return 1;
}
