#include "app/DatabaseSave.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "config/Message.h"
#include "config/MyConfig.h"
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
    wxString text = wxString::Format(config->GetText(kTextNotSaved), db.GetPath());
    if (canStay) text += "\n" + config->GetText(kTextNotSavedStay);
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
  ShowMessageText(wxString::Format(config->GetText(kTextNotReadable), db.GetPath()), kTextProgramTitle,
                  wxOK | wxICON_ERROR, parent);
}
