#include "controls/PartTextCtrl.h"

namespace pelk {

namespace {

// The movement keys, with their keypad twins.
bool MovementKey(int code, FieldKey::Kind* kind) {
  switch (code) {
    case WXK_LEFT: case WXK_NUMPAD_LEFT: *kind = FieldKey::LEFT; return true;
    case WXK_RIGHT: case WXK_NUMPAD_RIGHT: *kind = FieldKey::RIGHT; return true;
    case WXK_HOME: case WXK_NUMPAD_HOME: *kind = FieldKey::HOME; return true;
    case WXK_END: case WXK_NUMPAD_END: *kind = FieldKey::END; return true;
    case WXK_UP: case WXK_NUMPAD_UP: *kind = FieldKey::UP; return true;
    case WXK_DOWN: case WXK_NUMPAD_DOWN: *kind = FieldKey::DOWN; return true;
    default: return false;
  }
}

}  // namespace

FieldKey FieldKeyOf(const wxKeyEvent& event, bool pressed, bool* wait) {
  if (wait) *wait = false;
  const int code = event.GetKeyCode();
  const bool shift = event.ShiftDown(), ctrl = event.ControlDown(), alt = event.AltDown();
  FieldKey::Kind kind;
  if (MovementKey(code, &kind)) return FieldKey::Of(kind, shift, ctrl, alt);
  if (!ctrl && !alt) {
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return FieldKey::Digit(code - WXK_NUMPAD0);
    if (code == WXK_SPACE || code == WXK_NUMPAD_SPACE) return FieldKey::Of(FieldKey::SPACE, shift);
    const wxChar c = event.GetUnicodeKey();
    if (!pressed) {
      if (c >= '0' && c <= '9') return FieldKey::Digit((int)(c - '0'));
    } else if (!shift && code >= '0' && code <= '9') {
      return FieldKey::Digit(code - '0');
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      // A letter is a letter whatever Shift does: refused at once.
    } else if (c != WXK_NONE && c >= 32 && c != 127) {
      // Its character decides: Shift may make it a digit, or not.
      if (wait) *wait = true;
    }
  }
  return FieldKey::Of(FieldKey::OTHER, shift, ctrl, alt);
}

}  // namespace pelk

bool myPartTextCtrl::CreateField(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                 const wxString& name) {
  if (!wxTextCtrl::Create(parent, id, wxEmptyString, pos, size, style, wxDefaultValidator, name)) return false;
  Bind(wxEVT_KEY_DOWN, &myPartTextCtrl::OnKeyDown, this);
  Bind(wxEVT_CHAR, &myPartTextCtrl::OnChar, this);
  Bind(wxEVT_SET_FOCUS, &myPartTextCtrl::OnSetFocus, this);
  Bind(wxEVT_KILL_FOCUS, &myPartTextCtrl::OnKillFocus, this);
  Bind(wxEVT_LEFT_UP, &myPartTextCtrl::OnLeftUp, this);
  Bind(wxEVT_TEXT, &myPartTextCtrl::OnText, this);
  // Pasting, by menu or by the middle button, would break the layout.
  Bind(wxEVT_TEXT_PASTE, [](wxClipboardTextEvent&) {});
  Bind(wxEVT_MIDDLE_DOWN, [](wxMouseEvent&) {});
  return true;
}

void myPartTextCtrl::ShowText() {
  if (GetValue() != FieldText()) SetValue(FieldText());
}

void myPartTextCtrl::Select(long from, long to) {
  m_from = from;
  m_to = to;
  if (from == to)
    SetInsertionPoint(from);
  else
    SetSelection(from, to);
}

void myPartTextCtrl::Redisplay() {
  if (IsBeingDeleted()) return;
  if (GetValue() != FieldText()) ChangeValue(FieldText());
  long from, to;
  GetSelection(&from, &to);
  if (from != m_from || to != m_to) Select(m_from, m_to);
}

void myPartTextCtrl::OnKeyDown(wxKeyEvent& event) {
  // Alt with a letter or digit is a button's or a label's shortcut: the
  // dialog takes it, as it does from any other field.
  const int code = event.GetKeyCode();
  if (event.AltDown() && !event.ControlDown() && code < 128 && wxIsalnum(code)) {
    event.Skip();
    return;
  }
  bool wait = false;
  const pelk::FieldKey key = pelk::FieldKeyOf(event, true, &wait);
  if (wait) {
    event.Skip();
    return;
  }
  OnFieldKey(key);
}

void myPartTextCtrl::OnChar(wxKeyEvent& event) {
  OnFieldKey(pelk::FieldKeyOf(event, false, nullptr));
  // The toolkit may have deleted the highlighted text on the character's
  // way here, and moves the caret once this handler returns.
  CallAfter(&myPartTextCtrl::Redisplay);
}

void myPartTextCtrl::SetFocus() {
  wxTextCtrl::SetFocus();
  CallAfter(&myPartTextCtrl::SetPos);
}

void myPartTextCtrl::OnSetFocus(wxFocusEvent&) {
  // After the toolkit's own highlighting of a field that takes the focus.
  CallAfter(&myPartTextCtrl::SetPos);
}

void myPartTextCtrl::OnKillFocus(wxFocusEvent& event) {
  if (!IsBeingDeleted()) OnFieldLeft();
  event.Skip();
}

void myPartTextCtrl::OnLeftUp(wxMouseEvent& event) {
  const int part = PartAt(GetInsertionPoint());
  CallAfter([this, part] {
    SetPart(part);
    SetPos();
  });
  event.Skip();
}

void myPartTextCtrl::OnText(wxCommandEvent& event) {
  // What the toolkit does to the text on its own is no change of the
  // field: only the rules' text is reported.
  if (GetValue() == FieldText()) event.Skip();
}
