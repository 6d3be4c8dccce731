// The common ground of the fields typed part by part, the date field's
// text (dcTextCtrl) and the time field (wxTimeCtrl): every key goes to the
// field's rules (astro/DateField, astro/TimeField) and none to the text
// control's own editing, so the text always has its layout; a click or the
// focus highlights the part under the caret.
//
// Digits and Space are taken as keys are pressed: the toolkit's input
// method would otherwise delete the highlighted part before the character
// arrives. Other printable keys arrive as characters (so that a keyboard
// on which digits need Shift still types digits); whatever the toolkit did
// to the text on their way is put right after the key.
#pragma once

#include <wx/textctrl.h>

#include "astro/PartField.h"

class myPartTextCtrl : public wxTextCtrl {
 public:
  // The part a caret position lies in.
  virtual int PartAt(long position) const = 0;
  // Makes `part` the current part (clamped to the field's parts).
  virtual void SetPart(int part) = 0;
  // Highlights the current part.
  virtual void SetPos() = 0;
  // Takes the focus and highlights the current part, also when the field
  // had the focus already (the toolkit then highlights the whole text and
  // reports no change of focus).
  void SetFocus() override;

 protected:
  myPartTextCtrl() = default;
  bool CreateField(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name);

  // One key for the field's rules; the field shows the outcome itself.
  virtual void OnFieldKey(const pelk::FieldKey& key) = 0;
  // The text the rules hold, which the control shows.
  virtual const wxString& FieldText() const = 0;
  // The field lost the focus (the event is passed on afterwards).
  virtual void OnFieldLeft() = 0;

  // Shows FieldText(). The toolkit's text-changed notification goes out
  // only when the shown text changes.
  void ShowText();
  // Selects [from, to) of the shown text (from == to: the caret only) and
  // remembers it, so that it can be put back after the toolkit's own
  // handling of a key.
  void Select(long from, long to);

 private:
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  void OnSetFocus(wxFocusEvent& event);
  void OnKillFocus(wxFocusEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnText(wxCommandEvent& event);
  // Puts back the text and selection the rules gave, when the toolkit
  // changed them on its own.
  void Redisplay();

  long m_from = 0;
  long m_to = 0;
};

// A part-by-part field with its rules (`Field`: pelk::DateField or
// pelk::TimeField) beside it.
template <class Field>
class myFieldTextCtrl : public myPartTextCtrl {
 public:
  // The current part. It survives focus changes, so that returning to the
  // field highlights the part last used.
  int GetPart() const { return m_field.GetPart(); }
  const Field& GetField() const { return m_field; }
  int PartAt(long position) const override { return Field::PartAt(position); }
  void SetPart(int part) override { m_field.SetPart(part); }

 protected:
  const wxString& FieldText() const override { return m_field.GetText(); }

  Field m_field;
};

namespace pelk {
// The field key of a key event: from a key being pressed (`pressed`) or
// from a character. A key that is no field key, or that must wait for its
// character, is OTHER; `wait` tells the two apart for a pressed key.
FieldKey FieldKeyOf(const wxKeyEvent& event, bool pressed, bool* wait);
}  // namespace pelk
