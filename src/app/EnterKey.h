// Enter on a closed drop-down list finishes a dialog as it does in a text
// field. GTK opens the list instead, so a dialog made mostly of lists (the
// report dialog, the options pages) could not be finished from the
// keyboard; Space and Alt+Down still open a list.
#pragma once

class wxKeyEvent;

// Presses the default button of the dialog that holds the focused list
// when `event` is a plain Enter; true when it did.
bool PressDefaultOnEnterInList(const wxKeyEvent& event);
