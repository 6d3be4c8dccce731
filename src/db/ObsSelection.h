// What a filter selection (dates and stars, as the filter dialog and its
// profile strings describe them) comes to over an observation database:
// its JD range and the index of its estimates. The browser's "Special..."
// interval and the special report both go through here.
#pragma once

#include <wx/string.h>

#include "config/FilterProfile.h"

class wxAstroTime;
class wxDbObs;
class wxDbObsIndex;

namespace pelk {

// The JD range of a selection: between dates its own two JDs; by interval
// that interval's range over `db` (the index's GetDateRange, 0 to 5); a
// selection whose dates were never set is all observations (0 and 0).
void SelectionRange(wxDbObs* db, const FilterSelection& selection, double& from, double& to);
// The same with `now` as the present moment.
void SelectionRange(wxDbObs* db, const FilterSelection& selection, double& from, double& to,
                    const wxAstroTime& now);

// Builds `index` over `db` with the selection's range and filter text,
// sorted by `sort` (the index's SORT_*). The index's Create result: 1, or
// 0 when memory ran out.
int CreateSelectionIndex(wxDbObsIndex& index, wxDbObs* db, const FilterSelection& selection, int sort);

// The selection a stored profile string stands for. A profile that is
// empty or cannot be read is a fresh filter's selection: all observations
// of every type.
FilterSelection StoredSelection(const wxString& profile);

}  // namespace pelk
