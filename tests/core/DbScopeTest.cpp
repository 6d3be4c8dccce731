// The scope database: the naked-eye record, the limiting magnitude from the
// parameters, the usage statistics, the scope proposal, the warning about
// unusable parameters, and scope files whose text fields are garbage.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/defs.h>

#include "RecordingPrompt.h"
#include "TempHome.h"
#include "config/MyConfig.h"
#include "config/UserPrompt.h"
#include "db/DbScope.h"
#include "base/Latin1.h"

namespace {

using pelk_test::ReadFile;
using pelk_test::RecordingPrompt;
using pelk_test::TestDir;
using pelk_test::WriteTestFile;

// This is the same eight-byte version-2 header, with its NUL, that the scope file must start with.
const std::string kHeader("/OBS:V2\0", 8);

// The configuration of observer ABC, whose data folder is the test's own
// folder, and a prompt that records instead of asking.
class ScopeTest : public testing::Test {
 protected:
  // The data folder becomes the test's folder and the observer becomes ABC, so the scope file is
  // ABC.scope there; the recording prompt is installed and the previous one is kept for TearDown.
  void SetUp() override {
    config->SetFolder(wxString(TestDir()), FOLDER_DATAPATH);
    g_observer = "ABC";
    m_oldPrompt = SetUserPrompt(&prompt);
  }
  // The earlier prompt is restored and the observer cleared so that later tests do not inherit
  // ABC.
  void TearDown() override {
    SetUserPrompt(m_oldPrompt);
    g_observer.clear();
  }

  static std::string ScopePath() { return TestDir() + "/ABC.scope"; }

  pelk_test::ScopedConfig store;
  RecordingPrompt prompt;

