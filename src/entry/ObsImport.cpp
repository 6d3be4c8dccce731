/*
 * Imports estimates from a file the observer chooses. ImportObservations asks for the file, and
 * ImportObservationsFrom reads it, reporting a read failure, a file problem or a file with no
 * usable estimates before any dialog opens. Otherwise wxObsImport surveys the file against the
 * observation and star databases and lets the observer choose observer codes, whether to add
 * unknown stars, and a scope. OnOK stores the estimates through ImportEstimates and closes the
 * dialog only on success; the caller then shows wxObsImportSummary, whose virtual list merges
 * refused and cut lines in line order.
 */
#include "entry/ObsImport.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <wx/button.h>
#include <wx/utils.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/Latin1.h"
#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"

using namespace pelk;

namespace {

wxString Text(int id) { return config->GetText(id); }

// The checklist item of an observer code: the code and its estimates.
wxString ObserverItem(const wxString& code, int count) {
  // An empty code shows as "-": an empty code with 12 estimates reads "- (12)".
  return wxString::Format("%s (%d)", code.empty() ? wxString("-") : code, count);
}

// Which observer codes start checked: the observer's own, and the one code
// of a file that names a single one (a file of one's own estimates written
// under an older code is still one's own).
bool Preselected(const wxString& code, const wxString& observerCode, size_t codes) {
  // The comparison ignores case, so "abc" is checked for observer "ABC". An empty observer code
  // never matches, so with several codes none starts checked unless one equals the observer's
  // code.
  return codes == 1 || (!observerCode.empty() && code.CmpNoCase(observerCode) == 0);
}

void ShowSummary(wxWindow* parent, const TImportSummary& summary) {
  wxObsImportSummary dlg(parent, summary);
  dlg.ShowModal();
}

// Tells the observer why nothing was imported.
void ReportFailure(wxWindow* parent, const TImportSummary& summary, const wxDbObs& obs) {
  // IMPORT_DONE, and any result not listed here, shows no message.
  switch (summary.result) {
    case IMPORT_DONE: return;
    case IMPORT_OBS_NOT_SAVED:
      // The observation-file failure names that file by its path, filled into the text's
      // placeholder.
      ShowMessageText(wxString::Format(Text(kTextImportObsNotSaved), obs.GetPath()), kTextImportTitle,
                      wxOK | wxICON_ERROR, parent);
      return;
    case IMPORT_STARS_NOT_SAVED:
      ShowMessage(kTextImportStarsNotSaved, kTextImportTitle, wxOK | wxICON_ERROR, parent);
      return;
    case IMPORT_NO_ROOM:
      ShowMessage(kTextImportNoMemory, kTextImportTitle, wxOK | wxICON_ERROR, parent);
      return;
  }
}

}  // namespace

wxObsImport::wxObsImport(wxWindow* parent, const wxString& path, const TImportFile& file, wxDbObs& obs,
                         wxDbStars& stars, wxDbScope& scope, const wxString& observerCode)
    : wxDialog(parent, wxID_ANY, Text(kTextImportTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_path(path),
      m_file(file),
      m_obs(obs),
      m_stars(stars),
      m_scope(scope) {
  // The survey comes first because the found text, the per-observer counts and the unknown-star
  // list are all built from it.
  m_survey = SurveyImport(file, obs, stars);
  wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);

  // 1. What the file holds.
  body->Add(new wxStaticText(this, ID_OBSIMPORT_FOUND, FoundText(path, file, m_survey)), 0, wxBOTTOM, 10);

  // 2. Whose estimates.
  body->Add(new wxStaticText(this, wxID_ANY, Text(kTextImportObservers)), 0, wxBOTTOM, 4);
  wxArrayString codes;
  for (size_t i = 0; i < file.observers.size(); ++i)
    codes.Add(ObserverItem(file.observers[i], i < m_survey.perObserver.size() ? m_survey.perObserver[i] : 0));
  m_observers = new wxCheckListBox(this, ID_OBSIMPORT_OBSERVERS, wxDefaultPosition, wxSize(-1, 90), codes);
  for (size_t i = 0; i < file.observers.size(); ++i)
    m_observers->Check((unsigned)i, Preselected(file.observers[i], observerCode, file.observers.size()));
  body->Add(m_observers, 1, wxEXPAND | wxBOTTOM, 10);

  // 3. The stars the table lacks, added only when the observer agrees.
  if (!m_survey.unknownStars.empty()) {
    body->Add(new wxStaticText(this, wxID_ANY,
                               wxString::Format(Text(kTextImportUnknownStars), (int)m_survey.unknownStars.size())),
              0, wxBOTTOM, 4);
    wxArrayString names;
    for (const wxString& name : m_survey.unknownStars) names.Add(name);
    body->Add(new wxListBox(this, ID_OBSIMPORT_UNKNOWN, wxDefaultPosition, wxSize(-1, 90), names), 1,
              wxEXPAND | wxBOTTOM, 4);
    m_addStars = new wxCheckBox(this, ID_OBSIMPORT_ADD_STARS, Text(kTextImportAddStars));
    body->Add(m_addStars, 0, wxBOTTOM, 10);
  }

  // 4. The scope: the files do not say; the naked eye unless one is chosen.
  wxBoxSizer* scopeRow = new wxBoxSizer(wxHORIZONTAL);
  scopeRow->Add(new wxStaticText(this, wxID_ANY, Text(kTextImportScope)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_scopeChoice = new wxChoice(this, ID_OBSIMPORT_SCOPE);
  TScope_data rec;
  // Get returns 1 while index i holds a record; listing stops at the first index that does not.
  for (int i = 0; scope.Get(i, &rec) == 1; ++i) m_scopeChoice->Append(FromLatin1(rec.name, sizeof rec.name));
  // An empty scope table still offers the naked eye, so the choice always has an entry to select.
  if (m_scopeChoice->IsEmpty()) m_scopeChoice->Append(wxDbScope::kNakedEye);
  // The search is case-sensitive; a non-empty table without the naked eye starts on its first
  // scope.
  const int nakedEye = m_scopeChoice->FindString(wxDbScope::kNakedEye, true);
  m_scopeChoice->SetSelection(nakedEye >= 0 ? nakedEye : 0);
  scopeRow->Add(m_scopeChoice, 1);
  body->Add(scopeRow, 0, wxEXPAND);

  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* ok = new wxButton(this, wxID_OK, Text(kTextImportButton));
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, Text(kTextCancelButton)), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_HELP, Text(kTextHelpButton)), 0, wxALL, 4);
  ok->SetDefault();
  // With no estimates Import stays disabled, though ImportObservationsFrom already returns before
  // the dialog in that case.
  ok->Enable(!file.estimates.empty());
  // OK goes to OnOK rather than the default handler, so a failed import keeps the dialog open.
  Bind(wxEVT_BUTTON, &wxObsImport::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) { config->DisplayHelp("mn_import.html"); }, wxID_HELP);

  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(top);
  CentreOnParent();
  m_observers->SetFocus();
}

