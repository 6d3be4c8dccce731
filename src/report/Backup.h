// What happens to the reported estimates after a report: nothing, deleted,
// or moved into the archive (one file, or one file per local calendar
// year). An estimate leaves the observation file only after the archive
// that holds it is safely on disk.
#pragma once

#include <vector>
#include <wx/string.h>

class wxDbObs;
class wxDbObsIndex;

namespace pelk {

// The backup actions, in the order of their list.
enum {
  BACKUP_NONE = 0,
  BACKUP_DELETE = 1,           // delete the reported estimates
  BACKUP_DELETE_OLDER = 2,     // ... and every older one the report's classes take
  BACKUP_ARCHIVE = 3,          // archive the reported estimates
  BACKUP_ARCHIVE_OLDER = 4     // ... and every older one the report's classes take
};

// One archive file written by a backup.
struct ArchivedPart {
  wxString path;
  int year = 0;   // the year of a yearly archive; 0 for the single archive
  int count = 0;  // estimates appended to it
};

// What a backup did. The estimates it deleted are gone from the
// observation database in memory only: the caller saves the file.
struct BackupOutcome {
  int selected = 0;  // estimates the action covered
  int deleted = 0;   // deleted from the observation database
  int kept = 0;      // covered but kept, because their archive could not be written
  std::vector<ArchivedPart> archived;  // archives written, in the order written
  wxString failedArchive;  // the archive that could not be written (empty: none failed)
  bool outOfMemory = false;  // nothing could be done: everything was kept
  bool Failed() const { return outOfMemory || !failedArchive.empty(); }
};

// The backup of a report whose selection `index` holds (over `obs`, the
// current observations): the index is built again with the report's end
// and, for actions 1 and 3, its start (from the first estimate on for
// actions 2 and 4), the same filter and sort 1. The archive actions append
// the estimates to the current observer's archive, or with `yearly` to the
// archive of each estimate's local year, oldest year first; each archive is
// saved before any of its estimates is deleted, and the first that cannot
// be written stops the archiving: its estimates and those of later years
// stay in the observation file. Whatever was covered and is safely archived
// (everything, for the delete actions) is deleted in one pass.
BackupOutcome BackupReported(wxDbObs& obs, wxDbObsIndex& index, int action, const char* filter, bool yearly);

}  // namespace pelk
