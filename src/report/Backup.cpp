#include "report/Backup.h"

#include <cmath>
#include <map>
#include <vector>

#include "astro/AstroTime.h"
#include "db/Archives.h"
#include "db/DbObs.h"
#include "db/ObsIndex.h"
#include "db/PodBuffer.h"

namespace pelk {

namespace {

// A JD the calendar arithmetic can take; a record may hold anything.
bool UsableJd(double jd) { return std::isfinite(jd) && jd > 0 && jd < 1e8; }

// The local year of many instants, most of them in the same few years:
// the bounds of the last year found answer without a conversion.
class LocalYears {
 public:
  int Of(double jd) {
    if (m_known && jd >= m_from && jd < m_to) return m_year;
    const int year = LocalYearOf(jd);
    const double from = wxAstroTime::DateTime2JD(year, 1, 1, 0, 0, 0, true, nullptr);
    const double to = wxAstroTime::DateTime2JD(year + 1, 1, 1, 0, 0, 0, true, nullptr);
    // Only bounds that agree with the conversion itself are kept.
    if (jd >= from && jd < to) {
      m_known = true;
      m_from = from;
      m_to = to;
      m_year = year;
    }
    return year;
  }

 private:
  bool m_known = false;
  double m_from = 0, m_to = 0;
  int m_year = 0;
};

bool IsArchiveAction(int action) { return action == BACKUP_ARCHIVE || action == BACKUP_ARCHIVE_OLDER; }

// Appends the estimates of `entries` (in that order) to the archive of
// `year` (0: the single archive) and saves it. The archive's path is
// written to `path` whether or not it could be written.
bool ArchiveEntries(wxDbObsIndex& index, const std::vector<int>& entries, int year, wxString& path) {
  PodBuffer<TObs_data> records;
  if (!records.Reserve(entries.size())) return false;
  TObs_data obs;
  for (int e : entries)
    if (index.Get(e, &obs) == 0) records.Add(obs);
  wxDbObs archive;
  const bool opened = archive.Open(true, year) == 0;
  path = archive.GetPath();
  if (opened && archive.InsertMany(records.Data(), records.Count()) == 0 && archive.Close() == 0) return true;
  // Nothing of this archive reaches the disk; its old file stays as it was.
  archive.AbandonChanges();
  archive.Close();
  return false;
}

}  // namespace

BackupOutcome BackupReported(wxDbObs& obs, wxDbObsIndex& index, int action, const char* filter, bool yearly) {
  BackupOutcome out;
  // An archive is never backed up into itself.
  if (action < BACKUP_DELETE || action > BACKUP_ARCHIVE_OLDER || obs.IsArchive()) return out;

  // 1. What the action covers: the report's range, or everything up to
  // its end.
  const double to = index.GetTo();
  const double from = (action == BACKUP_DELETE || action == BACKUP_ARCHIVE) ? index.GetFrom() : 0;
  if (index.Create(&obs, from, to, filter, SORT_HARVARD) != 1) {
    out.outOfMemory = true;
    return out;
  }
  out.selected = index.GetCount();
  if (out.selected == 0) return out;

  // 2. The archives, oldest year first, each saved before any of its
  // estimates may go. The first that fails ends the archiving.
  std::vector<int> going;
  if (!IsArchiveAction(action)) {
    going.reserve((size_t)out.selected);
    for (int i = 0; i < out.selected; ++i) going.push_back(i);
  } else {
    std::map<int, std::vector<int>> byYear;
    LocalYears years;
    int unplaced = 0;
    for (int i = 0; i < out.selected; ++i) {
      const double jd = index.GetEntry(i)->jd;
      // An estimate whose instant has no calendar year has no yearly
      // archive either: it stays where it is.
      if (yearly && !UsableJd(jd)) {
        ++unplaced;
        continue;
      }
      byYear[yearly ? years.Of(jd) : 0].push_back(i);
    }
    out.kept += unplaced;
    bool failed = false;
    for (const auto& year : byYear) {
      if (failed) {
        out.kept += (int)year.second.size();
        continue;
      }
      wxString path;
      if (!ArchiveEntries(index, year.second, year.first, path)) {
        failed = true;
        out.failedArchive = path;
        out.kept += (int)year.second.size();
        continue;
      }
      out.archived.push_back({path, year.first, (int)year.second.size()});
      going.insert(going.end(), year.second.begin(), year.second.end());
    }
  }

  // 3. One pass deletes whatever is safely kept elsewhere or meant to go.
  if (index.DeleteEntries(going.data(), going.size()) != 0) {
    out.outOfMemory = true;
    out.kept += (int)going.size();
    return out;
  }
  out.deleted = (int)going.size();
  return out;
}

}  // namespace pelk
