/*
 * Builds the filter dialog's three boxes (dates, stars, saved profiles) and moves values between
 * those controls and the pelk::FilterSelection m_sel, from which the pelk helpers make the filter
 * text, the JD range and the index. OnInitDialog first keeps a copy of m_sel for Cancel, then
 * fills the lists and calls UpdateAll, which writes m_sel into the controls; it can only select
 * items that already exist. GetAll reads the controls back into m_sel on OK and on Save. Choosing
 * a profile loads it through SetProfileStr, so m_sel changes while the dialog is open. A char hook
 * replaces plain Tab with an order that follows the checked radio buttons.
 */
#include "browse/ObsFilter.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "config/DialogButtons.h"
#include "config/DialogEnd.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "controls/DateCtrl.h"
#include "controls/Star.h"
#include "db/DbStars.h"
#include "db/ObsSelection.h"
#include "resources/dlg_filter.xpm"

wxBEGIN_EVENT_TABLE(wxObsFilter, wxDialog)
  EVT_INIT_DIALOG(wxObsFilter::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxObsFilter::OnOK)
  EVT_BUTTON(wxID_CANCEL, wxObsFilter::OnCancel)
  EVT_BUTTON(wxID_HELP, wxObsFilter::OnHelp)
  EVT_BUTTON(ID_OBSFILTER_SAVE, wxObsFilter::OnSave)
  EVT_BUTTON(ID_OBSFILTER_DELETE, wxObsFilter::OnDelete)
  EVT_RADIOBUTTON(ID_OBSFILTER_BYCATEGORY, wxObsFilter::OnBycategory)
  EVT_RADIOBUTTON(ID_OBSFILTER_BYDATE, wxObsFilter::OnBydate)
  EVT_RADIOBUTTON(ID_OBSFILTER_BYSTAR, wxObsFilter::OnBystar)
  EVT_RADIOBUTTON(ID_OBSFILTER_BYGROUP, wxObsFilter::OnBygroup)
  EVT_RADIOBUTTON(ID_OBSFILTER_BYTYPE, wxObsFilter::OnBytype)
  EVT_COMBOBOX(ID_OBSFILTER_PROFILE, wxObsFilter::OnSelectProfile)
  EVT_CHAR_HOOK(wxObsFilter::OnCharHook)
wxEND_EVENT_TABLE()

