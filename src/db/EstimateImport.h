// Bringing estimates read from an AAVSO file into the observer's
// observation file: first what the import would do (shown to the observer
// before anything is stored), then the import itself, which is one atomic
// save of the observation file. An estimate already in the file (same star,
// JD within 0.0001 day, same magnitude) is never stored twice, so an import
// can be repeated safely.
#pragma once

#include <vector>
#include <wx/string.h>

#include "db/AavsoRead.h"
#include "db/DbObs.h"
#include "db/DbScope.h"
#include "db/DbStars.h"

namespace pelk {

// Two estimates of the same star whose JDs differ by this much or less, with
// the same magnitude, are the same estimate.
const double kDuplicateJdDays = 0.0001;

// The Harvard designation and type a star gets when an import adds it to
// the table: those the observation index gives a star it does not know.
extern const char kImportedStarHarvard[];  // "9999+99"
extern const char kImportedStarType[];     // "?"

// What a file would bring, before anything is stored.
struct TImportSurvey {
  std::vector<int> perObserver;       // estimates of each observer code of the file, in its order
  std::vector<wxString> stars;        // the stars named, sorted
  std::vector<wxString> unknownStars; // those of them the star table lacks, sorted
  int firstYear = 0;                  // UT calendar years of the first and last estimate
  int lastYear = 0;
  int alreadyStored = 0;              // estimates the observation file holds already
  std::vector<unsigned char> stored;  // one per estimate: 1 when the file holds it already
};

TImportSurvey SurveyImport(const TImportFile& file, const wxDbObs& obs, const wxDbStars& stars);

// What the observer chose.
struct TImportChoice {
  std::vector<bool> observers;  // one per observer code of the file: import its estimates
  wxString scope = "n/e";       // the scope of every imported estimate
  bool addUnknownStars = false; // stars missing from the table join it as class U
};

enum ImportResult {
  IMPORT_DONE = 0,
  IMPORT_OBS_NOT_SAVED,    // the observation file could not be written: nothing changed
  IMPORT_STARS_NOT_SAVED,  // the star table with the new stars could not be written: nothing changed
  IMPORT_NO_ROOM           // memory ran out: nothing changed
};

// A line that was imported with a text cut to fit.
struct TImportCutLine {
  int line = 0;
  unsigned cuts = CUT_NONE;
};

struct TImportSummary {
  ImportResult result = IMPORT_DONE;
  int imported = 0;
  int duplicates = 0;
  int otherObservers = 0;  // estimates of observer codes not chosen
  int starsAdded = 0;
  // Every line not imported, with its reason (the reader's, and duplicates
  // and unknown stars found here), in line order.
  std::vector<TImportRefused> refused;
  std::vector<TImportCutLine> cut;
  // After a failed save the star table could not be written back without
  // the stars the import had added: they stay in the table on disk (its
  // copy in memory is without them and waits, changed, for the next save).
  bool starsLeftOnDisk = false;
};

// Imports the estimates the observer chose. `scope` must be the table
// `obs` counts each estimate's scope in (g_scope for g_obs). Order, so that
// every star an observation file names is in the table on disk: the new
// stars are written first, then the observation file; when that fails, the
// estimates, their scope counts and the new stars are all taken back.
TImportSummary ImportEstimates(const TImportFile& file, const TImportSurvey& survey, const TImportChoice& choice,
                               wxDbObs& obs, wxDbStars& stars, wxDbScope& scope);

// One line of the summary's list: a refused line's reason, or what was cut.
wxString CutText(unsigned cuts);

}  // namespace pelk
