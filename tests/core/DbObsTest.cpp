// The observation database: file names, numbering, star-name completion,
// archives, merging, and the magnitude in tenths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "DbFixtures.h"
#include "astro/AstroTime.h"
#include "db/Archives.h"
#include "db/DbObs.h"

using namespace pelk_test;

namespace {

// Reads records by position from 0 until Get stops returning 1, so the numbers come back in stored
// order.
std::vector<int> Numbers(wxDbObs& db) {
  std::vector<int> out;
  TObs_data o;
  for (int i = 0; db.Get(i, &o) == 1; ++i) out.push_back(o.number);
  return out;
}

// The same walk as Numbers, but it collects the names, each read through Field with the field's
// size so that a name filling its field is still bounded.
std::vector<std::string> Variables(wxDbObs& db) {
  std::vector<std::string> out;
  TObs_data o;
  for (int i = 0; db.Get(i, &o) == 1; ++i) out.push_back(Field(o.variable, sizeof o.variable));
  return out;
}

// The length is given explicitly so the embedded NUL is one of the eight bytes; a file written on
// Close must be exactly these bytes followed by the raw records.
const std::string kHeader("/OBS:V2\0", 8);

}  // namespace

TEST(ObsFile, NamesAndVersions) {
  DbTestSetup setup;
  struct Case {
    bool archive;
    int year;
    const char* file;
    int archiveYear;
  } cases[] = {
      {false, 0, "ABC.obs", 0},       {false, 2003, "ABC.obs", 0},   {true, 0, "ABC.arch", 0},
      {true, 2003, "ABC2003.arch", 2003}, {true, 987, "ABC0987.arch", 987},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    wxDbObs db;
    // The cases show that the year changes the file name only for archives: it is padded to four
    // digits (987 gives ABC0987.arch), and year 0 gives the plain archive name with an archive
    // year of 0.
    ASSERT_EQ(db.Open(c.archive, c.year), 0);
    EXPECT_EQ(std::string(db.GetPath().fn_str()), TestDir() + "/" + c.file);
    EXPECT_EQ(db.IsArchive(), c.archive);
    EXPECT_EQ(db.GetArchiveYear(), c.archiveYear);
    TObs_data o = Obs("R LEO", 2451545.0);
    ASSERT_EQ(db.Insert(&o), 1);
    ASSERT_EQ(db.Close(), 0);
    // A new file is written with the version-2 header.
    EXPECT_EQ(ReadFile(TestDir() + "/" + c.file), kHeader + std::string(reinterpret_cast<char*>(&o), sizeof o));
    // Every case writes for observer ABC, so the file is removed before the next case can find it.
    unlink((TestDir() + "/" + c.file).c_str());
  }
}

TEST(ObsFile, Numbering) {
  DbTestSetup setup;
  wxDbObs db;
  ASSERT_EQ(db.Open(false, 0), 0);
  // An empty database hands out 1 first.
  EXPECT_EQ(db.NewKey(), 1);
  TObs_data o = Obs("R LEO", 2451545.0);
  for (int expected : {1, 2, 3}) EXPECT_EQ(db.Insert(&o), expected);
  EXPECT_EQ(o.number, 3);  // the number is written into the record given
  // Delete takes a position, not a number: position 1 holds the record numbered 2.
  ASSERT_EQ(db.Delete(1), 0);  // number 2
  EXPECT_EQ(db.Insert(&o), 4);
  ASSERT_EQ(db.Delete(2), 0);  // number 4, the largest: it comes back
  // With 4 gone the largest left is 3, so 4 is handed out again; numbers follow the largest stored
  // one rather than a running counter.
  EXPECT_EQ(db.Insert(&o), 4);
  EXPECT_EQ(Numbers(db), (std::vector<int>{1, 3, 4}));
  db.AbandonChanges();

  // Numbers read from a file: negative ones do not count; when the largest
  // possible number is taken, the smallest free one is given.
  struct Case {
    std::vector<int> stored;
    int next;
  } cases[] = {
      {{-5, -1}, 1}, {{7, 3}, 8}, {{INT_MAX, 1, 2, 4}, 3}, {{INT_MAX, 2}, 1}, {{INT_MAX, -3}, 1},
  };
  for (const Case& c : cases) {
    wxDbObs file;
    for (int n : c.stored) {
      TObs_data r = Obs("X", 2451545.0);
      r.number = n;
      // The wxMemDb insertion stores the number exactly as set and returns 0 instead of a new
      // number, so hand-made numberings can be planted.
      ASSERT_EQ(file.wxMemDb::Insert(&r), 0);
    }
    // Traced: {7, 3} gives 8, the largest plus one; {INT_MAX, 1, 2, 4} gives 3, the smallest
    // positive number not taken; {INT_MAX, -3} gives 1.
    EXPECT_EQ(file.NewKey(), c.next) << "first stored " << c.stored[0];
    TObs_data r = Obs("Y", 2451545.0);
    // Insert hands out exactly the number NewKey just predicted.
    EXPECT_EQ(file.Insert(&r), c.next);
    file.AbandonChanges();
  }
}

