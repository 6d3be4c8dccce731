// What a filter selection comes to over the observations (its range and
// its index), and the texts of the observation list's cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixtures.h"
#include "astro/AstroTime.h"
#include "db/ObsCells.h"
#include "db/ObsIndex.h"
#include "db/ObsSelection.h"

using namespace pelk_test;
using pelk::FilterSelection;

namespace {

// POSIX TZ rule for Central European time with summer time. ScopedTZ sets it so local noons and
// month starts come out the same on any machine.
const char kCET[] = "CET-1CEST,M3.5.0,M10.5.0/3";

// Sets the time from local calendar fields at the top of the hour, so the result follows whatever
// zone ScopedTZ has put in force.
wxAstroTime Local(int y, int mo, int d, int h) {
  wxAstroTime t;
  t.SetDateTimeLocal(y, mo, d, h, 0, 0);
  return t;
}

// Julian date of local noon on the given day. The expected bounds of the relative date modes are
// worked out with it rather than written as numbers, so they follow the zone in force.
double LocalNoonJd(int y, int mo, int d) {
  double jd = 0;
  Local(y, mo, d, 12).GetDateTimeJD(&jd);
  return jd;
}


}  // namespace

// Each stored profile becomes a selection and then a JD range. The range is taken relative to a
// fixed "now" of 22:00 local on 17 May 2003, so "current month" runs from 1 May to 1 June and
// "last year" covers 2002.
TEST(ObsSelection, RangeOfEachKindOfDates) {
  DbTestSetup setup;
  ScopedTZ tz(kCET);
  const wxAstroTime now = Local(2003, 5, 17, 22);
  struct Case {
    const char* what;
    const char* profile;  // empty: a selection never set
    double from, to;
  } cases[] = {
      {"between dates: the two JDs as they are", "1|2452640.0|2452671.0|1|0|", 2452640.0, 2452671.0},
      {"current month: local noon of the 1st to the 1st of June", "0|1|1|0|", LocalNoonJd(2003, 5, 1),
       LocalNoonJd(2003, 6, 1)},
      {"last year", "0|4|1|0|", LocalNoonJd(2002, 1, 1), LocalNoonJd(2003, 1, 1)},
      {"all observations: no bounds", "0|5|1|0|", 0, 0},
      {"dates never set: all observations", "", 0, 0},
  };
  for (const Case& c : cases) {
    const FilterSelection s = pelk::StoredSelection(c.profile);
    // Both bounds start at -1, so the 0, 0 of the unbounded cases shows that SelectionRange wrote
    // them.
    double from = -1, to = -1;
    pelk::SelectionRange(&g_obs, s, from, to, now);
    EXPECT_DOUBLE_EQ(from, c.from) << c.what;
    EXPECT_DOUBLE_EQ(to, c.to) << c.what;
  }
}

// Each of these profiles fails to read and gives the unset date mode with an empty filter text,
// including one that stops a field short. A complete profile carries both its interval and its
// filter text.
TEST(ObsSelection, StoredProfileThatCannotBeReadIsAllObservationsOfAllTypes) {
  // What the browser does with an empty or damaged "Special..." profile.
  for (const char* profile : {"", "9|9|", "0|5|1|", "garbage"}) {
    const FilterSelection s = pelk::StoredSelection(profile);
    EXPECT_EQ(s.dateMode, pelk::DATE_MODE_UNSET) << profile;
    EXPECT_EQ(pelk::FilterText(s), "") << profile;
  }
  const FilterSelection s = pelk::StoredSelection("0|5|2|M;SR;|");
  EXPECT_EQ(s.interval, 5);
  EXPECT_EQ(pelk::FilterText(s), "M;SR;");
}

