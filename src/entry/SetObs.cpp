#include "entry/SetObs.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/PelkFrm.h"
#include "app/Properties.h"
#include "base/Latin1.h"
#include "config/DialogEnd.h"
#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "controls/DateCtrl.h"
#include "controls/Star.h"
#include "controls/TimeCtrl.h"
#include "db/ChartChoice.h"
#include "db/DbChart.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/Magnitude.h"
#include "db/ObsEntry.h"
#include "db/ObsRecorder.h"
#include "db/StarName.h"
#include "entry/ObsRemarks.h"
#include "entry/SetobsProp.h"
#include "refdata/Chart.h"
#include "refdata/NewHarvard.h"
#include "refdata/Scope.h"
#include "resources/tb_newobs.xpm"

wxBEGIN_EVENT_TABLE(wxSetObs, wxDialog)
  EVT_INIT_DIALOG(wxSetObs::OnInitDialog)
  EVT_BUTTON(ID_SETOBS_OK, wxSetObs::OnOK)
  EVT_BUTTON(ID_SETOBS_CLOSE, wxSetObs::OnCancel)
  EVT_BUTTON(ID_SETOBS_NEW_SCOPE, wxSetObs::OnNewscope)
  EVT_BUTTON(ID_SETOBS_SET_CODES, wxSetObs::OnSetremarks)
  EVT_BUTTON(ID_SETOBS_CLEAR, wxSetObs::OnClear)
  EVT_BUTTON(ID_SETOBS_DELETE, wxSetObs::OnRemove)
  EVT_BUTTON(ID_SETOBS_MODIFY, wxSetObs::OnModify)
  EVT_BUTTON(ID_SETOBS_OPTIONS, wxSetObs::OnNoProp)
  EVT_BUTTON(ID_SETOBS_HELP, wxSetObs::OnHelp)
  EVT_BUTTON(ID_SETOBS_OBSERVER, wxSetObs::OnChangeObserver)
  EVT_MENU_RANGE(ID_SETOBS_OBSERVER_FIRST, ID_SETOBS_OBSERVER_LAST, wxSetObs::OnObserverChanged)
  EVT_CHOICE(ID_SETOBS_SCOPE, wxSetObs::OnSelchangeScope)
  EVT_CHAR_HOOK(wxSetObs::OnCharHook)
  EVT_CLOSE(wxSetObs::OnClose)
  EVT_TEXT(ID_SETOBS_DATE, wxSetObs::OnChangeDateTime)
  EVT_SPIN_UP(ID_SETOBS_SPIN, wxSetObs::OnVScrollUp)
  EVT_SPIN_DOWN(ID_SETOBS_SPIN, wxSetObs::OnVScrollDown)
  EVT_TEXT_ENTER(ID_SETOBS_JD, wxSetObs::OnKillfocusJdedit)
wxEND_EVENT_TABLE()

namespace {

const int s_tooltips[] = {12005, 0,    5001, 5009, 1130, 1014, 1160, 1016, 1125, 1019, 1020, 1015, 1190,
                          1048,  1072, 1112, 1017, 1018, 1079, 1086, 1276, 1071, 1302, 1313, 0};

// The list's columns: heading text ids and a sample of the widest content,
// which sets the default width so that nothing is cut.
const int kColumns = 5;
const int s_columnIds[kColumns] = {kTextColDateTime, kTextColHarvard, kTextColVariable, kTextColMagnitude,
                                   kTextColScope};
const char* const s_columnSamples[kColumns] = {"8888.88.88 88:88 LT", "8888+88A", "V8888 SGR", "<88.88:CR",
                                               "Newton 200/1000"};
const char kColumnPrefix[] = "ObsNew";

// The first band item: a visual estimate.
const int kVisualBand = 0;
// What the JD display line shows before the instant is known; its width
// holds every JD.
const char kJdLineSample[] = "JD 8888888.8888";
const char kZoneLabel[] = "TZ";
const char kLocalTimeLabel[] = "LT";
const char kUniversalTimeLabel[] = "UT";
const char kHelpPage[] = "mn_newobs.html";

wxString Text(int id) { return config->GetText(id); }

// Sets a control's label from the text table.
wxStaticText* Label(wxWindow* parent, int id) { return new wxStaticText(parent, id, Text(id)); }

// The width of `sample` in `window`'s font, with room for the borders.
int WidthFor(wxWindow* window, const wxString& sample, int extra = 24) {
  return window->GetTextExtent(sample).GetWidth() + extra;
}

// The index of `text` among a choice's items, or wxNOT_FOUND.
int FindItem(wxChoice* choice, const wxString& text) { return choice->FindString(text, true); }

wxString ChoiceText(wxChoice* choice) {
  const int at = choice->GetSelection();
  return at == wxNOT_FOUND ? wxString() : choice->GetString((unsigned)at);
}

// Where focus goes when Tab is pressed in a control: 0 for the ordinary
// order.
struct TabStep {
  int from;
  int to;
};

}  // namespace