 private:
  wxUserPrompt* m_oldPrompt = nullptr;
};

// A nonzero result from Fill fails the test and reports the name, but the record is returned
// either way.
TScope_data Scope(const char* name, int type, const char* parameters) {
  TScope_data s;
  EXPECT_EQ(wxDbScope::Fill(&s, name, type, parameters), 0) << name;
  return s;
}

// These are the record's raw bytes in memory, which is exactly what the file holds after the
// header.
std::string Bytes(const TScope_data& s) { return std::string(reinterpret_cast<const char*>(&s), sizeof s); }

// A scope file of the given records (version 2).
void WriteScopes(const std::vector<TScope_data>& scopes) {
  // The header comes first, then the records back to back with no separators.
  std::string bytes = kHeader;
  for (const TScope_data& s : scopes) bytes += Bytes(s);
  WriteTestFile("ABC.scope", bytes);
}

// The names come in list order, read from the stored records.
std::vector<std::string> Names(wxDbScope& db) {
  std::vector<std::string> names;
  for (int i = 0; i < db.GetCount(); ++i)
    names.push_back(static_cast<TScope_data*>(db.Get(i))->name);
  return names;
}

TScopeUsage UsageOf(const wxDbScope& db, int index) {
  // Starting every field at -999 makes a GetUsage that reports success without filling a field
  // show up as a plainly wrong value.
  TScopeUsage u = {-999, -999, -999};
  EXPECT_TRUE(db.GetUsage(index, &u)) << index;
  return u;
}

std::string Proposal(const wxDbScope& db, int mag) {
  char name[16];
  // Pre-filling with 'z' means a result that is not terminated is cut at 16 by strnlen and fails
  // the comparison.
  memset(name, 'z', sizeof name);
  EXPECT_EQ(db.SelectByMg(name, mag), 1);
  return std::string(name, strnlen(name, sizeof name));
}

// ---------------------------------------------------------------------------
// The naked eye

TEST_F(ScopeTest, MissingFileGivesTheNakedEyeAndIsWrittenOnClose) {
  wxDbScope db;
  // With no ABC.scope, Open still succeeds; the list holds only the naked eye and is dirty, so
  // Close writes it.
  ASSERT_EQ(db.Open(), 0);
  ASSERT_EQ(db.GetCount(), 1);
  EXPECT_TRUE(db.IsDirty());
  // Magnitudes are in tenths, so 60 is the 6.0 limit of "1x8", and -50 is the faintest value an
  // unused record starts with after Open.
  EXPECT_EQ(UsageOf(db, 0).hmg, 60);
  EXPECT_EQ(UsageOf(db, 0).faintest, -50);
  EXPECT_TRUE(prompt.shown.empty());
  ASSERT_EQ(db.Close(), 0);

  // Name, type 0, zero reserved bytes, "1x8", behind the version-2 header.
  std::string eye(48, '\0');
  memcpy(&eye[0], "n/e", 3);
  memcpy(&eye[32], "1x8", 3);
  EXPECT_EQ(ReadFile(ScopePath()), kHeader + eye);
  TScopeUsage none;
  // Once closed, no usage entry is given for any index.
  EXPECT_FALSE(db.GetUsage(0, &none));
}

TEST_F(ScopeTest, NakedEyeParametersAreMendedInMemoryOnly) {
  const std::vector<TScope_data> file = {Scope("n/e", 0, "1x7"), Scope("10x50", 1, "10x50")};
  WriteScopes(file);
  const std::string before = ReadFile(ScopePath());
  wxDbScope db;
  ASSERT_EQ(db.Open(), 0);
  // The first record's "1x7" is replaced by "1x8" when it is read.
  EXPECT_STREQ(static_cast<TScope_data*>(db.Get(0))->parameters, "1x8");
  EXPECT_EQ(UsageOf(db, 0).hmg, 60);
  // Not dirty, so Close does not rewrite the file and its bytes stay exactly as they were.
  EXPECT_FALSE(db.IsDirty());
  ASSERT_EQ(db.Close(), 0);
  EXPECT_EQ(ReadFile(ScopePath()), before);
}

TEST_F(ScopeTest, FileNotStartingWithTheNakedEyeKeepsItsScopes) {
  // The first real scope must never be turned into the naked eye.
  struct Case {
    const char* what;
    std::vector<TScope_data> file;
    std::vector<std::string> names;
  } cases[] = {
      {"naked eye missing", {Scope("10x50", 1, "10x50"), Scope("C8", 5, "200/2000")}, {"n/e", "10x50", "C8"}},
      {"naked eye second",
       {Scope("10x50", 1, "10x50"), Scope("n/e", 0, "1x8"), Scope("C8", 5, "200/2000")},
       {"n/e", "10x50", "C8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteScopes(c.file);
    wxDbScope db;
    ASSERT_EQ(db.Open(), 0);
    // Open puts a naked eye in front and drops one found later in the file, so both files come out
    // as n/e, 10x50, C8.
    EXPECT_EQ(Names(db), c.names);
    EXPECT_STREQ(static_cast<TScope_data*>(db.Get(1))->parameters, "10x50");
    EXPECT_EQ(UsageOf(db, 1).hmg, 110);
    EXPECT_EQ(UsageOf(db, 2).hmg, 140);
    // Dirty so that Close saves the repaired order; reopening the saved file then finds nothing to
    // repair.
    EXPECT_TRUE(db.IsDirty());
    ASSERT_EQ(db.Close(), 0);
    wxDbScope again;
    ASSERT_EQ(again.Open(), 0);
    EXPECT_EQ(Names(again), c.names);
    EXPECT_FALSE(again.IsDirty());
    again.AbandonChanges();
  }
}

// ---------------------------------------------------------------------------
// Limiting magnitude

TEST(ScopeLimit, FromTheParameters) {
  struct Case {
    const char* parameters;
    int hmg;
  } cases[] = {
      {"1x8", 60},        {"10x50", 110},      {"200/1200", 140},   {"80/900", 120},
      {"5/100", 60},      {"9/100", 60},       {"10/100", 75},      {"500/2500", 160},
      {"10x50/100", 75},  // the number before "/" wins over the "x"
      {"200-1200", 0},    {"4/500", 0},        {"1x4", 0},          {"0/1000", 0},
      {"-200/1200", 0},   {"abc/100", 0},      {"10x", 0},          {"x", 0},
      {"", 0},            {"10X50", 0},        {"/200", 0},
  };
  // The cases fit 60 + 50 * log10(aperture / 5), truncated: 200 mm gives 50 * log10(40) ≈ 80.1, so
  // 140, and 10x50 gives 110; apertures 5 to 9 give 60, and apertures below 5, malformed text, or
  // an uppercase X give 0.
  for (const Case& c : cases)
    EXPECT_EQ(wxDbScope::HMGOf(c.parameters, strlen(c.parameters) + 1), c.hmg) << c.parameters;

  // A full field without terminator is read as its 16 bytes, and a huge
  // aperture has a finite limit.
  std::unique_ptr<char[]> field(new char[16]);
  // The buffer is exactly 16 bytes on the heap, so reading past it would leave the allocation; the
  // '/' in the last byte is still read.
  memcpy(field.get(), "999999999999999/", 16);
  // An aperture of 999999999999999 gives log10 of about 2e14, which is 14.30103, so the limit
  // stays finite.
  EXPECT_EQ(wxDbScope::HMGOf(field.get(), 16), 60 + (int)(50 * 14.30103));
  memcpy(field.get(), "2x50000000000000", 16);
  EXPECT_EQ(wxDbScope::HMGOf(field.get(), 16), 60 + 50 * 13);
}

TEST_F(ScopeTest, HMGOfRecordsAndOutsideThem) {
  wxDbScope db;
  ASSERT_EQ(db.Open(), 0);
  TScope_data r = Scope("80mm", 2, "80/900");
  ASSERT_EQ(db.Insert(&r), 0);
  EXPECT_EQ(db.HMG(0), 60);
  EXPECT_EQ(db.HMG(1), 120);
  // Positions past the end, and negative ones, give 0.
  EXPECT_EQ(db.HMG(2), 0);
  EXPECT_EQ(db.HMG(-1), 0);
  db.AbandonChanges();
}

// ---------------------------------------------------------------------------
// Proposals and usage

class ScopeProposal : public ScopeTest {
 protected:
  void SetUp() override {
    ScopeTest::SetUp();
    // After SetUp the list is n/e, 10x50, 200/1200, with limits 60, 110 and 140; TearDown abandons
    // it, so no file is left behind.
    ASSERT_EQ(db.Open(), 0);
    for (TScope_data s : {Scope("10x50", 1, "10x50"), Scope("200/1200", 3, "200/1200")})
      ASSERT_EQ(db.Insert(&s), 0);
  }
  void TearDown() override {
    db.AbandonChanges();
    db.Close();
    ScopeTest::TearDown();
  }
  wxDbScope db;
};

TEST_F(ScopeProposal, UnusedScopesReachOneMagnitudeShortOfTheirLimit) {
  struct Case {
    int mag;
    const char* scope;
  } cases[] = {
      {95, "10x50"},      {99, "10x50"},       {100, "200/1200"},  {40, "n/e"},   {49, "n/e"},
      {50, "10x50"},      {0, "n/e"},          {129, "200/1200"},  {130, "200/1200"},  // beyond every reach: the largest
      {145, "200/1200"},  {-20, "n/e"},
  };
  // An unused scope reaches one magnitude short of its limit (50, 100 and 130), and the first
  // scope whose reach exceeds mag is proposed: 99 gives 10x50, while 100 is not below 100 and so
  // gives 200/1200; past every reach the largest limit wins.
  for (const Case& c : cases) EXPECT_EQ(Proposal(db, c.mag), c.scope) << c.mag;
}

TEST_F(ScopeProposal, MoreThanFourUsesReachTheFaintestSeen) {
  struct Case {
    const char* what;
    std::vector<int> mags;  // observations with 10x50
    int reach;              // it is proposed for stars below this
  } cases[] = {
      {"four uses: still the limit minus one", {115, 80, 80, 80}, 100},
      {"five uses up to 11.5: its limit", {115, 80, 80, 80, 80}, 110},
      {"five uses up to 9.0: what was seen", {90, 80, 80, 80, 80}, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closing and reopening clears the statistics, so each case starts from no uses.
    ASSERT_EQ(db.Close(), 0);
    ASSERT_EQ(db.Open(), 0);
    // AddUsage returns 1 when a scope of exactly that name exists.
    for (int m : c.mags) EXPECT_EQ(db.AddUsage("10x50", m), 1);
    EXPECT_EQ(UsageOf(db, 1).uses, (int)c.mags.size());
    // After five uses the reach is the faintest seen, capped at the limit: 11.5 against 110 gives
    // 110, and 9.0 gives 90.
    EXPECT_EQ(Proposal(db, c.reach - 1), "10x50");
    EXPECT_EQ(Proposal(db, c.reach), "200/1200");
  }
}

TEST_F(ScopeProposal, TiesGoToTheEarlierScope) {
  TScope_data s = Scope("Other 10x50", 9, "10x50");
  ASSERT_EQ(db.Insert(&s), 0);
  // "Other 10x50" reaches as far as 10x50 but comes later, so it loses.
  EXPECT_EQ(Proposal(db, 95), "10x50");
  s = Scope("Big broken", 3, "5000-20000");
  ASSERT_EQ(db.Insert(&s), 0);
  s = Scope("Second 200", 3, "200/1000");
  ASSERT_EQ(db.Insert(&s), 0);
  // The broken record has limit 0; at 200 every reach is passed, so the largest limit, 140, is
  // taken, and of the two scopes with 140 the earlier wins.
  EXPECT_EQ(Proposal(db, 200), "200/1200");
}

TEST_F(ScopeProposal, UsageGoesToTheNamedScopeOnly) {
  EXPECT_EQ(db.AddUsage("200/1200", 120), 1);
  EXPECT_EQ(db.AddUsage("200/1200", 95), 1);
  EXPECT_EQ(db.AddUsage("deleted long ago", 150), 0);
  // A name that is only a prefix of a scope's name matches nothing.
  EXPECT_EQ(db.AddUsage("200/120", 150), 0);
  EXPECT_EQ(db.AddUsage("", 150), 0);
  EXPECT_EQ(db.AddUsage(nullptr, 150), 0);
  const TScopeUsage big = UsageOf(db, 2);
  // faintest keeps the larger of 120 and 95.
  EXPECT_EQ(big.faintest, 120);
  EXPECT_EQ(big.uses, 2);
  EXPECT_EQ(UsageOf(db, 0).uses, 0);
  EXPECT_EQ(UsageOf(db, 1).uses, 0);

  // An observation's scope field of 16 bytes without terminator is read
  // as those 16 bytes and matches no scope, not even one named by its
  // first 15.
  TScope_data s = Scope("200/1200xxxxxxx", 3, "200/1200");
  ASSERT_EQ(db.Insert(&s), 0);
  std::unique_ptr<char[]> field(new char[16]);
  // The observation field has no terminator, and its 16-byte heap buffer leaves no room to read
  // further.
  memcpy(field.get(), "200/1200xxxxxxxx", 16);
  EXPECT_EQ(db.AddUsage(field.get(), 100), 0);
  EXPECT_EQ(UsageOf(db, 3).uses, 0);

  // Opening again starts the statistics from nothing.
  ASSERT_EQ(db.Close(), 0);
  ASSERT_EQ(db.Open(), 0);
  EXPECT_EQ(UsageOf(db, 2).uses, 0);
  // After Open, faintest is back at -50, the same start value the naked eye gets.
  EXPECT_EQ(UsageOf(db, 2).faintest, -50);
}

TEST_F(ScopeProposal, NothingToProposeWhenClosed) {
  ASSERT_EQ(db.Close(), 0);
  char name[16];
  memset(name, 'z', sizeof name);
  // When closed, SelectByMg returns 0 and still writes an empty name.
  EXPECT_EQ(db.SelectByMg(name, 100), 0);
  EXPECT_EQ(name[0], '\0');
  EXPECT_EQ(db.AddUsage("n/e", 40), 0);
}

// ---------------------------------------------------------------------------
// Editing

TEST_F(ScopeProposal, InsertChangeAndDeleteKeepTheStatisticsWithTheirRecords) {
  TScope_data s = Scope("C8", 5, "200/2000");
  ASSERT_EQ(db.Insert(&s), 0);  // n/e, 10x50, 200/1200, C8
  const TScopeUsage fresh = UsageOf(db, 3);
  // An inserted record starts with faintest 0, not the -50 that Open gives, and with the limit of
  // its own parameters.
  EXPECT_EQ(fresh.faintest, 0);
  EXPECT_EQ(fresh.hmg, 140);
  EXPECT_EQ(fresh.uses, 0);
  db.AddUsage("200/1200", 131);
  db.AddUsage("C8", 125);
  db.AddUsage("C8", 118);

  // A change recomputes the limit and keeps what was seen.
  s = Scope("C8", 5, "500/2000");
  // Change finds the record by name and recomputes the limit from 500 mm, giving 160, while the
  // uses stay as they were.
  ASSERT_EQ(db.Change(&s), 0);
  EXPECT_EQ(UsageOf(db, 3).hmg, 160);
  EXPECT_EQ(UsageOf(db, 3).uses, 2);
  EXPECT_EQ(UsageOf(db, 3).faintest, 125);
  s = Scope("C9", 5, "10/100");
  // No record is named C9, so Change returns -1 and C8 keeps its values.
  EXPECT_EQ(db.Change(&s), -1);
  EXPECT_EQ(UsageOf(db, 3).hmg, 160);

  // Deleting the second of four moves the third's and fourth's statistics
  // down with them.
  s = Scope("10x50", 0, "");
  ASSERT_EQ(db.Delete(&s), 0);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"n/e", "200/1200", "C8"}));
  EXPECT_EQ(UsageOf(db, 1).faintest, 131);
  EXPECT_EQ(UsageOf(db, 1).hmg, 140);
  EXPECT_EQ(UsageOf(db, 2).faintest, 125);
  EXPECT_EQ(UsageOf(db, 2).hmg, 160);
  EXPECT_EQ(UsageOf(db, 2).uses, 2);
  TScopeUsage none;
  EXPECT_FALSE(db.GetUsage(3, &none));
  // A second deletion finds nothing, returns -1 and leaves the count alone.
  EXPECT_EQ(db.Delete(&s), -1);
  EXPECT_EQ(db.GetCount(), 3);
}

TEST_F(ScopeProposal, ChangesThroughTheEngineKeepTheStatisticsWithTheirRecords) {
  // Code that knows only the engine (a wxMemDb reference) changes the
  // list; afterwards each record's statistics are still its own: what was
  // seen with it, and the limit of its parameters as they now are.
  enum Kind { INSERT, CHANGE, DELETE_NAME, DELETE_AT, DELETE_AT_CURSOR, DELETE_WHILE_SCANNING, DELETE_MARKED };
  struct Step {
    Kind kind;
    const char* name;        // the scope; DELETE_WHILE_SCANNING: the start of the names deleted
    const char* parameters;  // INSERT, CHANGE
    int index;               // DELETE_AT: the position; DELETE_AT_CURSOR: records scanned first
  };
  struct Case {
    const char* why;
    std::vector<Step> steps;
  } cases[] = {
      {"an insertion gets fresh statistics and its own limit", {{INSERT, "C8", "200/2000", 0}}},
      {"a change recomputes the limit and keeps what was seen", {{CHANGE, "200/1200", "300/1200", 0}}},
      {"a deletion by position moves the later statistics down", {{DELETE_AT, nullptr, nullptr, 1}}},
      {"a deletion by name", {{DELETE_NAME, "10x50", nullptr, 0}}},
      {"the record at the cursor of a scan deleted", {{DELETE_AT_CURSOR, nullptr, nullptr, 2}}},
      {"deletions during one scan", {{DELETE_WHILE_SCANNING, "10x", nullptr, 0}}},
      {"deletions in one pass", {{DELETE_MARKED, "10x", nullptr, 0}, {INSERT, "C8", "200/2000", 0}}},
      {"an insertion into the place a deletion freed",
       {{DELETE_AT, nullptr, nullptr, 1}, {INSERT, "C8", "200/2000", 0}, {CHANGE, "C8", "80/900", 0}}},
      {"names that are not there: nothing changes",
       {{DELETE_NAME, "C9", nullptr, 0}, {CHANGE, "C9", "200/2000", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_EQ(db.Close(), 0);
    ASSERT_EQ(db.Open(), 0);
    for (TScope_data s : {Scope("10x70", 1, "10x70"), Scope("80/900", 2, "80/900")}) ASSERT_EQ(db.Insert(&s), 0);
    // n/e, 10x50, 200/1200, 10x70, 80/900: record i seen i + 1 times, at
    // most 10.0 + i magnitudes.
    std::map<std::string, TScopeUsage> expected;
    for (int i = 0; i < db.GetCount(); ++i) {
      const std::string name = static_cast<TScope_data*>(db.Get(i))->name;
      // Record i gets magnitudes 100 + 10*i, then each one tenth less, i + 1 uses in all; for
      // 10x70 at index 3 that is 130, 129, 128 and 127, so its faintest is 130.
      for (int k = 0; k <= i; ++k) ASSERT_EQ(db.AddUsage(name.c_str(), 100 + 10 * i - k), 1);
      expected[name] = UsageOf(db, i);
      ASSERT_EQ(expected[name].uses, i + 1);
    }

    // Every change below goes through this wxMemDb reference, not through the wxDbScope calls.
    wxMemDb& engine = db;
    for (const Step& step : c.steps) {
      // Each step's record has type 3, and a null name or null parameters become empty text.
      TScope_data s = Scope(step.name ? step.name : "", 3, step.parameters ? step.parameters : "");
      const bool known = step.name && expected.count(step.name) > 0;
      switch (step.kind) {
        case INSERT:
          ASSERT_EQ(engine.Insert(&s), 0);
          // The expected fresh statistics are 0 uses and faintest 0; the limit is checked against
          // the parameters at the end.
          expected[step.name] = TScopeUsage{0, 0, 0};
          break;
        case CHANGE:
          EXPECT_EQ(engine.Change(&s), known ? 0 : -1);
          break;
        case DELETE_NAME:
          EXPECT_EQ(engine.Delete(step.name), known ? 0 : -1);
          break;
        case DELETE_AT:
          ASSERT_EQ(engine.Delete(step.index), 0);
          break;
        case DELETE_AT_CURSOR:
          // Scan(0) starts at the first record and each Scan(1) moves one on, so an index of 2
          // leaves the cursor on position 1; Delete(-1) removes the record under the cursor.
          engine.Scan(0, &s);
          for (int k = 1; k < step.index; ++k) engine.Scan(1, &s);
          ASSERT_EQ(engine.Delete(-1), 0);
          break;
        case DELETE_WHILE_SCANNING: {
          int at = 0;
          // at counts only the records kept, so after a deletion the next record scanned is at the
          // same position; 10x50 and 10x70 are deleted.
          for (int rc = engine.Scan(0, &s); rc == 0; rc = engine.Scan(1, &s)) {
            if (strncmp(s.name, step.name, strlen(step.name)) == 0)
              ASSERT_EQ(engine.Delete(at), 0);
            else
              ++at;
          }
          break;
        }
        case DELETE_MARKED: {
          std::vector<unsigned char> doomed;
          for (int i = 0; i < db.GetCount(); ++i)
            doomed.push_back(strncmp(static_cast<TScope_data*>(db.Get(i))->name, step.name, strlen(step.name)) == 0);
          ASSERT_EQ(engine.DeleteMarked(doomed.data()), 2);
          break;
        }
      }
    }

    for (int i = 0; i < db.GetCount(); ++i) {
      const TScope_data* rec = static_cast<TScope_data*>(db.Get(i));
      SCOPED_TRACE(rec->name);
      ASSERT_EQ(expected.count(rec->name), 1u);
      const TScopeUsage now = UsageOf(db, i);
      EXPECT_EQ(now.uses, expected[rec->name].uses);
      EXPECT_EQ(now.faintest, expected[rec->name].faintest);
      // Whatever the steps did, each limit must match the record's current parameters.
      EXPECT_EQ(now.hmg, wxDbScope::HMGOf(rec->parameters, sizeof rec->parameters));
    }
    TScopeUsage none;
    // No entry is given one past the last record.
    EXPECT_FALSE(db.GetUsage(db.GetCount(), &none));
    db.AbandonChanges();
  }
}

TEST_F(ScopeProposal, StatisticsGrowWithTheRecords) {
  // Far past the first block of records: every new scope has its entry.
  for (int i = 0; i < 40; ++i) {
    char name[16];
    snprintf(name, sizeof name, "scope %d", i);
    TScope_data s = Scope(name, 2, "100/1000");
    ASSERT_EQ(db.Insert(&s), 0);
  }
  // Three records from SetUp plus forty inserted.
  EXPECT_EQ(db.GetCount(), 43);
  EXPECT_EQ(db.AddUsage("scope 39", 77), 1);
  EXPECT_EQ(UsageOf(db, 42).faintest, 77);
  // 100 mm gives 50 * log10(20) ≈ 65.05, so the limit is 125.
  EXPECT_EQ(UsageOf(db, 42).hmg, 60 + 65);
}

TEST(ScopeRecord, FillRefusesWhatWouldNotFit) {
  struct Case {
    const char* name;
    const char* parameters;
    int rc;
  } cases[] = {
      {"123456789012345", "10x50", 0},
      {"1234567890123456", "10x50", -1},
      {"C8", "123456789012345", 0},
      {"C8", "1234567890123456", -1},
  };
  for (const Case& c : cases) {
    TScope_data s;
    // Filling with 'q' shows whether a refused Fill wrote anything.
    memset(&s, 'q', sizeof s);
    // The name and parameter fields hold 15 characters and a terminator, so a 16-character text is
    // refused with -1.
    EXPECT_EQ(wxDbScope::Fill(&s, c.name, 3, c.parameters), c.rc) << c.name << " " << c.parameters;
    if (c.rc == 0) {
      EXPECT_STREQ(s.name, c.name);
      EXPECT_STREQ(s.parameters, c.parameters);
      EXPECT_EQ(s.type, 3);
      // The 12 reserved bytes must be cleared to zero.
      EXPECT_EQ(std::string(s.reserved, sizeof s.reserved), std::string(12, '\0'));
    } else {
      EXPECT_EQ(s.name[0], 'q');  // untouched
    }
  }
}

// ---------------------------------------------------------------------------
// The warning about unusable parameters

TEST_F(ScopeTest, UnusableParametersWarnOnOpen) {
  struct Case {
    const char* what;
    const char* autoScope;  // nullptr: not set
    int answer;
    int textId;
    long style;
    wxString autoScopeAfter;
  } cases[] = {
      {"AutoScope not set", nullptr, wxOK, 16602, wxOK | wxICON_EXCLAMATION, "(unset)"},
      {"AutoScope off", "No", wxOK, 16602, wxOK | wxICON_EXCLAMATION, "No"},
      {"AutoScope other than Yes", "yes", wxOK, 16602, wxOK | wxICON_EXCLAMATION, "yes"},
      {"AutoScope on, switched off", "Yes", wxYES, 16603, wxYES_NO | wxICON_EXCLAMATION, "No"},
      {"AutoScope on, kept", "Yes", wxNO, 16603, wxYES_NO | wxICON_EXCLAMATION, "Yes"},
  };
  // The third record's "200-1200" gives a limit of 0, and that is what brings up the warning.
  WriteScopes({Scope("n/e", 0, "1x8"), Scope("10x50", 1, "10x50"), Scope("bad", 3, "200-1200")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    config->DeleteEntry("Features/AutoScope");
    // Removing the entry first lets "not set" be told apart from "No".
    if (c.autoScope) config->Write("Features/AutoScope", c.autoScope);
    prompt.shown.clear();
    prompt.answer = c.answer;
    wxDbScope db;
    ASSERT_EQ(db.Open(), 0);
    ASSERT_EQ(prompt.shown.size(), 1u);
    // The text is read by its id from the configuration: 16602 goes with an OK-only message, and
    // 16603 with a yes/no question when AutoScope is exactly "Yes".
    EXPECT_EQ(prompt.shown[0].text, config->GetText(c.textId));
    EXPECT_EQ(prompt.shown[0].caption, "Opening Scope List");
    EXPECT_EQ(prompt.shown[0].style, c.style);
    // Only a yes to the question writes "No"; every other path leaves the setting as it was.
    EXPECT_EQ(config->Read("Features/AutoScope", wxString("(unset)")), c.autoScopeAfter);
    EXPECT_EQ(UsageOf(db, 2).hmg, 0);
    // The warning changes nothing in the records, so nothing is left to save.
    EXPECT_FALSE(db.IsDirty());
  }
}

TEST_F(ScopeTest, UsableParametersOpenWithoutAWord) {
  // The first record's unreadable "whatever" brings up no warning.
  WriteScopes({Scope("n/e", 0, "whatever"), Scope("10x50", 1, "10x50")});
  wxDbScope db;
  ASSERT_EQ(db.Open(), 0);
  EXPECT_TRUE(prompt.shown.empty());
  db.AbandonChanges();
}

// ---------------------------------------------------------------------------
// Damaged files

TEST_F(ScopeTest, GarbageTextFieldsNeverRunPastTheirFields) {
  // Names and parameters that fill their fields, bytes of every value,
  // and a trailing part record.
  std::string bytes = kHeader + Bytes(Scope("n/e", 0, "1x8"));
  TScope_data full;
  memset(&full, 'A', sizeof full);
  memcpy(full.parameters, "10x5000000000000", 16);
  bytes += Bytes(full);
  TScope_data noise;
  // Each byte is set from its offset, so the record holds many different byte values, NUL among
  // them.
  for (size_t i = 0; i < sizeof noise; ++i) reinterpret_cast<unsigned char*>(&noise)[i] = (unsigned char)(i * 37 + 200);
  bytes += Bytes(noise);
  // The 30 trailing bytes make less than one record and are not loaded, so the count stays at 3.
  bytes += std::string(30, 'B');
  WriteTestFile("ABC.scope", bytes);

  wxDbScope db;
  ASSERT_EQ(db.Open(), 0);
  ASSERT_EQ(db.GetCount(), 3);
  for (int i = 0; i < db.GetCount(); ++i) {
    const TScope_data* s = static_cast<TScope_data*>(db.Get(i));
    EXPECT_LT(strnlen(s->name, sizeof s->name), sizeof s->name) << i;
    EXPECT_LT(strnlen(s->parameters, sizeof s->parameters), sizeof s->parameters) << i;
  }
  // The name field of 16 'A's comes back cut to 15 and terminated.
  EXPECT_EQ(std::string(static_cast<TScope_data*>(db.Get(1))->name), std::string(15, 'A'));
  EXPECT_EQ(std::string(static_cast<TScope_data*>(db.Get(1))->parameters), "10x500000000000");
  // An aperture of 5e11 gives 60 + 50 * 11, which is 610.
  EXPECT_EQ(UsageOf(db, 1).hmg, 610);
  // The noise record's parameters give a limit of 0.
  EXPECT_EQ(UsageOf(db, 2).hmg, 0);

  // The 15-character name is the one it is known by now.
  EXPECT_EQ(db.AddUsage(std::string(15, 'A').c_str(), 140), 1);
  EXPECT_EQ(db.AddUsage(std::string(16, 'A').c_str(), 140), 0);
  // With six uses the reach becomes the faintest seen, 140, which is below the limit of 610.
  for (int i = 0; i < 5; ++i) db.AddUsage(std::string(15, 'A').c_str(), 140);
  EXPECT_EQ(Proposal(db, 130), std::string(15, 'A'));
  // At 200 every reach is passed, so the largest limit, 610, wins.
  EXPECT_EQ(Proposal(db, 200), std::string(15, 'A'));
  db.AbandonChanges();
}

TEST_F(ScopeTest, RecordsHandedInEndWithinTheirFields) {
  wxDbScope db;
  ASSERT_EQ(db.Open(), 0);
  // The record is on the heap at its exact size, so a read past the unterminated name or
  // parameters would leave the allocation.
  std::unique_ptr<TScope_data> s(new TScope_data);
  memset(s.get(), 'C', sizeof *s);
  memcpy(s->parameters, "80/9000000000000", 16);
  ASSERT_EQ(db.Insert(s.get()), 0);
  // Insert stores the name and parameters cut to 15 characters and terminated.
  const TScope_data* stored = static_cast<TScope_data*>(db.Get(1));
  EXPECT_EQ(std::string(stored->name), std::string(15, 'C'));
  EXPECT_EQ(std::string(stored->parameters), "80/900000000000");
  EXPECT_EQ(UsageOf(db, 1).hmg, 120);
  // The same record finds it again for a change and a delete.
  memcpy(s->parameters, "200/1200\0", 9);
  // The handed-in name is still 16 'C's with no terminator, yet it finds the stored 15-character
  // name.
  ASSERT_EQ(db.Change(s.get()), 0);
  EXPECT_EQ(UsageOf(db, 1).hmg, 140);
  ASSERT_EQ(db.Delete(s.get()), 0);
  EXPECT_EQ(db.GetCount(), 1);
  db.AbandonChanges();
}

TEST_F(ScopeTest, TheGlobalFollowsTheObserver) {
  // Observer XYZ has binoculars; ABC has none yet.
  WriteTestFile("XYZ.scope", kHeader + Bytes(Scope("n/e", 0, "1x8")) + Bytes(Scope("10x50", 1, "10x50")));
  g_observer = "XYZ";
  // The global scope list takes its file from g_observer when Open runs.
  ASSERT_EQ(g_scope.Open(), 0);
  EXPECT_EQ(g_scope.GetPath(), wxString(TestDir() + "/XYZ.scope"));
  EXPECT_EQ(g_scope.GetCount(), 2);
  // The version comes from the file's header.
  EXPECT_EQ(g_scope.GetFileVersion(), 2);
  ASSERT_EQ(g_scope.Close(), 0);
  g_observer = "ABC";
  ASSERT_EQ(g_scope.Open(), 0);
  EXPECT_EQ(g_scope.GetCount(), 1);
  g_scope.AbandonChanges();
  ASSERT_EQ(g_scope.Close(), 0);
  // Abandoning before Close means the naked-eye list made for ABC is never written.
  EXPECT_FALSE(pelk_test::FileExists(ScopePath()));
}

}  // namespace
