#include "app/PelkApp.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/msgdlg.h>

#include "app/DatabaseSave.h"
#include "app/EnterKey.h"
#include "config/Message.h"
#include "app/ObserverSwitch.h"
#include "app/PelkFrm.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "app/Properties.h"
#include "config/Rpt.h"
#include "db/DbChart.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/DbStars.h"
#include "db/VersionUpgrade.h"
#include "app/GeneralEntry.h"
#include "refdata/Directories.h"
#include "refdata/ObserverList.h"


wxString wxObsApp::ProgramFolderOf(const wxString& command) {
  wxString folder = wxPathOnly(command);
  if (folder.empty()) {
    // Started by a bare name found through PATH: ask the kernel where the
    // running executable is.
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
      buf[n] = '\0';
      folder = wxPathOnly(wxString::FromUTF8(buf));
      if (folder.empty()) folder = wxPathOnly(wxString(buf, wxConvFile));
    }
  }
  if (folder.empty()) folder = ".";
  // Absolute, so that a later change of the working folder (the folder
  // browser changes it) does not move the program's files.
  wxFileName fn = wxFileName::DirName(folder);
  fn.MakeAbsolute();
  wxString abs = fn.GetPath();
  return abs.empty() ? wxString("/") : abs;
}

bool wxObsApp::OnInit() {
  wxString command = argc > 0 ? wxString(argv[0]) : wxString();
  return StartUp(ProgramFolderOf(command));
}

int wxObsApp::OnExit() {
  ShutDown();
  return wxApp::OnExit();
}

int wxObsApp::FilterEvent(wxEvent& event) {
  if (event.GetEventType() == wxEVT_CHAR_HOOK && PressDefaultOnEnterInList(static_cast<wxKeyEvent&>(event)))
    return Event_Processed;
  return Event_Skip;
}

bool wxObsApp::EndStartUp() {
  DiscardRun();
  return false;
}

void wxObsApp::DiscardRun() {
  if (myMainFrame) {
    myMainFrame->Destroy();
    myMainFrame = nullptr;
  }
  if (config) {
    config->DiscardChanges();
    wxConfigBase::Set(nullptr);
    delete config;
    config = nullptr;
  }
  m_checker.reset();
}

