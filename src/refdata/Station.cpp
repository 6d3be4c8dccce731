/*
 * The page edits the observer's station coordinates, which are stored as text in the config under
 * "User/<observer>". OnInit fills both fields from there, falling back to a longitude derived from
 * the time zone and to latitude "+45.0". OnOK writes them back only after Validate has accepted
 * both.
 */
#include "refdata/Station.h"

#include <cstdlib>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "config/Message.h"
#include "astro/AstroTime.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"

static const int s_tooltips[] = {0, 0, ID_STATION_LONGITUDE, ID_STATION_LATITUDE, 0};

namespace {
// The whole text as a number; false when anything else is in it.
bool WholeNumber(const wxString& text, double* value) {
  // ToCDouble uses the C locale, so the decimal mark is always '.'. An empty string is refused
  // before it is parsed.
  return !text.empty() && text.ToCDouble(value);
}
}  // namespace

wxStation::wxStation(wxWindow* parent) : myPropPage(parent, kTextStation) {
  SetHelpPage("mn_obsprop3.html");
  wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(ID_STATION_BOX));
  wxFlexGridSizer* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(box->GetStaticBox(), ID_STATION_LONGITUDE_LABEL, config->GetText(ID_STATION_LONGITUDE_LABEL)), 0, wxALIGN_CENTER_VERTICAL);
  m_longitude = new wxTextCtrl(box->GetStaticBox(), ID_STATION_LONGITUDE, wxString(), wxDefaultPosition,
                               wxSize(120, -1));
  grid->Add(m_longitude);
  grid->Add(new wxStaticText(box->GetStaticBox(), ID_STATION_LATITUDE_LABEL, config->GetText(ID_STATION_LATITUDE_LABEL)), 0, wxALIGN_CENTER_VERTICAL);
  m_latitude = new wxTextCtrl(box->GetStaticBox(), ID_STATION_LATITUDE, wxString(), wxDefaultPosition,
                              wxSize(120, -1));
  grid->Add(m_latitude);
  box->Add(grid, 0, wxALL, 8);
  wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
  top->Add(box, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
  config->SetToolTips(this, s_tooltips);
}

// Each time-zone hour is 15 degrees. For example, zone -5 gives t = -75, which prints as "W75.0".
wxString wxStation::DefaultLongitude(int zoneHours) {
  const double t = zoneHours * 15.0;
  return wxString::Format("%c%3.1f", t >= 0 ? 'E' : 'W', t >= 0 ? t : -t);
}

// The letter is checked first, then the rest is parsed. "W-5" parses to -5 and fails the range
// check, so the sign lives only in the letter.
bool wxStation::LongitudeValid(const wxString& text) {
  if (text.empty() || (text[0] != 'E' && text[0] != 'W')) return false;
  double v = 0;
  return WholeNumber(text.Mid(1), &v) && v >= 0 && v <= 180;
}

// The sign is optional, so "+45.0", "-12" and "0" all pass.
bool wxStation::LatitudeValid(const wxString& text) {
  double v = 0;
  return WholeNumber(text, &v) && v >= -90 && v <= 90;
}

void wxStation::OnInit() {
  const wxString group = "User/" + g_observer;
  wxAstroTime now;
  m_longitude->SetValue(config->Read(group + "/Longitude", DefaultLongitude(now.GetTZ())));
  m_latitude->SetValue(config->Read(group + "/Latitude", wxString::Format("%+3.1f", 45.0)));
}

bool wxStation::Validate() {
  if (LongitudeValid(m_longitude->GetValue()) && LatitudeValid(m_latitude->GetValue())) return true;
  ShowMessage(kTextBadCoordinates, kTextStation, wxOK, this);
  return false;
}

// Validate has already shown its message, so an invalid page just returns and writes neither
// value.
void wxStation::OnOK() {
  if (!Validate()) return;
  const wxString group = "User/" + g_observer;
  config->Write(group + "/Longitude", m_longitude->GetValue());
  config->Write(group + "/Latitude", m_latitude->GetValue());
}
