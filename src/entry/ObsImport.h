// Importing estimates from an AAVSO file: the dialog that shows what the
// file holds before anything is stored (how many estimates, of which stars,
// in which years, by which observer codes, how many are stored already,
// which stars the table lacks), takes the observer's choices, imports, and
// then shows what was imported, skipped and refused, line by line.
#pragma once

#include <vector>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include "db/EstimateImport.h"

class wxCheckBox;
class wxCheckListBox;
class wxChoice;

enum {
  ID_OBSIMPORT_FOUND = 16752,
  ID_OBSIMPORT_OBSERVERS = 16753,
  ID_OBSIMPORT_UNKNOWN = 16754,
  ID_OBSIMPORT_ADD_STARS = 16755,
  ID_OBSIMPORT_SCOPE = 16756,
  ID_OBSIMPORT_SUMMARY_LIST = 16759
};

class wxObsImport : public wxDialog {
 public:
  // `file` was read from `path`; the estimates go into `obs`, new stars into
  // `stars`, and each estimate is counted in its scope in `scope`.
  // `observerCode` is the current observer's AAVSO code, preselected.
  wxObsImport(wxWindow* parent, const wxString& path, const pelk::TImportFile& file, wxDbObs& obs,
              wxDbStars& stars, wxDbScope& scope, const wxString& observerCode);

  // The observer's choices as the controls hold them.
  pelk::TImportChoice Choice() const;
  // What the import did (after OK).
  const pelk::TImportSummary& Summary() const { return m_summary; }
  const pelk::TImportSurvey& Survey() const { return m_survey; }

  // The text that tells what the file holds.
  static wxString FoundText(const wxString& path, const pelk::TImportFile& file, const pelk::TImportSurvey& survey);

 private:
  void OnOK(wxCommandEvent& event);

  wxString m_path;
  const pelk::TImportFile& m_file;
  wxDbObs& m_obs;
  wxDbStars& m_stars;
  wxDbScope& m_scope;
  pelk::TImportSurvey m_survey;
  pelk::TImportSummary m_summary;
  wxCheckListBox* m_observers = nullptr;
  wxCheckBox* m_addStars = nullptr;
  wxChoice* m_scopeChoice = nullptr;
};

// The list of lines not imported as they were: a virtual list, so a file of
// a hundred thousand refused lines shows at once.
class myImportLinesCtrl : public wxListCtrl {
 public:
  myImportLinesCtrl(wxWindow* parent, const pelk::TImportSummary& summary);
  wxString OnGetItemText(long item, long column) const override;

 private:
  struct Row {
    int line;
    int refused;  // index in the summary's refused lines, or -1
    unsigned cuts;
  };
  const pelk::TImportSummary& m_summary;
  std::vector<Row> m_rows;
};

// What the import did: the counts, and every line that was refused, skipped
// or cut, in line order.
class wxObsImportSummary : public wxDialog {
 public:
  wxObsImportSummary(wxWindow* parent, const pelk::TImportSummary& summary);
  static wxString CountsText(const pelk::TImportSummary& summary);

 private:
  const pelk::TImportSummary& m_summary;
};

// Observations > Import: chooses a file, reads it, shows the import
// dialog and then the summary. `observerCode` as above.
void ImportObservations(wxWindow* parent, wxDbObs& obs, wxDbStars& stars, wxDbScope& scope,
                        const wxString& observerCode);
// Reads `path` and runs the dialog and summary on it (the part after the
// file dialog, which tests call directly). Returns the dialog's result.
int ImportObservationsFrom(wxWindow* parent, const wxString& path, wxDbObs& obs, wxDbStars& stars,
                           wxDbScope& scope, const wxString& observerCode);
