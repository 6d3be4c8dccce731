// Star names as the observer types them and as the tables keep them.
#pragma once

#include <wx/string.h>

namespace pelk {

// Longest star name of the star table (and of the chart table's key).
enum { STAR_NAME_MAX = 10 };

// The typed name as an estimate records it: no blanks at either end, one
// blank between words, at most 10 characters ("  r  cyg " is "r cyg").
// Letters keep their case.
wxString NormaliseStarName(const wxString& typed);

// The typed name as the star table keeps it and looks it up: normalised as
// above and in capitals ("  r  leo " is "R LEO"). Only the letters a to z
// change, the same whatever the desktop's language.
wxString StarTableName(const wxString& typed);

}  // namespace pelk