namespace {

const int kTextIntervals = 16565;
const int kTextTypeGroups = 16590;
const int kTextAcceptFilter = 12011;
const int kTextCancelTip = 15101;

// Handed to config->SetToolTips at the end of the constructor. The first two entries are text
// numbers rather than control ids, and the list closes with 0.
const int s_tooltips[] = {kTextAcceptFilter,      kTextCancelTip,          ID_OBSFILTER_BYCATEGORY,
                          ID_OBSFILTER_BYDATE,    ID_OBSFILTER_BYSTAR,     ID_OBSFILTER_BYGROUP,
                          ID_OBSFILTER_BYTYPE,    ID_OBSFILTER_STAR,       ID_OBSFILTER_START,
                          ID_OBSFILTER_END,       ID_OBSFILTER_TYPES,      ID_OBSFILTER_GROUP,
                          ID_OBSFILTER_INTERVAL,  ID_OBSFILTER_SAVE,       ID_OBSFILTER_DELETE,
                          ID_OBSFILTER_PROFILE,   wxID_HELP,               0};

const int kDateRadios[] = {ID_OBSFILTER_BYCATEGORY, ID_OBSFILTER_BYDATE};
// ChooseStarMode indexes this array by the mode value itself, so its order must follow the pelk
// star modes, with STAR_BY_NAME at index 0. CheckedOf walks both arrays for the Tab order.
const int kStarRadios[] = {ID_OBSFILTER_BYSTAR, ID_OBSFILTER_BYGROUP, ID_OBSFILTER_BYTYPE};

// Space between a radio button and the control it enables.
const int kIndent = 22;

// The date fields show UT dates: their JD is noon UT of the date shown,
// so that "between dates" runs from noon of one date to noon of the other.
// The radio buttons of one box form a group of their own: checking one
// clears the others of its box (the toolkit cannot clear a lone radio
// button), and the boxes never touch each other.
wxRadioButton* MakeRadio(wxWindow* parent, int id, bool first) {
  // wxRB_GROUP on the first button of a box starts a new group. The buttons added after it join
  // that group until the next button with the flag.
  return new wxRadioButton(parent, id, config->GetText(id), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
}

// A control under the radio button that enables it, moved in to show so.
wxSizer* Indented(wxWindow* control) {
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(kIndent);
  row->Add(control, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 4);
  return row;
}

}  // namespace

wxObsFilter::wxObsFilter(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, config->GetText(ID_OBSFILTER_DIALOG)) {
  // 1. The dates.
  wxStaticBoxSizer* dates = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_OBSFILTER_DATEBOX));
  wxStaticBox* dateBox = dates->GetStaticBox();
  dateBox->SetId(ID_OBSFILTER_DATEBOX);
  // The box's controls are children of the static box, not of the dialog. FindWindow from the
  // dialog still reaches them because it searches all descendants.
  m_interval = new wxChoice(dateBox, ID_OBSFILTER_INTERVAL);
  m_start = new wxDateCtrl(dateBox, ID_OBSFILTER_START);
  m_end = new wxDateCtrl(dateBox, ID_OBSFILTER_END);
  dates->Add(MakeRadio(dateBox, ID_OBSFILTER_BYCATEGORY, true), 0, wxALL, 4);
  dates->Add(Indented(m_interval), 0, wxEXPAND);
  dates->Add(MakeRadio(dateBox, ID_OBSFILTER_BYDATE, false), 0, wxALL, 4);
  dates->Add(Indented(m_start), 0, wxEXPAND);
  dates->Add(Indented(m_end), 0, wxEXPAND);

  // 2. The stars.
  wxStaticBoxSizer* stars = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_OBSFILTER_STARBOX));
  wxStaticBox* starBox = stars->GetStaticBox();
  starBox->SetId(ID_OBSFILTER_STARBOX);
  m_star = new myStarCtrl(starBox, ID_OBSFILTER_STAR);
  m_group = new wxChoice(starBox, ID_OBSFILTER_GROUP);
  // wxLB_SORT keeps the types in alphabetical order, not in varType order. Indexes into this list
  // are positions in that sorted order.
  m_types = new wxListBox(starBox, ID_OBSFILTER_TYPES, wxDefaultPosition, wxSize(-1, 140), 0, nullptr,
                          wxLB_MULTIPLE | wxLB_SORT | wxLB_NEEDED_SB);
  stars->Add(MakeRadio(starBox, ID_OBSFILTER_BYSTAR, true), 0, wxALL, 4);
  stars->Add(Indented(m_star), 0, wxEXPAND);
  stars->Add(MakeRadio(starBox, ID_OBSFILTER_BYGROUP, false), 0, wxALL, 4);
  stars->Add(Indented(m_group), 0, wxEXPAND);
  stars->Add(MakeRadio(starBox, ID_OBSFILTER_BYTYPE, false), 0, wxALL, 4);
  stars->Add(Indented(m_types), 1, wxEXPAND);

  // 3. Profiles, under the dates.
  wxStaticBoxSizer* profiles = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_OBSFILTER_PROFILEBOX));
  wxStaticBox* profileBox = profiles->GetStaticBox();
  profileBox->SetId(ID_OBSFILTER_PROFILEBOX);
  // wxCB_SORT places each appended name in sorted order, so code that appends a name must look up
  // its index again afterwards.
  m_profile = new wxComboBox(profileBox, ID_OBSFILTER_PROFILE, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT);
  profiles->Add(m_profile, 0, wxEXPAND | wxALL, 4);
  wxBoxSizer* profileButtons = new wxBoxSizer(wxHORIZONTAL);
  profileButtons->Add(new wxButton(profileBox, ID_OBSFILTER_SAVE, config->GetText(ID_OBSFILTER_SAVE)), 1, wxRIGHT, 4);
  profileButtons->Add(new wxButton(profileBox, ID_OBSFILTER_DELETE, config->GetText(ID_OBSFILTER_DELETE)), 1);
  profiles->Add(profileButtons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);

  wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
  left->Add(dates, 0, wxEXPAND | wxBOTTOM, 8);
  left->Add(profiles, 0, wxEXPAND);
  wxBoxSizer* boxes = new wxBoxSizer(wxHORIZONTAL);
  boxes->Add(left, 0, wxEXPAND | wxRIGHT, 8);
  boxes->Add(stars, 1, wxEXPAND);

  // 4. The picture and the buttons.
  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(dlg_filter_xpm)), 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  buttons->Add(MakeOkCancelHelpRow(this), 0, wxALIGN_CENTER_VERTICAL);

  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(boxes, 1, wxEXPAND | wxALL, 10);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

