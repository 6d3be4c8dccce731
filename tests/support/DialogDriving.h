// Driving dialogs from a GUI test as a user would: pressing buttons and
// answering message boxes, with their text and caption checked.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include "GuiTestHook.h"

namespace pelk_test {

// Presses button `id` of `window`.
inline void Press(wxWindow* window, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  ev.SetEventObject(window);
  window->ProcessWindowEvent(ev);
}

// Expects a message box with this text and caption and answers it.
inline wxExpectDialog<wxMessageDialog> ExpectBox(const wxString& text, const wxString& caption,
                                                 int answer = wxID_OK) {
  return wxExpectDialog<wxMessageDialog>([text, caption, answer](wxMessageDialog* box) {
    EXPECT_EQ(box->GetMessage(), text);
    EXPECT_EQ(box->GetCaption(), caption);
    return answer;
  });
}

}  // namespace pelk_test
