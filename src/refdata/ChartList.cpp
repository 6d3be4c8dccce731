/*
 * Runs the chart list dialog over the chart table g_chart. The left list has one row per star
 * record, showing the star's Harvard designation from the validation table and its name. The right
 * list box holds the selected star's charts and is the working copy of them. AddChart, OnModify
 * and OnRemove change it, ChartsFit checks that the result fits a record, and UpdateDB writes it
 * into the record found by the selected row's name, saving the table after each successful write.
 * New and Add ask wxChart for a star and a chart name.
 */
#include "refdata/ChartList.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "base/Latin1.h"
#include "config/DialogEnd.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/DbStars.h"
#include "db/StarEdit.h"
#include "refdata/Chart.h"
#include "refdata/ValList.h"

// The list box's double-click uses the same handler as the Modify button, with the same selection
// checks.
wxBEGIN_EVENT_TABLE(wxChartList, wxDialog)
  EVT_INIT_DIALOG(wxChartList::OnInitDialog)
  EVT_BUTTON(wxID_CLOSE, wxChartList::OnClose)
  EVT_CLOSE(wxChartList::OnCloseWindow)
  EVT_BUTTON(ID_CHARTLIST_NEW, wxChartList::OnNew)
  EVT_BUTTON(ID_CHARTLIST_DELETE, wxChartList::OnDelete)
  EVT_BUTTON(ID_CHARTLIST_ADD, wxChartList::OnAdd)
  EVT_BUTTON(ID_CHARTLIST_MODIFY, wxChartList::OnModify)
  EVT_BUTTON(ID_CHARTLIST_REMOVE, wxChartList::OnRemove)
  EVT_BUTTON(wxID_HELP, wxChartList::OnHelp)
  EVT_LIST_ITEM_SELECTED(ID_CHARTLIST_STARS, wxChartList::OnChangeStar)
  EVT_LISTBOX_DCLICK(ID_CHARTLIST_CHARTS, wxChartList::OnModify)
wxEND_EVENT_TABLE()

namespace {

const int kTextDeleteChart = 16614;   // caption "Delete Chart"
const int kTextAskDeleteStar = 16615;  // "Do You want to delete all charts of '%s'?"
const int kTextNotDeleted = 16616;     // "Chart cannot be deleted"
const int kTextAskRemoveChart = 16617;  // "Do You want to delete chart '%s'?"
const int kTextChartsTooLong = 16641;  // "The charts of this star do not fit ..."

const int kColumnCount = 2;  // Harvard, Variable
const char kColumnGroup[] = "ChartList";

const int s_tooltips[] = {0,
                          0,
                          wxID_CLOSE,
                          wxID_HELP,
                          ID_CHARTLIST_NEW,
                          ID_CHARTLIST_DELETE,
                          ID_CHARTLIST_STARS,
                          ID_CHARTLIST_ADD,
                          ID_CHARTLIST_MODIFY,
                          ID_CHARTLIST_REMOVE,
                          ID_CHARTLIST_CHARTS,
                          0};

// The star's Harvard designation from the validation table; empty when the
// table lacks the star.
wxString HarvardOf(const wxString& star) {
  // Only the name is filled in, and the record is used as the search key. When Find returns 0,
  // StarHarvard reads the designation from that record.
  TStar_data record;
  pelk::MakeStarRecord(&record, star, wxString(), wxString(), 0);
  return g_stars.Find(&record, 0) == 0 ? pelk::StarHarvard(record) : wxString();
}

}  // namespace

