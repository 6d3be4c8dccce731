/*
 * Turns a plain Enter on a focused wxChoice into a click on its dialog's default button. It
 * returns false, leaving the key alone, unless a choice has focus inside a dialog whose default
 * item is an enabled, visible button.
 */
#include "app/EnterKey.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

bool PressDefaultOnEnterInList(const wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers()) return false;
  wxChoice* list = dynamic_cast<wxChoice*>(wxWindow::FindFocus());
  if (!list) return false;
  wxDialog* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(list));
  if (!dialog) return false;
  wxButton* button = dynamic_cast<wxButton*>(dialog->GetDefaultItem());
  if (!button || !button->IsEnabled() || !button->IsShownOnScreen()) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  return true;
}