wxRadioButton* wxObsFilter::Radio(int id) const { return wxDynamicCast(FindWindow(id), wxRadioButton); }

bool wxObsFilter::SetProfileStr(const wxString& profile) {
  // When ParseProfile fails, m_filterText is left as it was. In types mode the stored list is used
  // directly, because the list box does not yet show the loaded profile's selection.
  if (!pelk::ParseProfile(profile, m_sel)) return false;
  // A stored list of types is the filter text as it stands; the other
  // modes make theirs.
  if (m_sel.starMode == pelk::STAR_BY_TYPES)
    m_filterText = m_sel.types;
  else
    SetTypeString();
  return true;
}

wxString wxObsFilter::GetProfileStr() const { return pelk::FormatProfile(m_sel); }

void wxObsFilter::SetTypeString() {
  if (m_sel.starMode == pelk::STAR_BY_TYPES) {
    wxArrayInt chosen;
    m_types->GetSelections(chosen);
    // GetSelections gives no order that the code relies on. Sorting by index makes the names come
    // out in the list's alphabetical order, so the same choice always joins to the same string.
    chosen.Sort([](int* a, int* b) { return *a - *b; });
    wxArrayString names;
    for (int i : chosen) names.Add(m_types->GetString((unsigned)i));
    m_sel.types = pelk::JoinTypes(names);
  }
  m_filterText = pelk::FilterText(m_sel);
}

void wxObsFilter::GetAll() {
  if (Radio(ID_OBSFILTER_BYCATEGORY)->GetValue()) {
    m_sel.dateMode = pelk::DATE_BY_INTERVAL;
    // This is wxNOT_FOUND (-1) when nothing is selected. UpdateAll ignores such an index later.
    m_sel.interval = m_interval->GetSelection();
  } else {
    m_sel.dateMode = pelk::DATE_BETWEEN;
    // Only the active date mode is read. In interval mode, dateFrom and dateTo keep their earlier
    // values, and in the other star modes the star name, group and types are kept too.
    m_sel.dateFrom = m_start->GetJD();
    m_sel.dateTo = m_end->GetJD();
  }
  if (Radio(ID_OBSFILTER_BYSTAR)->GetValue()) {
    m_sel.starMode = pelk::STAR_BY_NAME;
    m_sel.starName = m_star->GetValue();
  } else if (Radio(ID_OBSFILTER_BYGROUP)->GetValue()) {
    m_sel.starMode = pelk::STAR_BY_GROUP;
    m_sel.group = m_group->GetSelection();
  } else {
    // Here m_sel.types is not read from the controls; SetTypeString below builds it from the list
    // box's selection.
    m_sel.starMode = pelk::STAR_BY_TYPES;
  }
  SetTypeString();
}

void wxObsFilter::UpdateAll(bool enable) {
  // 1. The interval and the group.
  if (m_sel.interval >= 0 && m_sel.interval < (int)m_interval->GetCount()) m_interval->SetSelection(m_sel.interval);
  if (m_sel.group >= 0 && m_sel.group < (int)m_group->GetCount()) m_group->SetSelection(m_sel.group);
  // 2. The types a list of types names; a name the list lacks selects
  // nothing, and so drops out of the filter text at the next OK.
  if (m_sel.starMode == pelk::STAR_BY_TYPES) {
    // In a multiple-selection list, SetSelection adds to the selection. Without clearing first,
    // the types of the previous profile would remain selected.
    m_types->DeselectAll();
    for (const wxString& name : pelk::SplitTypes(m_sel.types)) {
      // The true argument makes the match case-sensitive, so "EA" does not select "Ea".
      const int at = m_types->FindString(name, true);
      if (at != wxNOT_FOUND) m_types->SetSelection(at);
    }
  }
  // 3. The dates, 4. the star.
  if (m_sel.dateMode == pelk::DATE_BETWEEN) {
    m_start->SetDate(m_sel.dateFrom);
    m_end->SetDate(m_sel.dateTo);
  }
  // The star name is shown in every mode, so switching to the star radio button shows the last
  // name.
  m_star->ChangeValue(m_sel.starName);
  // 5. The modes.
  if (!enable) return;
  // With enable, a selection that never chose a mode opens on interval and group. The defaults are
  // stored in m_sel, not only shown.
  if (m_sel.dateMode == pelk::DATE_MODE_UNSET) m_sel.dateMode = pelk::DATE_BY_INTERVAL;
  if (m_sel.starMode == pelk::STAR_MODE_UNSET) m_sel.starMode = pelk::STAR_BY_GROUP;
  ChooseDateMode(m_sel.dateMode);
  ChooseStarMode(m_sel.starMode);
}

