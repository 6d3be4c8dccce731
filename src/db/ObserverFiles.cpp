/*
 * Holds one observer's two in-memory databases, scopes before observations, and handles the files
 * that have that observer's code as their base name. The instance methods open, save, close or
 * abandon both databases in the order Databases() gives. Every method visits both databases even
 * after one fails, and reports that failure at the end. The static methods act on files on disk
 * only: ExistingFiles lists what is there, and Rename, Move and Delete return the paths they could
 * not handle.
 */
#include "db/ObserverFiles.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include "db/Archives.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/FileMove.h"

// Holds references to g_obs and g_scope; it owns neither.
wxObserverFiles g_observerFiles(g_obs, g_scope);

namespace {
wxString WithSlash(const wxString& folder) {
  // An empty folder stays empty, so names are relative to the working folder; "data" becomes
  // "data/", and "data/" is left as it is.
  return folder.empty() || folder.EndsWith("/") ? folder : folder + "/";
}
}  // namespace

wxArrayString wxObserverFiles::ExistingFiles(const wxString& folder, const wxString& code) {
  wxArrayString names;
  // With no code the names would be bare suffixes such as ".obs", so nothing is listed.
  if (code.empty()) return names;
  const wxString dir = WithSlash(folder);
  for (const char* suffix : {".obs", ".scope", ".arch"})
    if (wxFileExists(dir + code + suffix)) names.Add(code + suffix);
  for (int year : pelk::YearlyArchiveYears(dir, code)) {
    const wxString name = code + wxString::Format("%04d.arch", year);
    // Four characters that read as a year but are not written as one
    // ("0203" read as 203) name the file as the folder has it.
    if (wxFileExists(dir + name)) names.Add(name);
  }
  return names;
}

int wxObserverFiles::Open(const TObsView& view) {
  const int scopes = m_scope.Open();
  // The year is passed only for an archive view, so a year left over from an earlier view does not
  // reach the current observations.
  const int obs = m_obs.Open(view.archive, view.archive ? view.year : 0);
  // Both are opened even when the scopes fail.
  return scopes == 0 && obs == 0 ? 0 : -1;
}

std::vector<wxMemDb*> wxObserverFiles::Save() {
  std::vector<wxMemDb*> failed;
  for (wxMemDb* db : Databases()) {
    // A failed save does not stop the next database from being saved.
    if (db->SaveChanges() != 0) failed.push_back(db);
  }
  return failed;
}

int wxObserverFiles::Close() {
  int rc = 0;
  for (wxMemDb* db : Databases())
    if (db->Close() != 0) rc = -1;
  return rc;
}

void wxObserverFiles::Abandon() {
  for (wxMemDb* db : Databases()) {
    db->AbandonChanges();
    // Close's result is not checked, because nothing is left to save.
    db->Close();
  }
}

TObsView wxObserverFiles::View() const {
  TObsView view;
  view.archive = m_obs.IsArchive();
  view.year = m_obs.GetArchiveYear();
  return view;
}

// The members are references, so a const method can still hand out modifiable databases.
std::vector<wxMemDb*> wxObserverFiles::Databases() const { return {&m_scope, &m_obs}; }

std::vector<const wxMemDb*> wxObserverFiles::Unreadable() const {
  std::vector<const wxMemDb*> out;
  for (const wxMemDb* db : Databases())
    if (db->IsUnreadable()) out.push_back(db);
  return out;
}

wxArrayString wxObserverFiles::Rename(const wxString& folder, const wxString& from, const wxString& to) {
  wxArrayString failed;
  const wxString dir = WithSlash(folder);
  // wxLogNull keeps wx from logging or showing each failed rename; failures are reported through
  // `failed` instead.
  wxLogNull quiet;
  for (const wxString& name : ExistingFiles(dir, from)) {
    // Only the initials change: renaming "ABC2020.arch" from "ABC" to "XY" gives "XY2020.arch".
    const wxString renamed = to + name.Mid(from.length());
    // An existing target is left alone, and the rename is also asked not to overwrite.
    if (wxFileExists(dir + renamed) || !wxRenameFile(dir + name, dir + renamed, false)) failed.Add(dir + name);
  }
  return failed;
}

wxArrayString wxObserverFiles::Move(const wxString& from, const wxString& to, const wxString& code,
                                    const std::function<bool(const wxString& name)>& mayReplace) {
  wxArrayString failed;
  const wxString src = WithSlash(from);
  const wxString dst = WithSlash(to);
  // A folder moved onto itself has nothing to move.
  if (src == dst) return failed;
  for (const wxString& name : ExistingFiles(src, code)) {
    // A file kept because replacing was refused stays where it is, but it is not reported as
    // failed.
    if (wxFileExists(dst + name) && !(mayReplace && mayReplace(name))) continue;
    if (pelk::MoveFileWhole(src + name, dst + name) != 0) failed.Add(src + name);
  }
  return failed;
}

wxArrayString wxObserverFiles::Delete(const wxString& folder, const wxString& code) {
  wxArrayString failed;
  const wxString dir = WithSlash(folder);
  wxLogNull quiet;
  // Archives are not in this list, so they stay on disk.
  for (const char* suffix : {".obs", ".scope"}) {
    const wxString path = dir + code + suffix;
    if (wxFileExists(path) && !wxRemoveFile(path)) failed.Add(path);
  }
  return failed;
}
