// The variable star table: reading validation files, merging, lookups by
// name through the name index, and the loaders of the published files.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "DbFixtures.h"
#include "base/AtomicFile.h"
#include "db/DbStars.h"

using namespace pelk_test;

namespace {

using Rows = std::vector<std::string>;

// Reads `text` as a validation file of class F into a fresh table.
Rows ReadText(const std::string& text, char kind = 'F') {
  // Each call starts from an empty in-memory table. OpenText replaces the rows with the file's
  // lines, and Stars lists them as "name|designation|type|class". StarLine takes the designation
  // first, so StarLine("0942+11", "R LEO", "M") comes back as "R LEO|0942+11|M|F".
  wxDbStars db;
  const std::string path = WriteTestFile("val.txt", text);
  EXPECT_EQ(db.OpenText(path, kind), 0);
  Rows rows = Stars(db);
  // OpenText points the table at stars.db and marks it dirty, as the next test shows. Without
  // this, the read rows would be saved over stars.db when `db` goes out of scope.
  db.AbandonChanges();
  return rows;
}

// OpenText points every table it loads at this path, whatever text file it read.
std::string StarsDb() { return TestDir() + "/stars.db"; }

}  // namespace

// ---------------------------------------------------------------------------
// Validation text files

TEST(StarsText, ColumnsAndLines) {
  DbTestSetup setup;
  // The columns are traced by a later case. The designation sits in columns 1–10, the name in
  // 11–20 and the type in 23–32. A line needs all 32 characters before its type is read.
  const std::string full = StarLine("0942+11", "R LEO", "M");  // 32 characters
  ASSERT_EQ(full.size(), 32u);
  const std::string cut = full.substr(0, 31);
  struct Case {
    const char* what;
    std::string text;
    Rows expected;
  } cases[] = {
      {"a 32-character line takes its type", full + "\n", {"R LEO|0942+11|M|F"}},
      {"a 31-character line has no type", cut + "\n", {"R LEO|0942+11||F"}},
      {"the type is cut at column 32", StarLine("1", "A") + "  UGSS+ZZ:ABCDEF\n", {"A|1|UGSS+ZZ:AB|F"}},
      {"the last line without a line end", StarLine("1", "A", "M") + "\n" + StarLine("2", "B", "SR"),
       {"A|1|M|F", "B|2|SR|F"}},
      {"CR LF line ends", StarLine("1", "A", "M") + "\r\n" + StarLine("2", "B", "L") + "\r\n",
       {"A|1|M|F", "B|2|L|F"}},
      {"CR line ends", StarLine("1", "A", "M") + "\r" + StarLine("2", "B", "L") + "\r", {"A|1|M|F", "B|2|L|F"}},
      {"mixed line ends; CR CR and LF CR LF hold empty lines",
       "1         A\r\r2         B\n\r\n3         C",
       {"A|1||F", "|||F", "B|2||F", "|||F", "C|3||F"}},
      {"leading blanks stay, trailing blanks go, no change of case", Pad("  12+34", 10) + " r leo    \n",
       {" r leo|  12+34||F"}},
      {"an apostrophe becomes a grave accent", StarLine("1", "V' CYG") + "\n", {"V` CYG|1||F"}},
      {"a short line gives empty fields; an empty line after it repeats its empty name",
       "123\n\n" + StarLine("2", "B") + "\n\n", {"|123||F", "B|2||F", "|||F"}},
      {"only a directly repeated name is dropped",
       StarLine("1", "R LEO", "M") + "\n" + StarLine("2", "R LEO", "SR") + "\n" + StarLine("3", "X") + "\n" +
           StarLine("4", "R LEO") + "\n",
       {"R LEO|1|M|F", "X|3||F", "R LEO|4||F"}},
      {"between the two markers only",
       "*header\n" + StarLine("1", "A") + "\n" + StarLine("2", "B") + "\n*end\n" + StarLine("3", "C") + "\n",
       {"A|1||F", "B|2||F"}},
      {"one marker: to the end", StarLine("1", "A") + "\n*\n" + StarLine("2", "B") + "\n", {"A|1||F", "B|2||F"}},
      {"a marker is a line that begins with *", " *x\n", {"| *x||F"}},
      {"an empty file", "", {}},
  };
  // SCOPED_TRACE puts the case's description on any failure in this loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadText(c.text), c.expected);
  }
  // The second argument of OpenText becomes the class letter, the last field of every row.
  EXPECT_EQ(ReadText(StarLine("1", "A") + "\n", 'E'), Rows{"A|1||E"});
}

