/*
 * Runs the report dialog from its layout to its last step. The constructor builds the controls and
 * fixes the present local month once. OnInitDialog selects the first monthly type, restores the
 * device and destination from the settings, and presets the night to the last one observed. The
 * selection handlers keep the month list or date field, the backup list and the destination in
 * step with the type, and store each choice in the configuration at once. OnOK checks the
 * selections, builds the index of the period, writes the file through the pelk functions, shows
 * the figures, runs the backup and mails the report when the device is mail, then closes the
 * dialog.
 */
#include "report/Report.h"

#include <algorithm>
#include <cmath>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "app/Plist.h"
#include "app/Properties.h"
#include "app/ObserverSwitch.h"
#include "astro/AstroTime.h"
#include "browse/ObsFilter.h"
#include "base/Latin1.h"
#include "config/DialogEnd.h"
#include "controls/DateCtrl.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/DbObs.h"
#include "report/Backup.h"
#include "report/Mail.h"
#include "report/MailCommand.h"
#include "report/ReportProp.h"
#include "report/ReportRun.h"
#include "resources/tb_report.xpm"

// The char hook sees each key before the focused control does, which lets OnCharHook redirect Tab;
// the destination list is handled by OnSelchangeParam and the month list by
// OnSelchangeRepSelection.
wxBEGIN_EVENT_TABLE(wxReport, wxDialog)
  EVT_INIT_DIALOG(wxReport::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxReport::OnOK)
  EVT_BUTTON(ID_REPORT_OPTIONS, wxReport::OnOptions)
  EVT_BUTTON(wxID_HELP, wxReport::OnHelp)
  EVT_CHOICE(ID_REPORT_TYPE, wxReport::OnSelchangeReportType)
  EVT_CHOICE(ID_REPORT_DEVICE, wxReport::OnSelchangeRepDevice)
  EVT_CHOICE(ID_REPORT_MAILTO, wxReport::OnSelchangeParam)
  EVT_CHOICE(ID_REPORT_MONTH, wxReport::OnSelchangeRepSelection)
  EVT_CHAR_HOOK(wxReport::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

// Ids of the controls that the constructor gives tooltips through config->SetToolTips; the array
// ends with a 0 entry.
const int s_tooltips[] = {12013,           12014,          wxID_HELP,        ID_REPORT_OPTIONS,
                          ID_REPORT_MAILTO, ID_REPORT_TYPE, ID_REPORT_DEVICE, ID_REPORT_MONTH,
                          ID_REPORT_DATE,   ID_REPORT_BACKUP, 0};

// Destination proposed for each report type (1-based; -1: none) while the
// observer has chosen none for it.
const int defMailAddr[] = {1, 2, 4, 5, -1};
// Only type indexes 0 to 4 have an entry in defMailAddr and a MailAddr key; SetMailAddr and
// OnSelchangeParam ignore any other type.
const int kReportTypes = 5;

// "Report/MailAddr1" ... "Report/MailAddr5": the destination last chosen
// for each report type, 1-based; "0" for none yet.
wxString MailAddrKey(int type) { return wxString::Format("Report/MailAddr%d", type + 1); }

// A choice's selection, or -1 for none (or a choice that is not there).
int Selection(const wxChoice* choice) { return choice ? choice->GetSelection() : wxNOT_FOUND; }

// True when `control` is `window` itself or one of its ancestors, so the focus on a child window
// of the date control still counts as being in the date control.
bool IsWithin(const wxWindow* window, const wxWindow* control) {
  for (; window; window = window->GetParent())
    if (window == control) return true;
  return false;
}

}  // namespace

