// The set of files that belong to one observer: the observations, the
// single archive or the yearly archives, and the scopes. Everything that
// opens, saves, closes, renames, moves or deletes them goes through here,
// so that the order (scopes before observations) and the care taken with
// each file are written once.
#pragma once

#include <functional>
#include <vector>
#include <wx/arrstr.h>
#include <wx/string.h>

class wxMemDb;
class wxDbObs;
class wxDbScope;

// What the observation database shows: the current observations, the
// single archive (year 0) or the archive of one year.
struct TObsView {
  bool archive = false;
  int year = 0;
};

class wxObserverFiles {
 public:
  wxObserverFiles(wxDbObs& obs, wxDbScope& scope) : m_obs(obs), m_scope(scope) {}

  // Names (without folder) of the files of `code` that exist in `folder`:
  // observations, scopes, single archive, then the yearly archives in the
  // order the folder lists them.
  static wxArrayString ExistingFiles(const wxString& folder, const wxString& code);

  // Opens the current observer's scopes, then the observations in `view`:
  // opening the observations counts each scope's use, so the scopes come
  // first. 0, or -1 when either could not be loaded.
  int Open(const TObsView& view);
  // Writes whichever of the two changed; a written one is clean again. The
  // databases whose save failed (their files are untouched and they stay
  // dirty).
  std::vector<wxMemDb*> Save();
  // Closes both (each saved when it changed). 0, or -1 when a save failed:
  // that database then stays loaded.
  int Close();
  // Forgets what changed in both and closes them: for an observer whose
  // files are about to be deleted.
  void Abandon();
  // What the observation database shows now.
  TObsView View() const;
  // Both databases, scopes first.
  std::vector<wxMemDb*> Databases() const;
  // The databases whose files exist but could not be read.
  std::vector<const wxMemDb*> Unreadable() const;

  // Renames every file of `from` in `folder` to the same name with the
  // initials `to` (yearly archives too: the program looks for them under
  // the observer's initials). The files must be closed. A file whose new
  // name is taken is not renamed. The paths that kept their old names.
  static wxArrayString Rename(const wxString& folder, const wxString& from, const wxString& to);
  // Moves every file of `code` from folder `from` to folder `to`.
  // `mayReplace` is asked (with the file's name) before a file at the
  // destination is replaced; no means the file stays where it was. The old
  // file goes only once the new one is complete. The files must be closed.
  // The paths that stayed where they were because they could not be moved.
  static wxArrayString Move(const wxString& from, const wxString& to, const wxString& code,
                            const std::function<bool(const wxString& name)>& mayReplace);
  // Deletes the observations and the scopes of `code` in `folder`; the
  // archives are kept. The paths that could not be deleted.
  static wxArrayString Delete(const wxString& folder, const wxString& code);

 private:
  wxDbObs& m_obs;
  wxDbScope& m_scope;
};

// The current observer's files: g_obs and g_scope.
extern wxObserverFiles g_observerFiles;