wxString wxObsImport::FoundText(const wxString& path, const TImportFile& file, const TImportSurvey& survey) {
  const wxString header = ImportFormatName(file.format) + ": " + wxFileName(path).GetFullName();
  return wxString::Format(Text(kTextImportFound), header, (int)file.estimates.size(), (int)survey.stars.size(),
                          survey.firstYear, survey.lastYear, survey.alreadyStored, (int)file.refused.size());
}

TImportChoice wxObsImport::Choice() const {
  TImportChoice choice;
  // One flag per checklist item, in the order of file.observers, because the items were added in
  // that order.
  for (unsigned i = 0; i < m_observers->GetCount(); ++i) choice.observers.push_back(m_observers->IsChecked(i));
  choice.addUnknownStars = m_addStars && m_addStars->GetValue();
  choice.scope = m_scopeChoice->GetStringSelection();
  // When nothing is selected the choice yields an empty string, and the naked eye is used.
  if (choice.scope.empty()) choice.scope = wxDbScope::kNakedEye;
  return choice;
}

void wxObsImport::OnOK(wxCommandEvent&) {
  {
    // A download of many years takes a moment to check and store.
    wxBusyCursor busy;
    // The busy cursor belongs to the enclosing block, so it is gone before any failure message is
    // shown.
    m_summary = ImportEstimates(m_file, m_survey, Choice(), m_obs, m_stars, m_scope);
  }
  if (m_summary.result != IMPORT_DONE) {
    // Nothing was stored: the observer may free some room and press Import
    // again, or cancel.
    ReportFailure(this, m_summary, m_obs);
    // The survey is taken again so that a second press of Import works from the databases as they
    // are now.
    m_survey = SurveyImport(m_file, m_obs, m_stars);
    return;
  }
  EndDialogWith(this, wxID_OK);
}