// The entries sit on the range edges. SS CYG at 2452639.9 is before the inclusive start and at
// 2452671.0 on the exclusive end, so the first case finds only its 2452640.0 estimate. ÁRVA has no
// star record and comes last in the unfiltered case.
TEST(ObsSelection, IndexTakesTheRangeAndTheStarsOfTheSelection) {
  DbTestSetup setup;
  for (const TStar_data& s : {Star("R LEO", "094211", "M", 'F'), Star("SS CYG", "213843", "UGSS", 'F'),
                              Star("U GEM", "074922", "UGSS", 'F'), Star("X CAM", "043274", "SRA", 'F')})
    ASSERT_EQ(g_stars.Insert(&s), 0);
  struct Entry {
    const char* star;
    double jd;
  } const entries[] = {{"SS CYG", 2452639.9}, {"SS CYG", 2452640.0}, {"R LEO", 2452650.3}, {"U GEM", 2452660.4},
                       {"X CAM", 2452670.9}, {"SS CYG", 2452671.0}, {"ÁRVA", 2452655.0}};
  for (const Entry& e : entries) {
    // The name is copied in from UTF-8 after Obs, so the non-Latin-1-looking name goes through the
    // same conversion into the record's bytes.
    TObs_data o = Obs("", e.jd);
    pelk::CopyField(o.variable, sizeof o.variable, wxString::FromUTF8(e.star));
    ASSERT_GT(g_obs.Insert(&o), 0);
  }
  struct Case {
    const char* profile;
    std::vector<std::string> names;  // sorted by designation, then JD
  } cases[] = {
      // From noon (UT) of 31 December 2002, inclusive, to noon of 31
      // January 2003, exclusive.
      {"1|2452640.0|2452671.0|0|SS CYG|", {"SS CYG"}},
      {"1|2452640.0|2452671.0|1|3|", {"U GEM", "SS CYG"}},
      {"1|2452640.0|2452671.0|2|M;SRA;|", {"X CAM", "R LEO"}},
      {"0|5|1|2|", {"X CAM", "U GEM", "R LEO", "SS CYG", "SS CYG", "SS CYG", "ÁRVA"}},
      // A name out of Latin-1 reaches the records' bytes.
      {"0|5|0|ÁRVA|", {"ÁRVA"}},
  };
  for (const Case& c : cases) {
    wxDbObsIndex index;
    // The profile is read from UTF-8 so "ÁRVA" reaches StoredSelection as a wide string.
    // CreateSelectionIndex returns 1 when the index was built.
    ASSERT_EQ(pelk::CreateSelectionIndex(index, &g_obs, pelk::StoredSelection(wxString::FromUTF8(c.profile)), SORT_HARVARD), 1);
    std::vector<std::string> expected;
    // Expected names are turned into Latin-1 bytes to match what Scanned reads back from the
    // records.
    for (const std::string& n : c.names) expected.push_back(pelk::ToLatin1(wxString::FromUTF8(n)));
    EXPECT_EQ(Scanned(index), expected) << c.profile;
  }
}

// Without charts the chart column "2145ab" is dropped and the later columns move left, giving 8
// against 7 columns. The JD is rounded to four places, so 2452640.123456 shows as 2452640.1235.
// Columns at or past the count, or negative, give an empty text.
TEST(ObsCells, ColumnsWithAndWithoutCharts) {
  TObs_data o = Obs("SS CYG", 2452640.123456, " 11.8 ");
  pelk::CopyField(o.colour, sizeof o.colour, "V");
  pelk::CopyField(o.chart, sizeof o.chart, "2145ab");
  pelk::CopyField(o.compStars, sizeof o.compStars, "110 118");
  // With no terminator the cell must read no further than the field's size.
  memcpy(o.remarks, "BGKZ", 4);  // four letters fill the field: no terminator
  pelk::CopyField(o.comment, sizeof o.comment, "thin clouds");
  const std::vector<std::string> withCharts = {"213843", "SS CYG", "2452640.1235", " 11.8  V", "n/e", "2145ab",
                                               "110 118", "BGKZ"};
  const std::vector<std::string> withoutCharts = {"213843", "SS CYG", "2452640.1235", " 11.8  V", "n/e",
                                                  "110 118", "BGKZ"};
  for (bool charts : {true, false}) {
    const std::vector<std::string>& expected = charts ? withCharts : withoutCharts;
    ASSERT_EQ(pelk::ObsColumnCount(charts), (int)expected.size());
    for (size_t c = 0; c < expected.size(); ++c)
      EXPECT_EQ(pelk::ObsCellText(o, "213843", (long)c, charts).ToStdString(), expected[c])
          << "charts " << charts << ", column " << c;
    EXPECT_EQ(pelk::ObsCellText(o, "213843", (long)expected.size(), charts), "") << "no such column";
    EXPECT_EQ(pelk::ObsCellText(o, "213843", -1, charts), "") << "no such column";
  }
}

// The magnitude text keeps its uncertainty mark or blank and is followed by a blank and the band.
// Even an empty magnitude with no band gives two blanks.
TEST(ObsCells, MagnitudeAndColourLineUp) {
  struct Case {
    const char* magnitude;
    const char* colour;
    const char* shown;
  } cases[] = {
      {" 11.8 ", "V", " 11.8  V"},  // a blank for the missing uncertainty mark
      {" 11.8:", "V", " 11.8: V"},
      {"<12.3 ", "", "<12.3  "},    // visual: two blanks and no band
      {"  9.85:", "Rc", "  9.85: Rc"},
      {"", "", "  "},
  };
  for (const Case& c : cases) {
    TObs_data o = Obs("X", 2452640.0, c.magnitude);
    pelk::CopyField(o.colour, sizeof o.colour, c.colour);
    EXPECT_EQ(pelk::MagnitudeWithColour(o).ToStdString(), c.shown) << "'" << c.magnitude << "'";
  }
}
