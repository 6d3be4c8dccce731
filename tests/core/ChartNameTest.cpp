// Chart names: what the chart dialog reads out of a stored name, and the
// name it builds back from that.
#include <gtest/gtest.h>

#include "db/ChartName.h"

namespace {

// Each stored name is split and then rebuilt, and the rebuilt name must equal the original. A
// third character that is a digit means one size letter: "PC2002" gives size "c" and year "2002",
// and P marks it preliminary. A letter third means two, as in "SAB1998". A leading '#' marks a
// description instead of an AAVSO name.
TEST(ChartName, StoredNamesTakenApartAndBuiltAgain) {
  struct Case {
    const char* name;
    bool aavso;
    bool preliminary;
    const char* size;
    const char* year;
    const char* description;
    const char* why;
  } cases[] = {
      {"SAB1998", true, false, "ab", "1998", "", "two size letters: the year starts at the fourth character"},
      {"PC2002", true, true, "c", "2002", "", "a digit third: one size letter, preliminary"},
      {"SAA1950", true, false, "aa", "1950", "", "the largest scale"},
      {"PCD2001", true, true, "cd", "2001", "", "preliminary with two letters"},
      {"SG1999", true, false, "g", "1999", "", "the last size"},
      {"#photo", false, false, "", "", "photo", "a description"},
      {"#", false, false, "", "", "", "an empty description"},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the name and the reason to every failing expectation in this pass of the
    // loop.
    SCOPED_TRACE(std::string(c.name) + ": " + c.why);
    const pelk::TChartName chart = pelk::SplitChartName(c.name);
    EXPECT_EQ(chart.aavso, c.aavso);
    EXPECT_EQ(chart.preliminary, c.preliminary);
    EXPECT_EQ(chart.size, c.size);
    EXPECT_EQ(chart.year, c.year);
    EXPECT_EQ(chart.description, c.description);
    // And back: the same name again.
    if (c.aavso) {
      // The text year goes back through ChartYear with 2030 as the latest allowed year, so every
      // table year from 1950 to 2002 passes and comes back as the same number.
      EXPECT_EQ(pelk::AavsoChartName(chart.preliminary, chart.size, pelk::ChartYear(chart.year, 2030)), c.name);
    } else if (pelk::IsChartDescription(chart.description)) {
      EXPECT_EQ(pelk::OtherChartName(chart.description), c.name);
    }
  }
  // Names of other programs' making come apart without reading past them.
  EXPECT_EQ(pelk::SplitChartName("S").size, "");
  EXPECT_EQ(pelk::SplitChartName("SB").size, "b");
  EXPECT_EQ(pelk::SplitChartName("").year, "");
}

TEST(ChartName, AavsoNamesFromKindSizeAndYear) {
  // The first argument picks P over S, the size letters are written in capitals, and the year
  // follows them.
  EXPECT_EQ(pelk::AavsoChartName(false, "cd", 2001), "SCD2001");
  EXPECT_EQ(pelk::AavsoChartName(true, "cd", 2001), "PCD2001");
  EXPECT_EQ(pelk::AavsoChartName(false, "b", 1998), "SB1998");
}

TEST(ChartName, YearsFrom1900ToThisYear) {
  struct Case {
    const char* typed;
    int year;
    const char* why;
  } cases[] = {
      {"1900", 1900, "the first year"},
      {"2024", 2024, "this year"},
      {" 1998 ", 1998, "blanks around it do not count"},
      {"1899", 0, "before 1900"},
      {"2025", 0, "later than this year"},
      {"", 0, "an empty field reads as 0"},
      {"1998a", 0, "a letter after it would stand in the name"},
      {"19 98", 0, "a blank inside"},
      {"01998", 0, "five characters make no chart year"},
      {"-1998", 0, "a sign"},
  };
  // 2024 is passed as the current year, so "2025" is refused. Only exactly four digits, with
  // blanks around them allowed, give a year; anything else gives 0.
  for (const Case& c : cases) EXPECT_EQ(pelk::ChartYear(c.typed, 2024), c.year) << "'" << c.typed << "': " << c.why;
}

TEST(ChartName, DescriptionsFitAnEstimatesChartField) {
  EXPECT_TRUE(pelk::IsChartDescription("photo"));
  EXPECT_TRUE(pelk::IsChartDescription("sketch"));   // "#sketch": 7 characters, what an estimate keeps
  EXPECT_FALSE(pelk::IsChartDescription("sketch2"));  // an eighth would be cut off in the estimate
  EXPECT_FALSE(pelk::IsChartDescription(""));
  EXPECT_FALSE(pelk::IsChartDescription("a|b"));  // "|" separates a star's charts
  EXPECT_EQ(pelk::OtherChartName("own"), "#own");
}

}  // namespace
