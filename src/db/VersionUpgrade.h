// Bringing an earlier version's data up to date: the report keys that
// moved, the colour codes stored in the estimates of the 2.0 releases, and
// the corrections of the validation table that come with the program.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

struct TObs_data;

namespace pelk {

// The program's own version, and every version whose configuration it
// knows, oldest first.
inline constexpr const char* kThisVersion = "2.1.0";
inline constexpr int kLegalVersionCount = 13;
extern const char* const kLegalVersions[kLegalVersionCount];
// The index of `version` among the known versions, or -1 when it is none
// of them (a later version, or anything else).
int LegalVersionIndex(const wxString& version);

// The colour text an estimate stored by the 2.0 releases has now ("PEP(V)"
// becomes "V", "mv" nothing). A band of this version's colour list ("V",
// "Ic", ...) stays as it is, so converting twice loses nothing; any other
// text becomes empty.
const char* ConvertedColour(const char* stored, size_t fieldSize);
// Converts the colour field of one estimate; true when it changed.
bool ConvertColour(TObs_data& obs);

// What happened to one observation or archive file.
enum ColourFileResult {
  COLOUR_FILE_CONVERTED = 0,   // written with the new codes
  COLOUR_FILE_UNCHANGED = 1,   // nothing to convert: not written
  COLOUR_FILE_UNREADABLE = -1, // could not be read: left as it was
  COLOUR_FILE_UNWRITTEN = -2   // could not be written: left as it was
};
// Converts every estimate of the observation or archive file `path`; the
// file is replaced atomically, or not at all.
ColourFileResult ConvertColourFile(const wxString& path);
// Converts every "*.obs" file of `folder`, then every "*.arch" file (the
// single and the yearly archives), each file on its own: one that cannot
// be read or written is left as it was and the others are converted all
// the same. The names of the files left as they were.
wxArrayString ConvertColourCodes(const wxString& folder);

// The report dialog's keys of 2.0.1 and 2.0.2 ("ObsReport/...") moved to
// "Report/...": the values that are not empty are taken over, and the old
// group goes.
void MoveReportKeys();

// What the upgrade found and did.
struct UpgradeOutcome {
  wxString found;              // the version recorded before this start
  bool upgraded = false;       // an earlier known version was brought up to date
  wxArrayString unconverted;   // files whose colour codes could not be converted
  int corrections = -1;        // stars merged from the correction file; -1: none merged
};

// The upgrade at start-up. Records this version in "ProgramRelease"; after
// a run of an earlier known version it moves the report keys and converts
// the colour codes of every file in `dataFolder` (2.0.1 and 2.0.2 only) and
// merges the correction file `correctionFile` (an AAVSO validation file)
// into g_stars, when it exists.
UpgradeOutcome UpgradeData(const wxString& dataFolder, const wxString& correctionFile);

}  // namespace pelk