// OpenText discards rows already present: the "OLD" star is gone afterwards.
TEST(StarsText, TheTableBecomesTheStarFile) {
  DbTestSetup setup;
  const std::string path = WriteTestFile("val.txt", StarLine("0942+11", "R LEO", "M") + "\n");
  wxDbStars db;
  // AbandonChanges clears the dirty flag the insert set. The dirty flag checked below can then
  // come only from OpenText.
  TStar_data old = Star("OLD", "1", "M", 'U');
  ASSERT_EQ(db.Insert(&old), 0);
  db.AbandonChanges();
  ASSERT_EQ(db.OpenText(path, 'F'), 0);
  EXPECT_TRUE(db.IsDirty());
  // The table's path is now stars.db, so the following Close writes the text file's rows there.
  EXPECT_EQ(std::string(db.GetPath().fn_str()), StarsDb());
  EXPECT_EQ(Stars(db), Rows{"R LEO|0942+11|M|F"});
  ASSERT_EQ(db.Close(), 0);
  // Version 1: the bare record.
  TStar_data expected = Star("R LEO", "0942+11", "M", 'F');
  // A version-1 file has no header. One star gives exactly sizeof(TStar_data) bytes, compared byte
  // for byte with a record built the same way.
  EXPECT_EQ(ReadFile(StarsDb()), std::string(reinterpret_cast<char*>(&expected), sizeof expected));

  // Opened through the program folder, whatever name is given.
  wxDbStars again;
  // The name passed in is not used. The table reads stars.db from the test folder.
  ASSERT_EQ(again.Open(wxString("ignored")), 0);
  EXPECT_EQ(Stars(again), Rows{"R LEO|0942+11|M|F"});
}

// Three paths are tried: the empty one, one that does not exist, and a folder. Each fails with -1
// and leaves the rows, the clean flag and the empty path unchanged.
TEST(StarsText, AFileThatCannotBeReadLeavesTheTable) {
  DbTestSetup setup;
  // The folder has a .txt name but cannot be read as a text file.
  mkdir((TestDir() + "/folder.txt").c_str(), 0755);
  for (const std::string& path : {std::string(), TestDir() + "/missing.txt", TestDir() + "/folder.txt"}) {
    SCOPED_TRACE(path);
    wxDbStars db;
    TStar_data s = Star("R LEO", "0942+11", "M", 'F');
    ASSERT_EQ(db.Insert(&s), 0);
    db.AbandonChanges();
    // Only failure is checked here. Success would replace the one row and set the path to
    // stars.db.
    EXPECT_EQ(db.OpenText(path, 'F'), -1);
    EXPECT_EQ(Stars(db), Rows{"R LEO|0942+11|M|F"});
    EXPECT_FALSE(db.IsDirty());
    EXPECT_TRUE(db.GetPath().empty());
  }
}

