// Keys typed as the user types them: real key presses through the X server
// (the XTest extension of Xvfb), so that the toolkit, the native fields and
// the dialogs' own key handling all see what a keyboard would give.
#pragma once

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace pelk_test {

// Lets the toolkit deliver what is pending: key presses, focus changes,
// layout. A few rounds, since one event often posts the next.
inline void Settle(int rounds = 8) {
  for (int i = 0; i < rounds; ++i) {
    wxTheApp->Yield(true);
    wxMilliSleep(5);
  }
  wxTheApp->Yield(true);
}

// Shows a top-level window and gives it the keyboard, as a click on it would.
inline void ShowForKeys(wxWindow* window) {
  window->Show();
  window->Raise();
  Settle(20);
  // Without a window manager the keyboard follows the pointer.
  wxUIActionSimulator sim;
  sim.MouseMove(window->GetScreenPosition() + wxPoint(2, 2));
  Settle(5);
}

// Types `text` into whatever has the focus.
inline void Type(const wxString& text) {
  wxUIActionSimulator sim;
  // One character at a time, Shift pressed where the keyboard needs it.
  for (wxUniChar c : text) {
    sim.Text(wxString(c).utf8_str());
    Settle(2);
  }
  Settle();
}

// Presses one key (WXK_TAB, WXK_RETURN, 'b' ...) with modifiers (wxMOD_ALT,
// wxMOD_SHIFT ...).
inline void PressKey(int key, int modifiers = wxMOD_NONE) {
  wxUIActionSimulator sim;
  sim.Char(key, modifiers);
  Settle();
}

}  // namespace pelk_test
