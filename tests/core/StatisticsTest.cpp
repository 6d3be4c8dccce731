// The scope use fed by the observation file, and the figures of a
// selection in both unit systems.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DbFixtures.h"
#include "db/DbScope.h"
#include "db/ObsIndex.h"

using namespace pelk_test;

namespace {

// Adds a scope of the given type and parameter text to the global scope list. ASSERT_EQ in a void
// helper only returns from the helper, so the calling test goes on after a failed add, with the
// failure recorded.
void AddScope(const char* name, int type, const char* parameters) {
  TScope_data scope;
  ASSERT_EQ(wxDbScope::Fill(&scope, name, type, parameters), 0);
  ASSERT_EQ(g_scope.Insert(&scope), 0);
}

// Value-initialised so that, when GetUsage finds no entry for the index, the caller reads zero
// counts instead of undefined fields.
TScopeUsage Usage(int index) {
  TScopeUsage u{};
  EXPECT_TRUE(g_scope.GetUsage(index, &u));
  return u;
}

// Turns the wxString figures into UTF-8 std::string, so a whole vector can be compared with
// literals and printed by gtest.
std::vector<std::string> Figures(wxDbObsIndex& index, int units) {
  std::vector<std::string> out;
  for (const wxString& s : index.Statistics(units)) out.push_back(std::string(s.utf8_str()));
  return out;
}

}  // namespace

TEST(ObsUsage, EveryEstimateOpenedOrInsertedCountsForItsScope) {
  DbTestSetup setup;
  ASSERT_EQ(g_scope.Open(), 0);
  AddScope("10x50", 1, "10x50");
  {
    wxDbObs file;
    file.Open(false, 0);
    for (const char* mag : {" 11.5 ", "  9.0:", "<12.0 "}) {
      TObs_data o = Obs("R LEO", 2451545.0, mag, "10x50");
      // The base-class Insert is called by qualified name on the file object, and the use count
      // read right after closing is expected to be zero.
      ASSERT_GT(file.wxMemDb::Insert(&o), -1);
    }
    // Not counted: no magnitude, and a scope that is not in the list.
    TObs_data none = Obs("R LEO", 2451545.0, "", "10x50");
    TObs_data gone = Obs("R LEO", 2451545.0, " 10.0 ", "old scope");
    file.wxMemDb::Insert(&none);
    file.wxMemDb::Insert(&gone);
    ASSERT_EQ(file.Close(), 0);
  }
  // GetIndex must give a positive index for the scope just added, or the usage lookups that follow
  // would read no entry.
  const int binoculars = g_scope.GetIndex("10x50", 0);
  ASSERT_GT(binoculars, 0);
  EXPECT_EQ(Usage(binoculars).uses, 0);

  ASSERT_EQ(g_obs.Open(false, 0), 0);
  // Opening counts the three estimates that have a magnitude and a listed scope. Faintest is kept
  // in tenths, so "<12.0 " gives 120, ahead of 11.5 and 9.0.
  EXPECT_EQ(Usage(binoculars).uses, 3);
  EXPECT_EQ(Usage(binoculars).faintest, 120);
  TObs_data o = Obs("R LEO", 2451546.0, " 12.4 ", "10x50");
  ASSERT_GT(g_obs.Insert(&o), 0);
  EXPECT_EQ(Usage(binoculars).uses, 4);
  EXPECT_EQ(Usage(binoculars).faintest, 124);
  // An estimate inserted through the engine counts as well, and is given a
  // number of its own rather than the one it came with.
  wxMemDb& engine = g_obs;
  o = Obs("R LEO", 2451546.0, " 12.6 ", "10x50");
  o.number = 1;
  // Through the base reference Insert returns 0, where the derived call above returned a positive
  // value, yet both raise the count, and this one takes the faintest to 126.
  ASSERT_EQ(engine.Insert(&o), 0);
  EXPECT_EQ(Usage(binoculars).uses, 5);
  EXPECT_EQ(Usage(binoculars).faintest, 126);
  EXPECT_EQ(static_cast<TObs_data*>(g_obs.Get(g_obs.GetCount() - 1))->number, 2);  // 1 is taken
  // Opening again counts everything again.
  ASSERT_EQ(g_obs.Close(), 0);
  ASSERT_EQ(g_obs.Open(false, 0), 0);
  // Counts are not cleared by Close or Open. The file now holds five counted estimates, and
  // reading them again on top of the five already counted gives 10.
  EXPECT_EQ(Usage(binoculars).uses, 10);
}

