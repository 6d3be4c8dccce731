// The remark codes of one estimate (sky, sequence, doubts), picked as check
// marks: at most four of them, and at most one sequence code.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxRadioButton;

enum {
  ID_REMARK_FIRST = 1093,  // code A; the codes in their written order follow
  ID_REMARK_LAST = 1111,   // code Z
  ID_REMARK_SEQUENCE_BOX = 1220,
  ID_REMARK_WEATHER_BOX = 1221,
  ID_REMARK_CONDITIONS_BOX = 1222,
  ID_REMARK_OTHER_BOX = 1223
};

class wxObsRemarks : public wxDialog {
 public:
  explicit wxObsRemarks(wxWindow* parent);

  // The codes the dialog opens with (any case, anything else ignored), and
  // after OK the codes chosen, capitals in their written order.
  void SetCodes(const wxString& codes) { m_codes = codes; }
  const wxString& GetCodes() const { return m_codes; }

  // The control of a code letter (A to Z); null for a letter that is no code.
  wxWindow* CodeControl(wxUniChar code) const;
  bool IsCodeOn(wxUniChar code) const;
  void SetCodeOn(wxUniChar code, bool on);

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);

  wxString m_codes;
  wxDECLARE_EVENT_TABLE();
};