bool wxObsApp::StartUp(const wxString& programFolder) {
  // 1. Name, and the handlers of the zipped help book and its images.
  SetAppName("Pelk");
  // Julian Dates, magnitudes and coordinates are written and read with a
  // decimal point whatever the desktop's language: reports and stored
  // values must not turn into "2452777,3570".
  setlocale(LC_NUMERIC, "C");
  static bool handlersAdded = false;
  if (!handlersAdded) {
    wxFileSystem::AddHandler(new wxZipFSHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    handlersAdded = true;
  }

  // 2. The configuration store and the program folder.
  config = new wxMyConfig("Pelk");
  wxConfigBase::Set(config);
  config->SetFolder(programFolder, FOLDER_PROGRAM);
  InstallGuiPrompt();

  // 3. The stored language.
  if (config->RestoreLanguage() != 0) ShowMessage(kTextDefaultLanguageUsed, kTextProgramTitle, wxOK, nullptr);

  // 4. One instance per user.
  m_checker.reset(new wxInstanceLock);
  if (!m_checker->Acquire(GetAppName())) {
    ShowMessage(kTextAlreadyRunning, kTextProgramTitle, wxOK | wxICON_INFORMATION, nullptr);
    return EndStartUp();
  }

  // 5. The main window.
  myMainFrame = new wxObsFrame(config->GetText(kTextProgramTitle), wxPoint(50, 50), wxSize(510, 360));
  myMainFrame->SetTitle();
  myMainFrame->Show(true);
  SetTopWindow(myMainFrame);
  // A settings file that could not be read is no first run the user asked
  // for: say so, and where the file will be kept.
  config->TellIfFileUnreadable();

  // 6. The folder the program writes in (an installed program's is in the
  // user's home, and gets the tables found beside it), then the diagnostic
  // file, rewritten at every start.
  std::vector<pelk::ProgramFileCopy> copies;
  pelk::PrepareWrittenFolder(config->GetProgramFolders(), &copies);
  g_rpt.Open(config->GetFolder("pelk.rpt", FOLDER_PROGRAM));
  g_rpt.ReportSystem();
  g_rpt.ReportFile(FOLDER_PROGRAM, "stars.db", "Pelk Validation DB");
  g_rpt.ReportFile(FOLDER_PROGRAM, "english.lng", "Pelk English Language File");
  g_rpt.ReportFile(FOLDER_PROGRAM, "magyar.lng", "Pelk Hungarian Language File");
  g_rpt.Close();

  // 7. The configured folders must exist.
  CheckFolders();

  // 8. Where this run starts from.
  g_rpt.Report(RPT_NOMSG, "Initial program folder",
               pelk::EscapePercent(config->GetFolder(wxString(), FOLDER_PROGRAM)));
  g_rpt.Report(RPT_NOMSG, "Initial database folder",
               pelk::EscapePercent(pelk::settings::DataPath.Get()));
  g_rpt.Report(RPT_NOMSG, "Initial report folder",
               pelk::EscapePercent(pelk::settings::ReportPath.Get()));
  ReportProgramFolders(copies);

  // 9. The validation and chart tables, then the upgrade of older data.
  OpenDatabases();
  Upgrade();

  // 10. The observer.
  if (!ChooseObserver()) return EndStartUp();

  // 11. The observer's telescopes and observations.
  OpenObserverFiles();

  // 12. An empty validation table is offered a validation file.
  CheckValidationTable();
  return true;
}

void wxObsApp::ReportProgramFolders(const std::vector<pelk::ProgramFileCopy>& copies) {
  // The program folder entry names where the shipped files are read; this
  // one where the program writes its own: the same folder, unless the
  // program is installed.
  wxString written = config->GetProgramFolders().written;
  if (!written.EndsWith("/")) written += "/";
  g_rpt.Report(RPT_NOMSG, "Program data folder", pelk::EscapePercent(written));
  for (const pelk::ProgramFileCopy& copy : copies) {
    errno = copy.error;
    if (copy.error == 0)
      g_rpt.Report(RPT_NOMSG, "Program file copied", pelk::EscapePercent(copy.from));
    else
      g_rpt.Report(RPT_NOMSG | RPT_ERROR, "Program file not copied", pelk::EscapePercent(copy.from) + ": (%d) %s");
  }
}

void wxObsApp::ShutDown() {
  if (config) {
    wxConfigBase::Set(nullptr);
    delete config;  // writes the configuration file
    config = nullptr;
  }
  m_checker.reset();
}

bool wxObsApp::ConfiguredFolderMissing() {
  const wxString data = pelk::settings::DataPath.Get();
  const wxString report = pelk::settings::ReportPath.Get();
  return (!data.empty() && !wxFileName::DirExists(data)) ||
         (!report.empty() && !wxFileName::DirExists(report));
}

void wxObsApp::CheckFolders() {
  if (!ConfiguredFolderMissing()) return;
  ShowMessage(kTextFolderMissing, kTextCheckingConfig, wxOK | wxICON_WARNING, myMainFrame);
  wxProperties sheet(kTextProgramOptions, myMainFrame);
  wxDirectories* page = new wxDirectories(sheet.Notebook());
  page->SetInitialSetup(true);
  sheet.AddProp(page);
  sheet.ShowModal();
}

void wxObsApp::OpenDatabases() {
  g_stars.Open(wxString());
  WarnIfUnreadable(g_stars, myMainFrame);
  g_chart.Open();
  WarnIfUnreadable(g_chart, myMainFrame);
}

int wxObsApp::Upgrade() {
  const pelk::UpgradeOutcome outcome = pelk::UpgradeData(config->GetFolder(wxString(), FOLDER_DATAPATH),
                                                         config->GetFolder("vallong_diff.txt", FOLDER_PROGRAM));
  if (!outcome.upgraded) return 0;
  // A file that could not be converted is named, so that the observer
  // knows where the old colour codes remain.
  if (!outcome.unconverted.empty()) {
    wxString names;
    for (const wxString& name : outcome.unconverted) names += "\n" + name;
    ShowMessageText(wxString::Format(config->GetText(kTextNotConverted), names), kTextUpgradeCaption,
                    wxOK | wxICON_WARNING, myMainFrame);
  }
  ShowMessageText(wxString::Format(config->GetText(kTextUpgraded), outcome.found, pelk::kThisVersion),
                  kTextUpgradeCaption, wxOK, myMainFrame);
  return 0;
}

bool wxObsApp::ChooseObserver() {
  const wxString users = pelk::settings::Users.Get();
  if (users.empty()) return FirstRun();
  if (users.length() <= 3) {
    g_observer = users;
    return true;
  }
  wxObserverList list(myMainFrame);
  list.SetStartupMode(true);
  return list.ShowModal() == wxID_OK;
}

bool wxObsApp::FirstRun() {
  // 1. The folders, when none is set yet.
  if (pelk::settings::DataPath.Get().empty()) {
    wxProperties sheet(kTextProgramOptions, myMainFrame);
    wxDirectories* page = new wxDirectories(sheet.Notebook());
    page->SetInitialSetup(true);
    sheet.AddProp(page);
    if (sheet.ShowModal() != wxID_OK) return false;
  }
  // 2. The first observer's initials.
  wxString code;
  wxGeneralEntry entry(myMainFrame, kTextAddObserver, kTextEnterObserverCode, kTextObserverCodeTip);
  if (entry.CallDialog(code, 3, 3) != wxID_OK || code.empty()) return false;
  // 3. The observer becomes current, with an empty scope list.
  g_observer = code.Upper();
  ::OpenObserverFiles(myMainFrame, TObsView());
  myMainFrame->UpdateViewState();
  // 4. The observer's data, station and scopes.
  if (wxObserverList::ShowObserverSheet(myMainFrame) != wxID_OK) {
    g_observerFiles.Abandon();
    g_observer.clear();
    return false;
  }
  // 5. Only now is there an observer to remember. Its files are opened
  // with every other observer's at the next step.
  pelk::settings::Users.Set(g_observer);
  CloseObserverFiles(myMainFrame);
  return true;
}

void wxObsApp::OpenObserverFiles() {
  ::OpenObserverFiles(myMainFrame, TObsView());
  myMainFrame->UpdateViewState();
}

void wxObsApp::CheckValidationTable() {
  if (g_stars.GetCount() != 0) return;
  if (ShowMessage(kTextNoValidationTable, kTextLoadValidation, wxYES_NO | wxICON_QUESTION, myMainFrame) == wxYES)
    wxDirectories::VfLoad(myMainFrame, true);
}