wxReport::wxReport(wxWindow* parent)
    : wxDialog(parent, ID_REPORT_DIALOG, config->GetText(ID_REPORT_DIALOG), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  wxAstroTime now;
  int day, hour, minute, second;
  // Only the day is used beyond the present month: it presets the date field to today.
  now.GetDateTimeLocal(&m_presentYear, &m_presentMonth, &day, &hour, &minute, &second);

  // 1. The report: type, month or night, device, destination.
  wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_REPORT_BOX));
  wxWindow* inBox = box->GetStaticBox();
  // Two columns, the labels and their controls, with 6 and 10 pixel gaps; only the control column
  // grows when the dialog widens.
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 6, 10);
  grid->AddGrowableCol(1, 1);
  // Each label is made inside the static box, like the controls beside it, and is returned so that
  // the date and destination labels can be relabelled or enabled later.
  auto label = [&](int id) {
    wxStaticText* text = new wxStaticText(inBox, id, config->GetText(id));
    grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    return text;
  };
  label(ID_REPORT_TYPE_LABEL);
  m_type = new wxChoice(inBox, ID_REPORT_TYPE);
  grid->Add(m_type, 1, wxEXPAND);
  m_dateLabel = label(ID_REPORT_DATE_LABEL);
  // The month list and the date field share one grid cell in this row; ShowMonthList keeps just
  // one of them visible.
  m_dateRow = new wxBoxSizer(wxHORIZONTAL);
  m_month = new wxChoice(inBox, ID_REPORT_MONTH);
  m_dateRow->Add(m_month, 1, wxEXPAND);
  m_date = new wxDateCtrl(inBox, ID_REPORT_DATE);
  // The night is a local date, and today's until the file says otherwise.
  m_date->m_localTime = true;
  m_date->SetDate(m_presentYear, m_presentMonth, day);
  m_dateRow->Add(m_date, 1, wxEXPAND);
  grid->Add(m_dateRow, 1, wxEXPAND);
  label(ID_REPORT_DEVICE_LABEL);
  m_device = new wxChoice(inBox, ID_REPORT_DEVICE);
  grid->Add(m_device, 1, wxEXPAND);
  m_mailToLabel = label(ID_REPORT_MAILTO_LABEL);
  m_destinations = new wxChoice(inBox, ID_REPORT_MAILTO);
  grid->Add(m_destinations, 1, wxEXPAND);
  box->Add(grid, 0, wxEXPAND | wxALL, 8);

  // 2. The backup.
  wxStaticBoxSizer* backupBox = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_REPORT_BACKUP_BOX));
  wxBoxSizer* backupRow = new wxBoxSizer(wxHORIZONTAL);
  m_backupLabel = new wxStaticText(backupBox->GetStaticBox(), ID_REPORT_BACKUP_LABEL,
                                   config->GetText(ID_REPORT_BACKUP_LABEL));
  backupRow->Add(m_backupLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  m_backup = new wxChoice(backupBox->GetStaticBox(), ID_REPORT_BACKUP);
  backupRow->Add(m_backup, 1, wxEXPAND);
  backupBox->Add(backupRow, 0, wxEXPAND | wxALL, 8);

  // 3. The lists, filled once: the types with the special one last.
  config->FillCombo(m_type, config->GetText(kTextReportTypes));
  // The special type is appended after the configured types, so its index always follows theirs.
  m_type->Append(config->GetText(kTextSpecialReport));
  config->FillCombo(m_device, config->GetText(kTextReportDevices));
  config->FillCombo(m_backup, config->GetText(kTextBackupActions));

  // 4. The buttons beside a picture.
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  wxButton* ok = new wxButton(this, wxID_OK, config->GetText(kTextOkButton));
  buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, config->GetText(kTextCancelButton)), 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, ID_REPORT_OPTIONS, config->GetText(ID_REPORT_OPTIONS)), 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_HELP, config->GetText(kTextHelpButton)), 0, wxEXPAND | wxBOTTOM, 12);
  buttons->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(tb_report_xpm)), 0, wxALIGN_CENTER_HORIZONTAL);
  // Enter in the dialog then runs OnOK.
  ok->SetDefault();

  wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
  left->Add(box, 0, wxEXPAND | wxBOTTOM, 8);
  left->Add(backupBox, 0, wxEXPAND);
  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(left, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxTOP | wxBOTTOM | wxRIGHT, 10);
  SetSizerAndFit(top);
  config->SetToolTips(this, s_tooltips);
  // m_options must be filled before OnOK writes any line; OnOptions reads them again after a
  // change.
  ReadOptions();
  CentreOnParent();
}

