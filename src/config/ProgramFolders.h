// Where the program's own files are: those that come with it (language
// files, help books, the validation-table corrections) and those it writes
// itself (the validation table, the chart table, the diagnostic file).
//
// Run from its build folder or from a portable copy, the program keeps both
// in the folder of its command, as it always did. Installed (its command in
// a bin folder beside share/pelk, as `cmake --install` lays it out), or run
// from a folder the user cannot write, it reads what it ships from there and
// writes in the user's data folder ($XDG_DATA_HOME/pelk, by default
// ~/.local/share/pelk).
//
// Root passes every permission check, so for root a folder is "writable"
// wherever the system would let it write; an installation is recognised by
// its layout instead, which also keeps a user's own install into ~/.local
// from writing its tables into ~/.local/bin.
#pragma once

#include <functional>
#include <vector>
#include <wx/string.h>

namespace pelk {

struct ProgramFolders {
  wxString command;  // the folder of the command that started the program
  wxString shipped;  // what comes with the program is read from here
  wxString written;  // what the program writes goes here
  // Whether the program writes outside the folder of its command.
  bool Separate() const { return written != command; }
};

// Whether the program may create and replace files in a folder. The start-up
// asks the operating system (CanWriteFolder); tests give their own answer.
using FolderCheck = std::function<bool(const wxString& folder)>;
// The folder exists and this process may create files in it (access with
// W_OK and X_OK; always true for root outside a read-only file system).
bool CanWriteFolder(const wxString& folder);

// The user's data folder of the program: $XDG_DATA_HOME/pelk when that is
// an absolute path, else <home>/.local/share/pelk (a relative
// XDG_DATA_HOME is ignored, as the desktop's rules ask).
wxString UserDataFolder(const wxString& xdgDataHome, const wxString& home);
// The same from the environment of this process.
wxString UserDataFolder();

// The folder of the shipped files of an installation whose command lies in
// `commandFolder` (its bin folder), or empty when the command lies in no
// installation.
wxString InstalledDataFolder(const wxString& commandFolder);

// The folders for a program started from `commandFolder` (absolute).
ProgramFolders ResolveProgramFolders(const wxString& commandFolder, const wxString& userDataFolder,
                                     const FolderCheck& writable = CanWriteFolder);

// Whether a file of the program folder is one the program writes: the
// validation table "stars.db", the chart table "chart.db" and the diagnostic
// file "pelk.rpt". A file the program writes there must be named here.
bool IsWrittenProgramFile(const wxString& name);

// A table found beside an installed program and taken into the user's
// data folder.
struct ProgramFileCopy {
  wxString name;  // "stars.db"
  wxString from;  // the file it was copied from
  int error = 0;  // 0 when it was copied; else why not (an errno value)
};

// Makes the folder the program writes in, when it is not the command's own
// (with its missing parents, for the user alone), and takes into it the
// tables found beside the command or among the shipped files where the
// user has none of their own: each is copied whole and atomically, never
// over a file of the user's, and the original stays where it was. False,
// with `error` set, when the folder cannot be made.
bool PrepareWrittenFolder(const ProgramFolders& folders, std::vector<ProgramFileCopy>* copies, int* error = nullptr);

}  // namespace pelk
