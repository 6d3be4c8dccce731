#include "db/ChartChoice.h"

namespace pelk {

const char kNonAavsoChart[] = "NON-AAVSO";

namespace {

// The faintest magnitude (in tenths, exclusive) that a chart of each scale
// letter from A to G shows.
const int kScaleLimits[] = {80, 100, 120, 140, 150, 160, 170};
const int kScaleCount = (int)(sizeof kScaleLimits / sizeof kScaleLimits[0]);

// The scale of a chart name: 0 for A to 6 for G; -1 for any other.
int Scale(const wxString& chart) {
  if (chart.length() < 2) return -1;
  const int scale = (int)chart[1].GetValue() - 'A';
  return scale >= 0 && scale < kScaleCount ? scale : -1;
}

}  // namespace

int ChooseChart(const wxArrayString& charts, int tenths) {
  int chosen = -1;
  int bestScale = kScaleCount;  // none yet
  for (size_t i = 0; i < charts.size(); ++i) {
    if (charts[i] == kNonAavsoChart) {
      if (chosen < 0) chosen = (int)i;
      continue;
    }
    const int scale = Scale(charts[i]);
    if (scale >= 0 && tenths < kScaleLimits[scale] && scale < bestScale) {
      chosen = (int)i;
      bestScale = scale;
    }
  }
  if (chosen < 0 && !charts.empty()) chosen = 0;
  return chosen;
}

}  // namespace pelk