// Only the fields change; the month list keeps its items until FillDialogByType rebuilds it.
void wxReport::SetPresentMonth(int year, int month) {
  m_presentYear = year;
  m_presentMonth = month;
}

// With March as the present month, monthsBack 4 gives November of the year before, because
// MonthsBefore counts back across the year boundary.
void wxReport::ConvertMSelToYM(int monthsBack, int& year, int& month) const {
  pelk::MonthsBefore(m_presentYear, m_presentMonth, monthsBack, year, month);
}

void wxReport::SetNight(int year, int month, int day) { m_date->SetDate(year, month, day); }

void wxReport::GetNight(int& year, int& month, int& day) const { m_date->GetDate(year, month, day); }

void wxReport::ShowMonthList(bool show) {
  m_month->Show(show);
  m_date->Show(!show);
  // The row and then the dialog are laid out again, since showing and hiding changes which control
  // takes the cell.
  m_dateRow->Layout();
  Layout();
}

void wxReport::EnableBackup(bool enable) {
  m_backup->Enable(enable);
  m_backupLabel->Enable(enable);
}

void wxReport::OnInitDialog(wxInitDialogEvent& event) {
  // 1. The first type, a monthly one: its month list shows.
  m_type->SetSelection(pelk::REPORTTYPE_AAVSO_MONTHLY);
  ShowMonthList(true);
  m_previousType = pelk::REPORTTYPE_AAVSO_MONTHLY;
  FillDialogByType(pelk::REPORTTYPE_AAVSO_MONTHLY);

  // 2. The device last used; the destination only matters for mail.
  const long device = pelk::settings::ReportDevice.Get();
  // A stored device outside the list leaves nothing selected, which CheckSelections then reports
  // on OK.
  m_device->SetSelection(device >= 0 && device < (long)m_device->GetCount() ? (int)device : wxNOT_FOUND);
  m_mailToLabel->Enable(device == pelk::DEVICE_MAIL);
  m_destinations->Enable(device == pelk::DEVICE_MAIL);

  // 3. The destinations.
  config->FillCombo(m_destinations, config->GetText(kTextDestinations));
  SetMailAddr();

  // 4. No backup unless chosen, and none at all for an archive.
  m_backup->SetSelection(pelk::BACKUP_NONE);
  // A disabled backup list is skipped by CheckSelections and counts as BACKUP_NONE in OnOK.
  if (g_obs.IsArchive()) EnableBackup(false);

  // 5. The night: the evening of the last night observed.
  bool any = false;
  double last = 0;
  TObs_data obs;
  // Every record is read until Get stops returning 1; the greatest JD that is finite and between 0
  // and 1e8 is kept.
  for (int i = 0; g_obs.Get(i, &obs) == 1; ++i)
    if (std::isfinite(obs.jd) && obs.jd > 0 && obs.jd < 1e8 && (!any || obs.jd > last)) last = obs.jd, any = true;
  if (any) {
    wxAstroTime t;
    t.SetDateTimeJD(last);
    int y, m, d, h, mi, s;
    t.GetDateTimeLocal(&y, &m, &d, &h, &mi, &s);
    // A year of 1900 or earlier leaves the date field at today.
    if (y > 1900) {
      // A local hour before noon belongs to the night that began the evening before. An estimate
      // at 02:00 on the 15th is moved back half a day to 14:00 on the 14th, so the night shown is
      // the 14th.
      if (h < 12) {
        t.SetDateTimeJD(last - 0.5);
        t.GetDateTimeLocal(&y, &m, &d, &h, &mi, &s);
      }
      SetNight(y, m, d);
    }
  }

  // 6. Ready for the type.
  m_type->SetFocus();
  // Skip lets the default handling of the event run as well.
  event.Skip();
}

// The month list is rebuilt from the present month and set to MONTH_DEFAULT; nightly and special
// types leave it untouched.
void wxReport::FillDialogByType(int type) {
  if (!pelk::IsMonthlyType(type)) return;
  m_month->Clear();
  m_month->Append(pelk::MonthListItems(m_presentYear, m_presentMonth));
  m_month->SetSelection(pelk::MONTH_DEFAULT);
}

