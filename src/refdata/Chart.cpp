/*
 * Builds and runs the dialog that edits one chart name of a star. The constructor lays out a star
 * row and two radio-button kinds, each with its own controls. OnInitDialog fills them from m_star
 * and m_chart, which are set after construction, and EnableControls keeps only the chosen kind's
 * controls usable. On OK, a star not given beforehand is checked and passed through wxNewHarvard
 * validation, then ComposeChart turns the controls into a chart name. Only then are m_star and
 * m_chart replaced, so after a cancel GetStar and GetChart return what was set before.
 */
#include "refdata/Chart.h"

#include <initializer_list>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/DialogButtons.h"
#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/ChartName.h"
#include "db/StarName.h"
#include "refdata/NewHarvard.h"

// Both radio buttons lead to EnableControls, so the usable controls follow the chosen kind as soon
// as it is clicked, not only at OK.
wxBEGIN_EVENT_TABLE(wxChart, wxDialog)
  EVT_INIT_DIALOG(wxChart::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxChart::OnOK)
  EVT_BUTTON(wxID_HELP, wxChart::OnHelp)
  EVT_RADIOBUTTON(ID_CHART_AAVSO, wxChart::OnAavso)
  EVT_RADIOBUTTON(ID_CHART_OTHER, wxChart::OnNonAavso)
wxEND_EVENT_TABLE()

namespace {

const int kTextModifyChart = 16610;
const int kTextBadYear = 16612;
const int kTextNoSizeOrYear = 16613;
const int kTextBadDescription = 16640;
// Supplies the entries of the size choice through FillCombo; their order fixes the index
// kDefaultSize refers to.
const int kTextChartSizes = 16608;
const int kTextOkTip = 12016;       // "Accept chart parameters"
// A new chart starts with the fourth size, b.
const int kDefaultSize = 3;

// Ends with 0 and is handed to LayOutDialog together with the body and the button row.
const int s_tooltips[] = {kTextOkTip,       5101,          wxID_HELP,            ID_CHART_STAR,
                          ID_CHART_AAVSO,   ID_CHART_OTHER, ID_CHART_SIZE,        ID_CHART_YEAR,
                          ID_CHART_PRELIMINARY, ID_CHART_DESCRIPTION, 0};

}  // namespace

// Controls are created empty and enabled here. Their values, and whether the star field stays
// visible, depend on SetStar and SetChart, so OnInitDialog sets them.
wxChart::wxChart(wxWindow* parent) : wxDialog(parent, ID_CHART, config->GetText(ID_CHART)) {
  // 1. The star.
  wxBoxSizer* starRow = new wxBoxSizer(wxHORIZONTAL);
  m_starLabel = new wxStaticText(this, ID_CHART_STAR_LABEL, config->GetText(ID_CHART_STAR_LABEL));
  starRow->Add(m_starLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  // Proportion 1 lets the star field take the row's spare width beside the label.
  m_starField = new wxTextCtrl(this, ID_CHART_STAR, wxString(), wxDefaultPosition, wxSize(140, -1));
  starRow->Add(m_starField, 1, wxEXPAND);

  // 2. The two kinds. The radio buttons are made one after the other, so
  // that they form one group whatever lies between them on the screen.
  m_aavso = new wxRadioButton(this, ID_CHART_AAVSO, config->GetText(ID_CHART_AAVSO), wxDefaultPosition,
                              wxDefaultSize, wxRB_GROUP);
  m_other = new wxRadioButton(this, ID_CHART_OTHER, config->GetText(ID_CHART_OTHER));

  m_preliminary = new wxCheckBox(this, ID_CHART_PRELIMINARY, config->GetText(ID_CHART_PRELIMINARY));
  m_sizeLabel = new wxStaticText(this, ID_CHART_SIZE_LABEL, config->GetText(ID_CHART_SIZE_LABEL));
  m_size = new wxChoice(this, ID_CHART_SIZE);
  config->FillCombo(m_size, config->GetText(kTextChartSizes));
  m_yearLabel = new wxStaticText(this, ID_CHART_YEAR_LABEL, config->GetText(ID_CHART_YEAR_LABEL));
  m_year = new wxTextCtrl(this, ID_CHART_YEAR, wxString(), wxDefaultPosition, wxSize(70, -1));
  m_description = new wxTextCtrl(this, ID_CHART_DESCRIPTION);
  // Tab goes down the dialog as it is laid out.
  m_other->MoveAfterInTabOrder(m_year);

  // Two columns with 6 pixels between rows and 8 between columns. The check box shares its row
  // with an empty cell, so the size and year pairs line up as label and field below it.
  wxFlexGridSizer* aavso = new wxFlexGridSizer(2, 6, 8);
  aavso->Add(m_preliminary, 0, wxALIGN_CENTER_VERTICAL);
  aavso->AddSpacer(0);
  aavso->Add(m_sizeLabel, 0, wxALIGN_CENTER_VERTICAL);
  aavso->Add(m_size, 0);
  aavso->Add(m_yearLabel, 0, wxALIGN_CENTER_VERTICAL);
  aavso->Add(m_year, 0);

  const int indent = 24;
  wxBoxSizer* kinds = new wxBoxSizer(wxVERTICAL);
  kinds->Add(m_aavso, 0, wxBOTTOM, 6);
  // The same indent is used for the description, so each kind's controls sit under its radio
  // button.
  kinds->Add(aavso, 0, wxLEFT | wxBOTTOM, indent);
  kinds->Add(m_other, 0, wxBOTTOM, 6);
  kinds->Add(m_description, 0, wxEXPAND | wxLEFT, indent);

  wxBoxSizer* body = new wxBoxSizer(wxVERTICAL);
  body->Add(starRow, 0, wxEXPAND | wxBOTTOM, 10);
  body->Add(kinds, 1, wxEXPAND);
  LayOutDialog(this, body, MakeOkCancelHelpRow(this), s_tooltips);
}

// Sets both radio buttons itself because OnInitDialog also calls it to choose the kind. Any
// nonzero value counts as non-AAVSO, so 2 disables the AAVSO controls just as 1 does.
void wxChart::EnableControls(int nonAavso) {
  const bool aavso = nonAavso == 0;
  m_aavso->SetValue(aavso);
  m_other->SetValue(!aavso);
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_preliminary, m_sizeLabel, m_size, m_yearLabel, m_year})
    w->Enable(aavso);
  m_description->Enable(!aavso);
}

