#include "app/ObserverSwitch.h"

#include "app/DatabaseSave.h"
#include "config/Message.h"
#include "config/MyConfig.h"
#include "db/Db.h"

void CloseObserverFiles(wxWindow*) {
  // Each file is either written or given up by the user before it closes,
  // so the close itself never fails.
  for (wxMemDb* db : g_observerFiles.Databases()) SaveDatabaseOrAsk(*db, false);
  g_observerFiles.Close();
}

void OpenObserverFiles(wxWindow* parent, const TObsView& view) {
  if (g_observer.empty()) return;
  g_observerFiles.Open(view);
  for (const wxMemDb* db : g_observerFiles.Unreadable()) WarnIfUnreadable(*db, parent);
}

void ReopenObserverFiles(wxWindow* parent, const TObsView& view, const std::function<void()>& between) {
  CloseObserverFiles(parent);
  if (between) between();
  OpenObserverFiles(parent, view);
}
