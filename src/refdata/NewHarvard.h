// The star dialog: a variable star's name, Harvard designation and
// variability type, checked and put in the table's form, with the class
// that says whether it belongs to the eclipsing programme. It also serves
// to look a star name up, and to add the star when the table lacks it.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include "db/DbStars.h"

class wxChoice;
class wxTextCtrl;

enum {
  ID_NEWHARVARD = 159,
  ID_NEWHARVARD_TYPE = 1030,
  ID_NEWHARVARD_HARVARD = 1090,
  ID_NEWHARVARD_NAME = 1198,
  ID_NEWHARVARD_NAME_LABEL = 1215,
  ID_NEWHARVARD_HARVARD_LABEL = 1217,
  ID_NEWHARVARD_TYPE_LABEL = 1219
};

class wxNewHarvard : public wxDialog {
 public:
  explicit wxNewHarvard(wxWindow* parent);

  // What the dialog opens with; set before it is shown. A type that is not
  // one of the offered names (a published "SRB:") is offered too, so that
  // the star keeps it unless the observer chooses another.
  void SetStar(const wxString& name, const wxString& harvard, const wxString& type);
  // After OK: the name as the table keeps it (R LEO), the designation in its
  // stored form (1234+56A), the type ("?" when none was chosen) and the
  // class letter ('E' for the eclipsing programme, else 'U'). After
  // Validate: the star's data (all empty when a lookup found nothing).
  const wxString& GetStarName() const { return m_name; }
  const wxString& GetHarvard() const { return m_harvard; }
  const wxString& GetStarType() const { return m_type; }
  char GetClass() const { return m_class; }
  // The star as a record of the table.
  void GetRecord(TStar_data* star) const;

  // Looks `name` up in g_stars (normalised as the table keeps names: R LEO
  // for " r  leo"). 0 for a name that is empty. With `lookupOnly` 1 for any
  // other name, the members then holding the star's data or nothing. Without
  // it 1 when the star is in the table or the observer has just added it
  // through this dialog (shown modally with the name filled in; the table is
  // then written), 0 when the dialog was cancelled or the star could not be
  // added.
  int Validate(const wxString& name, bool lookupOnly);
  using wxDialog::Validate;

  wxTextCtrl* NameField() const { return m_nameField; }
  wxTextCtrl* HarvardField() const { return m_harvardField; }
  wxChoice* TypeChoice() const { return m_typeChoice; }

 private:
  void OnInitDialog(wxInitDialogEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  // The members from a star of the table, or emptied.
  void TakeStar(const TStar_data* star);

  char m_class = 'U';
  wxString m_type;
  wxString m_harvard;
  wxString m_name;

  wxTextCtrl* m_nameField = nullptr;
  wxTextCtrl* m_harvardField = nullptr;
  wxChoice* m_typeChoice = nullptr;
  wxDECLARE_EVENT_TABLE();
};