void wxChart::OnInitDialog(wxInitDialogEvent& event) {
  // 1. A known star is named in the label; otherwise it is asked for.
  if (!m_star.empty()) {
    m_starLabel->SetLabelText(m_star);
    m_starField->Hide();
  }
  // 2. An existing chart taken apart, or 3. a new AAVSO chart of size b.
  const pelk::TChartName chart = pelk::SplitChartName(m_chart);
  if (!m_chart.empty()) {
    SetTitle(config->GetText(kTextModifyChart));
    m_preliminary->SetValue(chart.aavso && chart.preliminary);
    // Case-sensitive lookup. A size that is not among the entries leaves nothing selected, so OK
    // then stops at the size message until one is chosen.
    m_size->SetSelection(chart.aavso ? m_size->FindString(chart.size, true) : wxNOT_FOUND);
    m_year->SetValue(chart.year);
    m_description->SetValue(chart.description);
  } else {
    // A size list with fewer than four entries leaves the choice unselected instead of selecting
    // an index that does not exist.
    m_size->SetSelection(kDefaultSize < (int)m_size->GetCount() ? kDefaultSize : wxNOT_FOUND);
  }
  EnableControls(chart.aavso ? 0 : 1);
  // Focus goes to the first usable control of the chosen kind when the star is known, otherwise to
  // the star field that asks for it.
  if (!m_star.empty())
    (chart.aavso ? static_cast<wxWindow*>(m_preliminary) : m_description)->SetFocus();
  else
    m_starField->SetFocus();
  // Refits after the star field may have been hidden and the label replaced, so the dialog size
  // follows what is shown.
  GetSizer()->Fit(this);
  // Skip lets the default init-dialog handling run as well.
  event.Skip();
}

void wxChart::OnAavso(wxCommandEvent&) { EnableControls(0); }

void wxChart::OnNonAavso(wxCommandEvent&) { EnableControls(1); }

// The description path trims both ends before checking, so "  photo " is checked and passed to
// OtherChartName as "photo".
bool wxChart::ComposeChart(wxString* chart) {
  if (m_other->GetValue()) {
    wxString description = m_description->GetValue();
    description.Trim(true).Trim(false);
    if (!pelk::IsChartDescription(description)) {
      ShowMessageText(wxString::Format(config->GetText(kTextBadDescription), (int)pelk::CHART_DESCRIPTION_MAX),
                      kTextChartProperties, wxOK | wxICON_EXCLAMATION, this);
      return false;
    }
    *chart = pelk::OtherChartName(description);
    return true;
  }
  // ChartYear gets the current year as its second argument and returns 0 for text it rejects. The
  // year is checked before the size, so with both wrong the observer sees the year message first.
  const int year = pelk::ChartYear(m_year->GetValue(), wxDateTime::Now().GetYear());
  if (year == 0) {
    ShowMessage(kTextBadYear, kTextChartProperties, wxOK | wxICON_EXCLAMATION, this);
    return false;
  }
  const int size = m_size->GetSelection();
  if (size == wxNOT_FOUND) {
    ShowMessage(kTextNoSizeOrYear, kTextChartProperties, wxOK | wxICON_EXCLAMATION, this);
    return false;
  }
  *chart = pelk::AavsoChartName(m_preliminary->GetValue(), m_size->GetString((unsigned)size), year);
  return true;
}

// Nothing is stored until both the star and the chart pass. When ComposeChart fails after a star
// was validated, m_star is still empty, so the next OK validates the typed star again.
void wxChart::OnOK(wxCommandEvent&) {
  // 1. A star named here must be in the validation table; an unknown one
  // may be added to it now.
  wxString star = m_star;
  if (star.empty()) {
    // A name for which StarTableName gives an empty string is rejected before the validation
    // dialog opens.
    if (pelk::StarTableName(m_starField->GetValue()).empty()) {
      ShowMessage(kTextBadStarName, kTextAutomaticValidation, wxOK | wxICON_EXCLAMATION, this);
      return;
    }
    wxNewHarvard validation(this);
    // Any result other than 1 keeps this dialog open with nothing changed.
    if (validation.Validate(m_starField->GetValue(), false) != 1) return;
    // The validated form of the name replaces what was typed, and that form is what GetStar
    // returns.
    star = validation.GetStarName();
  }
  // 2. and 3. The chart's name.
  wxString chart;
  if (!ComposeChart(&chart)) return;
  m_star = star;
  m_chart = chart;
  EndDialogWith(this, wxID_OK);
}

void wxChart::OnHelp(wxCommandEvent&) { config->DisplayHelp("mn_chart.html"); }