void wxReport::SetMailAddr() {
  const int type = Selection(m_type);
  if (type < 0 || type >= kReportTypes) return;
  // The stored value is 1-based, and 0 means that nothing was chosen for this type yet. For type 2
  // with "0" stored, defMailAddr[2] gives 4, so the fourth destination (index 3) is selected when
  // the list has at least four. A default of -1, or one beyond the list, keeps the current
  // selection.
  long a = pelk::DecimalValue(config->Read(MailAddrKey(type), "0"));
  if (a == 0) a = defMailAddr[type];
  if (a >= 1 && a <= (long)m_destinations->GetCount()) m_destinations->SetSelection((int)a - 1);
}

void wxReport::OnSelchangeReportType(wxCommandEvent&) {
  const int type = Selection(m_type);
  if (type < 0) return;
  if (pelk::IsMonthlyType(type)) {
    ShowMonthList(true);
    FillDialogByType(type);
    // An archive never gets its backup list back.
    if (!g_obs.IsArchive()) EnableBackup(true);
    m_dateLabel->SetLabel(config->GetText(ID_REPORT_DATE_LABEL));
  } else if (pelk::IsNightlyType(type)) {
    ShowMonthList(false);
    EnableBackup(false);
    m_dateLabel->SetLabel(config->GetText(ID_REPORT_DATE_LABEL));
  } else {
    // Cancelling the filter puts back the previous type, so the list and the controls shown keep
    // matching.
    if (!ChooseSpecial()) {
      m_type->SetSelection(m_previousType);
      return;
    }
    ShowMonthList(true);
    EnableBackup(false);
    m_month->Clear();
    // For the special type the month list holds the special formats instead; the selection stored
    // in ReportSpecFormat is restored, or none when it is out of range.
    config->FillCombo(m_month, config->GetText(kTextSpecialFormats));
    const long format = pelk::settings::ReportSpecFormat.Get();
    m_month->SetSelection(format >= 0 && format < (long)m_month->GetCount() ? (int)format : wxNOT_FOUND);
    m_dateLabel->SetLabel(config->GetText(kTextFormatLabel));
  }
  Layout();
  SetMailAddr();
  // The previous type changes only after a change that went through.
  m_previousType = type;
  m_type->SetFocus();
}

bool wxReport::ChooseSpecial() {
  // The filter dialog opens on the last special selection; the report only
  // reads it (the browser keeps it).
  wxObsFilter filter(this);
  // The filter opens on the browser's stored selection and nothing is written back to it; only the
  // date range and the filter text are kept, for OnOK.
  filter.SetProfileStr(pelk::settings::BrowserDateSelectSpec.Get());
  if (filter.ShowModal() != wxID_OK) return false;
  filter.GetDateRange(&g_obs, m_specialFrom, m_specialTo);
  m_filter = filter.GetFilterText();
  return true;
}

void wxReport::OnSelchangeRepDevice(wxCommandEvent&) {
  const int device = Selection(m_device);
  if (device < 0) return;
  m_mailToLabel->Enable(device == pelk::DEVICE_MAIL);
  m_destinations->Enable(device == pelk::DEVICE_MAIL);
  SetMailAddr();
  // The device is stored at once, even if the dialog is cancelled afterwards.
  pelk::settings::ReportDevice.Set(device);
}

void wxReport::OnSelchangeParam(wxCommandEvent&) {
  const int type = Selection(m_type);
  const int destination = Selection(m_destinations);
  if (type < 0 || type >= kReportTypes || destination < 0) return;
  // Stored as destination + 1, so that "0" keeps meaning that nothing was chosen for the type yet.
  config->Write(MailAddrKey(type), wxString::Format("%d", destination + 1));
}

void wxReport::OnSelchangeRepSelection(wxCommandEvent&) {
  const int type = Selection(m_type);
  const int selection = Selection(m_month);
  // For the special type the list holds formats, so the selection is stored as the format and the
  // backup list is left alone.
  if (type == pelk::REPORTTYPE_SPECIAL) {
    if (selection >= 0) pelk::settings::ReportSpecFormat.Set(selection);
    return;
  }
  // The present month is not over: nothing of it is backed up.
  if (!g_obs.IsArchive()) EnableBackup(selection != pelk::MONTH_CURRENT);
}

