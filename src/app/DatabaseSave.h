// Saving and opening a database with the user told of every failure: the
// file is named, and a failed save is asked about again until it is
// written or its changes are explicitly given up.
#pragma once

class wxWindow;
class wxMemDb;

// Writes a changed database, telling the user which file could not be
// written and asking again until it is written or the user explicitly
// gives its changes up. With `canStay` the user may also choose to keep
// the program running (the result is then false); otherwise true.
// `written`, when given, tells whether the file now holds the changes
// (false when the user gave them up or chose to stay).
bool SaveDatabaseOrAsk(wxMemDb& db, bool canStay, bool* written = nullptr);

// Tells the user when a database's file exists but could not be read, so
// that an empty list is never taken for lost observations.
void WarnIfUnreadable(const wxMemDb& db, wxWindow* parent);