void wxObsFilter::GetDateRange(wxDbObs* db, double& from, double& to) const {
  pelk::SelectionRange(db, m_sel, from, to);
}

int wxObsFilter::CreateIndex(wxDbObsIndex& index, wxDbObs* db, int sort) const {
  return pelk::CreateSelectionIndex(index, db, m_sel, sort);
}

void wxObsFilter::OnInitDialog(wxInitDialogEvent&) {
  m_shown = m_sel;
  m_shownFilterText = m_filterText;
  // 1. The intervals.
  m_interval->Clear();
  config->FillCombo(m_interval, config->GetText(kTextIntervals));
  // Outside interval mode the interval list opens on INTERVAL_ALL, so switching to it later
  // selects all observations.
  if (m_sel.dateMode != pelk::DATE_BY_INTERVAL) m_sel.interval = pelk::INTERVAL_ALL;
  // 2. The types and their groups.
  m_types->Clear();
  for (int i = 0; i < VARTYPE_COUNT; ++i) m_types->Append(wxString(varType[i]));
  m_group->Clear();
  config->FillCombo(m_group, config->GetText(kTextTypeGroups));
  if (m_sel.starMode != pelk::STAR_BY_GROUP) m_sel.group = pelk::TYPE_GROUP_ALL;
  // 3. The saved profiles.
  m_profile->Clear();
  for (const wxString& name : pelk::ProfileNames()) m_profile->Append(name);
  // The lists are as wide as their longest item.
  for (wxWindow* list : {static_cast<wxWindow*>(m_interval), static_cast<wxWindow*>(m_group),
                         static_cast<wxWindow*>(m_types), static_cast<wxWindow*>(m_profile)})
    list->InvalidateBestSize();
  // Fit runs again because the lists' best sizes were invalidated after filling. The layout from
  // the constructor was computed with empty lists.
  Fit();
  // 4. The selection shown.
  UpdateAll(true);
  // The focus starts on OK, so Enter accepts the selection as it is shown.
  FindWindow(wxID_OK)->SetFocus();
}

void wxObsFilter::OnOK(wxCommandEvent&) {
  // GetAll must run before the dialog ends, because the caller reads m_sel and m_filterText after
  // ShowModal returns.
  GetAll();
  EndDialogWith(this, wxID_OK);
}

void wxObsFilter::OnCancel(wxCommandEvent&) {
  // Profiles chosen or saved meanwhile changed the selection; the caller
  // gets it back as it gave it.
  m_sel = m_shown;
  m_filterText = m_shownFilterText;
  EndDialogWith(this, wxID_CANCEL);
}

void wxObsFilter::OnHelp(wxCommandEvent&) { config->DisplayHelp("mn_filter.html"); }

void wxObsFilter::OnSave(wxCommandEvent&) {
  // An empty name, after ProfileName has processed the typed text, saves nothing.
  const wxString name = pelk::ProfileName(m_profile->GetValue());
  if (name.empty()) return;
  if (m_profile->FindString(name, true) == wxNOT_FOUND) m_profile->Append(name);
  // The index is looked up again because the sorted combo box may have placed the new name
  // anywhere.
  m_profile->SetSelection(m_profile->FindString(name, true));
  // The controls are read before writing, so the saved string is what the dialog shows now. This
  // also changes m_sel, which Cancel undoes.
  GetAll();
  pelk::WriteNamedProfile(name, GetProfileStr());
}

void wxObsFilter::OnDelete(wxCommandEvent&) {
  const wxString name = m_profile->GetValue();
  // Only a typed or chosen name that matches a listed profile exactly (case-sensitive) is deleted,
  // both from the box and from the configuration.
  const int at = m_profile->FindString(name, true);
  if (at == wxNOT_FOUND) return;
  m_profile->Delete((unsigned)at);
  pelk::DeleteNamedProfile(name);
  m_profile->SetValue(wxString());
}

void wxObsFilter::OnSelectProfile(wxCommandEvent&) {
  const int at = m_profile->GetSelection();
  // Typing in the combo box fires no selection, so this handler only sees a chosen list item.
  if (at == wxNOT_FOUND) return;
  // An empty or unreadable profile leaves the dialog as it is.
  if (!SetProfileStr(pelk::ReadNamedProfile(m_profile->GetString((unsigned)at)))) return;
  UpdateAll(true);
  m_profile->SetFocus();
}

