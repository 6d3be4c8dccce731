// The selection of the observation filter (which dates, which stars), its
// profile string, kept in the configuration for the browser's and the
// special report's last choice and for the named profiles, and the filter
// text of the observation index that it comes to.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace pelk {

// How the dates are chosen.
enum { DATE_MODE_UNSET = -1, DATE_BY_INTERVAL = 0, DATE_BETWEEN = 1 };
// How the stars are chosen.
enum { STAR_MODE_UNSET = -1, STAR_BY_NAME = 0, STAR_BY_GROUP = 1, STAR_BY_TYPES = 2 };
// The predefined intervals are the index's date-range kinds 0 to 5, from
// "Last observation night" to "All observations".
enum { INTERVAL_COUNT = 6, INTERVAL_ALL = 5 };
// The type groups, from "(all type)" to "LPV variables".
enum { TYPE_GROUP_COUNT = 5, TYPE_GROUP_ALL = 0 };

struct FilterSelection {
  int dateMode = DATE_MODE_UNSET;
  int interval = -1;     // by interval: 0 to 5; -1 not set
  double dateFrom = 0;   // between dates: the first JD (inclusive)
  double dateTo = 0;     // between dates: the end JD (exclusive)
  int starMode = STAR_MODE_UNSET;
  wxString starName;     // by name: the variable
  int group = -1;        // by group: 0 to 4; -1 not set
  wxString types;        // by types: each type name followed by ";"
};

// The filter text of the observation index for the star part: "=" and the
// name by name (so an empty name matches nothing), the group's list of
// types by group, the types by types; empty (every star) while the star
// part is not set.
wxString FilterText(const FilterSelection& selection);
// The filter text of type group 0 to 4; empty for any other number.
wxString TypeGroupFilter(int group);

// The profile string of a selection: "0|interval|" or "1|from|to|" (JDs
// with one decimal, "%9.1f"), then "0|name|", "1|group|" or "2|types|". A
// part that is not set is written as a fresh filter dialog shows it (all
// observations, all types); a JD outside 0 to 10 000 000 as 0 (no bound);
// a "|" of the name or the types is left out, as it would end the field.
wxString FormatProfile(const FilterSelection& selection);
// Reads a profile string (a stored one, which the user may have edited)
// into the fields it names; the others keep their values. False, with
// `selection` untouched, for an empty string and for any that is not
// exactly the fields above: a mode or number out of its range, a JD that is
// no plain number, a field missing or one too many. The last field may lack
// its "|".
bool ParseProfile(const wxString& profile, FilterSelection& selection);

// The type names of a filter text of types: "M;SR;" gives M and SR; a last
// name without ";" counts too; empty names are none.
wxArrayString SplitTypes(const wxString& types);
// The filter text of the type names: each followed by ";".
wxString JoinTypes(const wxArrayString& names);

// Named profiles, kept in the configuration group "Profiles" as one entry
// each: the name is the key, the profile string the value.
//
// The name a typed profile name is kept under: without blanks at either
// end, and with every "/" as "_", so that it stays one entry of the group
// and is never taken for a group of its own. Empty when nothing is left.
wxString ProfileName(const wxString& typed);
// The names of the saved profiles, as the configuration lists them.
wxArrayString ProfileNames();
// The profile string saved under `name`; empty when there is none.
wxString ReadNamedProfile(const wxString& name);
// Saves (or overwrites) the profile `name`, which ProfileName has made.
void WriteNamedProfile(const wxString& name, const wxString& profile);
// Forgets the profile `name`; the group stays, even when it is empty.
void DeleteNamedProfile(const wxString& name);

}  // namespace pelk
