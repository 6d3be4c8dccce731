// The observation list's columns and what each cell of a row shows: the
// browser asks here for every cell it draws, so a row's texts are the
// same whatever the window.
#pragma once

#include <wx/string.h>

#include "db/DbObs.h"

namespace pelk {

// What a column of the list shows, in the order of the columns when
// charts are used; without charts there is no chart column and the
// columns after it move one place to the left.
enum ObsColumn {
  OBS_COL_HARVARD = 0,
  OBS_COL_VARIABLE,
  OBS_COL_JD,
  OBS_COL_MAGNITUDE,
  OBS_COL_SCOPE,
  OBS_COL_CHART,
  OBS_COL_COMPSTARS,
  OBS_COL_REMARKS,
  OBS_COL_COUNT
};

// The number of list columns: 8 with charts, 7 without.
int ObsColumnCount(bool charts);
// What list column `column` shows; OBS_COL_COUNT for a column that does
// not exist.
ObsColumn ObsColumnContent(long column, bool charts);

// The magnitude with its colour band: the stored magnitude without its
// trailing blanks, a blank unless it ends in the uncertainty mark, then a
// blank and the band, so that the bands line up: " 11.8  V", " 11.8: V",
// "<12.3  ".
wxString MagnitudeWithColour(const TObs_data& obs);
// The text of one cell: `harvard` is the designation the index gave the
// row's estimate. Empty for a column that does not exist.
wxString ObsCellText(const TObs_data& obs, const char* harvard, long column, bool charts);

}  // namespace pelk
