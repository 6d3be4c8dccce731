#include "app/DatabaseSave.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "config/Message.h"
#include "config/TextIds.h"
#include "db/Db.h"

namespace {
// The program's main window, the parent of a box that has no other.
wxWindow* MainWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }
}  // namespace

bool SaveDatabaseOrAsk(wxMemDb& db, bool canStay, bool* written) {
  bool saved = true;
  if (written) *written = false;
  while (db.IsDirty() && db.Save(false) != 0) {
    // Fixed English: the text table has no message for this.
    wxString text = wxString::Format(
        "Pelk could not save the file\n%s\n\nYes: try again (free some disk space first).\n"
        "No: close without saving the changes of this file.%s",
        db.GetPath(), canStay ? "\nCancel: keep Pelk running." : "");
    const long buttons = canStay ? wxYES_NO | wxCANCEL : wxYES_NO;
    int answer = ShowMessageText(text, kTextProgramTitle, buttons | wxICON_ERROR, MainWindow());
    if (answer == wxNO) {
      db.AbandonChanges();
      saved = false;
      break;
    }
    if (answer == wxCANCEL) return false;
  }
  // Saved (or given up): closing will not write it again.
  db.AbandonChanges();
  if (written) *written = saved;
  return true;
}

void WarnIfUnreadable(const wxMemDb& db, wxWindow* parent) {
  if (!db.IsUnreadable()) return;
  // Fixed English: the text table has no message for this.
  ShowMessageText(wxString::Format("Pelk cannot read the file\n%s\n\nIt is left exactly as it is, and nothing will "
                                   "be written over it until it can be read again.",
                                   db.GetPath()),
                  kTextProgramTitle, wxOK | wxICON_ERROR, parent);
}
