#include "browse/ObsBrowser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/Plist.h"
#include "base/Latin1.h"
#include "browse/ObsFilter.h"
#include "config/DialogEnd.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/ObsCells.h"
#include "db/ObsSelection.h"
#include "db/ObsRecorder.h"
#include "entry/SetObs.h"
#include "resources/tb_browse.xpm"

wxBEGIN_EVENT_TABLE(wxObsBrowser, wxDialog)
  EVT_INIT_DIALOG(wxObsBrowser::OnInitDialog)
  EVT_BUTTON(wxID_CLOSE, wxObsBrowser::OnOK)
  EVT_BUTTON(ID_OBSBROWSER_STATISTICS, wxObsBrowser::OnStatistics)
  EVT_BUTTON(ID_OBSBROWSER_DELETE, wxObsBrowser::OnDelete)
  EVT_BUTTON(ID_OBSBROWSER_MODIFY, wxObsBrowser::OnModify)
  EVT_BUTTON(wxID_HELP, wxObsBrowser::OnHelp)
  EVT_CHOICE(ID_OBSBROWSER_INTERVAL, wxObsBrowser::OnSelchangeSelection)
  EVT_LIST_ITEM_ACTIVATED(ID_OBSBROWSER_LIST, wxObsBrowser::OnActivate)
wxEND_EVENT_TABLE()

namespace {

const int kTextIntervals = 16565;
const int kTextSpecial = 16591;
const int kTextAskDelete = 16521;
const int kTextStatisticsNames = 16527;
const int kTextStatisticsTitle = 16529;
const int kTextStatisticsTip = 12001;
const int kStatisticsFirstColumn = 144;
const char kColumnPrefix[] = "ObsBrowser";
const char kHungarianFile[] = "magyar.lng";

const int s_tooltips[] = {0,
                          0,
                          ID_OBSBROWSER_DELETE,
                          ID_OBSBROWSER_STATISTICS,
                          wxID_HELP,
                          ID_OBSBROWSER_MODIFY,
                          wxID_CLOSE,
                          ID_OBSBROWSER_INTERVAL,
                          ID_OBSBROWSER_LIST,
                          0};

// The header of each kind of column. The last column holds the remark
// codes and says so; the comment has no column.
const int kHeaderOf[pelk::OBS_COL_COUNT] = {16481, 16482, 16483, 16484, 16485, 16607, 16486, 16487};

// The widest text each kind of column holds in practice: a designation, a
// ten-character name, a JD with four decimals, a magnitude with its
// uncertainty and band, fifteen-character scope names, a seven-character
// chart, comparison stars as the entry dialog takes them, four remarks.
const char* const kWidestOf[pelk::OBS_COL_COUNT] = {"9999+99", "V12345 SGR", "2452640.1234", "<12.35: Rc",
                                                    "Dobson 250/1200", "2145ABC", "112, 118, 125", "BGKZ"};
// Room for the cell's margins and the column's edge.
const int kCellMargin = 18;

}  // namespace

// ---------------------------------------------------------------------------
// The table

myOBListCtrl::myOBListCtrl(wxWindow* parent, wxDbObsIndex* index, bool charts)
    : wxListCtrl(parent, ID_OBSBROWSER_LIST, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SIMPLE),
      m_charts(charts),
      m_index(index) {
  memset(&m_record, 0, sizeof m_record);
}

bool myOBListCtrl::ReadRow(long item) const {
  if (item == m_row) return true;
  m_row = -1;
  if (!m_index || item < 0 || item > INT32_MAX || m_index->Get((int)item, &m_record) != 0) return false;
  memcpy(m_harvard, m_index->GetHarvard(), sizeof m_harvard);
  m_row = item;
  return true;
}

wxString myOBListCtrl::OnGetItemText(long item, long column) const {
  // Every cell reads its own row: the toolkit may ask for the cells of
  // several rows in any order (when scrolling back, for one).
  if (!ReadRow(item)) return wxString();
  return pelk::ObsCellText(m_record, m_harvard, column, m_charts);
}

int myOBListCtrl::OnGetItemImage(long) const { return -1; }

wxListItemAttr* myOBListCtrl::OnGetItemAttr(long) const { return nullptr; }

// ---------------------------------------------------------------------------
// The browser