// Scope types 1, 2, 3, 8 and 9 are added, plus a second type 3 scope whose parameters use a dash
// instead of a slash.
TEST(ObsStatistics, Figures) {
  DbTestSetup setup;
  ASSERT_EQ(g_scope.Open(), 0);
  AddScope("REFR", 2, "80/900");
  AddScope("BINO", 1, "10x50");
  AddScope("NEWT", 3, "200/1200");
  AddScope("BAD", 3, "200-1200");
  AddScope("MONO", 9, "8x30");
  AddScope("OTHER", 8, "300/1500");

  struct Obs_ {
    const char* star;
    const char* mag;
    const char* scope;
  };
  struct Case {
    const char* what;
    std::vector<Obs_> obs;
    std::vector<std::string> units1, units2;
  } cases[] = {
      {"nothing", {}, {"0", "0", "0", "0", "n/e"}, {"0", "0", "0", "0", "n/e"}},
      {"inner sanctum at 13.8, and at fainter than 14.0",
       {{"A", " 13.7 ", "n/e"},
        {"A", " 13.8 ", "n/e"},
        {"A", " 14.0 ", "n/e"},
        {"A", "<13.9 ", "n/e"},
        {"A", "<14.0 ", "n/e"},
        {"A", " 13.75", "n/e"},
        {"A", " 13.8:", "n/e"},
        {"A", "  9.8 ", "n/e"}},
       {"8", "4", "2", "1", "n/e"},
       {"8", "4", "2", "1", "n/e"}},
      {"stars are told apart by their exact names",
       {{"R LEO", "  9.8 ", "n/e"}, {"r leo", "  9.8 ", "n/e"}, {"R LEO", " 10.1 ", "n/e"}},
       {"3", "0", "0", "2", "n/e"},
       {"3", "0", "0", "2", "n/e"}},
      {"instruments in order of first use",
       {{"A", "  9.8 ", "REFR"},
        {"A", "  9.8 ", "n/e"},
        {"A", "  9.8 ", "BINO"},
        {"A", "  9.8 ", "REFR"},
        {"A", "  9.8 ", "NEWT"},
        {"A", "  9.8 ", "GONE"},
        {"A", "  9.8 ", "BAD"},
        {"A", "  9.8 ", "MONO"},
        {"A", "  9.8 ", "OTHER"}},
       {"9", "0", "0", "1", "3\" refr., 10x50B, 8\" refl., 8x30M, 12\"  "},
       {"9", "0", "0", "1", "8L, 10x50B, 20T, 8x30M, 30 "}},
      {"only the naked eye and scopes that are gone",
       {{"A", "  9.8 ", "n/e"}, {"A", "  9.8 ", "GONE"}},
       {"2", "0", "0", "1", "n/e"},
       {"2", "0", "0", "1", "n/e"}},
  };
  // In every case the fourth figure equals the number of distinct exact star names, so "R LEO" and
  // "r leo" give 2. The fifth figure is the instrument list, or "n/e" when only the naked eye or
  // scopes missing from the list are used. REFR (80/900) shows as 3" refr. with units 1 and as 8L
  // with units 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxDbObs db;
    for (const Obs_& o : c.obs) {
      TObs_data r = Obs(o.star, 2451545.0, o.mag, o.scope);
      ASSERT_GT(db.Insert(&r), 0);
    }
    wxDbObsIndex index;
    ASSERT_EQ(index.Create(&db, 0, 0, "", 0), 1);
    EXPECT_EQ(Figures(index, 1), c.units1);
    EXPECT_EQ(Figures(index, 2), c.units2);
    EXPECT_EQ(Figures(index, 0), c.units1);  // anything but 2 is inches
    // The case's inserted records are abandoned rather than saved.
    db.AbandonChanges();
  }
}

TEST(ObsBadFiles, RandomBytesAreReadWithinTheirFields) {
  // Observation and star files of random bytes: no text field need be
  // terminated, no JD need be a number. Everything that reads them runs
  // over them; the address sanitizer watches the block ends.
  DbTestSetup setup;
  // A fixed seed makes every round's bytes the same from run to run, so a failure can be repeated.
  std::mt19937 rng(2024);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    auto noise = [&](size_t n) {
      std::string bytes(n, '\0');
      // About one byte in four is A, B or C, so star names in the noise can match filters such as
      // "A;B;AB" and "=AAA" instead of never matching.
      for (char& ch : bytes) ch = (char)(rng() % 4 == 0 ? 'A' + rng() % 3 : rng() % 256);
      return bytes;
    };
    WriteTestFile("stars.db", noise(37 * 40 + round));
    WriteTestFile("ABC.obs", noise(120 * 60 + round));
    WriteTestFile("ABC.scope", noise(48 * 5));
    ASSERT_EQ(g_stars.Open(wxString()), 0);
    g_scope.Open();
    ASSERT_EQ(g_obs.Open(false, 0), 0);
    for (int sort : {0, 1, 2}) {
      for (const char* filter : {(const char*)nullptr, "", "%FEU", "~M;SR", "A;B;AB", "=AAA"}) {
        wxDbObsIndex index;
        ASSERT_EQ(index.Create(&g_obs, 0, 0, filter, sort), 1);
        TObs_data o;
        for (int rc = index.Scan(0, &o); rc == 0; rc = index.Scan(1, &o)) {
          // However the bytes look, the Harvard designation and the variable type handed back must
          // end within 12 bytes.
          EXPECT_LT(strlen(index.GetHarvard()), 12u);
          EXPECT_LT(strlen(index.GetVarType()), 12u);
        }
        EXPECT_EQ(index.Statistics(1).size(), 5u);
        EXPECT_EQ(index.Statistics(2).size(), 5u);
      }
    }
    double from = 0, to = 0;
    wxDbObsIndex::GetDateRange(&g_obs, RANGE_LAST_NIGHT, from, to);
    // Twelve non-zero bytes with no terminator. When FindStar reports 0, the name it leaves must
    // be terminated inside the array.
    char name[12] = {'a', 'A', 'b', 'B', 'c', 'C', 'a', 'A', 'b', 'B', 'c', 'C'};
    if (g_obs.FindStar(name) == 0) {
      EXPECT_LT(strnlen(name, sizeof name), sizeof name);
    }
    TObs_data o = Obs("R LEO", 2451545.0);
    EXPECT_GT(g_obs.Insert(&o), 0);
    DbTestSetup::ResetDatabases();
  }
}
