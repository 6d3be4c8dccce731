#include "db/DbObs.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>
#include <wx/dir.h>

#include "config/MyConfig.h"
#include "db/DbScope.h"
#include "base/Latin1.h"
#include "config/Settings.h"

wxDbObs g_obs;

namespace {

bool YearlyArchives() { return pelk::settings::YearlyArchive.Get(); }

wxString DataFile(const wxString& name) { return config ? config->GetFolder(name, FOLDER_DATAPATH) : name; }

// Counts the estimate in its scope's use: the scope proposal learns from
// what the observer has actually seen with each instrument.
void CountUse(const TObs_data& obs) {
  const int tenths = pelk::MagnitudeTenths(obs.magnitude, sizeof obs.magnitude);
  if (tenths > 0) g_scope.AddUsage(obs.scope, tenths);
}

}  // namespace

wxDbObs::wxDbObs()
    : wxMemDb(sizeof(TObs_data), sizeof(int32_t), true),
      m_prefixes(offsetof(TObs_data, variable), sizeof(TObs_data::variable)) {}

int wxDbObs::Open(bool archive, int year) {
  SetDefaultVersion(2);
  m_archive = archive;
  m_archiveYear = archive ? year : 0;
  wxString name = g_observer;
  if (archive && year != 0) name += wxString::Format("%04d", year);
  name += archive ? ".arch" : ".obs";
  Setup(DataFile(name), 0, 0, true);
  return Open();
}

int wxDbObs::Open() {
  m_prefixes.Clear();
  if (wxMemDb::Open() != 0) return -1;
  TObs_data obs;
  for (int i = 0; Get(i, &obs) == 1; ++i) CountUse(obs);
  return 0;
}

int wxDbObs::LargestKey() const {
  int largest = 0;
  TObs_data obs;
  for (int i = 0; Get(i, &obs) == 1; ++i) largest = std::max(largest, (int)obs.number);
  return largest;
}

int wxDbObs::NewKey() const {
  const int largest = LargestKey();
  if (largest < INT_MAX) return largest + 1;
  // No number is larger: take the smallest one that is free, so that the
  // numbers stay unique.
  TObs_data obs;
  std::vector<int> used;
  used.reserve((size_t)m_dbCount);
  for (int i = 0; Get(i, &obs) == 1; ++i)
    if (obs.number > 0) used.push_back(obs.number);
  std::sort(used.begin(), used.end());
  int free = 1;
  for (int n : used) {
    if (n > free) break;
    if (n == free) ++free;
  }
  return free;
}

int wxDbObs::Append(TObs_data* obs, int key) {
  obs->number = key;
  if (wxMemDb::Insert(obs) != 0) return -1;
  CountUse(*obs);
  return key;
}

int wxDbObs::Insert(TObs_data* obs) {
  if (!obs) return -1;
  return Append(obs, NewKey());
}

int wxDbObs::Insert(const void* obs) {
  if (!obs) return -1;
  TObs_data copy;
  memcpy(&copy, obs, sizeof copy);
  return Append(&copy, NewKey()) < 0 ? -1 : 0;
}

int wxDbObs::InsertMany(const TObs_data* obs, size_t count) {
  if (count == 0) return 0;
  if (!obs) return -1;
  const long long needed = (long long)m_dbCount + (long long)count;
  if (needed > m_capacity && !Reserve(needed)) return -1;
  int largest = LargestKey();
  for (size_t i = 0; i < count; ++i) {
    TObs_data copy = obs[i];
    const int key = largest < INT_MAX ? ++largest : NewKey();
    // Room was made above: the append cannot fail.
    if (Append(&copy, key) < 0) return -1;
  }
  return 0;
}

int wxDbObs::Restore(int index, const TObs_data& obs) {
  if (index < 0 || index > m_dbCount) return -1;
  if (wxMemDb::Insert(&obs) != 0) return -1;
  // The names' index covers records that now move: built again when asked.
  m_prefixes.Clear();
  // Appended last: the records from `index` on move up by one.
  const size_t rec = (size_t)m_reclen;
  memmove(Record(index + 1), Record(index), (size_t)(m_dbCount - 1 - index) * rec);
  memcpy(Record(index), &obs, rec);
  return 0;
}

