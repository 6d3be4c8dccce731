// The report dialog: the observer chooses a report type and its month,
// night or special selection, where it goes (a file, or mail) and what
// becomes of the reported estimates (kept, deleted or archived); OK writes
// the report, shows its figures, makes the backup and hands it to mail.
#pragma once

#include <wx/dialog.h>

#include "db/ObsIndex.h"
#include "report/ReportFormat.h"

class wxChoice;
class wxDateCtrl;
class wxStaticText;
class wxBoxSizer;
class wxKeyEvent;

enum {
  ID_REPORT_DIALOG = 149,  // also the title's text
  ID_REPORT_BACKUP = 1044,
  ID_REPORT_TYPE = 1049,
  ID_REPORT_DEVICE = 1051,
  ID_REPORT_MONTH = 1052,
  ID_REPORT_MAILTO_LABEL = 1066,
  ID_REPORT_MAILTO = 1067,
  ID_REPORT_DATE = 1128,
  ID_REPORT_OPTIONS = 1144,
  ID_REPORT_BOX = 1232,
  ID_REPORT_TYPE_LABEL = 1233,
  ID_REPORT_DATE_LABEL = 1234,
  ID_REPORT_DEVICE_LABEL = 1235,
  ID_REPORT_BACKUP_BOX = 1236,
  ID_REPORT_BACKUP_LABEL = 1237,
};

class wxReport : public wxDialog {
 public:
  explicit wxReport(wxWindow* parent);

  // The month the month list ends with: the present local month, fixed
  // when the dialog is made, so that the list, the file name and the
  // header agree even when the month turns while the dialog is open.
  void SetPresentMonth(int year, int month);
  // Year and month `monthsBack` (0 to 11) months before the present month.
  void ConvertMSelToYM(int monthsBack, int& year, int& month) const;
  // Fills the month list for a monthly type; any other type is left alone.
  void FillDialogByType(int type);
  // Selects the destination remembered for the current report type.
  void SetMailAddr();
  // Builds the index of a month (`day` 0) or a night. Returns 1.
  int SelectObs(int year, int month, int day, const char* filter, int sort);
  // The backup `action` of the estimates just reported; the range comes
  // from the index. 0 for action 0, else 1.
  int BackupObs(int action, int year, int month, const char* filter);

  // The report options of the configuration.
  void ReadOptions();
  // One report line of the estimate just read through the index.
  wxString FormatObs(int format, TObs_data* obs);
  wxString CreateReportHeader(int reportType, int monthSelection, wxString& instruments);
  // Writes the report of the index; the number of estimate lines.
  int CreateReportFile(const wxString& fileName, int format, wxString& header);

  // The night of the date field.
  void SetNight(int year, int month, int day);
  void GetNight(int& year, int& month, int& day) const;

  const wxDbObsIndex& Index() const { return m_index; }
  const pelk::ReportOptions& Options() const { return m_options; }
  double SpecialFrom() const { return m_specialFrom; }
  double SpecialTo() const { return m_specialTo; }
  const wxString& Filter() const { return m_filter; }

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnOptions(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnSelchangeReportType(wxCommandEvent& event);
  void OnSelchangeRepDevice(wxCommandEvent& event);
  void OnSelchangeParam(wxCommandEvent& event);
  void OnSelchangeRepSelection(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  // Shows the month list or the date field in their shared place.
  void ShowMonthList(bool show);
  // Enables the backup list and its label.
  void EnableBackup(bool enable);
  // Lets the observer choose the special selection; false when cancelled.
  bool ChooseSpecial();
  // The checks of OK, in order; false (after telling the user, with the
  // focus on the list at fault) when one fails.
  bool CheckSelections();
  // Reads back the visual file just written and tells the user what the
  // AAVSO would refuse of it.
  void CheckVisualReport(const wxString& fileName);
  // The mail of the report written to `fileName`.
  void MailReport(const wxString& fileName, const wxString& header);
  // The unit system of the instrument summary for the chosen device.
  int SummaryUnits() const;
  // The address of the chosen destination; empty when none is chosen.
  wxString DestinationAddress() const;

  wxString m_filter;
  double m_specialTo = 0;
  double m_specialFrom = 0;
  pelk::ReportOptions m_options;
  wxDbObsIndex m_index;
  wxChoice* m_destinations = nullptr;
  wxDateCtrl* m_date = nullptr;
  wxStaticText* m_mailToLabel = nullptr;
  wxChoice* m_backup = nullptr;
  wxChoice* m_type = nullptr;
  wxChoice* m_month = nullptr;
  wxChoice* m_device = nullptr;
  int m_previousType = 0;

  wxStaticText* m_dateLabel = nullptr;
  wxStaticText* m_backupLabel = nullptr;
  wxBoxSizer* m_dateRow = nullptr;
  int m_presentYear = 0;
  int m_presentMonth = 0;
  wxDECLARE_EVENT_TABLE();
};
