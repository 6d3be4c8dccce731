/*
 * The options page builds three radio buttons in a framed box, choosing how the instant is typed,
 * and five check boxes below it, with the two chart boxes side by side. OnInit copies the stored
 * settings into the controls and enables the chart boxes only while charts are used. OnOK writes
 * every control back to its setting. The page holds no state of its own beyond its controls, so
 * OnInit must run before OnOK for the values written to be the stored ones.
 */
#include "entry/SetobsProp.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "astro/EntryTime.h"
#include "config/MyConfig.h"
#include "config/Settings.h"

namespace {
// The control ids handed to config->SetToolTips at the end of the constructor, in this order, zero
// entries included.
const int s_tooltips[] = {0,
                          0,
                          ID_SETOBSPROP_DATE_ADVANCE,
                          ID_SETOBSPROP_FAST_INPUT,
                          ID_SETOBSPROP_AUTO_SCOPE,
                          ID_SETOBSPROP_LT,
                          ID_SETOBSPROP_UT,
                          ID_SETOBSPROP_JD,
                          ID_SETOBSPROP_AUTO_CHART,
                          ID_SETOBSPROP_ASK_CHART,
                          0};
}  // namespace

wxSetobsProp::wxSetobsProp(wxWindow* parent) : myPropPage(parent, ID_SETOBSPROP) {
  SetHelpPage("mn_newobsprop.html");
  wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_SETOBSPROP_DATE_BOX));
  wxStaticBox* frame = box->GetStaticBox();
  // wxRB_GROUP on the first button starts a group, so the three buttons exclude each other; they
  // are children of the static box, which is what a wxStaticBoxSizer expects.
  m_lt = new wxRadioButton(frame, ID_SETOBSPROP_LT, config->GetText(ID_SETOBSPROP_LT), wxDefaultPosition,
                           wxDefaultSize, wxRB_GROUP);
  m_ut = new wxRadioButton(frame, ID_SETOBSPROP_UT, config->GetText(ID_SETOBSPROP_UT));
  m_jd = new wxRadioButton(frame, ID_SETOBSPROP_JD, config->GetText(ID_SETOBSPROP_JD));
  // Each button gets a 4-pixel border on every side.
  for (wxRadioButton* radio : {m_lt, m_ut, m_jd}) box->Add(radio, 0, wxALL, 4);

  m_dateAdvance = new wxCheckBox(this, ID_SETOBSPROP_DATE_ADVANCE, config->GetText(ID_SETOBSPROP_DATE_ADVANCE));
  m_autoScope = new wxCheckBox(this, ID_SETOBSPROP_AUTO_SCOPE, config->GetText(ID_SETOBSPROP_AUTO_SCOPE));
  m_autoChart = new wxCheckBox(this, ID_SETOBSPROP_AUTO_CHART, config->GetText(ID_SETOBSPROP_AUTO_CHART));
  m_askChart = new wxCheckBox(this, ID_SETOBSPROP_ASK_CHART, config->GetText(ID_SETOBSPROP_ASK_CHART));
  m_fastInput = new wxCheckBox(this, ID_SETOBSPROP_FAST_INPUT, config->GetText(ID_SETOBSPROP_FAST_INPUT));

  wxBoxSizer* charts = new wxBoxSizer(wxHORIZONTAL);
  charts->Add(m_autoChart, 0, wxRIGHT, 16);
  charts->Add(m_askChart, 0);

  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(box, 0, wxEXPAND | wxALL, 10);
  top->Add(m_dateAdvance, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(m_autoScope, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(charts, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(m_fastInput, 0, wxALL, 10);
  SetSizer(top);
  config->SetToolTips(this, s_tooltips);
}

void wxSetobsProp::OnInit() {
  namespace st = pelk::settings;
  m_dateAdvance->SetValue(st::AutoDateAdvance.Get());
  m_fastInput->SetValue(st::FastInput.Get());
  m_autoScope->SetValue(st::AutoScope.Get());
  m_autoChart->SetValue(st::AutoChart.Get());
  m_askChart->SetValue(st::AskChart.Get());
  // The stored setting is turned into a mode first; setting one button of the group clears the
  // other two.
  switch (pelk::TimeSetFromSetting(st::TimeSet.Get())) {
    case pelk::TIMESET_LT: m_lt->SetValue(true); break;
    case pelk::TIMESET_UT: m_ut->SetValue(true); break;
    case pelk::TIMESET_JD: m_jd->SetValue(true); break;
  }
  // The chart options mean nothing while charts are not used; they keep
  // their values for when they are.
  const bool charts = st::UseCharts.Get();
  m_autoChart->Enable(charts);
  m_askChart->Enable(charts);
}

void wxSetobsProp::OnOK() {
  namespace st = pelk::settings;
  st::AutoDateAdvance.Set(m_dateAdvance->GetValue());
  st::FastInput.Set(m_fastInput->GetValue());
  // When neither LT nor UT is set the mode falls to JD, so the three buttons always yield one
  // mode.
  const pelk::TimeSetMode mode = m_lt->GetValue()   ? pelk::TIMESET_LT
                                 : m_ut->GetValue() ? pelk::TIMESET_UT
                                                    : pelk::TIMESET_JD;
  // Stored in the form that OnInit reads back through TimeSetFromSetting.
  st::TimeSet.Set(pelk::TimeSetSetting(mode));
  st::AutoScope.Set(m_autoScope->GetValue());
  // The chart boxes are written even while disabled; then they hold what OnInit loaded, so their
  // settings do not change.
  st::AutoChart.Set(m_autoChart->GetValue());
  st::AskChart.Set(m_askChart->GetValue());
}