wxChartList::wxChartList(wxWindow* parent)
    : wxDialog(parent, ID_CHARTLIST_DIALOG, config->GetText(ID_CHARTLIST_DIALOG), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  // Left: the stars, with New and Delete.
  m_stars = new wxListCtrl(this, ID_CHARTLIST_STARS, wxDefaultPosition, wxDefaultSize,
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  // The minimum width is what StarColumnsWidth gives for the two columns; FromDIP scales the
  // height to the display.
  m_stars->SetMinSize(wxSize(StarColumnsWidth(m_stars, kColumnCount), FromDIP(240)));
  wxBoxSizer* starButtons = new wxBoxSizer(wxHORIZONTAL);
  starButtons->Add(new wxButton(this, ID_CHARTLIST_NEW, config->GetText(ID_CHARTLIST_NEW)), 0, wxRIGHT, 6);
  starButtons->Add(new wxButton(this, ID_CHARTLIST_DELETE, config->GetText(ID_CHARTLIST_DELETE)), 0);
  wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
  left->Add(m_stars, 1, wxEXPAND | wxBOTTOM, 6);
  left->Add(starButtons, 0);

  // Right: the selected star's charts, with Add, Modify and Remove.
  m_charts = new wxListBox(this, ID_CHARTLIST_CHARTS, wxDefaultPosition, wxSize(120, 160), 0, nullptr, wxLB_SINGLE);
  wxBoxSizer* chartButtons = new wxBoxSizer(wxVERTICAL);
  for (int id : {ID_CHARTLIST_ADD, ID_CHARTLIST_MODIFY, ID_CHARTLIST_REMOVE})
    chartButtons->Add(new wxButton(this, id, config->GetText(id)), 0, wxEXPAND | wxBOTTOM, 6);
  wxBoxSizer* chartRow = new wxBoxSizer(wxHORIZONTAL);
  chartRow->Add(m_charts, 1, wxEXPAND | wxRIGHT, 6);
  chartRow->Add(chartButtons, 0);
  wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
  right->Add(new wxStaticText(this, ID_CHARTLIST_CHARTS_LABEL, config->GetText(ID_CHARTLIST_CHARTS_LABEL)), 0,
             wxBOTTOM, 4);
  right->Add(chartRow, 1, wxEXPAND);

  wxBoxSizer* lists = new wxBoxSizer(wxHORIZONTAL);
  lists->Add(left, 1, wxEXPAND | wxRIGHT, 12);
  lists->Add(right, 1, wxEXPAND);

  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* close = new wxButton(this, wxID_CLOSE, config->GetText(kTextCloseButton));
  buttons->Add(close, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_HELP, config->GetText(kTextHelpButton)), 0, wxALL, 4);
  // With Close as the default button and the escape id, Return, Escape and the close box all end
  // in Finish.
  close->SetDefault();
  SetEscapeId(wxID_CLOSE);

  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(lists, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 6);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

void wxChartList::OnInitDialog(wxInitDialogEvent& event) {
  // ClearAll drops the columns as well as the rows, so the columns are inserted again before rows
  // are added.
  m_stars->ClearAll();
  InsertStarColumns(m_stars, kColumnCount, kColumnGroup);
  m_charts->Clear();
  TChart_data record;
  // Rows follow table order. An index for which Get does not return 1 is left out.
  for (int i = 0; i < g_chart.GetCount(); ++i)
    if (g_chart.Get(i, &record) == 1) InsertToList(true, i, wxDbChart::GetStar(&record));
  m_stars->SetFocus();
  event.Skip();
}

long wxChartList::InsertToList(bool append, long row, const wxString& star) {
  // With append the row argument is ignored: the new row goes at the end and its index is
  // returned, so with three rows it is 3.
  if (append) row = m_stars->InsertItem(m_stars->GetItemCount(), wxString());
  m_stars->SetItem(row, 0, HarvardOf(star));
  m_stars->SetItem(row, 1, star);
  return row;
}

long wxChartList::SelectedStarRow() const {
  // The list allows a single selection, so the first selected row is the only one; -1 when none is
  // selected.
  return m_stars->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

wxString wxChartList::StarOfRow(long row) const { return row < 0 ? wxString() : m_stars->GetItemText(row, 1); }

long wxChartList::GetFromList(TChart_data* record) {
  const long row = SelectedStarRow();
  // The record is looked up by the name shown in the row, and FindStar must return 0 for it to
  // count.
  if (row < 0 || g_chart.FindStar(StarOfRow(row), record) != 0) return -1;
  return row;
}

void wxChartList::SelectStar(long row) {
  if (row < 0) return;
  const long state = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
  m_stars->SetItemState(row, state, state);
  m_stars->EnsureVisible(row);
  // The list sends the selection event when it changes; a row that was
  // selected already shows its charts again here.
  TChart_data record;
  // The list box is cleared first, so a row without a record never shows the previous star's
  // charts.
  m_charts->Clear();
  if (GetFromList(&record) >= 0) m_charts->Append(wxDbChart::GetCharts(&record));
}

void wxChartList::OnChangeStar(wxListEvent&) {
  m_charts->Clear();
  TChart_data record;
  if (GetFromList(&record) >= 0) m_charts->Append(wxDbChart::GetCharts(&record));
}

wxArrayString wxChartList::ShownCharts() const {
  wxArrayString charts;
  for (unsigned i = 0; i < m_charts->GetCount(); ++i) charts.Add(m_charts->GetString(i));
  return charts;
}

bool wxChartList::ChartsFit(const wxArrayString& charts) {
  TChart_data scratch;
  // A zeroed scratch record lets the length test run without touching the selected star's record
  // or the table.
  memset(&scratch, 0, sizeof scratch);
  // Only the too-long result stops the change; any other result counts as fitting here.
  if (wxDbChart::SetCharts(&scratch, charts) != wxDbChart::CHART_LIST_TOO_LONG) return true;
  ShowMessageText(wxString::Format(config->GetText(kTextChartsTooLong), (int)wxDbChart::kChartsMax),
                  kTextChartProperties, wxOK | wxICON_EXCLAMATION, this);
  return false;
}

int wxChartList::UpdateDB(const wxString& star) {
  TChart_data record;
  // On the change path GetFromList then reads the stored record, so Change writes it back with the
  // new chart list.
  memset(&record, 0, sizeof record);
  int rc;
  if (!star.empty()) {
    if (wxDbChart::MakeRecord(&record, star, ShownCharts()) != wxDbChart::CHART_OK) return 0;
    rc = g_chart.Insert(&record);
  } else {
    if (GetFromList(&record) < 0 || wxDbChart::SetCharts(&record, ShownCharts()) != wxDbChart::CHART_OK) return 0;
    rc = g_chart.Change(&record);
  }
  // A nonzero result from Insert or Change means nothing was written, and nothing is saved.
  if (rc != 0) return 0;
  // On disk before the next step; a table that cannot be written stays
  // changed, and closing asks about it.
  g_chart.SaveChanges();
  return 1;
}

void wxChartList::AddChart(const wxString& chart) {
  wxArrayString charts = ShownCharts();
  // The duplicate check is case-sensitive: with SAB1998 shown, adding SAB1998 does nothing, while
  // sab1998 would be added.
  if (charts.Index(chart, true) != wxNOT_FOUND) return;
  charts.Add(chart);
  if (!ChartsFit(charts)) return;
  // The list box is updated before the write because UpdateDB writes exactly what the list box
  // shows.
  m_charts->Append(chart);
  UpdateDB(wxString());
}

void wxChartList::OnNew(wxCommandEvent&) {
  // No star is set, so wxChart asks for one and validates it.
  wxChart dlg(this);
  if (dlg.ShowModal() != wxID_OK) return;
  const wxString star = dlg.GetStar();
  // A star listed already gets the chart among its own: a second record of
  // it would never be found.
  TChart_data record;
  if (g_chart.FindStar(star, &record) == 0) {
    // If no row carries that name, the loop ends and the chart is written below as a new record.
    for (long row = 0; row < m_stars->GetItemCount(); ++row) {
      if (StarOfRow(row) != star) continue;
      SelectStar(row);
      AddChart(dlg.GetChart());
      return;
    }
  }
  // The list box is made to hold just the new chart, because UpdateDB with a star name inserts a
  // record built from the list box.
  m_charts->Clear();
  m_charts->Append(dlg.GetChart());
  if (UpdateDB(star) != 1) {
    // On a failed insert only the list box is reset; no row was added yet.
    m_charts->Clear();
    return;
  }
  // The 0 is ignored with append, so the row goes at the end. Selecting it reads its charts back
  // from the table.
  SelectStar(InsertToList(true, 0, star));
}

bool wxChartList::DeleteSelectedStar() {
  TChart_data record;
  const long row = GetFromList(&record);
  // A missing record and a refused delete both give the same message, and neither the row nor the
  // list box changes.
  if (row < 0 || g_chart.Delete(&record) != 0) {
    ShowMessage(kTextNotDeleted, kTextDeleteChart, wxOK | wxICON_EXCLAMATION, this);
    return false;
  }
  // Saved at once, as UpdateDB does. The row and the charts disappear only after the record is
  // gone.
  g_chart.SaveChanges();
  m_stars->DeleteItem(row);
  m_charts->Clear();
  return true;
}

void wxChartList::OnDelete(wxCommandEvent&) {
  const long row = SelectedStarRow();
  if (row < 0) return;
  const wxString question = wxString::Format(config->GetText(kTextAskDeleteStar), StarOfRow(row));
  if (ShowMessageText(question, kTextDeleteChart, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  DeleteSelectedStar();
}

void wxChartList::OnAdd(wxCommandEvent&) {
  const long row = SelectedStarRow();
  if (row < 0) return;
  wxChart dlg(this);
  // With the star set, wxChart shows it as a label and asks only for the chart.
  dlg.SetStar(StarOfRow(row));
  if (dlg.ShowModal() != wxID_OK) return;
  AddChart(dlg.GetChart());
}

void wxChartList::OnModify(wxCommandEvent&) {
  const long row = SelectedStarRow();
  const int item = m_charts->GetSelection();
  // Both a star and one of its charts must be selected; otherwise the button does nothing.
  if (row < 0 || item == wxNOT_FOUND) return;
  const wxString old = m_charts->GetString((unsigned)item);
  if (old.empty()) return;
  wxChart dlg(this);
  dlg.SetStar(StarOfRow(row));
  dlg.SetChart(old);
  // A cancel, or a name left as it was, writes nothing.
  if (dlg.ShowModal() != wxID_OK || dlg.GetChart() == old) return;
  // A name the star has already is not listed twice: the changed chart
  // merges into it.
  wxArrayString charts = ShownCharts();
  // With SAB1998 and PCD2001 shown, changing PCD2001 to SAB1998 removes PCD2001's entry and leaves
  // the existing SAB1998 alone.
  if (charts.Index(dlg.GetChart(), true) != wxNOT_FOUND)
    charts.RemoveAt((size_t)item);
  else
    charts[(size_t)item] = dlg.GetChart();
  if (!ChartsFit(charts)) return;
  // Set replaces every entry, so the list box shows the charts in the array's order before
  // UpdateDB writes them.
  m_charts->Set(charts);
  UpdateDB(wxString());
}

void wxChartList::OnRemove(wxCommandEvent&) {
  const long row = SelectedStarRow();
  const int item = m_charts->GetSelection();
  if (row < 0 || item == wxNOT_FOUND) return;
  const wxString question = wxString::Format(config->GetText(kTextAskRemoveChart), m_charts->GetString((unsigned)item));
  if (ShowMessageText(question, kTextDeleteChart, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  // A star without charts has no record: its row goes with the last one.
  if (m_charts->GetCount() == 1) {
    // The question already answered covers deleting the whole record here.
    DeleteSelectedStar();
    return;
  }
  // The entry leaves the list box before the write, since UpdateDB writes what is shown.
  m_charts->Delete((unsigned)item);
  UpdateDB(wxString());
}

void wxChartList::OnHelp(wxCommandEvent&) { config->DisplayHelp("mn_chartlist.html"); }

// Column widths are stored under the same group name OnInitDialog passes to InsertStarColumns.
// SaveDatabaseOrAsk deals with a table left changed by a failed save.
void wxChartList::Finish() {
  config->SaveColumnSize(m_stars, kColumnCount, kColumnGroup);
  SaveDatabaseOrAsk(g_chart, false);
  EndDialogWith(this, wxID_CLOSE);
}

void wxChartList::OnClose(wxCommandEvent&) { Finish(); }

// The close box ends the dialog the same way; the event is neither vetoed nor skipped.
void wxChartList::OnCloseWindow(wxCloseEvent&) { Finish(); }
