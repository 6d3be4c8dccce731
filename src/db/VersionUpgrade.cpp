#include "db/VersionUpgrade.h"

#include <cstdint>
#include <cstring>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "base/Latin1.h"
#include "config/MyConfig.h"
#include "config/Settings.h"
#include "db/Db.h"
#include "db/DbObs.h"
#include "db/DbStars.h"

namespace pelk {

const char* const kLegalVersions[kLegalVersionCount] = {"1.0.0", "1.0.2", "1.0.3", "1.1.0", "1.1.1",
                                                        "1.1.2", "1.1.3", "1.1.4", "1.1.5", "2.0.0",
                                                        "2.0.1", "2.0.2", "2.1.0"};

namespace {

// The versions whose estimates carry the old colour texts, and the last
// version that shipped no corrections of the validation table.
const int kFirstOldColours = 10;  // "2.0.1"
const int kLastOldColours = 11;   // "2.0.2"

struct ColourChange {
  const char* from;
  const char* to;
};
// The old texts, compared exactly; the first match wins.
const ColourChange kColourChanges[] = {
    {"mv", ""},      {"mpv", "p"},    {"mpg", "p"},    {"PEP", "C"},    {"PEP(V)", "V"},
    {"PEP(U)", "U"}, {"PEP(B)", "B"}, {"CCD", "C"},    {"CCD(V)", "V"}, {"CCD(U)", "U"},
    {"CCD(B)", "B"}, {"CCD(R)", "R"}, {"CCD(O)", "C"},
};
// The codes of this version, every band the entry dialog offers: an
// estimate that has one was converted already (or entered since, an "Ic"
// as much as a "V"), and must keep it.
const char* const kNewColours[] = {"",  "p", "U", "B", "V", "Rc", "Ic", "Rj", "Ij",
                                   "R", "I", "u", "b", "y", "C",  "CR", "CV"};

// The names of the plain files of `folder` that match `pattern`, sorted.
wxArrayString FilesMatching(const wxString& folder, const wxString& pattern) {
  wxArrayString names;
  if (!wxDir::Exists(folder)) return names;
  wxLogNull quiet;
  wxDir dir(folder);
  if (!dir.IsOpened()) return names;
  wxString name;
  for (bool more = dir.GetFirst(&name, pattern, wxDIR_FILES); more; more = dir.GetNext(&name)) names.Add(name);
  names.Sort();
  return names;
}

}  // namespace

int LegalVersionIndex(const wxString& version) {
  for (int i = kLegalVersionCount - 1; i >= 0; --i)
    if (version == kLegalVersions[i]) return i;
  return -1;
}

const char* ConvertedColour(const char* stored, size_t fieldSize) {
  const size_t length = strnlen(stored, fieldSize);
  auto is = [&](const char* text) { return strlen(text) == length && memcmp(stored, text, length) == 0; };
  for (const ColourChange& change : kColourChanges)
    if (is(change.from)) return change.to;
  for (const char* code : kNewColours)
    if (is(code)) return code;
  return "";
}

bool ConvertColour(TObs_data& obs) {
  const char* to = ConvertedColour(obs.colour, sizeof obs.colour);
  const size_t length = strnlen(obs.colour, sizeof obs.colour);
  if (strlen(to) == length && memcmp(obs.colour, to, length) == 0) return false;
  CopyField(obs.colour, sizeof obs.colour, to);
  return true;
}

ColourFileResult ConvertColourFile(const wxString& path) {
  // The file as the record engine reads it, without the observation
  // database's counting of scopes: no observer's files are open yet, and
  // yearly archives are reached by their own names.
  wxMemDb db(sizeof(TObs_data), sizeof(int32_t), true);
  db.Setup(path, 0, 0, true);
  if (db.Open() != 0 || db.IsUnreadable()) {
    db.AbandonChanges();
    return COLOUR_FILE_UNREADABLE;
  }
  bool changed = false;
  for (int i = 0; i < db.GetCount(); ++i)
    if (ConvertColour(*static_cast<TObs_data*>(db.Get(i)))) changed = true;
  ColourFileResult result = COLOUR_FILE_UNCHANGED;
  if (changed) result = db.Save(true) == 0 ? COLOUR_FILE_CONVERTED : COLOUR_FILE_UNWRITTEN;
  // Written or not, the file on disk is whole: nothing is left to write.
  db.AbandonChanges();
  db.Close();
  return result;
}

wxArrayString ConvertColourCodes(const wxString& folder) {
  wxArrayString failed;
  for (const char* pattern : {"*.obs", "*.arch"}) {
    const wxArrayString names = FilesMatching(folder, pattern);
    for (const wxString& name : names)
      if (ConvertColourFile(wxFileName(folder, name).GetFullPath()) < 0) failed.Add(name);
  }
  return failed;
}

void MoveReportKeys() {
  using namespace settings;
  const wxString device = OldReportDevice.Get();
  const wxString number = OldReportSpecNumber.Get();
  const wxString format = OldReportSpecFormat.Get();
  if (config) config->DeleteGroup(OldReportGroup);
  // Taken over as they were written, text for text.
  if (!format.empty()) TextSetting(ReportSpecFormat.Key(), "").Set(format);
  if (!number.empty()) TextSetting(ReportSpecNumber.Key(), "").Set(number);
  if (!device.empty()) TextSetting(ReportDevice.Key(), "").Set(device);
}

UpgradeOutcome UpgradeData(const wxString& dataFolder, const wxString& correctionFile) {
  UpgradeOutcome outcome;
  // 1. This version is recorded at every start.
  outcome.found = settings::ProgramRelease.Get();
  settings::ProgramRelease.Set(kThisVersion);
  // 2. A first run, or the same version: nothing to bring up to date. An
  // unknown version (a later one, say) is not touched either.
  if (outcome.found.empty() || outcome.found == kThisVersion) return outcome;
  const int index = LegalVersionIndex(outcome.found);
  if (index < 0) return outcome;
  // 3. The 2.0 releases kept the report keys elsewhere and stored the
  // colour in the old texts.
  if (index >= kFirstOldColours && index <= kLastOldColours) {
    MoveReportKeys();
    outcome.unconverted = ConvertColourCodes(dataFolder);
  }
  // 4. The corrections of the validation table that come with this version.
  if (index <= kLastOldColours && !correctionFile.empty() && wxFileExists(correctionFile)) {
    int count = 0;
    if (LoadValidationCorrection(correctionFile, &count) == VALIDATION_LOADED) outcome.corrections = count;
  }
  outcome.upgraded = true;
  return outcome;
}

}  // namespace pelk