wxObsBrowser::wxObsBrowser(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, config->GetText(ID_OBSBROWSER_TITLE), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  // 1. The interval above the table.
  wxBoxSizer* intervalRow = new wxBoxSizer(wxHORIZONTAL);
  intervalRow->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(tb_browse_xpm)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                   10);
  intervalRow->Add(new wxStaticText(this, ID_OBSBROWSER_INTERVAL_LABEL, config->GetText(ID_OBSBROWSER_INTERVAL_LABEL)),
                   0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_intervals = new wxChoice(this, ID_OBSBROWSER_INTERVAL);
  config->FillCombo(m_intervals, config->GetText(kTextIntervals));
  intervalRow->Add(m_intervals, 0, wxALIGN_CENTER_VERTICAL);

  // 2. The table.
  m_list = new myOBListCtrl(this, &m_index, pelk::settings::UseCharts.Get());
  m_list->SetMinSize(wxSize(ListWidth(), 320));

  // 3. The buttons beside it.
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  struct Button {
    int id;
    int text;
  } const kButtons[] = {{wxID_CLOSE, kTextCloseButton},
                        {ID_OBSBROWSER_DELETE, ID_OBSBROWSER_DELETE},
                        {ID_OBSBROWSER_MODIFY, ID_OBSBROWSER_MODIFY},
                        {ID_OBSBROWSER_STATISTICS, ID_OBSBROWSER_STATISTICS},
                        {wxID_HELP, kTextHelpButton}};
  for (const Button& b : kButtons) buttons->Add(new wxButton(this, b.id, config->GetText(b.text)), 0, wxEXPAND | wxBOTTOM, 6);
  wxButton* close = wxDynamicCast(FindWindow(wxID_CLOSE), wxButton);
  close->SetDefault();
  SetEscapeId(wxID_CLOSE);

  wxBoxSizer* body = new wxBoxSizer(wxHORIZONTAL);
  body->Add(m_list, 1, wxEXPAND | wxRIGHT, 10);
  body->Add(buttons, 0);
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(intervalRow, 0, wxALL, 10);
  top->Add(body, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

void wxObsBrowser::DefaultColumnWidths(wxWindow* list, bool charts, int* widths) {
  for (int column = 0; column < pelk::ObsColumnCount(charts); ++column) {
    const pelk::ObsColumn content = pelk::ObsColumnContent(column, charts);
    const int header = list->GetTextExtent(config->GetText(kHeaderOf[content])).GetWidth();
    const int cell = list->GetTextExtent(kWidestOf[content]).GetWidth();
    widths[column] = std::max(header, cell) + kCellMargin;
  }
}

int wxObsBrowser::ListWidth() const {
  // As wide as the columns with their stored widths, so that no column is
  // hidden when the browser opens, within what a screen can show.
  int defaults[pelk::OBS_COL_COUNT];
  const bool charts = m_list->ChartsShown();
  DefaultColumnWidths(m_list, charts, defaults);
  int width = 0;
  for (int column = 0; column < pelk::ObsColumnCount(charts); ++column)
    width += wxMyConfig::ColumnWidth(config->Read(wxString::Format("%s/brCol%d", kColumnPrefix, column), "0"),
                                     defaults[column]);
  return std::min(width + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list) + 4, 1100);
}

void wxObsBrowser::OnInitDialog(wxInitDialogEvent&) {
  // 1. The special interval, 2. what an archive may not do.
  if (m_intervals->GetCount() == BROWSE_INTERVAL_SPECIAL) m_intervals->Append(config->GetText(kTextSpecial));
  if (g_obs.IsArchive()) {
    FindWindow(ID_OBSBROWSER_DELETE)->Disable();
    FindWindow(ID_OBSBROWSER_MODIFY)->Disable();
  }
  // 3. The columns.
  const bool charts = m_list->ChartsShown();
  int headers[pelk::OBS_COL_COUNT], defaults[pelk::OBS_COL_COUNT];
  for (int column = 0; column < pelk::ObsColumnCount(charts); ++column)
    headers[column] = kHeaderOf[pelk::ObsColumnContent(column, charts)];
  DefaultColumnWidths(m_list, charts, defaults);
  m_list->DeleteAllColumns();
  config->SetColumnSize(m_list, headers, pelk::ObsColumnCount(charts), defaults, kColumnPrefix);
  // 4. The interval last shown; one not in the list is the default.
  long interval = pelk::settings::BrowserDateSelect.Get();
  if (interval < 0 || interval > BROWSE_INTERVAL_SPECIAL) interval = pelk::settings::BrowserDateSelect.Default();
  m_interval = (int)interval;
  if (m_interval == BROWSE_INTERVAL_SPECIAL) m_special = pelk::settings::BrowserDateSelectSpec.Get();
  SetRange(m_interval);
  // 5. The list.
  RefreshList();
  m_intervals->SetSelection(m_interval);
  m_intervals->SetFocus();
}

void wxObsBrowser::SetRange(int interval) {
  if (interval == BROWSE_INTERVAL_SPECIAL) {
    // The filter's own reading of the stored profile; an empty or damaged
    // one lists every observation.
    const pelk::FilterSelection selection = pelk::StoredSelection(m_special);
    pelk::SelectionRange(&g_obs, selection, m_from, m_to);
    m_filterText = pelk::FilterText(selection);
    return;
  }
  m_filterText.clear();
  wxDbObsIndex::GetDateRange(&g_obs, interval, m_from, m_to);
}

void wxObsBrowser::RefreshList() {
  const std::string filter = pelk::ToLatin1(m_filterText);
  m_index.Create(&g_obs, m_from, m_to, filter.c_str(), SORT_HARVARD);
  m_list->ForgetRow();
  m_list->SetItemCount(m_index.GetCount());
  m_list->Refresh();
}

long wxObsBrowser::SelectedRow() const { return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

void wxObsBrowser::SelectRow(long row) {
  const long count = m_list->GetItemCount();
  if (count == 0) return;
  row = std::max(0L, std::min(row, count - 1));
  m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  m_list->EnsureVisible(row);
}

void wxObsBrowser::OnSelchangeSelection(wxCommandEvent&) {
  const int old = m_interval;
  const int chosen = m_intervals->GetSelection();
  if (chosen == wxNOT_FOUND) return;
  m_interval = chosen;
  if (m_interval == BROWSE_INTERVAL_SPECIAL) {
    wxObsFilter filter(this);
    filter.SetProfileStr(m_special);
    if (filter.ShowModal() != wxID_OK) {
      // The list stays as it was.
      m_interval = old;
      m_intervals->SetSelection(old);
      return;
    }
    filter.GetDateRange(&g_obs, m_from, m_to);
    m_filterText = filter.GetFilterText();
    m_special = filter.GetProfileStr();
  } else {
    SetRange(m_interval);
  }
  // Another list: nothing of the old one stays selected.
  const long selected = SelectedRow();
  if (selected >= 0) m_list->SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  RefreshList();
}

void wxObsBrowser::OnDelete(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  TObs_data record;
  if (m_index.Get((int)row, &record) != 0) return;
  if (ShowMessage(kTextAskDelete, ID_OBSBROWSER_TITLE, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // Deleted and written at once, or, when the file cannot be written,
  // not deleted at all: the list and the file stay as they are.
  const pelk::RecordResult result = pelk::RecordDelete(g_obs, record.number);
  if (result == pelk::RECORD_NOT_SAVED) {
    ShowMessageText(wxString::Format(config->GetText(kTextObsNotDeleted), g_obs.GetPath()), ID_OBSBROWSER_TITLE,
                    wxOK | wxICON_ERROR, this);
    return;
  }
  if (result == pelk::RECORD_DONE) g_obs.AbandonChanges();  // on disk: nothing left to write
  RefreshList();
  // The estimate that followed takes its place in the selection.
  SelectRow(row);
}

void wxObsBrowser::OnModify(wxCommandEvent&) {
  const long row = SelectedRow();
  if (row < 0) return;
  TObs_data record;
  if (m_index.Get((int)row, &record) != 0) return;
  {
    // The entry dialog writes the change (or a deletion) itself.
    wxSetObs entry(this);
    entry.m_recordKey = record.number;
    entry.m_browserMode = true;
    entry.m_captionId = kTextModifyObservation;
    entry.ShowModal();
  }
  RefreshList();
  // The estimate keeps its place in the selection wherever its new star or
  // time put it; a deleted one leaves it to the one that followed.
  const long at = RowOfKey(record.number);
  SelectRow(at >= 0 ? at : row);
}

void wxObsBrowser::OnActivate(wxListEvent& event) {
  // A double click or Enter on a row modifies it, where Modify may.
  if (!FindWindow(ID_OBSBROWSER_MODIFY)->IsEnabled()) return;
  SelectRow(event.GetIndex());
  wxCommandEvent modify(wxEVT_BUTTON, ID_OBSBROWSER_MODIFY);
  OnModify(modify);
}

long wxObsBrowser::RowOfKey(int key) const {
  TObs_data record;
  for (int row = 0; row < m_index.GetCount(); ++row) {
    const TObsIndex_data* entry = m_index.GetEntry(row);
    if (entry && entry->record >= 0 && g_obs.Get(entry->record, &record) == 1 && record.number == key) return row;
  }
  return -1;
}

void wxObsBrowser::OnStatistics(wxCommandEvent&) {
  const int units = pelk::settings::LanguageFile.Get() == kHungarianFile ? 2 : 1;
  const wxArrayString figures = m_index.Statistics(units);
  const wxArrayString names = config->GetList(kTextStatisticsNames);
  wxPlist list(this, wxString(), wxString());
  list.SetParams(kTextStatisticsTitle, kTextStatisticsTip, kStatisticsFirstColumn);
  for (size_t i = 0; i < figures.size(); ++i) list.AddItem(i < names.size() ? names[i] : wxString(), figures[i]);
  list.ShowModal();
}

void wxObsBrowser::OnHelp(wxCommandEvent&) { config->DisplayHelp("mn_browse.html"); }

void wxObsBrowser::OnOK(wxCommandEvent&) {
  pelk::settings::BrowserDateSelect.Set(m_interval);
  pelk::settings::BrowserDateSelectSpec.Set(m_interval == BROWSE_INTERVAL_SPECIAL ? m_special : wxString());
  config->SaveColumnSize(m_list, pelk::ObsColumnCount(m_list->ChartsShown()), kColumnPrefix);
  // Every change was written when it was made; whatever else is pending is
  // written now, or the user decides.
  SaveDatabaseOrAsk(g_obs, false);
  EndDialogWith(this, wxID_CLOSE);
}
