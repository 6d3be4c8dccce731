#include "refdata/Observer.h"

#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/Message.h"
#include "app/ObserverSwitch.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "config/TextIds.h"
#include "db/ObserverFiles.h"

static const int s_tooltips[] = {0,  0, ID_OBSERVER_CODE, ID_OBSERVER_NAME, ID_OBSERVER_ADDRESS, ID_OBSERVER_CITY,
                                 ID_OBSERVER_ZIP, ID_OBSERVER_COUNTRY, ID_OBSERVER_EMAIL, 0};

namespace {
// Label id, field id and stored setting of each field, in page order.
struct FieldSpec {
  int label;
  int id;
  const pelk::ObserverSetting* setting;
};
const FieldSpec kFields[wxObserver::FIELDS] = {{1225, ID_OBSERVER_CODE, nullptr},
                              {1226, ID_OBSERVER_NAME, &pelk::settings::Name},
                              {1227, ID_OBSERVER_ADDRESS, &pelk::settings::Address},
                              {1228, ID_OBSERVER_CITY, &pelk::settings::City},
                              {1231, ID_OBSERVER_ZIP, &pelk::settings::Zip},
                              {1229, ID_OBSERVER_COUNTRY, &pelk::settings::Country},
                              {1230, ID_OBSERVER_EMAIL, &pelk::settings::Email},
                              {ID_OBSERVER_AAVSO_LABEL, ID_OBSERVER_AAVSO_CODE, &pelk::settings::AavsoCode}};
}  // namespace

wxObserver::wxObserver(wxWindow* parent) : myPropPage(parent, kTextObserverPage) {
  SetHelpPage("mn_obsprop1.html");
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1, 1);
  for (int i = 0; i < FIELDS; ++i) {
    grid->Add(new wxStaticText(this, kFields[i].label, config->GetText(kFields[i].label)), 0,
              wxALIGN_CENTER_VERTICAL);
    // The two codes are short; the personal data take the width.
    const bool code = kFields[i].setting == nullptr || kFields[i].setting == &pelk::settings::AavsoCode;
    m_fields[i] = new wxTextCtrl(this, kFields[i].id, wxString(), wxDefaultPosition, wxSize(i == 0 ? 60 : code ? 80 : 240, -1));
    grid->Add(m_fields[i], 0, code ? 0 : wxEXPAND);
  }
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
  config->SetToolTips(this, s_tooltips);
  // The AAVSO code's tooltip is not 10000 past its id.
  if (pelk::settings::UseTooltips.Get()) config->SetToolTip(this, ID_OBSERVER_AAVSO_CODE, kTextAavsoCodeTip);
}

wxTextCtrl* wxObserver::Field(int id) const {
  for (int i = 0; i < FIELDS; ++i)
    if (kFields[i].id == id) return m_fields[i];
  return nullptr;
}

void wxObserver::OnInit() {
  m_fields[0]->SetValue(g_observer);
  for (int i = 1; i < FIELDS; ++i)
    m_fields[i]->SetValue(kFields[i].setting->Get(g_observer));
}

void wxObserver::OnOK() {
  for (int i = 1; i < FIELDS; ++i)
    kFields[i].setting->Set(g_observer, m_fields[i]->GetValue());

  const wxString typed = m_fields[0]->GetValue();
  if (typed == g_observer) return;
  if (typed.length() != 3) {
    ShowMessage(kTextCodeLength, kTextObserverProps, wxOK, this);
    return;
  }
  const wxString code = typed.Upper();
  // The observer being added is not in the list yet, but is taken all the same.
  if (pelk::HasObserverCode(pelk::settings::Users.Get(), code) || code == g_observer) {
    ShowMessage(kTextCodeExists, kTextObserverProps, wxOK, this);
    return;
  }
  if (ShowMessageText(wxString::Format(config->GetText(kTextAskRenameObserver), code), kTextObserverProps,
                      wxYES_NO | wxICON_QUESTION, this) != wxYES)
    return;
  RenameObserver(code);
}

void wxObserver::RenameObserver(const wxString& code) {
  const wxString old = g_observer;
  ReopenObserverFiles(nullptr, g_observerFiles.View(), [&] {
    const wxArrayString kept =
        wxObserverFiles::Rename(config->GetFolder(wxString(), FOLDER_DATAPATH), old, code);
    if (!kept.empty())
      ShowMessageText("These files could not be renamed and keep their old names:\n" + wxJoin(kept, '\n'),
                      kTextObserverProps, wxOK | wxICON_WARNING, nullptr);

    // The group is renamed where it lives: the toolkit renames groups of
    // the current path only.
    const wxString path = config->GetPath();
    config->SetPath("/User");
    config->RenameGroup(old, code);
    config->SetPath(path);
    pelk::settings::Users.Set(pelk::ReplaceObserverCode(pelk::settings::Users.Get(), old, code));
    // An observer renamed while being added is not listed yet, and is not
    // the one chosen last.
    if (pelk::HasObserverCode(pelk::settings::Users.Get(), code)) pelk::settings::LastUsed.Set(code);
    g_observer = code;
  });
}
