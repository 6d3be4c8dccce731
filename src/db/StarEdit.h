// Changing the star table by hand: a star the observer adds, and the
// renaming of a star, which the observation files of every observer follow
// so that years of estimates keep naming a star the table knows.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "db/DbStars.h"

namespace pelk {

// The columns the validation table editor shows for a star.
enum { STAR_COLUMN_HARVARD = 0, STAR_COLUMN_NAME = 1, STAR_COLUMN_TYPE = 2 };

// A field of a star record as text; a field that fills its 12 bytes has no
// terminator and is read as 12 characters.
wxString StarName(const TStar_data& star);
wxString StarHarvard(const TStar_data& star);
wxString StarType(const TStar_data& star);
// What the editor's row shows in `column` (one of STAR_COLUMN_*); empty for
// any other column.
wxString StarCell(const TStar_data& star, int column);

// A type of the eclipsing kind: its name begins with E (EA, EB, EW, ...),
// and the observer is asked whether the star belongs to the eclipsing
// programme.
bool IsEclipsingType(const wxString& type);

// A record with these fields, each cut to its field with a terminator; the
// class letter as given.
void MakeStarRecord(TStar_data* star, const wxString& name, const wxString& harvard, const wxString& type, char cls);

// How a rename went.
struct TStarRename {
  enum Result {
    RENAMED = 0,        // the table and every observation file of the star hold the new name
    PARTLY_RENAMED = 1,  // `notWritten` still hold the old name: the table keeps both names
    NO_SUCH_STAR = -1,   // there is no star at the index: nothing changed
    UNREADABLE = -2,     // `unreadable` could not be read: nothing changed
    TABLE_NOT_WRITTEN = -3,  // the table with the new name could not be written: nothing changed
    NO_MEMORY = -4,      // the new record could not be added: nothing changed
  };
  int result = NO_SUCH_STAR;
  wxArrayString unreadable;  // observation files that could not be read
  wxArrayString renamed;     // observation files written with the new name
  wxArrayString notWritten;  // observation files that could not be written; they still hold the old name
  long estimates = 0;        // estimates that now carry the new name
  // The table with the old name removed could not be written at the end:
  // the file still lists both names (every file's name is known), and the
  // table in memory is renamed and waits, dirty, for the next save.
  bool tableUnsaved = false;
};

// Renames star `index` of `stars`: it becomes `renamed` (name, designation,
// type and class), and every estimate of it in the observation files of
// the observers `codes` in `folder` (code + ".obs"; the archives stay as
// they are) gets the new name. The files must not be open in a database:
// the caller closes the current observer's files first and opens them again
// afterwards.
//
// Order of the work, so that at every moment each name an observation file
// holds is in the table on disk:
//  1. every file that names the star is read; one that cannot be read
//     stops everything before anything is changed;
//  2. the new name joins the table, which is written (a name the table
//     already holds is not added twice);
//  3. each file is replaced, atomically, with the estimates renamed;
//  4. only when every file was written does the old name leave the table,
//     which is written again. A file that could not be written keeps its
//     old content and the table keeps the old name beside the new one.
TStarRename RenameStar(wxDbStars& stars, int index, const TStar_data& renamed, const wxString& folder,
                       const wxArrayString& codes);

}  // namespace pelk
