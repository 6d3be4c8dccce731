#include "config/ProgramFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/utils.h>

#include "base/AtomicFile.h"
#include "base/WholeFile.h"

// Where an installation keeps its shipped files, seen from its bin folder;
// the build sets both from the install folders it was configured with.
#ifndef PELK_BIN_FOLDER_NAME
#define PELK_BIN_FOLDER_NAME "bin"
#endif
#ifndef PELK_DATA_FROM_BIN
#define PELK_DATA_FROM_BIN "../share/pelk"
#endif

namespace pelk {

namespace {

// The tables the program keeps; the diagnostic file is rewritten at every
// start, so there is nothing in an old one to carry over.
const char* const kTables[] = {"stars.db", "chart.db"};
const char* const kWrittenFiles[] = {"stars.db", "chart.db", "pelk.rpt"};

std::string Bytes(const wxString& path) { return std::string(path.fn_str()); }

wxString WithoutTrailingSlashes(wxString folder) {
  while (folder.length() > 1 && folder.EndsWith("/")) folder.RemoveLast();
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Makes `folder` and its missing parents, each for the user alone.
bool MakeFolders(const std::string& folder, int* error) {
  if (IsFolder(folder)) return true;
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = errno;
      return false;
    }
    if (slash == std::string::npos) break;
  }
  if (IsFolder(folder)) return true;
  if (error) *error = ENOTDIR;
  return false;
}

// Takes the table `name` into the written folder from the first of the
// `sources` folders that holds it. Nothing is recorded when the user has
// the table already or no source has it.
void CarryOverTable(const char* name, const std::vector<wxString>& sources, const wxString& written,
                    std::vector<ProgramFileCopy>* copies) {
  const std::string target = Bytes(written + "/" + name);
  if (Exists(target)) return;
  for (const wxString& folder : sources) {
    const wxString from = folder + "/" + name;
    const std::string source = Bytes(from);
    // Only a plain file is a table: a folder or a pipe of that name (which
    // would block the start) is passed over.
    struct stat st;
    if (stat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    ProgramFileCopy copy;
    copy.name = name;
    copy.from = from;
    std::string bytes;
    if (ReadWholeFile(source, bytes, &copy.error)) {
      // A copy of the user's that appeared meanwhile wins: it is not
      // replaced, and there is nothing to report.
      if (!AtomicCreateFile(target, bytes.data(), bytes.size(), &copy.error) && copy.error == EEXIST) return;
    }
    if (copies) copies->push_back(copy);
    return;
  }
}

}  // namespace

bool CanWriteFolder(const wxString& folder) {
  const std::string path = Bytes(folder);
  return IsFolder(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

wxString UserDataFolder(const wxString& xdgDataHome, const wxString& home) {
  if (xdgDataHome.StartsWith("/")) return WithoutTrailingSlashes(xdgDataHome) + "/pelk";
  wxString base = WithoutTrailingSlashes(home);
  if (base == "/") base.clear();
  return base + "/.local/share/pelk";
}

wxString UserDataFolder() {
  wxString xdg;
  wxGetEnv("XDG_DATA_HOME", &xdg);
  return UserDataFolder(xdg, wxGetHomeDir());
}

wxString InstalledDataFolder(const wxString& commandFolder) {
  const wxString folder = WithoutTrailingSlashes(commandFolder);
  if (folder.AfterLast('/') != PELK_BIN_FOLDER_NAME) return wxString();
  const wxString relative(PELK_DATA_FROM_BIN);
  const wxString data = relative.StartsWith("/") ? relative : folder + "/" + relative;
  char real[PATH_MAX];
  if (!realpath(Bytes(data).c_str(), real) || !IsFolder(real)) return wxString();
  return wxString(real, wxConvFile);
}

ProgramFolders ResolveProgramFolders(const wxString& commandFolder, const wxString& userDataFolder,
                                     const FolderCheck& writable) {
  ProgramFolders folders;
  folders.command = WithoutTrailingSlashes(commandFolder);
  folders.shipped = folders.command;
  folders.written = folders.command;
  const wxString installed = InstalledDataFolder(folders.command);
  if (!installed.empty()) folders.shipped = installed;
  if (!installed.empty() || !writable(folders.command)) folders.written = WithoutTrailingSlashes(userDataFolder);
  return folders;
}

bool IsWrittenProgramFile(const wxString& name) {
  for (const char* written : kWrittenFiles)
    if (name == written) return true;
  return false;
}

bool PrepareWrittenFolder(const ProgramFolders& folders, std::vector<ProgramFileCopy>* copies, int* error) {
  if (!folders.Separate()) return true;
  if (!MakeFolders(Bytes(folders.written), error)) return false;
  // The tables of a copy that was run from its own folder before it was
  // installed or made read-only lie beside the command; an installation may
  // also ship them.
  std::vector<wxString> sources{folders.command};
  if (folders.shipped != folders.command) sources.push_back(folders.shipped);
  for (const char* table : kTables) CarryOverTable(table, sources, folders.written, copies);
  return true;
}

}  // namespace pelk
