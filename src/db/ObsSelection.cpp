/*
 * Turns a filter selection into a JD range and an index. SelectionRange picks the bounds,
 * CreateSelectionIndex passes them and the Latin-1 filter text to the index's Create, and
 * StoredSelection rebuilds a selection from a profile string.
 */
#include "db/ObsSelection.h"

#include <string>

#include "astro/AstroTime.h"
#include "base/Latin1.h"
#include "db/ObsIndex.h"

namespace pelk {

void SelectionRange(wxDbObs* db, const FilterSelection& selection, double& from, double& to) {
  // A default-constructed wxAstroTime stands for the present moment.
  SelectionRange(db, selection, from, to, wxAstroTime());
}

void SelectionRange(wxDbObs* db, const FilterSelection& selection, double& from, double& to,
                    const wxAstroTime& now) {
  if (selection.dateMode == DATE_BETWEEN) {
    from = selection.dateFrom;
    to = selection.dateTo;
    return;
  }
  // An interval outside 0 to INTERVAL_COUNT - 1, or a date mode that is neither of the two, falls
  // back to INTERVAL_ALL.
  const bool known = selection.dateMode == DATE_BY_INTERVAL && selection.interval >= 0 &&
                     selection.interval < INTERVAL_COUNT;
  // Both are zeroed first: GetDateRange reads `from` for some kinds, and a kind it does not list
  // leaves 0 and 0, which means all observations.
  from = to = 0;
  wxDbObsIndex::GetDateRange(db, known ? selection.interval : INTERVAL_ALL, from, to, now);
}

int CreateSelectionIndex(wxDbObsIndex& index, wxDbObs* db, const FilterSelection& selection, int sort) {
  double from = 0, to = 0;
  SelectionRange(db, selection, from, to);
  // Star names and types are Latin-1 in the records, as in the filter.
  const std::string filter = ToLatin1(FilterText(selection));
  return index.Create(db, from, to, filter.c_str(), sort);
}

FilterSelection StoredSelection(const wxString& profile) {
  FilterSelection selection;
  // Whatever ParseProfile left in `selection` when it failed is replaced by a default selection.
  if (!ParseProfile(profile, selection)) selection = FilterSelection();
  return selection;
}

}  // namespace pelk
