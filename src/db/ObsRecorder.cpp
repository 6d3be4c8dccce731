/*
 * Each of the three changes is made in memory, the file is written at once with Save(false), and
 * when that write fails the change is undone with the database's own Delete, Change or Restore, so
 * the result tells the caller whether memory and disk still agree.
 */
#include "db/ObsRecorder.h"

#include <cstdint>
#include <cstring>

namespace pelk {

RecordResult RecordNew(wxDbObs& db, TObs_data* obs) {
  if (!obs || db.Insert(obs) < 0) return RECORD_NO_ROOM;
  if (db.Save(false) == 0) return RECORD_DONE;
  // The new estimate is the last record.
  db.Delete(db.GetCount() - 1);
  // Removing the appended record leaves memory as the file still has it.
  return RECORD_NOT_SAVED;
}

RecordResult RecordChange(wxDbObs& db, const TObs_data& obs) {
  TObs_data old;
  memcpy(&old, &obs, sizeof old);
  if (db.Find(&old, 0) != 0) return RECORD_NOT_FOUND;
  if (db.Change(&obs) != 0) return RECORD_NOT_FOUND;
  if (db.Save(false) == 0) return RECORD_DONE;
  // Putting `old` back undoes the replacement.
  db.Change(&old);
  return RECORD_NOT_SAVED;
}

RecordResult RecordDelete(wxDbObs& db, int key) {
  const int32_t number = key;
  const int index = db.GetIndex(&number, 0);
  TObs_data old;
  if (index < 0 || db.Get(index, &old) != 1) return RECORD_NOT_FOUND;
  if (db.Delete(index) != 0) return RECORD_NOT_FOUND;
  if (db.Save(false) == 0) return RECORD_DONE;
  // Restoring `old` at the index it was deleted from undoes the delete.
  db.Restore(index, old);
  return RECORD_NOT_SAVED;
}

}  // namespace pelk