myImportLinesCtrl::myImportLinesCtrl(wxWindow* parent, const TImportSummary& summary)
    : wxListCtrl(parent, ID_OBSIMPORT_SUMMARY_LIST, wxDefaultPosition, wxSize(560, 260),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
      m_summary(summary) {
  const wxString columns = Text(kTextImportColumns);
  InsertColumn(0, columns.BeforeFirst('|'), wxLIST_FORMAT_RIGHT, 60);
  InsertColumn(1, columns.AfterFirst('|').BeforeFirst('|'), wxLIST_FORMAT_LEFT, 480);
  // Refused and cut lines, merged in line order.
  size_t r = 0, c = 0;
  while (r < summary.refused.size() || c < summary.cut.size()) {
    const bool takeRefused =
        c >= summary.cut.size() || (r < summary.refused.size() && summary.refused[r].line <= summary.cut[c].line);
    if (takeRefused) {
      // A refused row keeps its index into summary.refused and no cuts; a cut row has -1 there and
      // carries its cut flags.
      m_rows.push_back({summary.refused[r].line, (int)r, CUT_NONE});
      ++r;
    } else {
      m_rows.push_back({summary.cut[c].line, -1, summary.cut[c].cuts});
      ++c;
    }
  }
  SetItemCount((long)m_rows.size());
  // The reasons wide enough to read whole: measured on the first rows,
  // which show every kind of reason a file usually has.
  int widest = 480;
  // At most 2000 rows are measured, which bounds the text-extent calls for a long file. Each width
  // has 24 added and the result is kept between 480 and 1000.
  const size_t measured = std::min(m_rows.size(), (size_t)2000);
  for (size_t i = 0; i < measured; ++i)
    widest = std::max(widest, GetTextExtent(OnGetItemText((long)i, 1)).GetWidth() + 24);
  widest = std::min(widest, 1000);
  SetColumnWidth(1, widest);
  // The first column's 60 plus the reason column plus 30 more give the list's starting width.
  SetInitialSize(wxSize(60 + widest + 30, 260));
}

wxString myImportLinesCtrl::OnGetItemText(long item, long column) const {
  // An item outside the rows yields empty text instead of reading past m_rows.
  if (item < 0 || (size_t)item >= m_rows.size()) return wxString();
  const Row& row = m_rows[(size_t)item];
  if (column == 0) return wxString::Format("%d", row.line);
  // A refused index of 0 or more marks a refused line; otherwise the row describes what was cut
  // from it.
  if (row.refused >= 0) return RefusalText(m_summary.refused[(size_t)row.refused]);
  return CutText(row.cuts);
}

wxObsImportSummary::wxObsImportSummary(wxWindow* parent, const TImportSummary& summary)
    : wxDialog(parent, wxID_ANY, Text(kTextImportTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_summary(summary) {
  wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
  body->Add(new wxStaticText(this, wxID_ANY, CountsText(summary)), 0, wxBOTTOM, 10);
  myImportLinesCtrl* lines = new myImportLinesCtrl(this, summary);
  body->Add(lines, 1, wxEXPAND);
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* close = new wxButton(this, wxID_OK, Text(kTextCloseButton));
  buttons->Add(close, 0, wxALL, 4);
  close->SetDefault();
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(body, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(top);
  // With Close as the only button, Escape ends the dialog as Close does.
  SetEscapeId(wxID_OK);
  CentreOnParent();
  close->SetFocus();
}

wxString wxObsImportSummary::CountsText(const TImportSummary& s) {
  // The refused list includes the duplicates, which are counted apart: 10 refused with 4
  // duplicates reports 6 refused.
  const int refused = (int)s.refused.size() - s.duplicates;
  return wxString::Format(Text(kTextImportSummary), s.imported, s.duplicates, refused, s.otherObservers,
                          s.starsAdded);
}

int ImportObservationsFrom(wxWindow* parent, const wxString& path, wxDbObs& obs, wxDbStars& stars,
                           wxDbScope& scope, const wxString& observerCode) {
  TImportFile file;
  int error = 0;
  std::unique_ptr<wxBusyCursor> busy(new wxBusyCursor);
  const bool read = ReadImportPath(path, &file, &error);
  // The cursor is released before any message box appears.
  busy.reset();
  if (!read) {
    // error carries the system error code from the read, turned into text by strerror.
    ShowMessageText(wxString::Format(Text(kTextImportUnreadable), path, wxString(strerror(error))), kTextImportTitle,
                    wxOK | wxICON_ERROR, parent);
    return wxID_CANCEL;
  }
  if (file.problem != IMPORT_FILE_OK) {
    // An unrecognised or too-large file is named by its path; for other problems the reader's own
    // detail is shown.
    const bool named = file.problem == IMPORT_FILE_UNRECOGNISED || file.problem == IMPORT_FILE_TOO_LARGE;
    const wxString detail = named ? path : file.problemDetail;
    ShowMessageText(FileProblemText(file.problem, detail), kTextImportTitle, wxOK | wxICON_ERROR, parent);
    return wxID_CANCEL;
  }
  // A file with no estimates still shows its refused lines in the summary, and the result is
  // wxID_CANCEL.
  if (file.estimates.empty()) {
    // Nothing to choose from: what was refused, and why.
    TImportSummary summary;
    summary.refused = file.refused;
    ShowSummary(parent, summary);
    return wxID_CANCEL;
  }
  wxObsImport dlg(parent, path, file, obs, stars, scope, observerCode);
  const int result = dlg.ShowModal();
  // The summary follows only a successful import; a cancelled dialog shows nothing more.
  if (result == wxID_OK) ShowSummary(parent, dlg.Summary());
  return result;
}

void ImportObservations(wxWindow* parent, wxDbObs& obs, wxDbStars& stars, wxDbScope& scope,
                        const wxString& observerCode) {
  // Any file name is accepted, and it must already exist.
  wxFileDialog chooser(parent, Text(kTextImportTitle), wxString(), wxString(), "*",
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) return;
  ImportObservationsFrom(parent, chooser.GetPath(), obs, stars, scope, observerCode);
}