void wxReport::OnCharHook(wxKeyEvent& event) {
  const int type = Selection(m_type);
  // Only an unmodified Tab while a nightly type is selected is redirected; every other key goes on
  // through Skip.
  if (event.GetKeyCode() != WXK_TAB || event.HasModifiers() || !pelk::IsNightlyType(type)) {
    event.Skip();
    return;
  }
  // The date field is not where the toolkit's own order would take Tab.
  const wxWindow* focus = FindFocus();
  wxWindow* to = nullptr;
  // The order is type, then date, then device, and from the Help button back to the type; from
  // anywhere else Tab follows the toolkit's order. Not calling Skip consumes the key.
  if (focus == m_type)
    to = m_date;
  else if (IsWithin(focus, m_date))
    to = m_device;
  else if (focus == FindWindow(wxID_HELP))
    to = m_type;
  if (!to) {
    event.Skip();
    return;
  }
  to->SetFocus();
}

void wxReport::OnOptions(wxCommandEvent&) {
  wxProperties sheet(kTextProgramOptions, this);
  sheet.AddProp(new wxReportProp(sheet.Notebook()));
  // The options are read again only when the sheet is closed with OK.
  if (sheet.ShowModal() == wxID_OK) ReadOptions();
}

void wxReport::OnHelp(wxCommandEvent&) { config->DisplayHelp("mn_report.html"); }

void wxReport::ReadOptions() { m_options = pelk::ReadOptions(); }

// The Harvard designation and the variable type come from the index's current entry, so this must
// follow the index's read of `obs`.
wxString wxReport::FormatObs(int format, TObs_data* obs) {
  pelk::ReportLineContext context;
  context.harvard = m_index.GetHarvard();
  context.type = m_index.GetVarType();
  context.options = m_options;
  context.observer = pelk::ToLatin1(g_observer);
  return pelk::FormatObs(format, obs, context);
}

wxString wxReport::CreateReportHeader(int reportType, int monthSelection, wxString& instruments) {
  pelk::ReportHeaderArgs args;
  args.reportType = reportType;
  args.monthSelection = monthSelection;
  args.destination = Selection(m_destinations);
  // The night comes from the date field for every type; the header only uses it for a type that is
  // not monthly.
  GetNight(args.year, args.month, args.day);
  args.nowYear = m_presentYear;
  args.nowMonth = m_presentMonth;
  args.observer = g_observer;
  args.instruments = instruments;
  return pelk::CreateReportHeader(args);
}

int wxReport::CreateReportFile(const wxString& fileName, int format, wxString& header) {
  return pelk::CreateReportFile(fileName, format, header, m_index, m_options, g_observer);
}

// ReportRange turns the month (`day` 0) or the night into a JD range for the index; the result is
// always 1.
int wxReport::SelectObs(int year, int month, int day, const char* filter, int sort) {
  double from = 0, to = 0;
  pelk::ReportRange(year, month, day, from, to);
  m_index.Create(&g_obs, from, to, filter, sort);
  return 1;
}

// The checks run in the order type, device, backup, month; the backup list is checked only while
// it is enabled, the month list only for a monthly type.
bool wxReport::CheckSelections() {
  struct Check {
    wxChoice* list;
    bool applies;
    int text;
  } const checks[] = {
      {m_type, true, kTextNoReportType},
      {m_device, true, kTextNoReportDevice},
      {m_backup, m_backup->IsEnabled(), kTextNoBackupAction},
      {m_month, pelk::IsMonthlyType(Selection(m_type)), kTextNoReportDate},
  };
  for (const Check& c : checks) {
    if (!c.applies || Selection(c.list) >= 0) continue;
    ShowMessage(c.text, kTextReportCaption, wxOK | wxICON_EXCLAMATION, this);
    c.list->SetFocus();
    return false;
  }
  return true;
}

