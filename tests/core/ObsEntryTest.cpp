// The checks an estimate passes before it is recorded, the record made from
// the typed fields, and recording that writes the file at once.
#include <gtest/gtest.h>

#include "DbFixtures.h"
#include "base/AtomicFile.h"
#include "config/TextIds.h"
#include "db/ObsEntry.h"
#include "db/ObsRecorder.h"

using namespace pelk;
using namespace pelk_test;

namespace {

// A valid estimate as the dialog would hand it over.
TEntryInput Typed() {
  TEntryInput in;
  in.star = "R LEO";
  in.hasBand = true;
  in.magnitude = "112";
  in.hasScope = true;
  in.scope = "n/e";
  in.jd = 2452777.3570;
  return in;
}

}  // namespace

TEST(ObsEntryCheck, InvalidFieldsAreNamedInOrder) {
  ScopedConfig store;
  struct Case {
    void (*spoil)(TEntryInput&);
    std::vector<EntryField> invalid;
    const char* message;
  } cases[] = {
      {[](TEntryInput&) {}, {}, "These field contain invalid data:"},
      {[](TEntryInput& in) { in.star = "   "; }, {ENTRY_STAR}, "These field contain invalid data:Variable"},
      {[](TEntryInput& in) { in.hasBand = false; }, {ENTRY_BAND}, "These field contain invalid data:Color"},
      {[](TEntryInput& in) { in.magnitude = "5"; }, {ENTRY_MAGNITUDE}, "These field contain invalid data:Mag"},
      {[](TEntryInput& in) { in.hasScope = false; }, {ENTRY_SCOPE}, "These field contain invalid data:Scope"},
      {[](TEntryInput& in) { in.chartMissing = true; }, {ENTRY_CHART}, "These field contain invalid data:Chart"},
      // Five codes cannot come from the remarks dialog, but are still refused.
      {[](TEntryInput& in) { in.remarkCodes = "BHMUV"; }, {ENTRY_REMARK_CODES},
       "These field contain invalid data:Comment"},
      {[](TEntryInput& in) {
         in.star.clear();
         in.magnitude = "5";
         in.hasScope = false;
       },
       {ENTRY_STAR, ENTRY_MAGNITUDE, ENTRY_SCOPE}, "These field contain invalid data:Variable, Mag, Scope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TEntryInput in = Typed();
    c.spoil(in);
    wxString stored = "unchanged";
    EXPECT_EQ(InvalidEntryFields(in, &stored), c.invalid);
    EXPECT_EQ(InvalidFieldsMessage(c.invalid), c.message);
    if (in.magnitude == "112") {
      EXPECT_EQ(stored, " 11.2 ");
    }
  }
}

TEST(ObsEntryCheck, MagnitudeFormsReachTheRecordWholeOrAreRefused) {
  struct Case {
    const char* typed;
    const char* stored;  // null: refused, "Mag" is named
  } cases[] = {
      {"112", " 11.2 "},   {"11.2", " 11.2 "}, {"<11.2", "<11.2 "}, {"9.5:", "  9.5:"},
      {"(12", "< 1.2 "},   {"05", "  0.5 "},   {"2999", " 29.99 "}, {"29.99", " 29.99 "},
      {"1125", " 11.25 "}, {"980", "  9.80 "},  {"12.", " 12.0 "},   {"5.", "  5.0 "},
      {"5", nullptr},      {".5", nullptr},    {"30.0", nullptr},   {"3000", nullptr},
      {"<11.2:", nullptr}, {"11.253", nullptr}, {"", nullptr},       {"11,2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TEntryInput in = Typed();
    in.magnitude = c.typed;
    wxString stored;
    std::vector<EntryField> invalid = InvalidEntryFields(in, &stored);
    if (!c.stored) {
      EXPECT_EQ(invalid, std::vector<EntryField>{ENTRY_MAGNITUDE});
      continue;
    }
    EXPECT_TRUE(invalid.empty());
    EXPECT_EQ(stored, c.stored);
    TObs_data obs;
    ASSERT_TRUE(MakeObservation(in, stored, &obs));
    EXPECT_STREQ(obs.magnitude, c.stored);
  }
}

TEST(ObsEntryCheck, OtherCommentCodeAsksForAComment) {
  EXPECT_TRUE(NeedsComment("BO", ""));
  EXPECT_FALSE(NeedsComment("BO", "satellite trail"));
  EXPECT_FALSE(NeedsComment("B", ""));
  EXPECT_FALSE(NeedsComment("", ""));
}

TEST(ObsEntryCheck, TextsLongerThanTheRecordKeepsAreRefusedNotCut) {
  ScopedConfig store;
  struct Case {
    const char* comp;
    const char* chart;
    const char* comment;
    bool tooLong;
    EntryField field;
    const char* message;
  } cases[] = {
      {"110 115 120", "SAB1998", "0123456789012345678901234567890", false, ENTRY_STAR, ""},
      {"110, 115, 120", "", "", true, ENTRY_COMP_STARS,
       "Comparision stars: at most 11 characters can be recorded, and it has 13.\nPlease shorten it."},
      {"", "NON-AAVSO", "", true, ENTRY_CHART,
       "The chart name 'NON-AAVSO' is longer than 7 characters and cannot be recorded with the observation.\n"
       "Choose another chart, or give this chart a shorter name in the chart list."},
      {"", "", "01234567890123456789012345678901", true, ENTRY_COMMENT,
       "Remarks: at most 31 characters can be recorded, and it has 32.\nPlease shorten it."},
      // The chart is named first, then the comparison stars, then the comment.
      {"110, 115, 120", "#own sketch", "01234567890123456789012345678901", true, ENTRY_CHART, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comp + std::string("/") + c.chart + "/" + c.comment);
    TEntryInput in = Typed();
    in.compStars = c.comp;
    in.chart = c.chart;
    in.comment = c.comment;
    TTooLong found;
    ASSERT_EQ(FindTooLong(in, &found), c.tooLong);
    TObs_data obs;
    memset(&obs, 'x', sizeof obs);
    // A text that does not fit never reaches a record.
    EXPECT_EQ(MakeObservation(in, " 11.2 ", &obs), !c.tooLong);
    if (!c.tooLong) continue;
    EXPECT_EQ(obs.variable[0], 'x');
    EXPECT_EQ(found.field, c.field);
    if (c.message) {
      EXPECT_EQ(TooLongMessage(found, in.chart), c.message);
    }
  }
}

TEST(ObsEntryCheck, TheRecordHoldsEveryTypedFieldWhole) {
  TEntryInput in = Typed();
  in.star = "  r  cyg ";
  in.band = "Rc";
  in.scope = "Newton 200";
  in.chart = "SAB1998";
  in.compStars = "110 115 120";
  in.remarkCodes = "BHMU";
  in.comment = wxString::FromUTF8("ő felhő a csillag előtt, ködös");  // 30 characters
  TObs_data obs;
  memset(&obs, 'x', sizeof obs);
  ASSERT_TRUE(MakeObservation(in, "<11.2 ", &obs));
  EXPECT_EQ(obs.number, 0);
  EXPECT_STREQ(obs.variable, "r cyg");
  EXPECT_DOUBLE_EQ(obs.jd, 2452777.3570);
  EXPECT_STREQ(obs.magnitude, "<11.2 ");
  EXPECT_STREQ(obs.colour, "Rc");
  EXPECT_STREQ(obs.scope, "Newton 200");
  EXPECT_STREQ(obs.chart, "SAB1998");
  EXPECT_STREQ(obs.compStars, "110 115 120");
  // Four codes fill their field without a terminator; the comment follows.
  EXPECT_EQ(std::string(obs.remarks, 4), "BHMU");
  // ő is stored as õ, one byte, as every Latin-1 file writes it.
  EXPECT_EQ(std::string(obs.comment), "\xf5 felh\xf5 a csillag el\xf5tt, k\xf6" "d\xf6s");
  // Bytes after each terminator are zero, not left over.
  EXPECT_EQ(obs.chart[7], 0);
  EXPECT_EQ(obs.reserved[0], 0);
}

namespace {

// An observation file of two estimates in the test's folder, opened in
// `db`; what is on disk is checked byte for byte.
class Recording : public testing::Test {
 protected:
  void SetUp() override {
    db.Setup(wxString(Path()), 0, 0, true);
    db.SetDefaultVersion(2);
    ASSERT_EQ(db.Open(), 0);
    TObs_data a = Obs("R LEO", 2452777.3), b = Obs("SS CYG", 2452777.4);
    ASSERT_EQ(db.Insert(&a), 1);
    ASSERT_EQ(db.Insert(&b), 2);
    ASSERT_EQ(db.Save(false), 0);
    before = ReadFile(Path());
  }
  void TearDown() override {
    AtomicWriteFailAfterForTests(-1);
    db.AbandonChanges();
    db.Close();
  }
  static std::string Path() { return TestDir() + "/ABC.obs"; }
  // The file as the observer would find it after a crash.
  static std::vector<std::string> OnDisk() {
    wxDbObs disk;
    disk.Setup(wxString(Path()), 0, 0, true);
    std::vector<std::string> out;
    if (disk.Open() != 0) return out;
    TObs_data obs;
    for (int i = 0; disk.Get(i, &obs) == 1; ++i) out.push_back(std::to_string(obs.number) + " " + obs.variable);
    disk.Close();
    return out;
  }

  ScopedConfig store;
  wxDbObs db;
  std::string before;
};

}  // namespace

TEST_F(Recording, EachChangeIsOnDiskAtOnce) {
  TObs_data c = Obs("T UMA", 2452777.5);
  EXPECT_EQ(RecordNew(db, &c), RECORD_DONE);
  EXPECT_EQ(c.number, 3);
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"1 R LEO", "2 SS CYG", "3 T UMA"}));

  c.jd = 2452777.6;
  pelk::CopyField(c.variable, sizeof c.variable, "T CRB");
  EXPECT_EQ(RecordChange(db, c), RECORD_DONE);
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"1 R LEO", "2 SS CYG", "3 T CRB"}));

  EXPECT_EQ(RecordDelete(db, 2), RECORD_DONE);
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"1 R LEO", "3 T CRB"}));

  EXPECT_EQ(RecordDelete(db, 2), RECORD_NOT_FOUND);
  c.number = 99;
  EXPECT_EQ(RecordChange(db, c), RECORD_NOT_FOUND);
}

