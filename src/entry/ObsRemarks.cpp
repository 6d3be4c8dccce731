/*
 * Builds and runs the dialog in which an estimate's remark codes are picked, one control per code
 * letter, in four framed groups. Each control's id is derived from the letter's position in
 * pelk::kRemarkCodes, so the letter, its id and its label text id all stay in step. SetCodes must
 * come before the dialog is shown: OnInitDialog turns the stored letters into control states. OnOK
 * reads them back into m_codes in kRemarkCodes order and closes only when the count fits.
 */
#include "entry/ObsRemarks.h"

#include <cstring>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>

#include "config/DialogEnd.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/ObsEntry.h"
#include "resources/tb_newobs.xpm"

wxBEGIN_EVENT_TABLE(wxObsRemarks, wxDialog)
  EVT_INIT_DIALOG(wxObsRemarks::OnInitDialog)
  EVT_BUTTON(wxID_OK, wxObsRemarks::OnOK)
wxEND_EVENT_TABLE()

namespace {

const int s_tooltips[] = {12006, 12007, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103,
                          1104,  1105,  1106, 1107, 1108, 1109, 1110, 1111, 0};

// The control id of a code letter, or 0.
int CodeId(wxUniChar code) {
  const char* at = code.IsAscii() && code != 0 ? strchr(pelk::kRemarkCodes, (char)code) : nullptr;
  return at ? ID_REMARK_FIRST + (int)(at - pelk::kRemarkCodes) : 0;
}

// The sequence codes exclude each other: at most one chart sequence is used.
const char kSequenceCodes[] = "AGJKT";

// The groups and the codes in each, in the order they are shown.
struct Group {
  int boxId;
  const char* codes;
};
const Group kGroups[] = {
    {ID_REMARK_SEQUENCE_BOX, "AGJKTS"},
    {ID_REMARK_WEATHER_BOX, "BHUW"},
    {ID_REMARK_CONDITIONS_BOX, "MLVZ"},
    {ID_REMARK_OTHER_BOX, "INRYO"},
};

}  // namespace

wxObsRemarks::wxObsRemarks(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, config->GetText(kTextRemarksTitle)) {
  // Groups alternate between the two columns: groups 0 and 2 go on the left, groups 1 and 3 on the
  // right.
  wxBoxSizer* columns[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
  for (size_t g = 0; g < WXSIZEOF(kGroups); ++g) {
    wxStaticBoxSizer* box = new wxStaticBoxSizer(wxVERTICAL, this, config->GetText(kGroups[g].boxId));
    wxStaticBox* frame = box->GetStaticBox();
    if (kGroups[g].boxId == ID_REMARK_SEQUENCE_BOX) {
      // Starts the radio group and stays selected until a sequence code is
      // chosen, so that none of them is on by itself.
      wxRadioButton* none =
          new wxRadioButton(frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
      none->Hide();
    }
    for (const char* c = kGroups[g].codes; *c; ++c) {
      const int id = CodeId(*c);
      // Only the letters in kSequenceCodes become radio buttons, so S in the sequence group is a
      // check box and can be combined with them.
      wxWindow* control = strchr(kSequenceCodes, *c)
                              ? static_cast<wxWindow*>(new wxRadioButton(frame, id, config->GetText(id)))
                              : static_cast<wxWindow*>(new wxCheckBox(frame, id, config->GetText(id)));
      box->Add(control, 0, wxALL, 3);
    }
    columns[g % 2]->Add(box, 0, wxEXPAND | wxALL, 5);
  }
  wxBoxSizer* buttons = new wxBoxSizer(wxVERTICAL);
  wxButton* ok = new wxButton(this, wxID_OK, config->GetText(kTextOkButton));
  ok->SetDefault();
  buttons->Add(ok, 0, wxEXPAND | wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, config->GetText(kTextCancelButton)), 0, wxEXPAND | wxALL, 4);
  buttons->AddStretchSpacer();
  buttons->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(tb_newobs_xpm)), 0, wxALIGN_CENTER | wxALL, 8);

  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(columns[0], 1, wxEXPAND | wxALL, 4);
  top->Add(columns[1], 1, wxEXPAND | wxALL, 4);
  top->Add(buttons, 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(top);
  CentreOnParent();
  config->SetToolTips(this, s_tooltips);
}

wxWindow* wxObsRemarks::CodeControl(wxUniChar code) const {
  const int id = CodeId(code);
  return id ? FindWindow(id) : nullptr;
}

bool wxObsRemarks::IsCodeOn(wxUniChar code) const {
  wxWindow* control = CodeControl(code);
  // A letter that is no code has no control, and both casts fail, so it reads as off.
  if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(control)) return box->GetValue();
  if (wxRadioButton* radio = dynamic_cast<wxRadioButton*>(control)) return radio->GetValue();
  return false;
}

void wxObsRemarks::SetCodeOn(wxUniChar code, bool on) {
  wxWindow* control = CodeControl(code);
  if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(control)) box->SetValue(on);
  if (wxRadioButton* radio = dynamic_cast<wxRadioButton*>(control)) radio->SetValue(on);
}

void wxObsRemarks::OnInitDialog(wxInitDialogEvent& event) {
  // Skipping lets the default init handling run as well.
  event.Skip();
  // Read from the last code to the first: of several sequence codes the
  // first one written is selected last, and wins.
  for (size_t i = m_codes.length(); i-- > 0;) {
    const wxUniChar c = m_codes[i];
    // A lower-case letter is raised to its capital, e.g. 'g' - 'a' + 'A' gives 'G'. Characters
    // that are no code find no control and are ignored.
    SetCodeOn(c >= 'a' && c <= 'z' ? wxUniChar(c.GetValue() - 'a' + 'A') : c, true);
  }
  // Focus on OK lets Enter accept the preset codes at once.
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->SetFocus();
}

void wxObsRemarks::OnOK(wxCommandEvent&) {
  m_codes.clear();
  for (const char* c = pelk::kRemarkCodes; *c; ++c)
    if (IsCodeOn(*c)) m_codes += *c;
  // Past the limit the message is shown and the dialog stays open, so the observer can clear some
  // codes.
  if (m_codes.length() <= pelk::REMARK_CODES_MAX) {
    EndDialogWith(this, wxID_OK);
    return;
  }
  ShowMessage(kTextTooManyRemarks, kTextRemarksCaption, wxOK | wxICON_ERROR, this);
}
