/*
 * The star field's behaviour: Create binds the character and focus handlers and points completion
 * at g_obs and g_stars. A character that is a star-name key, typed without Ctrl or Alt, goes with
 * the text, the selection and the caret to TypeIntoStarField. The text and selection it returns
 * replace the control's own, and are set again once the toolkit is done with the key. Leaving a
 * non-empty field collapses the selection and sends VALIDATE and then NOTIFY, each processed at
 * once.
 */
#include "controls/Star.h"

#include <algorithm>

#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/StarCompletion.h"

// Fixed numbers, so that event tables can name them before any event type
// is allocated.
const wxEventTypeTag<myStarEvent> myEVT_STAR_NOTIFY(myEVT_STAR_NOTIFY_NUMBER);
const wxEventTypeTag<myStarEvent> myEVT_STAR_VALIDATE(myEVT_STAR_VALIDATE_NUMBER);

// With no source the event carries id 0.
myStarEvent::myStarEvent(myStarCtrl* source, wxEventType type, bool valid, const wxString& name,
                         const wxString& text)
    : wxCommandEvent(type, source ? source->GetId() : 0), m_name(name), m_text(text), m_bValid(valid) {
  SetEventObject(source);
}

myStarCtrl::myStarCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size);
}

bool myStarCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!wxTextCtrl::Create(parent, id, wxEmptyString, pos, size, 0)) return false;
  SetSources(&g_obs, &g_stars);
  Bind(wxEVT_CHAR, &myStarCtrl::OnChar, this);
  Bind(wxEVT_SET_FOCUS, &myStarCtrl::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &myStarCtrl::OnKillFocus, this);
  return true;
}

void myStarCtrl::SetSources(const wxDbObs* observations, const wxDbStars* stars) {
  m_observations = observations;
  m_stars = stars;
}

void myStarCtrl::SelectAfterKey(long from, long to) {
  SetSelection(from, to);
  DiscardEdits();
  CallAfter([this, from, to] {
    // The text may have changed before this runs, so the selection is set again only while it
    // still reaches `to`; the modified flag is cleared either way.
    if (GetValue().length() >= (size_t)to) SetSelection(from, to);
    DiscardEdits();
  });
}

void myStarCtrl::OnChar(wxKeyEvent& event) {
  const wxChar c = event.GetUnicodeKey();
  // Keys that are no characters, characters that are no star-name key, and Ctrl or Alt
  // combinations keep the text control's own handling.
  if (c == WXK_NONE || !pelk::IsStarNameKey((long)c) || event.ControlDown() || event.AltDown()) {
    event.Skip();
    return;
  }
  pelk::StarFieldText field;
  field.text = GetValue();
  GetSelection(&field.from, &field.to);
  const pelk::StarFieldText typed =
      pelk::TypeIntoStarField(field, GetInsertionPoint(), wxUniChar(c), m_observations, m_stars);
  // ChangeValue sends no text-changed notification, and the event is not skipped, so the toolkit
  // inserts nothing itself.
  ChangeValue(typed.text);
  SelectAfterKey(typed.from, typed.to);
}

void myStarCtrl::OnSetFocus(wxFocusEvent& event) {
  // From the caret to the end: a name completed before is typed over from
  // where the caret was. Where the toolkit highlighted the text on its own
  // (the field was reached with Tab), from the start of that.
  CallAfter([this] {
    long from, to;
    GetSelection(&from, &to);
    // With "Vega" shown and the caret at 2, nothing highlighted, the selection becomes 2..4.
    const long start = from != to ? std::min(from, to) : GetInsertionPoint();
    SetSelection(start, GetLastPosition());
  });
  event.Skip();
}

void myStarCtrl::OnKillFocus(wxFocusEvent& event) {
  const wxString name = GetValue();
  if (!name.empty() && !IsBeingDeleted()) {
    // Collapses the selection at the caret, so a completed tail is no longer highlighted.
    SetSelection(GetInsertionPoint(), GetInsertionPoint());
    const wxString designation = m_stars ? pelk::StarDesignation(*m_stars, name) : wxString();
    myStarEvent validate(this, myEVT_STAR_VALIDATE, true, name, designation);
    // VALIDATE's handlers have all run before NOTIFY is built.
    ProcessWindowEvent(validate);
    myStarEvent notify(this, myEVT_STAR_NOTIFY, true, name, wxString());
    ProcessWindowEvent(notify);
  }
  event.Skip();
}
