// The chart chosen for an estimate by the star's magnitude.
#include <gtest/gtest.h>

#include <initializer_list>

#include "db/ChartChoice.h"

namespace {

// Builds the chart list in the order the names are given, so each case's expected index is a
// position in that list.
wxArrayString List(std::initializer_list<const char*> names) {
  wxArrayString out;
  for (const char* n : names) out.Add(n);
  return out;
}

// Each case gives a star's charts, its magnitude in tenths (130 is 13.0), the expected index, and
// the reason printed on failure. The cases fix these rules: the letter after S or P is the scale,
// and the earliest letter whose limit lies beyond the star wins. A limit is not reached at itself,
// so A's 8.0 takes 79 but not 80. Failing that, NON-AAVSO wins, and failing that, the first chart.
// An empty list gives -1.
TEST(ChartChoice, EarliestScaleThatReachesBeyondTheStar) {
  struct Case {
    wxArrayString charts;
    int tenths;
    int chosen;
    const char* why;
  } cases[] = {
      {List({"1C", "2E", "NON-AAVSO"}), 130, 1, "C reaches 12.0 only: E"},
      {List({"1C", "2E", "NON-AAVSO"}), 165, 2, "no letter reaches 16.5: NON-AAVSO"},
      {List({"1C", "2E", "NON-AAVSO"}), 110, 0, "C is the earliest that reaches 11.0"},
      {List({"SD2001", "SB1998"}), 90, 1, "the earliest letter, not the first in the list"},
      {List({"SB1998", "PB2002"}), 90, 0, "the first among equal letters"},
      {List({"NON-AAVSO", "SC2001"}), 110, 1, "a letter chart replaces an earlier NON-AAVSO"},
      {List({"SC2001", "NON-AAVSO"}), 110, 0, "NON-AAVSO does not replace a letter chart"},
      {List({"NON-AAVSO", "SA1998"}), 80, 0, "a limit is not reached at the limit itself"},
      {List({"NON-AAVSO", "SA1998"}), 79, 1, "just inside the limit"},
      {List({"NON-AAVSO", "SG2000"}), 169, 1, "G reaches 17.0"},
      {List({"SH2000", "#a sketch", "S", "NON-AAVSO"}), 50, 3, "H, a small letter and no second character are no scale"},
      {List({"SB1998", "#sketch"}), 150, 0, "nothing fits and no NON-AAVSO: the first chart"},
      {List({}), 100, -1, "no charts"},
  };
  // The reason string is streamed into the message, so a failing case names the rule it checks.
  for (const Case& c : cases) EXPECT_EQ(pelk::ChooseChart(c.charts, c.tenths), c.chosen) << c.why;
}

}  // namespace