wxString wxReport::DestinationAddress() const {
  const int destination = Selection(m_destinations);
  const wxArrayString addresses = config->GetList(kTextDestinationAddresses);
  // The address list is matched to the destination list by position; an empty address results when
  // nothing is chosen or the address list is shorter.
  return destination >= 0 && destination < (int)addresses.size() ? addresses[(size_t)destination] : wxString();
}

int wxReport::SummaryUnits() const {
  return pelk::InstrumentUnits(Selection(m_device), DestinationAddress(), pelk::settings::LanguageFile.Get());
}

void wxReport::OnOK(wxCommandEvent&) {
  // 1. The selections.
  if (!CheckSelections()) return;
  const int type = Selection(m_type);
  const int monthSelection = Selection(m_month);
  // A disabled backup list counts as no backup, whatever it shows.
  const int action = m_backup->IsEnabled() ? Selection(m_backup) : pelk::BACKUP_NONE;
  const wxString folder = pelk::settings::ReportPath.Get();

  // 2. The period, the filter, the format and the file.
  int year = 0, month = 0, day = 0;
  int format = pelk::REPORT_AAVSO;
  wxString fileName;
  if (type == pelk::REPORTTYPE_SPECIAL) {
    // For the special type the month list's selection is the format index.
    format = pelk::ReportFormatOf(type, monthSelection);
    // The number is used up whether or not a file comes of it, so that no
    // two special reports ever share a name.
    const long number = pelk::settings::ReportSpecNumber.Get();
    pelk::settings::ReportSpecNumber.Set(number + 1);
    fileName = pelk::ReportFileName(type, folder, g_observer, 0, 0, 0, (int)number, format);
    // A star name in the filter is compared with the file's own bytes.
    m_index.Create(&g_obs, m_specialFrom, m_specialTo, pelk::ToLatin1(m_filter).c_str(),
                   pelk::ReportSortOf(type, format));
  } else {
    // The number of months back is the selection's distance from MONTH_CURRENT, so selecting
    // MONTH_CURRENT gives the present month.
    if (pelk::IsMonthlyType(type))
      ConvertMSelToYM(pelk::MONTH_CURRENT - monthSelection, year, month);
    else
      GetNight(year, month, day);
    format = pelk::ReportFormatOf(type, 0);
    m_filter = pelk::ReportClassFilter(type);
    fileName = pelk::ReportFileName(type, folder, g_observer, year, month, day, 0, 0);
    // 3. The estimates of the month or the night.
    SelectObs(year, month, day, pelk::ToLatin1(m_filter).c_str(), pelk::ReportSortOf(type, format));
  }

  // 4. Nothing to report.
  if (m_index.GetCount() == 0) {
    ShowMessage(kTextNothingToReport, kTextReportCaption, wxOK | wxICON_INFORMATION, this);
    EndDialogWith(this, wxID_OK);
    return;
  }

  // 5., 6. The instruments in the language of the reader, the header and
  // the file.
  wxString instruments = m_index.Statistics(SummaryUnits())[4];
  wxString header = CreateReportHeader(type, monthSelection, instruments);
  // CreateReportFile returns 0 when nothing was written, and tells the user itself.
  const int count = CreateReportFile(fileName, format, header);

  // 7. The figures, the backup, the summary and the mail.
  if (count > 0) {
    // The figures use the units of the program's language, unlike the instrument summary in the
    // header.
    const wxArrayString figures = m_index.Statistics(pelk::LanguageUnits(pelk::settings::LanguageFile.Get()));
    // Only a past month is backed up; the filter is the type's class filter set above.
    if (pelk::IsMonthlyType(type) && monthSelection != pelk::MONTH_CURRENT)
      BackupObs(action, year, month, pelk::ToLatin1(m_filter).c_str());
    const wxString shortName = wxFileName(fileName).GetFullName();
    wxPlist summary(this, "<report>", wxString::Format(config->GetText(kTextReportCreated), shortName));
    const wxArrayString names = config->GetList(kTextReportFigures);
    // 144 pixels, or wider where a translation's label needs it.
    int firstWidth = 144;
    // Each label is measured with 24 pixels to spare; the first column is never narrower than 144
    // pixels.
    for (const wxString& name : names) firstWidth = std::max(firstWidth, summary.List()->GetTextExtent(name).x + 24);
    summary.SetParams(kTextReportCaption, kTextReportFiguresTip, firstWidth);
    // Only rows 0, 1, 3 and 4 of the figures are shown; a missing label is left empty.
    const size_t rows[] = {0, 1, 3, 4};
    for (size_t i = 0; i < 4; ++i)
      summary.AddItem(i < names.size() ? names[i] : wxString(), figures[rows[i]]);
    summary.ShowModal();
    // The mail is handed over only after the summary is closed.
    if (Selection(m_device) == pelk::DEVICE_MAIL) MailReport(fileName, header);
  }
  // 8. Done, whether or not a file was written.
  EndDialogWith(this, wxID_OK);
}