TEST(StarsText, BadBytesAreCutToTheirFields) {
  DbTestSetup setup;
  // Designation "12", NUL, junk; name "R LEO", NUL, junk; two blanks; type
  // "EA", NUL, junk: 32 bytes.
  const std::string nulLine = std::string("12") + '\0' + "4567890" + "R LEO" + '\0' + "XYZ " + "  " + "EA" + '\0' +
                              "1234567";
  ASSERT_EQ(nulLine.size(), 32u);
  struct Case {
    const char* what;
    std::string text;
    Rows expected;
  } cases[] = {
      {"a NUL byte ends the field it is in", nulLine + "\n", {"R LEO|12|EA|F"}},
      {"a name running past its columns is cut at column 20", "0000+00   ABCDEFGHIJKLMNOPQRSTUVWXYZ\n",
       {"ABCDEFGHIJ|0000+00|MNOPQRSTUV|F"}},
      {"an overlong line", StarLine("1", "LONG", "M") + std::string(3 << 20, 'x') + "\n" + StarLine("2", "B"),
       {"LONG|1|M|F", "B|2||F"}},
      {"a megabyte without any line end", std::string(1 << 20, 'y'), {"yyyyyyyyyy|yyyyyyyyyy|yyyyyyyyyy|F"}},
      {"a CR LF split over a read block", std::string((1 << 20) - 1, 'z') + "\r\n" + StarLine("2", "B"),
       {"zzzzzzzzzz|zzzzzzzzzz|zzzzzzzzzz|F", "B|2||F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadText(c.text), c.expected);
  }

  // Random bytes: every field stays within its width and terminated.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    // Each round writes between 1000 and 5999 bytes of arbitrary values, NULs and line ends
    // included.
    std::string bytes(1000 + rng() % 5000, '\0');
    for (char& ch : bytes) ch = (char)(rng() % 256);
    wxDbStars db;
    ASSERT_EQ(db.OpenText(WriteTestFile("noise.txt", bytes), 'E'), 0);
    TStar_data s;
    for (int i = 0; db.Get(i, &s) == 1; ++i) {
      // The name must be terminated inside its field. The designation and the type hold at most 10
      // characters even where their fields are wider.
      EXPECT_LT(strnlen(s.name, sizeof s.name), sizeof s.name);
      EXPECT_LE(strnlen(s.harvard, sizeof s.harvard), 10u);
      EXPECT_LE(strnlen(s.type, sizeof s.type), 10u);
      EXPECT_EQ(s.cls, 'E');
      // Names made from noise go through the name lookup as well. Two calls must give the same
      // answer.
      EXPECT_EQ(db.GetIndex(s.name, 0), db.GetIndex(s.name, 0));
    }
    // Drops the noise so it is not written to stars.db when `db` is destroyed.
    db.AbandonChanges();
  }
}

// ---------------------------------------------------------------------------
// Lookups

TEST(StarsLookup, ExactAndPrefix) {
  DbTestSetup setup;
  wxDbStars db;
  // "R LEO" comes twice, at positions 0 and 2. Every lookup below must return position 0, the
  // first one.
  for (const TStar_data& s : {Star("R LEO", "0942+11", "M", 'F'), Star("RR LYR", "1923+42", "RRAB", 'F'),
                              Star("R LEO", "9999+99", "SR", 'U'), Star("SS CYG", "2138+43", "UGSS", 'F')}) {
    ASSERT_EQ(db.Insert(&s), 0);
  }
  struct Case {
    const char* key;
    int mode;
    int index;
  } cases[] = {
      {"R LEO", 0, 0}, {"r leo", 0, -1}, {"r l", 1, 0},  {"r l", 0, -1}, {"R LE", 0, -1},
      {"rr", 1, 1},    {"ss cyg", 1, 3}, {"", 1, 0},     {"", 0, -1},    {"R LEO ", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
    EXPECT_EQ(db.GetIndex(c.key, c.mode), c.index);
    TStar_data buf;
    memset(&buf, 0, sizeof buf);
    // Only the name is filled in. On success Find copies the whole stored record over the buffer,
    // which the memcmp below checks.
    strcpy(buf.name, c.key);
    EXPECT_EQ(db.Find(&buf, c.mode), c.index < 0 ? -1 : 0);
    if (c.index >= 0) {
      EXPECT_EQ(memcmp(&buf, db.Get(c.index), sizeof buf), 0);
    }
    // Seek returns a pointer into the stored records, the same one Get gives for that position, or
    // nullptr.
    EXPECT_EQ(db.Seek(c.key, c.mode), c.index < 0 ? nullptr : db.Get(c.index));
  }

  // Change and Delete by name take the first of two equal names.
  TStar_data changed = Star("R LEO", "0942+11", "M:", 'E');
  // Change finds the first "R LEO" by exact name and overwrites that whole record.
  ASSERT_EQ(db.Change(&changed), 0);
  TStar_data missing = Star("T CRB", "", "", 'U');
  EXPECT_EQ(db.Change(&missing), -1);
  EXPECT_EQ(db.Delete("T CRB"), -1);
  // Delete by name also removes the first match: the changed record at position 0. The second "R
  // LEO" (9999+99) moves to position 1.
  ASSERT_EQ(db.Delete("R LEO"), 0);
  EXPECT_EQ(Stars(db), (Rows{"RR LYR|1923+42|RRAB|F", "R LEO|9999+99|SR|U", "SS CYG|2138+43|UGSS|F"}));
  EXPECT_EQ(db.GetIndex("R LEO", 0), 1);
  db.AbandonChanges();
}

// A 12-character name fills its field with no terminator. Lookups must then compare exactly 12
// characters and stop there.
TEST(StarsLookup, ANameThatFillsItsFieldIsReadAsTwelveCharacters) {
  DbTestSetup setup;
  // The name runs into the designation with no terminator, and the key
  // buffer, too, goes on past its name field.
  TStar_data full;
  memcpy(full.name, "ABCDEFGHIJKL", 12);
  // Eleven characters and a NUL. Further down, `key` gets different designation bytes, so only the
  // name can make the lookups match.
  memcpy(full.harvard, "MNOPQRSTUVW", 12);
  memcpy(full.type, "XYZ", 4);
  full.cls = 'U';
  wxDbStars db;
  ASSERT_EQ(db.Insert(&full), 0);
  TStar_data key = full;
  memcpy(key.harvard, "different!!", 12);
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    // The whole record is passed as the key. A comparison that ran past 12 characters would reach
    // the differing designation and fail.
    EXPECT_EQ(db.GetIndex(&key, mode), 0);
    EXPECT_EQ(db.GetIndex("ABCDEFGHIJKL", mode), 0);
    // An 11-character key is a prefix of the stored name, so it matches only in mode 1.
    EXPECT_EQ(db.GetIndex("ABCDEFGHIJK", mode), mode == 1 ? 0 : -1);
  }
  EXPECT_EQ(db.GetIndex("ABCDEFGHIJKLMNO", 0), 0);  // a key, too, is 12 characters at most
  // Change finds the record by its 12-character name and copies all of `key`, the new designation
  // included.
  EXPECT_EQ(db.Change(&key), 0);
  EXPECT_EQ(Field(static_cast<TStar_data*>(db.Get(0))->harvard, 12), "different!!");
  db.AbandonChanges();
}

TEST(StarsLookup, TheNameIndexAgreesWithAWalkThroughTheTable) {
  // Random inserts (many repeated names), changes, deletes by position,
  // by name and at the scan cursor, merges and reloads; after each step
  // every name is looked up both ways.
  DbTestSetup setup;
  // The fixed seed makes the 2000 steps repeatable.
  std::mt19937 rng(1234);
  // With only 40 names, inserts repeat names often. This exercises the first-of-several-matches
  // rule.
  const int kNames = 40;
  auto name = [](int n) { return "V" + std::to_string(n) + " CYG"; };
  // The reference answer is a linear walk that returns the first record whose name equals the key
  // within the field's size, or -1.
  auto walk = [](wxDbStars& db, const std::string& key) {
    TStar_data s;
    for (int i = 0; db.Get(i, &s) == 1; ++i)
      if (strncmp(s.name, key.c_str(), sizeof s.name) == 0) return i;
    return -1;
  };
  wxDbStars db;
  // The zero lengths keep the star record's lengths and give the table a file. The
  // close-and-reopen step then goes through stars.db.
  db.Setup(StarsDb(), 0, 0, false);
  wxDbStars other;
  for (int step = 0; step < 2000; ++step) {
    // The step kinds split the 100 values: 45 insert, 15 delete by position, 10 delete by name, 5
    // delete at the cursor, 5 change, 5 merge and 3 reopen. The last 12 do nothing. On an empty
    // table, values 45–59 fall through to delete by name.
    const int op = (int)(rng() % 100);
    const std::string n = name((int)(rng() % kNames));
    if (op < 45) {
      // The step number serves as a designation unique to each insert. The class is one of F, E
      // and U.
      TStar_data s = Star(n.c_str(), std::to_string(step).c_str(), "M", "FEU"[rng() % 3]);
      ASSERT_EQ(db.Insert(&s), 0);
    } else if (op < 60 && db.GetCount() > 0) {
      ASSERT_EQ(db.Delete((int)(rng() % db.GetCount())), 0);
    } else if (op < 70) {
      EXPECT_EQ(db.Delete(n.c_str()), walk(db, n) < 0 ? -1 : 0);
    } else if (op < 75) {
      // Scan(0) reads the first record and Scan(1) the next. Delete(-1) then removes the record at
      // the cursor. Its result is not checked, since a short table may have no record there.
      TStar_data s;
      db.Scan(0, &s);
      db.Scan(1, &s);
      db.Delete(-1);
    } else if (op < 80) {
      TStar_data s = Star(n.c_str(), "changed", "SR", 'E');
      EXPECT_EQ(db.Change(&s), walk(db, n) < 0 ? -1 : 0);
    } else if (op < 85) {
      // AbandonChanges and Close empty `other`, which has no path, so each merge source holds only
      // the two stars inserted next.
      other.AbandonChanges();
      other.Close();
      TStar_data s = Star(n.c_str(), "merged", "EA", 'E');
      ASSERT_EQ(other.Insert(&s), 0);
      s = Star(name((int)(rng() % kNames)).c_str(), "merged", "EA", 'E');
      ASSERT_EQ(other.Insert(&s), 0);
      // Both source stars have class E, so Merge counts 2 whether or not it replaces stars already
      // present.
      ASSERT_EQ(db.Merge(other, "E", (int)(rng() % 2)), 2);
    } else if (op < 88) {
      // Close writes stars.db and Open reads it back. The name lookups then have to work on
      // freshly loaded records.
      ASSERT_EQ(db.Close(), 0);
      ASSERT_EQ(db.Open(), 0);
    }
    // After every step, each of the 40 names is checked, including names that are not in the
    // table.
    for (int k = 0; k < kNames; ++k) {
      const std::string key = name(k);
      ASSERT_EQ(db.GetIndex(key.c_str(), 0), walk(db, key)) << "step " << step << " " << key;
    }
  }
  // Both tables are abandoned so that neither writes its changes when destroyed.
  other.AbandonChanges();
  db.AbandonChanges();
}

TEST(StarsLookup, ChangesThroughTheEngineKeepEveryLookupRight) {
  // Code that knows only the engine (a wxMemDb reference) changes the
  // table; afterwards every name is found where a walk through the table
  // finds it. A deletion followed by an insertion brings the count back to
  // what the name index last saw, so an index that missed them looks
  // right by its count and answers wrongly.
  DbTestSetup setup;
  // INSERT, CHANGE, the deletes and LOOK each stand for one call made through the wxMemDb
  // reference.
  enum Kind { INSERT, DELETE_NAME, DELETE_AT, DELETE_AT_CURSOR, DELETE_WHILE_SCANNING, DELETE_MARKED, CHANGE, LOOK };
  struct Step {
    Kind kind;
    const char* name;  // the star inserted, deleted or changed
    int index;         // DELETE_AT: the position; DELETE_AT_CURSOR: records scanned first
  };
  struct Case {
    const char* why;
    std::vector<Step> steps;
  } cases[] = {
      {"a deletion by name, then an insertion", {{DELETE_NAME, "SS CYG", 0}, {INSERT, "Z CAM", 0}}},
      {"a deletion by position, then an insertion", {{DELETE_AT, nullptr, 0}, {INSERT, "Z CAM", 0}}},
      {"the last record deleted, then its name inserted again",
       {{DELETE_AT, nullptr, 4}, {INSERT, "U GEM", 0}}},
      {"the first of two equal names deleted: the second is found", {{DELETE_NAME, "R LEO", 0}, {INSERT, "RR LYR", 0}}},
      {"the record at the cursor of a scan deleted", {{DELETE_AT_CURSOR, nullptr, 2}, {INSERT, "Z CAM", 0}}},
      {"every R LEO deleted during one scan, then one inserted again",
       {{DELETE_WHILE_SCANNING, "R LEO", 0}, {INSERT, "Z CAM", 0}, {INSERT, "R LEO", 0}}},
      {"a change by name, a deletion before it and its name inserted again",
       {{CHANGE, "T CRB", 0}, {DELETE_NAME, "R LEO", 0}, {INSERT, "T CRB", 0}}},
      {"a lookup between the deletion and the insertion",
       {{DELETE_AT, nullptr, 1}, {LOOK, nullptr, 0}, {INSERT, "Z CAM", 0}}},
      {"names that are not there: nothing changes", {{DELETE_NAME, "X CET", 0}, {CHANGE, "X CET", 0}}},
      {"every R LEO deleted in one pass, then one inserted again",
       {{DELETE_MARKED, "R LEO", 0}, {LOOK, nullptr, 0}, {INSERT, "Z CAM", 0}, {INSERT, "R LEO", 0}}},
  };
  const char* const names[] = {"R LEO", "SS CYG", "T CRB", "U GEM", "Z CAM", "RR LYR", "X CET"};
  auto walk = [](wxDbStars& db, const char* key) {
    TStar_data s;
    for (int i = 0; db.Get(i, &s) == 1; ++i)
      if (strncmp(s.name, key, sizeof s.name) == 0) return i;
    return -1;
  };
  // Every lookup, the derived table's and the engine's, against the walk.
  auto expectLookupsRight = [&](wxDbStars& db, const char* when) {
    // The calls below go through a wxMemDb reference, not through wxDbStars.
    wxMemDb& engine = db;
    for (const char* n : names) {
      SCOPED_TRACE(std::string(when) + ": " + n);
      const int at = walk(db, n);
      EXPECT_EQ(db.GetIndex(n, 0), at);
      EXPECT_EQ(engine.GetIndex(n, 0), at);
      EXPECT_EQ(engine.Seek(n, 0), at < 0 ? nullptr : db.Get(at));
      TStar_data buf = Star(n, "", "", 'U');
      // The buffer carries only the name. On success it must come back equal to the whole stored
      // record.
      EXPECT_EQ(engine.Find(&buf, 0), at < 0 ? -1 : 0);
      if (at >= 0) {
        EXPECT_EQ(memcmp(&buf, db.Get(at), sizeof buf), 0);
      }
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    wxDbStars db;
    int made = 0;
    // The starting table is R LEO(0), SS CYG(1), R LEO(2), T CRB(3) and U GEM(4). The designations
    // 0 to 4 tell the two R LEO rows apart.
    for (const char* n : {"R LEO", "SS CYG", "R LEO", "T CRB", "U GEM"}) {
      TStar_data s = Star(n, std::to_string(made++).c_str(), "M", 'F');
      ASSERT_EQ(db.Insert(&s), 0);
    }
    expectLookupsRight(db, "before");  // the name index is built now
    wxMemDb& engine = db;
    for (const Step& step : c.steps) {
      // Each step's record gets the next number as its designation. Steps without a name use an
      // empty one.
      TStar_data s = Star(step.name ? step.name : "", std::to_string(made++).c_str(), "SR", 'U');
      switch (step.kind) {
        case INSERT:
          ASSERT_EQ(engine.Insert(&s), 0);
          break;
        case DELETE_NAME:
          EXPECT_EQ(engine.Delete(step.name), walk(db, step.name) < 0 ? -1 : 0);
          break;
        case DELETE_AT:
          ASSERT_EQ(engine.Delete(step.index), 0);
          break;
        case DELETE_AT_CURSOR:
          // Scan(0) plus index−1 calls of Scan(1) read `index` records. As the engine tests show,
          // the cursor then stands on position `index`. With 2, Delete(-1) removes the second R
          // LEO.
          engine.Scan(0, &s);
          for (int k = 1; k < step.index; ++k) engine.Scan(1, &s);
          ASSERT_EQ(engine.Delete(-1), 0);
          break;
        case DELETE_WHILE_SCANNING: {
          // `at` advances only past kept records. After a deletion the following record moves down
          // into the same position, and the scan goes on with it.
          int at = 0;
          for (int rc = engine.Scan(0, &s); rc == 0; rc = engine.Scan(1, &s)) {
            if (strncmp(s.name, step.name, sizeof s.name) == 0)
              ASSERT_EQ(engine.Delete(at), 0);
            else
              ++at;
          }
          ASSERT_EQ(walk(db, step.name), -1);
          break;
        }
        case DELETE_MARKED: {
          // One mark byte per record, nonzero for each R LEO. Only the two R LEO rows of the
          // starting table are marked, hence the count of 2.
          std::vector<unsigned char> doomed;
          for (int i = 0; i < db.GetCount(); ++i)
            doomed.push_back(strncmp(static_cast<TStar_data*>(db.Get(i))->name, step.name, sizeof s.name) == 0);
          ASSERT_EQ(engine.DeleteMarked(doomed.data()), 2);
          ASSERT_EQ(walk(db, step.name), -1);
          break;
        }
        case CHANGE:
          EXPECT_EQ(engine.Change(&s), walk(db, step.name) < 0 ? -1 : 0);
          break;
        case LOOK:
          expectLookupsRight(db, "between");
          break;
      }
    }
    expectLookupsRight(db, "after");
    db.AbandonChanges();
  }
}

// ---------------------------------------------------------------------------
// Merging

TEST(StarsMerge, ClassesAndReplacement) {
  DbTestSetup setup;
  struct Case {
    const char* what;
    const char* classes;
    int replace;
    int result;
    Rows expected;
  } cases[] = {
      // The source's second X repeats its first: with replacement it
      // overwrites what the first brought.
      {"E stars replace an F star of the same name", "E", 1, 3,
       {"R LEO|0942+11|M|F", "SS CYG|2138+43|EA|E", "X|1b|EW|E"}},
      {"without replacement the existing star stays", "E", 0, 3,
       {"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F", "X|1|EB|E"}},
      {"classes not asked for are left out", "U", 1, 1,
       {"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F", "Y|2|?|U"}},
      {"several classes", "UE", 0, 4,
       {"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F", "X|1|EB|E", "Y|2|?|U"}},
      {"no class", "", 1, 0, {"R LEO|0942+11|M|F", "SS CYG|2138+43|UGSS|F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wxDbStars mine, source;
    for (const TStar_data& s : {Star("R LEO", "0942+11", "M", 'F'), Star("SS CYG", "2138+43", "UGSS", 'F')})
      ASSERT_EQ(mine.Insert(&s), 0);
    for (const TStar_data& s : {Star("SS CYG", "2138+43", "EA", 'E'), Star("X", "1", "EB", 'E'),
                                Star("X", "1b", "EW", 'E'), Star("Y", "2", "?", 'U')})
      ASSERT_EQ(source.Insert(&s), 0);
    // A star with no class letter is never taken.
    TStar_data none = Star("Z", "3", "", '\0');
    ASSERT_EQ(source.Insert(&none), 0);
    mine.AbandonChanges();
    EXPECT_EQ(mine.Merge(source, c.classes, c.replace), c.result);
    EXPECT_EQ(Stars(mine), c.expected);
    // The table becomes dirty exactly when Merge counted at least one star.
    EXPECT_EQ(mine.IsDirty(), c.result > 0);
    mine.AbandonChanges();
    source.AbandonChanges();
  }
}

TEST(StarsMerge, AllPresentWithoutReplacementStillCountsAndMarksDirty) {
  DbTestSetup setup;
  wxDbStars mine;
  TStar_data s = Star("R LEO", "0942+11", "M", 'F');
  ASSERT_EQ(mine.Insert(&s), 0);
  mine.AbandonChanges();
  // Merging the table into itself: the F star is counted although its name is already present and
  // nothing is replaced. The count alone marks the table dirty.
  EXPECT_EQ(mine.Merge(mine, "F", 0), 1);
  EXPECT_EQ(Stars(mine), Rows{"R LEO|0942+11|M|F"});
  EXPECT_TRUE(mine.IsDirty());
  mine.AbandonChanges();
}

// ---------------------------------------------------------------------------
// Loaders

namespace {

// g_stars from "stars.db" holding the given stars.
void SetUpTable(std::initializer_list<TStar_data> stars) {
  // Removing the old file makes Open start empty. Close then writes the given stars to stars.db,
  // and g_stars reads them from there.
  unlink(StarsDb().c_str());
  wxDbStars db;
  db.Open(wxString());
  for (const TStar_data& s : stars) db.Insert(&s);
  ASSERT_EQ(db.Close(), 0);
  ASSERT_EQ(g_stars.Open(wxString()), 0);
}

Rows FileStars() {
  wxDbStars db;
  // The zero lengths keep the star record's sizes. A separate table reads what was written to
  // stars.db, independently of g_stars.
  db.Setup(StarsDb(), 0, 0, false);
  db.Open();
  return Stars(db);
}

}  // namespace

TEST(StarsLoad, AavsoFileDecidesItsStarsAndKeepsTheOthers) {
  DbTestSetup setup;
  SetUpTable({Star("R LEO", "old", "SR", 'F'), Star("V1 CYG", "1", "EA", 'E'), Star("MY STAR", "2", "?", 'U'),
              Star("GONE", "3", "M", 'F')});
  const std::string file = "*\n" + StarLine("0942+11", "R LEO", "M") + "\n" + StarLine("1", "NEW1") + "\n" +
                           StarLine("2", "NEW2") + "\n" + StarLine("3", "NEW3") + "\n" + StarLine("4", "NEW4") +
                           "\n" + StarLine("5", "NEW5") + "\n*\n";
  int count = -99;
  // The file's six stars come first, in file order, with class F. Every old star whose name is not
  // in the file follows, GONE included, and the old R LEO gives way to the file's.
  ASSERT_EQ(LoadAavsoValidation(WriteTestFile("vallong.txt", file), &count), VALIDATION_LOADED);
  // The count is the new stars minus the stars held before: 6 − 4 = 2.
  EXPECT_EQ(count, 6 - 4);
  const Rows expected = {"R LEO|0942+11|M|F", "NEW1|1||F",      "NEW2|2||F",      "NEW3|3||F",
                         "NEW4|4||F",         "NEW5|5||F",      "V1 CYG|1|EA|E", "MY STAR|2|?|U",
                         "GONE|3|M|F"};
  EXPECT_EQ(Stars(g_stars), expected);
  // The loader has saved the table, so it is clean and the file holds the same rows.
  EXPECT_FALSE(g_stars.IsDirty());
  EXPECT_EQ(FileStars(), expected);

  // Fewer new stars than old ones: never below 0.
  ASSERT_EQ(LoadAavsoValidation(WriteTestFile("small.txt", StarLine("1", "ONE") + "\n"), &count),
            VALIDATION_LOADED);
  // 1 new star minus 9 old would be −8; the count stays at 0. All 9 old stars are kept beside ONE,
  // which makes 10 records.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(g_stars.GetCount(), 10);
}

TEST(StarsLoad, FailuresLeaveTheTable) {
  DbTestSetup setup;
  SetUpTable({Star("R LEO", "0942+11", "M", 'F')});
  const std::string before = ReadFile(StarsDb());
  int count = -99;
  EXPECT_EQ(LoadAavsoValidation(TestDir() + "/missing.txt", &count), VALIDATION_CANNOT_OPEN);
  EXPECT_EQ(LoadEclipsingValidation(TestDir() + "/missing.txt", &count), VALIDATION_CANNOT_OPEN);
  // A file that cannot be opened sets the count to 0. The -99 placed beforehand shows it was
  // written.
  EXPECT_EQ(count, 0);

  // The new table cannot be written: the old one is open again.
  const std::string path = WriteTestFile("vallong.txt", StarLine("1", "NEW") + "\n");
  // With 0, every save through the atomic writer fails, as the results below show. Setting -1
  // later ends this.
  pelk::AtomicWriteFailAfterForTests(0);
  EXPECT_EQ(LoadAavsoValidation(path, &count), VALIDATION_NOT_SAVED);
  EXPECT_EQ(LoadEclipsingValidation(path, &count), VALIDATION_NOT_SAVED);
  pelk::AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(ReadFile(StarsDb()), before);
  // In memory, the eclipsing load replaced the AAVSO load's NEW row with class E. Nothing reached
  // the file, and the table stays dirty.
  EXPECT_EQ(Stars(g_stars), (Rows{"R LEO|0942+11|M|F", "NEW|1||E"}));  // merged, waiting for a save
  EXPECT_TRUE(g_stars.IsDirty());
}

TEST(StarsLoad, AnUnreadableTableIsNotReplaced) {
  DbTestSetup setup;
  // A folder stands where stars.db should be. g_stars fails to open it, and the loader must leave
  // the folder in place.
  mkdir(StarsDb().c_str(), 0755);  // something that cannot be read as the table
  EXPECT_EQ(g_stars.Open(wxString()), -1);
  int count = -99;
  EXPECT_EQ(LoadAavsoValidation(WriteTestFile("vallong.txt", StarLine("1", "NEW") + "\n"), &count),
            VALIDATION_NOT_SAVED);
  struct stat st;
  ASSERT_EQ(stat(StarsDb().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(StarsLoad, EclipsingListAndCorrectionFileReplaceTheirStars) {
  DbTestSetup setup;
  struct Case {
    const char* what;
    int (*load)(const wxString&, int*);
    Rows expected;
  } cases[] = {
      {"eclipsing list", LoadEclipsingValidation, {"R LEO|0942+11|M|F", "V1 CYG|new|EA|E", "X|9|EW|E"}},
      {"correction file", LoadValidationCorrection, {"R LEO|0942+11|M|F", "V1 CYG|new|EA|F", "X|9|EW|F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the shared state between the two cases, so each loader starts from the same two
    // stars.
    DbTestSetup::ResetDatabases();
    SetUpTable({Star("R LEO", "0942+11", "M", 'F'), Star("V1 CYG", "old", "E", 'U')});
    int count = -99;
    // Both loaders replace V1 CYG with the file's row and add X, which makes a count of 2. The
    // eclipsing list gives class E and the correction file gives F.
    const std::string file = StarLine("new", "V1 CYG", "EA") + "\n" + StarLine("9", "X", "EW") + "\n";
    ASSERT_EQ(c.load(WriteTestFile("list.txt", file), &count), VALIDATION_LOADED);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Stars(g_stars), c.expected);
    EXPECT_EQ(FileStars(), c.expected);
  }
}

TEST(StarsVocabulary, ConstellationsAndTypes) {
  // 264 characters are 88 three-letter abbreviations written without separators. "AND" and "ANT"
  // come first and "VUL" last.
  EXPECT_EQ(strlen(ConstellNames), 264u);
  EXPECT_EQ(std::string(ConstellNames).substr(0, 6), "ANDANT");
  EXPECT_EQ(std::string(ConstellNames).substr(261), "VUL");
  EXPECT_NE(std::string(ConstellNames).find("LEO"), std::string::npos);
  // The type table is checked at its first entry, at index 48, and at VARTYPE_COUNT − 1, its last.
  EXPECT_STREQ(varType[0], "*");
  EXPECT_STREQ(varType[48], "M");
  EXPECT_STREQ(varType[VARTYPE_COUNT - 1], "ZZ");
}