TEST_F(Recording, AFailedWriteChangesNothingAndCanBeRepeated) {
  // The disk fills up after 100 bytes of every save.
  AtomicWriteFailAfterForTests(100);
  TObs_data c = Obs("T UMA", 2452777.5);
  EXPECT_EQ(RecordNew(db, &c), RECORD_NOT_SAVED);
  EXPECT_EQ(db.GetCount(), 2);

  TObs_data changed = Obs("T CRB", 2452777.6);
  changed.number = 1;
  EXPECT_EQ(RecordChange(db, changed), RECORD_NOT_SAVED);
  TObs_data first;
  ASSERT_EQ(db.Get(0, &first), 1);
  EXPECT_STREQ(first.variable, "R LEO");

  EXPECT_EQ(RecordDelete(db, 1), RECORD_NOT_SAVED);
  // The estimate is back in its place, with its number.
  ASSERT_EQ(db.GetCount(), 2);
  ASSERT_EQ(db.Get(0, &first), 1);
  EXPECT_EQ(first.number, 1);
  EXPECT_STREQ(first.variable, "R LEO");
  EXPECT_EQ(ReadFile(Path()), before);
  EXPECT_EQ(ListDir(TestDir()), std::vector<std::string>{"ABC.obs"});

  // Room again: the same estimate is recorded once, with the next number.
  AtomicWriteFailAfterForTests(-1);
  EXPECT_EQ(RecordNew(db, &c), RECORD_DONE);
  EXPECT_EQ(c.number, 3);
  EXPECT_EQ(OnDisk(), (std::vector<std::string>{"1 R LEO", "2 SS CYG", "3 T UMA"}));
}