int wxDbObs::FindPrefix(const char* prefix, size_t length) const {
  const size_t width = sizeof(TObs_data::variable);
  auto holds = [&](int i) {
    return pelk::PrefixIndex::HasPrefix(Record(i) + offsetof(TObs_data, variable), width, prefix, length);
  };
  // Estimates recorded since the index was built (a night's worth) are
  // walked; more than that, and the index is built again.
  const int kWalked = 4096;
  const bool ready = (m_prefixes.IsBuilt() && m_prefixes.Covered() <= m_dbCount &&
                      m_dbCount - m_prefixes.Covered() <= kWalked) ||
                     m_prefixes.Build(m_db, m_dbCount, m_reclen);
  if (ready) {
    const int at = m_prefixes.Find(prefix, length);
    if (at >= 0 && holds(at)) return at;
    if (at < 0) {
      for (int i = m_prefixes.Covered(); i < m_dbCount; ++i)
        if (holds(i)) return i;
      return -1;
    }
    // Out of step with the records: never trusted again until rebuilt.
    m_prefixes.Clear();
  }
  for (int i = 0; i < m_dbCount; ++i)
    if (holds(i)) return i;
  return -1;
}

int wxDbObs::FindStar(char* name) const {
  if (!name) return -1;
  const size_t width = sizeof(TObs_data::variable);
  const int at = FindPrefix(name, strnlen(name, width));
  if (at < 0) return -1;
  pelk::CopyField(name, width, Record(at) + offsetof(TObs_data, variable));
  return 0;
}

int wxDbObs::Change(const void* record) {
  if (!record) return -1;
  const int at = GetIndex(record, 0);
  if (at < 0) return -1;
  // Another star in an estimate moves the first estimate of two names.
  const char* before = Record(at) + offsetof(TObs_data, variable);
  const char* after = static_cast<const char*>(record) + offsetof(TObs_data, variable);
  if (strncmp(before, after, sizeof(TObs_data::variable)) != 0) m_prefixes.Clear();
  return wxMemDb::Change(record);
}

int wxDbObs::Delete(int index) {
  // The estimates behind it move down a place.
  m_prefixes.Clear();
  return wxMemDb::Delete(index);
}

int wxDbObs::DeleteMarked(const unsigned char* doomed) {
  const int deleted = wxMemDb::DeleteMarked(doomed);
  if (deleted > 0) m_prefixes.Clear();
  return deleted;
}

bool wxDbObs::HasArchive() {
  const wxString folder = DataFile(wxString());
  if (!wxDir::Exists(folder)) return false;
  if (!YearlyArchives()) return wxFileExists(DataFile(g_observer + ".arch"));
  wxDir dir(folder);
  wxString found;
  return dir.IsOpened() && dir.GetFirst(&found, g_observer + "????.arch", wxDIR_FILES | wxDIR_HIDDEN);
}

int wxDbObs::Merge(wxDbObs& source, double from, double to) {
  // Fixed before the loop: merging a file into itself copies it once.
  const int count = source.GetCount();
  // Each inserted estimate becomes the largest number: no need to look
  // for it again each time.
  int largest = LargestKey();
  TObs_data obs;
  for (int i = 0; i < count && source.Get(i, &obs) == 1; ++i) {
    if (from != 0 && !(obs.jd >= from)) continue;
    if (to != 0 && !(obs.jd < to)) continue;
    const int key = largest < INT_MAX ? ++largest : NewKey();
    if (Append(&obs, key) < 0) return -1;
  }
  return 0;
}

int wxDbObs::Close() {
  const int rc = wxMemDb::Close();
  if (rc == 0) {
    m_prefixes.Clear();
    m_archive = false;
    m_archiveYear = 0;
  }
  return rc;
}