void wxReport::MailReport(const wxString& fileName, const wxString& header) {
  const int destination = Selection(m_destinations);
  pelk::ReportMail mail;
  // The destination's name is the text shown in the list.
  mail.name = destination >= 0 ? m_destinations->GetString((unsigned)destination) : wxString();
  mail.address = DestinationAddress();
  mail.senderName = pelk::settings::Name.Get(g_observer);
  mail.senderAddress = pelk::settings::Email.Get(g_observer);
  const bool headerInFile = pelk::settings::ReportHeader.Get();
  const bool attach = pelk::settings::Attachment.Get();
  const bool composed = pelk::ComposeReportMail(header, fileName, attach, headerInFile, mail);
  // A report that cannot go in the body travels as an attachment.
  if (!composed || !pelk::MailBodyFits(mail)) {
    if (composed) ShowMessage(kTextMailBodyTooLong, kTextSendingMail, wxOK | wxICON_INFORMATION, this);
    pelk::ComposeReportMail(header, fileName, true, headerInFile, mail);
  }
  wxMail::Send(mail.name, mail.address, mail.subject, mail.body, mail.attachment, mail.senderName,
               mail.senderAddress);
}

int wxReport::BackupObs(int action, int, int, const char* filter) {
  // With no backup, nothing is touched and the result is 0.
  if (action == pelk::BACKUP_NONE) return 0;
  pelk::BackupOutcome done;
  {
    // The busy cursor lasts only for the backup, not for the messages that follow.
    wxBusyCursor busy;
    done = pelk::BackupReported(g_obs, m_index, action, filter, pelk::settings::YearlyArchive.Get());
  }

  // 1. What could not be archived is still in the observation file; the
  // user hears what went where.
  if (done.Failed()) {
    wxString text;
    // The out-of-memory text is used only when no archive failed; otherwise the failed archive is
    // named. Each part that was archived and the count still kept follow it.
    if (done.outOfMemory && done.failedArchive.empty())
      text = config->GetText(kTextBackupNoMemory);
    else if (!done.failedArchive.empty())
      text = wxString::Format(config->GetText(kTextArchiveNotWritten), done.failedArchive);
    for (const pelk::ArchivedPart& part : done.archived)
      text += "\n" + wxString::Format(config->GetText(kTextArchivedPart), part.count, part.path);
    if (done.kept > 0) text += "\n" + wxString::Format(config->GetText(kTextKeptInFile), done.kept);
    ShowMessageText(text, kTextReportCaption, wxOK | wxICON_WARNING, this);
  }

  // 2. The observation file without what went; a failed save is asked
  // about. Given up, the file on disk still holds every estimate: the
  // program reads it again, so that what it shows is what the file holds.
  if (done.deleted > 0) {
    bool written = false;
    // `written` tells whether the file was saved, including a save retried after the user was
    // asked.
    SaveDatabaseOrAsk(g_obs, false, &written);
    if (!written) {
      // The path is read before the files are reopened, so the message names the file that was not
      // saved.
      const wxString path = g_obs.GetPath();
      ReopenObserverFiles(this, g_observerFiles.View());
      ShowMessageText(wxString::Format(config->GetText(kTextReportedNotSaved), path), kTextReportCaption,
                      wxOK | wxICON_WARNING, this);
    }
  }
  // The result is 1 even when archiving or saving failed; the user has already been told.
  return 1;
}