void wxObsFilter::ChooseDateMode(int mode) {
  // Any mode other than DATE_BETWEEN, DATE_MODE_UNSET included, counts as interval mode.
  const bool byInterval = mode != pelk::DATE_BETWEEN;
  // Checking one grouped radio button clears the others of its box, so the date radio button not
  // chosen is unchecked without an explicit call.
  Radio(byInterval ? ID_OBSFILTER_BYCATEGORY : ID_OBSFILTER_BYDATE)->SetValue(true);
  m_interval->Enable(byInterval);
  m_start->Enable(!byInterval);
  m_end->Enable(!byInterval);
}

void wxObsFilter::ChooseStarMode(int mode) {
  // A mode outside the three, such as STAR_MODE_UNSET, checks no button. The three comparisons
  // below then enable none of the controls.
  if (mode >= pelk::STAR_BY_NAME && mode <= pelk::STAR_BY_TYPES) Radio(kStarRadios[mode])->SetValue(true);
  m_star->Enable(mode == pelk::STAR_BY_NAME);
  m_group->Enable(mode == pelk::STAR_BY_GROUP);
  m_types->Enable(mode == pelk::STAR_BY_TYPES);
}

void wxObsFilter::OnBycategory(wxCommandEvent&) { ChooseDateMode(pelk::DATE_BY_INTERVAL); }
void wxObsFilter::OnBydate(wxCommandEvent&) { ChooseDateMode(pelk::DATE_BETWEEN); }
void wxObsFilter::OnBystar(wxCommandEvent&) { ChooseStarMode(pelk::STAR_BY_NAME); }
void wxObsFilter::OnBygroup(wxCommandEvent&) { ChooseStarMode(pelk::STAR_BY_GROUP); }
void wxObsFilter::OnBytype(wxCommandEvent&) { ChooseStarMode(pelk::STAR_BY_TYPES); }

wxWindow* wxObsFilter::CheckedOf(const int* ids, int count) const {
  for (int i = 0; i < count; ++i)
    if (Radio(ids[i])->GetValue()) return Radio(ids[i]);
  return nullptr;
}

// The chain is: date radio, then its control(s), then the checked star radio, then its control,
// then OK, then Cancel. The Delete button leads back to the checked date radio. Example: focus in
// m_start's inner text part, walk to its parent with id ID_OBSFILTER_START, go to m_end, then on
// to the checked star radio.
wxWindow* wxObsFilter::TabTarget(wxWindow* focus) const {
  // A date field or the profile box may hold the focus in a part of its
  // own: the control is the nearest window with one of our ids.
  for (wxWindow* w = focus; w && w != this; w = w->GetParent()) {
    switch (w->GetId()) {
      case ID_OBSFILTER_BYCATEGORY: return m_interval;
      case ID_OBSFILTER_BYDATE: return m_start;
      case ID_OBSFILTER_INTERVAL:
      // From the last date control Tab goes to whichever star radio button is checked, skipping
      // the unchecked ones.
      case ID_OBSFILTER_END: return CheckedOf(kStarRadios, 3);
      case ID_OBSFILTER_START: return m_end;
      case ID_OBSFILTER_BYSTAR: return m_star;
      case ID_OBSFILTER_BYGROUP: return m_group;
      case ID_OBSFILTER_BYTYPE: return m_types;
      case ID_OBSFILTER_STAR:
      case ID_OBSFILTER_GROUP:
      case ID_OBSFILTER_TYPES: return FindWindow(wxID_OK);
      case wxID_OK: return FindWindow(wxID_CANCEL);
      case ID_OBSFILTER_DELETE: return CheckedOf(kDateRadios, 2);
      default: break;
    }
  }
  // Ids not in the switch (Cancel, Help, Save, the profile box, the static boxes' own controls)
  // reach here, and Tab then moves the usual way.
  return nullptr;
}

void wxObsFilter::OnCharHook(wxKeyEvent& event) {
  // Only unmodified Tab is redirected; Shift+Tab and Ctrl+Tab keep the toolkit's order.
  if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_NONE) {
    wxWindow* target = TabTarget(FindFocus());
    // A disabled control cannot take the focus: Tab then goes its usual way.
    if (target && target->IsEnabled()) {
      target->SetFocus();
      return;
    }
  }
  // Skipping passes every other key, and any Tab not handled above, on to normal processing.
  event.Skip();
}
