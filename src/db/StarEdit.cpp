#include "db/StarEdit.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "base/Latin1.h"
#include "db/DbObs.h"

namespace pelk {

namespace {

const size_t kField = sizeof(TStar_data::name);
static_assert(sizeof(TObs_data::variable) == sizeof(TStar_data::name), "an estimate names a star as the table does");

bool SameName(const char* a, const char* b) { return strncmp(a, b, kField) == 0; }

wxString WithSlash(const wxString& folder) {
  return folder.empty() || folder.EndsWith("/") ? folder : folder + "/";
}

// One observer's observation file, read whole, with the positions of the
// estimates of the star.
struct TObsFile {
  wxString path;
  std::unique_ptr<wxMemDb> db;
  std::vector<int> matches;
};

// The record engine alone, without the observation table's counting of
// scope use: these are other observers' files, and their estimates must
// not reach the current observer's scope statistics.
std::unique_ptr<wxMemDb> ReadObsFile(const wxString& path) {
  std::unique_ptr<wxMemDb> db(new wxMemDb(sizeof(TObs_data), sizeof(int32_t), true));
  db->Setup(path, 0, 0, true);
  db->SetDefaultVersion(2);
  db->Open();
  return db;
}

char* VariableOf(wxMemDb& db, int index) {
  return static_cast<char*>(db.Get(index)) + offsetof(TObs_data, variable);
}

// The files of `codes` that name the star `oldName`; those that could not
// be read go to `unreadable`.
std::vector<TObsFile> FilesNaming(const char* oldName, const wxString& folder, const wxArrayString& codes,
                                  wxArrayString* unreadable) {
  std::vector<TObsFile> files;
  std::set<wxString> seen;
  const wxString dir = WithSlash(folder);
  for (const wxString& code : codes) {
    const wxString path = dir + code + ".obs";
    if (!seen.insert(path).second) continue;  // an observer listed twice has one file
    TObsFile file;
    file.path = path;
    file.db = ReadObsFile(path);
    if (file.db->IsUnreadable()) {
      unreadable->Add(path);
      continue;
    }
    for (int i = 0; i < file.db->GetCount(); ++i)
      if (SameName(VariableOf(*file.db, i), oldName)) file.matches.push_back(i);
    // A file without the star is let go at once: only the files to be
    // written are held in memory together.
    if (!file.matches.empty()) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace

wxString StarName(const TStar_data& star) { return FromLatin1(star.name, sizeof star.name); }
wxString StarHarvard(const TStar_data& star) { return FromLatin1(star.harvard, sizeof star.harvard); }
wxString StarType(const TStar_data& star) { return FromLatin1(star.type, sizeof star.type); }

wxString StarCell(const TStar_data& star, int column) {
  switch (column) {
    case STAR_COLUMN_HARVARD:
      return StarHarvard(star);
    case STAR_COLUMN_NAME:
      return StarName(star);
    case STAR_COLUMN_TYPE:
      return StarType(star);
    default:
      return wxString();
  }
}

bool IsEclipsingType(const wxString& type) { return !type.empty() && type[0] == 'E'; }

void MakeStarRecord(TStar_data* star, const wxString& name, const wxString& harvard, const wxString& type, char cls) {
  memset(star, 0, sizeof *star);
  CopyField(star->name, sizeof star->name, name);
  CopyField(star->harvard, sizeof star->harvard, harvard);
  CopyField(star->type, sizeof star->type, type);
  star->cls = cls;
}

TStarRename RenameStar(wxDbStars& stars, int index, const TStar_data& renamed, const wxString& folder,
                       const wxArrayString& codes) {
  TStarRename out;
  TStar_data old;
  if (stars.Get(index, &old) != 1) return out;
  if (SameName(old.name, renamed.name)) {
    // Nothing to follow in the files: the record only changes.
    if (stars.Change(&renamed) != 0) return out;
    out.tableUnsaved = stars.SaveChanges() != 0;
    out.result = TStarRename::RENAMED;
    return out;
  }

  // 1. Every file that names the star, read before anything changes.
  std::vector<TObsFile> files = FilesNaming(old.name, folder, codes, &out.unreadable);
  if (!out.unreadable.empty()) {
    out.result = TStarRename::UNREADABLE;
    return out;
  }

  // 2. The new name joins the table on disk, beside the old one.
  const bool wasDirty = stars.IsDirty();
  const bool added = stars.GetIndex(renamed.name, 0) < 0;
  if (added && stars.Insert(&renamed) != 0) {
    out.result = TStarRename::NO_MEMORY;
    return out;
  }
  if (stars.SaveChanges() != 0) {
    if (added) stars.Delete(stars.GetCount() - 1);
    if (!wasDirty) stars.AbandonChanges();  // back to what the file holds
    out.result = TStarRename::TABLE_NOT_WRITTEN;
    return out;
  }

  // 3. Each file replaced whole, with its estimates of the star renamed.
  const std::string newName = ToLatin1(StarName(renamed));
  for (TObsFile& file : files) {
    for (int i : file.matches) CopyField(VariableOf(*file.db, i), kField, newName.c_str());
    if (file.db->Save(true) == 0) {
      out.renamed.Add(file.path);
      out.estimates += (long)file.matches.size();
    } else {
      out.notWritten.Add(file.path);
    }
    // What is in memory is not what the file holds now: never written again.
    file.db->AbandonChanges();
    file.db.reset();
  }
  if (!out.notWritten.empty()) {
    out.result = TStarRename::PARTLY_RENAMED;
    return out;
  }

  // 4. Every estimate names the new name: the old one goes. The index
  // still holds the old star: the new one, if added, came after it.
  stars.Delete(index);
  out.tableUnsaved = stars.SaveChanges() != 0;
  out.result = TStarRename::RENAMED;
  return out;
}

}  // namespace pelk