TEST(ObsFile, FindStarCompletesFromTheObserversOwnEstimates) {
  DbTestSetup setup;
  wxDbObs db;
  InsertNamed(db, {"SS CYG", "R LEO", "RR LYR", "R LEO MIN"});
  // A name that fills the field without a terminator comes back cut to 11
  // characters and terminated.
  TObs_data full = Obs("", 2451545.0);
  memcpy(full.variable, "V1234567SGR", 11);
  // With 'X' at index 11, no NUL ends the name within its first twelve bytes.
  full.variable[11] = 'X';
  full.jd = 2451545.0;
  ASSERT_GT(db.Insert(&full), 0);
  struct Case {
    const char* typed;
    int result;
    const char* completed;
  } cases[] = {
      {"r", 0, "R LEO"},           {"rr", 0, "RR LYR"}, {"ss c", 0, "SS CYG"},       {"R LEO ", 0, "R LEO MIN"},
      {"x", -1, "x"},              {"", 0, "SS CYG"},   {"v1234567sgrx", 0, "V1234567SGR"},
      {"R LEO MINOR", -1, "R LEO MINOR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The buffer starts zeroed, but a typed text of twelve or more characters fills it with no
    // terminator, as "v1234567sgrx" does.
    char name[12] = {};
    memcpy(name, c.typed, std::min(strlen(c.typed), sizeof name));
    // The cases show that completion is a prefix match that ignores case and takes the first match
    // in insertion order, so "" gives SS CYG; a trailing space is part of the prefix, and a miss
    // returns -1 with the text left as typed.
    EXPECT_EQ(db.FindStar(name), c.result);
    EXPECT_EQ(Field(name, sizeof name), c.completed);
  }
  db.AbandonChanges();
}

TEST(ObsFile, HasArchive) {
  DbTestSetup setup;
  struct Case {
    const char* yearly;
    std::vector<std::string> files;
    bool has;
  } cases[] = {
      {"No", {}, false},
      {"No", {"ABC.arch"}, true},
      {"No", {"ABC2003.arch"}, false},
      {"No", {"XYZ.arch"}, false},
      {"Yes", {"ABC2003.arch"}, true},
      {"Yes", {"ABC.arch"}, false},
      {"Yes", {"ABCxy12.arch"}, true},  // any four characters
      {"Yes", {"ABC12345.arch", "ABC123.arch", "XYZ2003.arch"}, false},
      {"yes", {"ABC2003.arch"}, false},  // only "Yes" switches yearly archives on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.yearly) + " " + (c.files.empty() ? "" : c.files[0]));
    // Every .arch file is removed first so that each case sees only its own files.
    for (const std::string& f : ListDir(TestDir()))
      if (f.find(".arch") != std::string::npos) unlink((TestDir() + "/" + f).c_str());
    for (const std::string& f : c.files) WriteTestFile(f, "");
    config->Write("Features/YearlyArchive", c.yearly);
    EXPECT_EQ(wxDbObs::HasArchive(), c.has);
  }
  // A folder named like an archive is no archive.
  config->Write("Features/YearlyArchive", "No");
  for (const std::string& f : ListDir(TestDir()))
    if (f.find(".arch") != std::string::npos) unlink((TestDir() + "/" + f).c_str());
  // A directory with an archive's name must not count as one.
  mkdir((TestDir() + "/ABC2003.arch").c_str(), 0755);
  config->Write("Features/YearlyArchive", "Yes");
  EXPECT_FALSE(wxDbObs::HasArchive());
  // A data path that does not exist gives false rather than an error.
  config->Write("Directories/DataPath", wxString(TestDir()) + "/missing/");
  EXPECT_FALSE(wxDbObs::HasArchive());
}

TEST(ObsFile, MergeTakesTheRangeAndNumbersAnew) {
  DbTestSetup setup;
  wxDbObs source;
  InsertDays(source, {100, 200, 300, 400});
  struct Case {
    double from, to;
    std::vector<std::string> merged;
  } cases[] = {
      {0, 0, {"S100", "S200", "S300", "S400"}},
      {200, 400, {"S200", "S300"}},
      {0, 300, {"S100", "S200"}},
      {300, 0, {"S300", "S400"}},
      {500, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.to));
    wxDbObs target;
    TObs_data first = Obs("T", 50);
    // The target's only record is numbered 41, so the merged records continue at 42, 43 and so on.
    first.number = 41;
    ASSERT_EQ(target.wxMemDb::Insert(&first), 0);
    // The cases show that from is inclusive and to is exclusive, and 0 means no bound on that
    // side: 200..400 takes S200 and S300, while 300..0 takes S300 and S400.
    EXPECT_EQ(target.Merge(source, c.from, c.to), 0);
    std::vector<std::string> want = {"T"};
    want.insert(want.end(), c.merged.begin(), c.merged.end());
    EXPECT_EQ(Variables(target), want);
    std::vector<int> numbers;
    for (int i = 0; i < (int)want.size(); ++i) numbers.push_back(41 + i);
    EXPECT_EQ(Numbers(target), numbers);
    target.AbandonChanges();
  }
  // Into itself: each estimate once more.
  EXPECT_EQ(source.Merge(source, 0, 0), 0);
  EXPECT_EQ(Numbers(source), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  source.AbandonChanges();
}

TEST(ObsFile, YearlyArchivesSplitAtTheZonesOwnNewYear) {
  // Each estimate goes to the archive of the year its local date has in the
  // observer's zone, half hours and southern summer time included.
  struct Case {
    const char* tz;
    int y, mo, d, h, mi;  // UT
    int year;
  } cases[] = {
      {"Asia/Kolkata", 2003, 12, 31, 18, 15, 2003},      // 23:45 local
      {"Asia/Kolkata", 2003, 12, 31, 18, 45, 2004},      // 00:15 local
      {"Australia/Sydney", 2003, 12, 31, 12, 30, 2003},  // 23:30 summer time
      {"Australia/Sydney", 2003, 12, 31, 13, 30, 2004},  // 00:30 summer time
      {"America/New_York", 2004, 1, 1, 4, 30, 2003},     // 23:30 local
      {"America/New_York", 2004, 1, 1, 5, 30, 2004},     // 00:30 local
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.h) + ":" + std::to_string(c.mi) + " UT");
    DbTestSetup setup;
    ScopedTZ tz(c.tz);
    const double jd = wxAstroTime::DateTime2JD(c.y, c.mo, c.d, c.h, c.mi, 0, false, nullptr);
    {
      wxDbObs single;
      // The estimate is written to the plain archive ABC.arch and closed, so the split reads it
      // from disk.
      ASSERT_EQ(single.Open(true, 0), 0);
      TObs_data o = Obs("R LEO", jd);
      ASSERT_GT(single.Insert(&o), 0);
      ASSERT_EQ(single.Close(), 0);
    }
    ASSERT_EQ(pelk::SplitArchiveByYear("ABC"), 0);
    // Exactly one yearly file must result, named for the estimate's local year.
    EXPECT_EQ(pelk::YearlyArchiveYears(wxString(TestDir()), "ABC"), std::vector<int>{c.year});
    wxDbObs yearly;
    ASSERT_EQ(yearly.Open(true, c.year), 0);
    TObs_data o;
    ASSERT_EQ(yearly.Get(0, &o), 1);
    EXPECT_DOUBLE_EQ(o.jd, jd);
    yearly.AbandonChanges();
    yearly.Close();
    // Each case has its own setup, but its yearly file is removed so that the next case lists only
    // its own.
    unlink((TestDir() + "/ABC" + std::to_string(c.year) + ".arch").c_str());
  }
}

TEST(ObsFile, MagnitudeInTenths) {
  struct Case {
    std::string text;
    int tenths;
  } cases[] = {
      {"  9.8 ", 98},
      {"<12.5:", 125},
      {" 12.50", 125},
      {"  0.5 ", 5},
      {" 29.9 ", 299},
      {"", 0},
      {"<", 0},
      {"abcdefg", 0},
      {" 9", 9},  // what lies after the terminator does not count
      {std::string(" 9\0" "55555", 8), 9},
      {"12345678", 235},  // no terminator: read within the field
  };
  for (const Case& c : cases) {
    char field[8];
    // Filling with '7' leaves no NUL after the copied text except one that was copied along with
    // it.
    memset(field, '7', sizeof field);
    // Text shorter than the field is copied with its terminator; eight or more characters fill the
    // field completely, with no terminator.
    memcpy(field, c.text.data(), std::min(c.text.size() + 1, sizeof field));
    EXPECT_EQ(pelk::MagnitudeTenths(field, sizeof field), c.tenths) << "'" << c.text << "'";
  }
}
