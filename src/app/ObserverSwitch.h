// Saving, closing and reopening the current observer's files from the
// windows: a failed save is asked about, and every file that exists but
// could not be read is reported, whichever window switches the files.
#pragma once

#include <functional>

#include "db/ObserverFiles.h"

class wxWindow;

// Saves the current observer's files (a failed save asks Yes/No, as every
// save does) and closes them.
void CloseObserverFiles(wxWindow* parent);
// Opens the files of `g_observer` (scopes first) in `view` and tells the
// user about each file that exists but could not be read. Nothing is
// opened while no observer is current.
void OpenObserverFiles(wxWindow* parent, const TObsView& view);
// Closes the files, runs `between` while they are closed (renaming,
// moving, choosing another observer), then opens those of `g_observer` in
// `view`.
void ReopenObserverFiles(wxWindow* parent, const TObsView& view, const std::function<void()>& between = nullptr);
