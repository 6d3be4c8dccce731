/*
 * Turns one observation record into the text of each list column. ObsColumnContent maps a visible
 * column to what it shows, skipping the chart column when charts are off. ObsCellText then reads
 * the matching record field through Field, which decodes the whole fixed-size array as ISO-8859-1.
 */
#include "db/ObsCells.h"

#include <cstring>

#include "base/Latin1.h"

namespace pelk {

namespace {

// The most bytes of `harvard` read for its cell.
const size_t kHarvardWidth = 12;

template <size_t N>
wxString Field(const char (&field)[N]) {
  return FromLatin1(field, N);
}

}  // namespace

int ObsColumnCount(bool charts) { return charts ? OBS_COL_COUNT : OBS_COL_COUNT - 1; }

ObsColumn ObsColumnContent(long column, bool charts) {
  if (column < 0 || column >= ObsColumnCount(charts)) return OBS_COL_COUNT;
  // Without charts, list column 5 becomes 6, OBS_COL_COMPSTARS.
  if (!charts && column >= OBS_COL_CHART) ++column;
  return static_cast<ObsColumn>(column);
}

wxString MagnitudeWithColour(const TObs_data& obs) {
  wxString text = Field(obs.magnitude);
  text.Trim(true);
  // The ":" takes the blank's place, so the bands line up either way.
  if (!text.EndsWith(":")) text += ' ';
  return text + ' ' + Field(obs.colour);
}

wxString ObsCellText(const TObs_data& obs, const char* harvard, long column, bool charts) {
  switch (ObsColumnContent(column, charts)) {
    case OBS_COL_HARVARD: return harvard ? FromLatin1(harvard, kHarvardWidth) : wxString();
    case OBS_COL_VARIABLE: return Field(obs.variable);
    case OBS_COL_JD: return wxString::Format("%9.4f", obs.jd);
    case OBS_COL_MAGNITUDE: return MagnitudeWithColour(obs);
    case OBS_COL_SCOPE: return Field(obs.scope);
    case OBS_COL_CHART: return Field(obs.chart);
    case OBS_COL_COMPSTARS: return Field(obs.compStars);
    case OBS_COL_REMARKS: return Field(obs.remarks);  // up to 4 letters, not always terminated
    case OBS_COL_COUNT: break;
  }
  return wxString();
}

}  // namespace pelk
