/*
 * The time field and the JD entry field. wxTimeCtrl hands each key to the TimeField rules and
 * reports through myTimeEvent: a key that changes the text sends one with lostFocus false, and
 * leaving the field sends one with lostFocus true. myJdEditCtrl is a plain text control that keeps
 * only digits, the point and the comma. It steps its value with Page Up/Down (±1) and Up/Down
 * (±0.1). Each step and each loss of focus reports the text as a wxEVT_TEXT_ENTER. Its key-down
 * handler saves the text and selection, so that a refused character's effect can be undone.
 */
#include "controls/TimeCtrl.h"

#include "astro/JdField.h"

// The number is fixed, so that event tables can name it before any event
// type is allocated.
const wxEventTypeTag<myTimeEvent> myEVT_TIME_NOTIFY(myEVT_TIME_NOTIFY_NUMBER);

// With no source the event carries id 0.
myTimeEvent::myTimeEvent(wxTimeCtrl* source, wxEventType type, bool lostFocus)
    : wxCommandEvent(type, source ? source->GetId() : 0), m_bLostFocus(lostFocus) {
  SetEventObject(source);
}

// ---------------------------------------------------------------------------
// wxTimeCtrl

wxTimeCtrl::wxTimeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name) {
  Create(parent, id, pos, size, style, name);
}

bool wxTimeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name) {
  // CreateField binds the part-by-part key, focus and mouse handlers.
  if (!CreateField(parent, id, pos, size, style, name)) return false;
  // Room for "88:88:88" when no size is given.
  if (size.x <= 0) SetInitialSize(GetSizeFromTextSize(GetTextExtent("88:88:88").x));
  return true;
}

void wxTimeCtrl::SetTime(int hour, int minute, int second) {
  m_field.SetTime(hour, minute, second);
  ShowText();
}

void wxTimeCtrl::SetPos() {
  ShowText();
  // Each part is two characters wide: a part starting at 3 in "12:34:56" highlights "34".
  Select(m_field.PartStart(), m_field.PartStart() + 2);
}

void wxTimeCtrl::OnFieldKey(const pelk::FieldKey& key) {
  // Only a text change notifies; a part change just moves the highlight, and NONE and CALENDAR do
  // nothing.
  switch (m_field.Key(key)) {
    case pelk::FieldChange::TEXT:
      SetPos();
      Notify(false);
      break;
    case pelk::FieldChange::PART:
      SetPos();
      break;
    case pelk::FieldChange::NONE:
    case pelk::FieldChange::CALENDAR:
      break;
  }
}

void wxTimeCtrl::OnFieldLeft() {
  // An empty field (no time set yet) stays empty.
  if (!m_field.GetText().empty()) {
    // Format rewrites the text by the rules; afterwards the caret stays where it was, with nothing
    // highlighted.
    m_field.Format();
    ShowText();
    Select(GetInsertionPoint(), GetInsertionPoint());
  }
  // Sent on every focus loss, also for an empty field.
  Notify(true);
}

void wxTimeCtrl::Notify(bool lostFocus) {
  myTimeEvent event(this, myEVT_TIME_NOTIFY, lostFocus);
  ProcessWindowEvent(event);
}

// ---------------------------------------------------------------------------
// myJdEditCtrl

myJdEditCtrl::myJdEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name) {
  Create(parent, id, pos, size, style, name);
}

bool myJdEditCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name) {
  if (!wxTextCtrl::Create(parent, id, wxEmptyString, pos, size, style, wxDefaultValidator, name)) return false;
  // Room for "8888888.8" when no size is given.
  if (size.x <= 0) SetInitialSize(GetSizeFromTextSize(GetTextExtent("8888888.8").x));
  Bind(wxEVT_KEY_DOWN, &myJdEditCtrl::OnKeyDown, this);
  Bind(wxEVT_CHAR, &myJdEditCtrl::OnChar, this);
  Bind(wxEVT_KILL_FOCUS, &myJdEditCtrl::OnKillFocus, this);
  return true;
}

void myJdEditCtrl::SetJd(double jd) { SetValue(pelk::FormatJdField(jd)); }

void myJdEditCtrl::AdjustJD(double delta) {
  // Steps from the current text. The notification follows even though SetValue has already sent a
  // text-changed one.
  SetJd(pelk::StepJdField(GetValue(), delta));
  SendEnter();
}

void myJdEditCtrl::SendEnter() {
  // Built by hand and processed at once, by the control's handlers and then its parent's.
  wxCommandEvent event(wxEVT_TEXT_ENTER, GetId());
  event.SetEventObject(this);
  event.SetString(GetValue());
  ProcessWindowEvent(event);
}

void myJdEditCtrl::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    // The step keys are consumed, so the caret does not move with them.
    case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP: AdjustJD(+1.0); return;
    case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN: AdjustJD(-1.0); return;
    case WXK_UP: case WXK_NUMPAD_UP: AdjustJD(+0.1); return;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: AdjustJD(-0.1); return;
    default: break;
  }
  // The snapshot is taken before the toolkit handles the key, for OnChar to put back.
  m_before = GetValue();
  GetSelection(&m_beforeFrom, &m_beforeTo);
  event.Skip();
}

void myJdEditCtrl::OnChar(wxKeyEvent& event) {
  const wxChar c = event.GetUnicodeKey();
  // Control characters (Backspace, Tab, Enter, Ctrl+C, Ctrl+V ...) and the
  // keys that are no characters (arrows, Home, End, Delete ...) edit as
  // usual; of the characters, the digits, the point and the comma.
  const bool ordinary = c == WXK_NONE ? (event.GetKeyCode() >= WXK_START || event.GetKeyCode() == WXK_DELETE)
                                      : c < 32 || c == 127 || (c >= '0' && c <= '9') || c == '.' || c == ',';
  if (ordinary) {
    event.Skip();
    return;
  }
  // A refused character is not skipped, so it is not inserted. If the toolkit has already changed
  // the text on its way here, the snapshot is restored once this handler returns.
  if (GetValue() != m_before) {
    const wxString text = m_before;
    const long from = m_beforeFrom, to = m_beforeTo;
    CallAfter([this, text, from, to] {
      ChangeValue(text);
      SetSelection(from, to);
    });
  }
}

void myJdEditCtrl::OnKillFocus(wxFocusEvent& event) {
  // Each loss of focus reports the text, whether it changed or not.
  if (!IsBeingDeleted()) SendEnter();
  event.Skip();
}