wxSetObs::wxSetObs(wxWindow* parent)
    : wxDialog(parent, ID_SETOBS, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION) {
  CreateControls();
  Bind(myEVT_TIME_NOTIFY, &wxSetObs::OnTimeNotify, this, ID_SETOBS_TIME);
  Bind(myEVT_STAR_VALIDATE, &wxSetObs::OnValidateStar, this, ID_SETOBS_STAR);
  Bind(myEVT_STAR_NOTIFY, &wxSetObs::OnNotifyStar, this, ID_SETOBS_STAR);
  config->SetToolTips(this, s_tooltips);
  SetTitleForObserver();
  LabelButtons(false);
  m_ok->SetDefault();
  m_codes->Enable(false);
  m_harvardField->Enable(false);
  // Fewer than two observers: there is nobody to change to.
  if (pelk::settings::Users.Get().length() < 4) m_observer->Hide();
  // Escape never drops what was typed: only Close leaves the dialog.
  SetEscapeId(wxID_NONE);
  Layout();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

void wxSetObs::CreateControls() {
  // 1. The controls, in the order of the tab chain.
  Label(this, ID_SETOBS_DATE_LABEL);
  m_date = new wxDateCtrl(this, ID_SETOBS_DATE, wxDefaultPosition, wxDefaultSize, 0, "dateCtrl");
  m_jdLine = new wxStaticText(this, ID_SETOBS_JD_LINE, kJdLineSample);
  m_timeLabel = Label(this, ID_SETOBS_TIME_LABEL);
  m_time = new wxTimeCtrl(this, ID_SETOBS_TIME, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "time");
  m_zone = new wxStaticText(this, ID_SETOBS_ZONE, kZoneLabel);
  wxStaticText* starLabel = Label(this, ID_SETOBS_STAR_LABEL);
  m_star = new myStarCtrl(this, ID_SETOBS_STAR);
  m_harvardField = new wxTextCtrl(this, ID_SETOBS_HARVARD);
  wxStaticText* magLabel = Label(this, ID_SETOBS_MAG_LABEL);
  m_mag = new wxTextCtrl(this, ID_SETOBS_MAG);
  m_band = new wxChoice(this, ID_SETOBS_BAND);
  wxStaticText* scopeLabel = Label(this, ID_SETOBS_SCOPE_LABEL);
  m_scope = new wxChoice(this, ID_SETOBS_SCOPE, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
  wxButton* newScope = new wxButton(this, ID_SETOBS_NEW_SCOPE, "...", wxDefaultPosition, wxDefaultSize,
                                    wxBU_EXACTFIT);
  m_chartLabel = Label(this, ID_SETOBS_CHART_LABEL);
  m_chart = new wxChoice(this, ID_SETOBS_CHART, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
  wxStaticText* compLabel = Label(this, ID_SETOBS_COMP_LABEL);
  m_comp = new wxTextCtrl(this, ID_SETOBS_COMP);
  wxStaticText* codesLabel = Label(this, ID_SETOBS_CODES_LABEL);
  m_codes = new wxTextCtrl(this, ID_SETOBS_CODES, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  m_setCodes = new wxButton(this, ID_SETOBS_SET_CODES, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  wxStaticText* commentLabel = Label(this, ID_SETOBS_COMMENT_LABEL);
  m_commentField = new wxTextCtrl(this, ID_SETOBS_COMMENT);
  m_ok = new wxButton(this, ID_SETOBS_OK, Text(ID_SETOBS_OK));
  wxButton* clear = new wxButton(this, ID_SETOBS_CLEAR, Text(ID_SETOBS_CLEAR));
  m_close = new wxButton(this, ID_SETOBS_CLOSE, Text(ID_SETOBS_CLOSE));
  wxButton* options = new wxButton(this, ID_SETOBS_OPTIONS, Text(ID_SETOBS_OPTIONS));
  wxButton* help = new wxButton(this, ID_SETOBS_HELP, Text(ID_SETOBS_HELP));
  m_observer = new wxButton(this, ID_SETOBS_OBSERVER, Text(ID_SETOBS_OBSERVER));
  wxStaticBoxSizer* listBox = new wxStaticBoxSizer(wxVERTICAL, this, Text(ID_SETOBS_LIST_BOX));
  wxStaticBox* frame = listBox->GetStaticBox();
  frame->SetId(ID_SETOBS_LIST_BOX);
  m_list = new wxListCtrl(frame, ID_SETOBS_LIST, wxDefaultPosition, wxSize(-1, 150),
                          wxLC_REPORT | wxLC_SINGLE_SEL);
  m_delete = new wxButton(frame, ID_SETOBS_DELETE, Text(ID_SETOBS_DELETE));
  m_modify = new wxButton(frame, ID_SETOBS_MODIFY, Text(ID_SETOBS_MODIFY));
  wxStaticBitmap* picture = new wxStaticBitmap(frame, wxID_ANY, wxBitmap(tb_newobs_xpm));
  m_jdLabel = new wxStaticText(this, ID_SETOBS_JD_LABEL, "&JD");
  m_jdField = new myJdEditCtrl(this, ID_SETOBS_JD, wxDefaultPosition, wxDefaultSize, 0, "jdedit");
  m_spin = new wxSpinButton(this, ID_SETOBS_SPIN, wxDefaultPosition, wxDefaultSize,
                            wxSP_VERTICAL | wxSP_ARROW_KEYS | wxSP_WRAP);
  m_spin->SetRange(-1000000, 1000000);

  // 2. Widths that hold what the fields show.
  m_time->SetMinSize(wxSize(WidthFor(m_time, "88:88:88"), -1));
  m_jdField->SetMinSize(wxSize(WidthFor(m_jdField, "8888888.8"), -1));
  m_star->SetMinSize(wxSize(WidthFor(m_star, "V8888 SGRX"), -1));
  m_harvardField->SetMinSize(wxSize(WidthFor(m_harvardField, "8888+88A"), -1));
  m_mag->SetMinSize(wxSize(WidthFor(m_mag, "<88.88:"), -1));
  m_scope->SetMinSize(wxSize(WidthFor(m_scope, "Newton 200/1000", 48), -1));
  m_chart->SetMinSize(wxSize(WidthFor(m_chart, "NON-AAVSO", 48), -1));
  m_comp->SetMinSize(wxSize(WidthFor(m_comp, "888 888 888"), -1));
  m_codes->SetMinSize(wxSize(WidthFor(m_codes, "WWWW"), -1));

  // 3. The top row: date, JD line or JD field, time and zone.
  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  const int centre = wxALIGN_CENTER_VERTICAL;
  top->Add(FindWindow(ID_SETOBS_DATE_LABEL), 0, centre | wxRIGHT, 6);
  top->Add(m_date, 0, centre | wxRIGHT, 12);
  top->Add(m_jdLine, 0, centre | wxRIGHT, 12);
  top->Add(m_jdLabel, 0, centre | wxRIGHT, 6);
  top->Add(m_jdField, 0, centre);
  top->Add(m_spin, 0, wxEXPAND | wxRIGHT, 12);
  top->Add(m_timeLabel, 0, centre | wxRIGHT, 6);
  top->Add(m_time, 0, centre | wxRIGHT, 6);
  top->Add(m_zone, 0, centre);

  // 4. The fields: label, field, and what belongs beside the field.
  wxGridBagSizer* grid = new wxGridBagSizer(6, 6);
  struct Row {
    wxWindow* label;
    wxWindow* field;
    wxWindow* beside;
  } rows[] = {
      {starLabel, m_star, m_harvardField}, {magLabel, m_mag, m_band},     {scopeLabel, m_scope, newScope},
      {m_chartLabel, m_chart, nullptr},    {compLabel, m_comp, nullptr},  {codesLabel, m_codes, m_setCodes},
  };
  int r = 0;
  for (const Row& row : rows) {
    grid->Add(row.label, wxGBPosition(r, 0), wxDefaultSpan, centre);
    grid->Add(row.field, wxGBPosition(r, 1), wxDefaultSpan, centre | wxEXPAND);
    if (row.beside) grid->Add(row.beside, wxGBPosition(r, 2), wxDefaultSpan, centre);
    ++r;
  }
  // The comment reaches to the right edge of the remarks button.
  grid->Add(commentLabel, wxGBPosition(r, 0), wxDefaultSpan, centre);
  grid->Add(m_commentField, wxGBPosition(r, 1), wxGBSpan(1, 3), centre | wxEXPAND);
  grid->AddGrowableCol(3, 1);

  wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
  left->Add(top, 0, wxBOTTOM, 10);
  left->Add(grid, 1, wxEXPAND);

  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  for (wxButton* b : {m_ok, clear, m_close, options, help, m_observer}) buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 4);

  wxBoxSizer* upper = new wxBoxSizer(wxHORIZONTAL);
  upper->Add(left, 1, wxEXPAND | wxRIGHT, 12);
  upper->Add(buttons, 0);

  // 5. The list of what was recorded, with its buttons and picture.
  wxBoxSizer* listButtons = new wxBoxSizer(wxVERTICAL);
  listButtons->Add(m_delete, 0, wxEXPAND | wxBOTTOM, 4);
  listButtons->Add(m_modify, 0, wxEXPAND | wxBOTTOM, 4);
  listButtons->AddStretchSpacer();
  listButtons->Add(picture, 0, wxALIGN_CENTER);
  wxBoxSizer* listRow = new wxBoxSizer(wxHORIZONTAL);
  listRow->Add(m_list, 1, wxEXPAND | wxRIGHT, 8);
  listRow->Add(listButtons, 0, wxEXPAND);
  listBox->Add(listRow, 1, wxEXPAND | wxALL, 4);

  wxBoxSizer* all = new wxBoxSizer(wxVERTICAL);
  all->Add(upper, 0, wxEXPAND | wxALL, 10);
  all->Add(listBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(all);
}

void wxSetObs::SetTitleForObserver() { SetTitle(Text(kTextEnterObservations) + " (" + g_observer + ")"); }

void wxSetObs::LabelButtons(bool modifying) {
  m_ok->SetLabel(Text(modifying ? kTextModifyLabel : kTextInsertLabel));
  m_close->SetLabel(Text(modifying ? kTextCancelLabel : kTextCloseLabel));
}

void wxSetObs::ReadOptions() {
  namespace st = pelk::settings;
  m_dateAdvance.SetEnabled(st::AutoDateAdvance.Get());
  m_fastInput = st::FastInput.Get();
  m_autoChart = st::AutoChart.Get();
  m_askChart = st::AskChart.Get();
}

// --- opening

void wxSetObs::OnInitDialog(wxInitDialogEvent& event) {
  // Filled once: showing the dialog again must not add columns and items.
  event.Skip();
  if (m_initialised) return;
  m_initialised = true;

  // 1. Nothing confirmed yet; the fields of the mode are chosen below.
  m_dstAccepted = false;
  m_timeSet = pelk::TIMESET_LT;
  m_date->m_localTime = false;
  m_date->GetTextCtrl()->SetFocus();

  // 2. Scopes, bands and the list.
  UpdateScopeList();
  config->FillCombo(m_band, Text(kTextBandList));
  m_band->SetSelection(kVisualBand);
  int widths[kColumns];
  for (int i = 0; i < kColumns; ++i)
    widths[i] = std::max(WidthFor(m_list, Text(s_columnIds[i]), 32), WidthFor(m_list, s_columnSamples[i], 16));
  config->SetColumnSize(m_list, s_columnIds, kColumns, widths, kColumnPrefix);
  m_listModification = false;

  // 3. The options.
  ReadOptions();
  m_useCharts = pelk::settings::UseCharts.Get();
  m_chartLabel->Enable(m_useCharts);
  m_chart->Enable(m_useCharts);

  // 4. The instant: now, to the minute, in the fields of the mode.
  m_synchronising = false;
  int year, month, day, hour, minute, second;
  m_instant.Now();
  m_instant.GetDateTimeLocal(&year, &month, &day, &hour, &minute, &second);
  m_instant.SetDateTimeLocal(year, month, day, hour, minute, 0);
  SelectTimeSet();
  SyncTime(0);
  // Showing the date set it: with the advance on, the date counts as set.
  m_dateAdvance.Start(m_dateAdvance.IsEnabled());
  wxAstroTime midnight;
  midnight.SetDateTimeLocal(year, month, day, 0, 0, 0);
  double jd = 0;
  midnight.GetDateTimeJD(&jd);
  m_midnightFraction = pelk::MidnightFraction(jd);

  // 5. The working strings into their fields.
  m_harvardField->ChangeValue(m_harvard);
  m_commentField->ChangeValue(m_comment);
  m_mag->ChangeValue(m_magnitude);
  m_comp->ChangeValue(m_compStars);
  m_codes->ChangeValue(m_remarkCodes);
  m_scopeByHand = false;

  // 6. The browser's estimate into the fields.
  if (m_browserMode) LoadObservation(m_recordKey, -1);
}

// --- the magnitude and time rules

bool wxSetObs::FormatMg(wxString& text, const wxString&) const { return pelk::FormatMagnitude(text, text); }

int wxSetObs::GetMg() const { return pelk::TypedMagnitudeTenths(m_mag->GetValue()); }

void wxSetObs::SelectTimeSet() {
  m_timeSet = pelk::TimeSetFromSetting(pelk::settings::TimeSet.Get());
  m_date->m_localTime = m_timeSet == pelk::TIMESET_LT;
  const bool jd = m_timeSet == pelk::TIMESET_JD;
  if (!jd) m_zone->SetLabel(m_timeSet == pelk::TIMESET_LT ? kLocalTimeLabel : kUniversalTimeLabel);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_timeLabel, m_time, m_zone, m_jdLine}) w->Show(!jd);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_jdLabel, m_jdField, m_spin}) w->Show(jd);
  Layout();
}

void wxSetObs::SyncTime(int source) {
  if (m_synchronising) return;
  m_synchronising = true;
  const bool local = m_timeSet == pelk::TIMESET_LT;
  if (source == 1) {
    int year, month, day, hour, minute, second;
    m_date->GetDate(year, month, day);
    m_time->GetTime(hour, minute, second);
    if (local)
      m_instant.SetDateTimeLocal(year, month, day, hour, minute, second);
    else
      m_instant.SetDateTimeUTC(year, month, day, hour, minute, second);
  } else {
    if (source == 2) m_instant.SetDateTimeJD(m_jdValue);
    int year, month, day, hour, minute, second;
    if (local)
      m_instant.GetDateTimeLocal(&year, &month, &day, &hour, &minute, &second);
    else
      m_instant.GetDateTimeUTC(&year, &month, &day, &hour, &minute, &second);
    m_date->SetDate(year, month, day);
    m_time->SetTime(hour, minute, second);
  }
  m_jdText = "JD " + m_instant.Format(0);
  m_jdLine->SetLabel(m_jdText);
  if (source != 2) {
    double jd = 0;
    m_instant.GetDateTimeJD(&jd);
    m_jdValue = pelk::JdTenths(jd);
    m_jdField->SetJd(m_jdValue);
  }
  m_synchronising = false;
}

void wxSetObs::OnChangeDateTime(wxCommandEvent& event) {
  m_dateAdvance.DateChanged();
  SyncTime(1);
  event.Skip();
}

void wxSetObs::OnTimeNotify(myTimeEvent& event) {
  if (event.GetLostFocus()) {
    int hour, minute, second;
    m_time->GetTime(hour, minute, second);
    // The night passed midnight: the next day's date, which counts as set.
    if (m_dateAdvance.TimeLeft(hour, minute, second)) m_date->SetDate(m_date->GetJD() + 1);
  }
  SyncTime(1);
}

void wxSetObs::TakeJdField() {
  m_jdValue = pelk::JdFromField(m_jdField->GetValue(), m_midnightFraction, m_jdValue);
  m_jdField->SetJd(m_jdValue);
  SyncTime(2);
}

void wxSetObs::OnKillfocusJdedit(wxCommandEvent&) { TakeJdField(); }

void wxSetObs::OnVScrollUp(wxSpinEvent&) {
  m_jdField->AdjustJD(+0.1);
  SyncTime(2);
}

void wxSetObs::OnVScrollDown(wxSpinEvent&) {
  m_jdField->AdjustJD(-0.1);
  SyncTime(2);
}

void wxSetObs::OnKillfocusMag() {
  const int tenths = GetMg();
  // 1. The scope that reaches this magnitude, unless one was picked by hand.
  if (pelk::settings::AutoScope.Get() && !m_scopeByHand) {
    char name[sizeof(TScope_data::name)] = {0};
    g_scope.SelectByMg(name, tenths);
    const int at = FindItem(m_scope, pelk::FromLatin1(name, sizeof name));
    if (at != wxNOT_FOUND) m_scope->SetSelection(at);
  }
  // 2. The chart that shows the star at this magnitude.
  if (!m_useCharts || !m_autoChart) return;
  const wxString star = m_star->GetValue();
  if (m_chart->IsEmpty()) FillCharts(star);
  if (m_chart->GetCount() > 1 && tenths != 0) AutoChart(star, tenths);
}

void wxSetObs::OnSelchangeScope(wxCommandEvent&) { m_scopeByHand = true; }

// --- the star and its charts

bool wxSetObs::FillCharts(const wxString& star) {
  m_chart->Clear();
  TChart_data record;
  // The chart table knows the star by the table's spelling of its name.
  if (g_chart.FindStar(pelk::StarTableName(star), &record) != 0) return false;
  for (const wxString& chart : wxDbChart::GetCharts(&record)) m_chart->Append(chart);
  if (m_chart->GetCount() <= 1 && !m_chart->IsEmpty()) m_chart->SetSelection(0);
  return true;
}

void wxSetObs::AutoChart(const wxString&, int tenths) {
  wxArrayString charts;
  for (unsigned i = 0; i < m_chart->GetCount(); ++i) charts.Add(m_chart->GetString(i));
  const int chosen = pelk::ChooseChart(charts, tenths);
  if (chosen >= 0) m_chart->SetSelection(chosen);
}

void wxSetObs::OnValidateStar(myStarEvent& event) {
  m_harvard = event.GetText();
  m_harvardField->ChangeValue(m_harvard);
}

void wxSetObs::OnNotifyStar(myStarEvent& event) {
  if (!event.IsValid() || event.GetName().empty() || !m_useCharts) return;
  if (!FillCharts(event.GetName())) return;
  const int tenths = GetMg();
  if (m_chart->GetCount() > 1 && m_autoChart && tenths != 0) AutoChart(event.GetName(), tenths);
}

// --- recording

void wxSetObs::OnOK(wxCommandEvent&) {
  if (!Record()) return;
  if (m_browserMode) {
    if (SaveDialogSettings()) EndDialogWith(this, wxID_OK);
    return;
  }
  LabelButtons(false);
  Clear();
}

bool wxSetObs::Record() {
  // 1. A JD typed and recorded with Enter, without leaving its field.
  if (m_timeSet == pelk::TIMESET_JD) TakeJdField();

  // 2. What is typed.
  pelk::TEntryInput in;
  in.star = pelk::NormaliseStarName(m_star->GetValue());
  m_star->ChangeValue(in.star);
  in.hasBand = m_band->GetSelection() != wxNOT_FOUND;
  in.band = ChoiceText(m_band);
  in.magnitude = m_mag->GetValue();
  in.hasScope = m_scope->GetSelection() != wxNOT_FOUND;
  in.scope = ChoiceText(m_scope);
  in.compStars = m_comp->GetValue();
  in.remarkCodes = m_codes->GetValue();
  in.comment = m_commentField->GetValue();
  m_instant.GetDateTimeJD(&in.jd);

  // 3. The star must be in the table, or be added to it now. It is looked
  //    up every time, so that the designation always belongs to the name
  //    recorded, even after the name was changed and Enter pressed at once.
  wxNewHarvard harvard(this);
  if (!in.star.empty()) {
    if (harvard.Validate(in.star, false) != 1) {
      m_star->SetFocus();
      return false;
    }
    m_harvard = harvard.GetHarvard();
    m_harvardField->ChangeValue(m_harvard);
  }

  // 4. The chart: chosen by magnitude, asked for, or missing.
  bool askChart = false;
  if (m_useCharts && m_chart->GetSelection() == wxNOT_FOUND && m_askChart) {
    if (m_chart->IsEmpty()) {
      askChart = true;
    } else {
      const int tenths = GetMg();
      if (tenths != 0)
        AutoChart(in.star, tenths);
      else
        in.chartMissing = true;
    }
  }
  in.chart = m_useCharts ? ChoiceText(m_chart) : wxString();

  // 5. Every field named that holds nothing usable.
  wxString stored;
  const std::vector<pelk::EntryField> invalid = pelk::InvalidEntryFields(in, &stored);
  if (!invalid.empty()) {
    ShowMessageText(pelk::InvalidFieldsMessage(invalid), kTextNewObservations, wxOK | wxICON_WARNING, this);
    static const struct {
      pelk::EntryField field;
      int id;
    } controls[] = {{pelk::ENTRY_STAR, ID_SETOBS_STAR},   {pelk::ENTRY_BAND, ID_SETOBS_BAND},
                    {pelk::ENTRY_MAGNITUDE, ID_SETOBS_MAG}, {pelk::ENTRY_SCOPE, ID_SETOBS_SCOPE},
                    {pelk::ENTRY_CHART, ID_SETOBS_CHART}, {pelk::ENTRY_REMARK_CODES, ID_SETOBS_SET_CODES}};
    for (const auto& c : controls)
      if (c.field == invalid.front()) FindWindow(c.id)->SetFocus();
    return false;
  }
  if (pelk::NeedsComment(in.remarkCodes, in.comment)) {
    ShowMessage(kTextRemarksNeeded, kTextNewObservations, wxOK | wxICON_WARNING, this);
    m_commentField->SetFocus();
    return false;
  }
  pelk::TTooLong tooLong;
  if (pelk::FindTooLong(in, &tooLong)) {
    ShowMessageText(pelk::TooLongMessage(tooLong, in.chart), kTextNewObservations, wxOK | wxICON_WARNING, this);
    wxWindow* at = tooLong.field == pelk::ENTRY_CHART       ? static_cast<wxWindow*>(m_chart)
                   : tooLong.field == pelk::ENTRY_COMP_STARS ? static_cast<wxWindow*>(m_comp)
                                                             : static_cast<wxWindow*>(m_commentField);
    at->SetFocus();
    return false;
  }

  // 6. A night in which the clocks changed: the observer confirms once.
  if (!m_dstAccepted && wxAstroTime::checkDSTnight(in.jd)) {
    if (ShowMessage(kTextDstNight, kTextNewObservations, wxYES_NO | wxICON_WARNING, this) != wxYES) return false;
    m_dstAccepted = true;
  }

  // 7. The star's first chart, when asked for: it joins the chart table.
  if (askChart) {
    wxChart chart(this);
    chart.SetStar(harvard.GetStarName());
    chart.SetChart(wxString());
    if (chart.ShowModal() == wxID_OK) {
      in.chart = chart.GetChart();
      if (pelk::FindTooLong(in, &tooLong)) {
        ShowMessageText(pelk::TooLongMessage(tooLong, in.chart), kTextNewObservations, wxOK | wxICON_WARNING,
                        this);
        return false;
      }
      TChart_data record;
      wxArrayString charts;
      charts.Add(in.chart);
      if (wxDbChart::MakeRecord(&record, harvard.GetStarName(), charts) == wxDbChart::CHART_OK &&
          g_chart.Insert(&record) == 0) {
        // Written now; should that fail, closing the program asks again.
        g_chart.Save(false);
        m_chart->Append(in.chart);
        m_chart->SetSelection(FindItem(m_chart, in.chart));
      }
    }
  }

  // 8. The record, written to the file before anything else happens.
  TObs_data obs;
  if (!pelk::MakeObservation(in, stored, &obs)) return false;
  const bool modifying = m_listModification || m_browserMode;
  pelk::RecordResult result;
  if (modifying) {
    obs.number = m_recordKey;
    result = pelk::RecordChange(g_obs, obs);
  } else {
    result = pelk::RecordNew(g_obs, &obs);
  }
  if (result != pelk::RECORD_DONE) {
    TellNotStored(result);
    return false;
  }
  m_recordKey = obs.number;
  if (modifying && !m_browserMode) {
    m_modify->Enable();
    m_delete->Enable();
  }
  if (!m_browserMode) AppendRow(obs, m_harvard);
  return true;
}

void wxSetObs::TellNotStored(int result) {
  if (result == pelk::RECORD_NOT_SAVED)
    ShowMessageText(wxString::Format(Text(kTextObsNotSaved), g_obs.GetPath()), kTextNewObservations,
                    wxOK | wxICON_ERROR, this);
  else if (result == pelk::RECORD_NO_ROOM)
    ShowMessage(kTextObsNoRoom, kTextNewObservations, wxOK | wxICON_ERROR, this);
  else
    ShowMessage(kTextObsNotFound, kTextNewObservations, wxOK | wxICON_ERROR, this);
}

void wxSetObs::AppendRow(const TObs_data& obs, const wxString& harvard) {
  wxAstroTime instant;
  instant.SetDateTimeJD(obs.jd);
  const bool local = m_timeSet == pelk::TIMESET_LT;
  const wxString when = local ? instant.Format(ASTRO_FMT_DATE | ASTRO_FMT_TIME_SHORT | ASTRO_FMT_LOCAL) + " LT"
                              : instant.Format(ASTRO_FMT_DATE | ASTRO_FMT_TIME_SHORT) + " UT";
  const long row = m_list->InsertItem(m_list->GetItemCount(), when);
  m_list->SetItem(row, 1, harvard);
  m_list->SetItem(row, 2, pelk::FromLatin1(obs.variable, sizeof obs.variable));
  m_list->SetItem(row, 3, pelk::FromLatin1(obs.magnitude, sizeof obs.magnitude) +
                              pelk::FromLatin1(obs.colour, sizeof obs.colour));
  m_list->SetItem(row, 4, pelk::FromLatin1(obs.scope, sizeof obs.scope));
  m_list->SetItemData(row, obs.number);
  m_list->EnsureVisible(row);
}

// --- clearing

void wxSetObs::OnClear(wxCommandEvent&) { Clear(); }

void wxSetObs::Clear() {
  m_remarkCodes.clear();
  m_compStars.clear();
  m_magnitude.clear();
  m_harvard.clear();
  m_comment.clear();
  m_codes->ChangeValue(wxString());
  m_comp->ChangeValue(wxString());
  m_mag->ChangeValue(wxString());
  m_commentField->ChangeValue(wxString());
  m_harvardField->ChangeValue(wxString());
  m_star->ChangeValue(wxString());
  m_chart->Clear();
  m_listModification = false;
  m_scopeByHand = false;
  FocusNextEstimate();
}

void wxSetObs::FocusNextEstimate() {
  if (m_fastInput)
    m_star->SetFocus();
  else if (m_timeSet == pelk::TIMESET_JD)
    m_spin->SetFocus();
  else {
    // The next estimate's time is typed from its hour, whichever part
    // was typed last.
    m_time->SetPart(0);
    m_time->SetFocus();
  }
}

// --- taking an estimate back, deleting it

long wxSetObs::SelectedKey(long* row) const {
  *row = -1;
  if (m_browserMode) return m_recordKey;
  *row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return *row < 0 ? -1 : (long)m_list->GetItemData(*row);
}

void wxSetObs::OnModify(wxCommandEvent&) {
  long row;
  const long key = SelectedKey(&row);
  if (key >= 0) LoadObservation(key, row);
}

void wxSetObs::LoadObservation(long key, long row) {
  // 1. The estimate, as stored.
  TObs_data obs;
  memset(&obs, 0, sizeof obs);
  obs.number = (int32_t)key;
  if (g_obs.Find(&obs, 0) != 0) {
    ShowMessage(kTextObsNotFound, 0, wxOK | wxICON_ERROR, this);
    return;
  }
  LabelButtons(true);
  m_modify->Disable();
  m_delete->Disable();

  // 2. Its band, scope and texts; the magnitude as it is typed.
  const int band = FindItem(m_band, pelk::FromLatin1(obs.colour, sizeof obs.colour));
  if (band != wxNOT_FOUND) m_band->SetSelection(band);
  const int scope = FindItem(m_scope, pelk::FromLatin1(obs.scope, sizeof obs.scope));
  if (scope != wxNOT_FOUND) m_scope->SetSelection(scope);
  m_remarkCodes = pelk::FromLatin1(obs.remarks, sizeof obs.remarks);
  m_compStars = pelk::FromLatin1(obs.compStars, sizeof obs.compStars);
  m_magnitude = pelk::MagnitudeEditText(pelk::FromLatin1(obs.magnitude, sizeof obs.magnitude));
  m_comment = pelk::FromLatin1(obs.comment, sizeof obs.comment);

  // 3. The star and the instant.
  const wxString star = pelk::FromLatin1(obs.variable, sizeof obs.variable);
  m_star->ChangeValue(star);
  m_instant.SetDateTimeJD(obs.jd);
  SyncTime(0);

  // 4. The star's charts, with the one used selected.
  m_chart->Clear();
  if (m_useCharts) {
    FillCharts(star);
    const int chart = FindItem(m_chart, pelk::FromLatin1(obs.chart, sizeof obs.chart));
    if (chart != wxNOT_FOUND) m_chart->SetSelection(chart);
  }

  // 5. Its designation (a star missing from the table may be added now).
  wxNewHarvard harvard(this);
  harvard.Validate(star, false);
  m_harvard = harvard.GetHarvard();

  // 6. Into the fields; the row leaves the list until it is recorded.
  if (!m_browserMode && row >= 0) m_list->DeleteItem(row);
  m_harvardField->ChangeValue(m_harvard);
  m_commentField->ChangeValue(m_comment);
  m_mag->ChangeValue(m_magnitude);
  m_comp->ChangeValue(m_compStars);
  m_codes->ChangeValue(m_remarkCodes);
  m_listModification = true;
  m_recordKey = (int)key;
  m_star->SetFocus();
}

void wxSetObs::OnRemove(wxCommandEvent&) {
  long row;
  const long key = SelectedKey(&row);
  if (key < 0) return;
  const int caption = m_browserMode ? m_captionId : kTextNewObservations;
  if (ShowMessage(kTextAskDeleteObs, caption, wxYES_NO | wxICON_QUESTION, this) != wxYES) return;
  const pelk::RecordResult result = pelk::RecordDelete(g_obs, (int)key);
  if (result != pelk::RECORD_DONE) {
    TellNotStored(result);
    return;
  }
  if (row >= 0) m_list->DeleteItem(row);
  // Nothing is left to modify.
  if (m_browserMode && SaveDialogSettings()) EndDialogWith(this, wxID_CANCEL);
}

// --- closing

void wxSetObs::OnCancel(wxCommandEvent&) {
  if (m_browserMode || !m_listModification) {
    if (SaveDialogSettings()) EndDialogWith(this, wxID_CANCEL);
    return;
  }
  // Cancelling a modification lists the stored estimate again, unchanged.
  TObs_data obs;
  memset(&obs, 0, sizeof obs);
  obs.number = m_recordKey;
  if (g_obs.Find(&obs, 0) != 0) {
    ShowMessage(kTextObsNotFound, kTextNewObservations, wxOK | wxICON_ERROR, this);
    return;
  }
  AppendRow(obs, m_harvard);
  LabelButtons(false);
  Clear();
  m_modify->Enable();
  m_delete->Enable();
}

void wxSetObs::OnClose(wxCloseEvent& event) {
  // Closed by the window manager: as the Close button.
  wxCommandEvent close(wxEVT_BUTTON, ID_SETOBS_CLOSE);
  OnCancel(close);
  if (IsShown() && event.CanVeto()) event.Veto();
}

bool wxSetObs::SaveDialogSettings() {
  config->SaveColumnSize(m_list, kColumns, kColumnPrefix);
  pelk::settings::LastUsedScope.Set(g_observer, ChoiceText(m_scope));
  // Every estimate is on disk already; a scope added here may not be.
  return SaveDatabaseOrAsk(g_obs, true) && SaveDatabaseOrAsk(g_scope, true);
}

// --- scopes, remarks, options, help, observers

void wxSetObs::UpdateScopeList() {
  m_scope->Clear();
  TScope_data scope;
  for (int i = 0; g_scope.Get(i, &scope) == 1; ++i) m_scope->Append(pelk::FromLatin1(scope.name, sizeof scope.name));
  const int last = FindItem(m_scope, pelk::settings::LastUsedScope.Get(g_observer));
  if (!m_scope->IsEmpty()) m_scope->SetSelection(last == wxNOT_FOUND ? 0 : last);
}

void wxSetObs::OnNewscope(wxCommandEvent&) {
  wxString name;
  if (!wxScope::AddNewScope(this, &name)) {
    m_scope->SetFocus();
    return;
  }
  // Written now; should that fail, closing the dialog asks again.
  g_scope.Save(false);
  m_scope->Append(name);
  m_scope->SetSelection(FindItem(m_scope, name));
  m_scopeByHand = true;
}

void wxSetObs::OnSetremarks(wxCommandEvent&) {
  wxObsRemarks dlg(this);
  dlg.SetCodes(m_codes->GetValue());
  if (dlg.ShowModal() != wxID_OK) return;
  m_remarkCodes = dlg.GetCodes();
  m_codes->ChangeValue(m_remarkCodes);
}

void wxSetObs::OnNoProp(wxCommandEvent&) {
  wxProperties sheet(kTextProgramOptions, this);
  sheet.AddProp(new wxSetobsProp(sheet.Notebook()));
  if (sheet.ShowModal() != wxID_OK) return;
  ReadOptions();
  SelectTimeSet();
  SyncTime(0);
  GetSizer()->SetSizeHints(this);
}

void wxSetObs::OnHelp(wxCommandEvent&) { config->DisplayHelp(kHelpPage); }

wxMenu* wxSetObs::MakeObserverMenu() {
  m_observerCodes = pelk::ObserverCodes(pelk::settings::Users.Get());
  m_observerCodes.Sort();
  wxMenu* menu = new wxMenu;
  for (size_t i = 0; i < m_observerCodes.size() && ID_SETOBS_OBSERVER_FIRST + (int)i <= ID_SETOBS_OBSERVER_LAST; ++i)
    menu->Append(ID_SETOBS_OBSERVER_FIRST + (int)i, m_observerCodes[i]);
  return menu;
}

void wxSetObs::OnChangeObserver(wxCommandEvent&) {
  std::unique_ptr<wxMenu> menu(MakeObserverMenu());
  const wxRect button = m_observer->GetRect();
  PopupMenu(menu.get(), wxPoint(button.GetRight(), button.GetTop()));
}

void wxSetObs::OnObserverChanged(wxCommandEvent& event) {
  const size_t index = (size_t)(event.GetId() - ID_SETOBS_OBSERVER_FIRST);
  if (index >= m_observerCodes.size() || !myMainFrame) return;
  if (!myMainFrame->ChangeObserver(m_observerCodes[index])) return;
  Clear();
  m_list->DeleteAllItems();
  UpdateScopeList();
  SetTitleForObserver();
}

// --- the keyboard

void wxSetObs::OnCharHook(wxKeyEvent& event) {
  wxWindow* focus = FindFocus();
  const int key = event.GetKeyCode();
  // Enter in a field that is typed into records, as the default button
  // does; the date and time fields keep Enter to themselves. The band,
  // scope and chart lists that Tab passes through record too: GTK would
  // otherwise open a closed list on Enter, and the night's course would
  // stop there (Space or Alt+Down still opens it).
  if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && focus && !event.HasAnyModifiers()) {
    static const int recordFrom[] = {ID_SETOBS_STAR,    ID_SETOBS_MAG,  ID_SETOBS_COMP,  ID_SETOBS_COMMENT,
                                     ID_SETOBS_JD,      ID_SETOBS_BAND, ID_SETOBS_SCOPE, ID_SETOBS_CHART};
    if (std::find(std::begin(recordFrom), std::end(recordFrom), focus->GetId()) != std::end(recordFrom)) {
      wxCommandEvent click(wxEVT_BUTTON, ID_SETOBS_OK);
      click.SetEventObject(m_ok);
      m_ok->GetEventHandler()->ProcessEvent(click);
      return;
    }
  }
  if (key != WXK_TAB || !focus || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  // Shift+Tab goes back in the ordinary order, also out of the date and
  // time fields, which keep every key to themselves.
  if (event.ShiftDown()) {
    focus->Navigate(wxNavigationKeyEvent::IsBackward);
    return;
  }
  const bool jd = m_timeSet == pelk::TIMESET_JD;
  const TabStep steps[] = {
      {ID_SETOBS_DATE, jd ? ID_SETOBS_JD : ID_SETOBS_TIME},
      {ID_SETOBS_TIME, ID_SETOBS_STAR},
      {ID_SETOBS_STAR, ID_SETOBS_MAG},
      {ID_SETOBS_MAG, m_fastInput ? ID_SETOBS_SCOPE : ID_SETOBS_BAND},
      {ID_SETOBS_BAND, ID_SETOBS_SCOPE},
      {ID_SETOBS_NEW_SCOPE, m_useCharts ? ID_SETOBS_CHART : ID_SETOBS_COMP},
      {ID_SETOBS_HELP, ID_SETOBS_LIST},
      {ID_SETOBS_LIST, ID_SETOBS_DELETE},
      {ID_SETOBS_MODIFY, ID_SETOBS_DATE},
      {ID_SETOBS_JD, ID_SETOBS_STAR},
      {ID_SETOBS_SPIN, ID_SETOBS_STAR},
  };
  for (const TabStep& step : steps) {
    if (focus->GetId() != step.from) continue;
    if (step.from == ID_SETOBS_MAG) OnKillfocusMag();
    wxWindow* to = step.to == ID_SETOBS_DATE ? m_date->GetTextCtrl() : FindWindow(step.to);
    if (to && to->IsShownOnScreen() && to->IsEnabled()) {
      to->SetFocus();
    } else {
      focus->Navigate(wxNavigationKeyEvent::IsForward);
    }
    return;
  }
  event.Skip();
}
