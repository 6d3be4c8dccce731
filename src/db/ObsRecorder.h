// Recording, changing and deleting an estimate, each written to the
// observation file at once: a crash, a power cut or a kill after a night of
// typing loses nothing that was recorded. When the file cannot be written,
// the change is taken back, so that what is in memory is what is on disk
// and the same estimate can simply be recorded again.
#pragma once

#include "db/DbObs.h"

namespace pelk {

enum RecordResult {
  RECORD_DONE = 0,   // changed and written
  RECORD_NO_ROOM,    // the estimate could not be added (memory ran out)
  RECORD_NOT_FOUND,  // no estimate has that number
  RECORD_NOT_SAVED   // the file could not be written; nothing was changed
};

// Numbers the estimate (the number is written into `obs`), appends it and
// writes the file.
RecordResult RecordNew(wxDbObs& db, TObs_data* obs);
// Replaces the estimate of the same number and writes the file.
RecordResult RecordChange(wxDbObs& db, const TObs_data& obs);
// Deletes the estimate numbered `key` and writes the file.
RecordResult RecordDelete(wxDbObs& db, int key);

}  // namespace pelk
