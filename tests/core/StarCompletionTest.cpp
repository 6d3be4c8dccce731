// The star field's completion and its look-ups: which name a few typed
// letters complete to, what a key does to the field's text and selection,
// and the sorted name indexes giving the same first star as a walk from
// the start would.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "DbFixtures.h"
#include "db/PrefixIndex.h"
#include "db/StarCompletion.h"

using namespace pelk_test;

namespace {

// An observer's file and a star table in memory.
struct Tables {
  // Estimates get Julian dates 2452001, 2452002 and so on, in the order the names are listed.
  // Every table star shares one designation and class.
  Tables(std::initializer_list<const char*> observed, std::initializer_list<const char*> table) {
    double jd = 2452000;
    for (const char* name : observed) {
      TObs_data o = Obs(name, jd += 1);
      obs.Insert(&o);
    }
    for (const char* name : table) {
      TStar_data s = Star(name, "0000+00", "M", 'F');
      stars.Insert(&s);
    }
  }
  ScopedConfig store;
  wxDbObs obs;
  wxDbStars stars;
};

// Estimates are searched before the star table, case is ignored and the stored spelling comes
// back. So "r" gives R CYG even though R AND is the table's first r star. Twelve typed letters can
// match a field with no terminator, while thirteen match nothing.
TEST(StarCompletion, ObservedStarsComeFirst) {
  Tables t({"SS CYG", "R CYG", "RT CYG", "CH CYG"}, {"R AND", "R CYG", "RX AND", "T CRB", "Z CAM"});
  TStar_data full = Star("", "0000+00", "M", 'F');
  memcpy(full.name, "ABCDEFGHIJKL", sizeof full.name);  // no room for a terminator
  t.stars.Insert(&full);
  struct Case {
    wxString typed;
    wxString completed;
    const char* why;
  } cases[] = {
      {"r", "R CYG", "the first estimate that begins with r"},
      {"R", "R CYG", "the case does not matter"},
      {"rt", "RT CYG", "more letters"},
      {"rx", "RX AND", "only the star table has it"},
      {"t", "T CRB", "the table's first"},
      {"c", "CH CYG", "the file is searched in stored order"},
      {"rq", "", "nobody has it"},
      {"abcdefghijkl", "ABCDEFGHIJKL", "a name that fills its field"},
      {"abcdefghijklm", "", "longer than any stored name"},
      {wxString::FromUTF8("r\xc5\x91"), "", "a letter outside Latin-1 is in no stored name"},
      {"", "", "nothing typed"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pelk::CompleteStarName(&t.obs, &t.stars, c.typed), c.completed) << c.typed << ": " << c.why;
  // With no estimates open, the table alone answers, so its first r star wins.
  EXPECT_EQ(pelk::CompleteStarName(nullptr, &t.stars, "r"), "R AND") << "no observations open";
  EXPECT_EQ(pelk::CompleteStarName(&t.obs, nullptr, "rx"), "") << "no star table";
}

// The key replaces the selection, whichever way it was made, or is inserted at the caret, and then
// the whole resulting text is completed. On a match the selection runs from just after the key to
// the name's end. For example, "RCYG" with a blank at 1 becomes "R CYG", which completes to itself
// and selects 2..5.
TEST(StarCompletion, KeysAndSelection) {
  Tables t({"R CYG"}, {"RX AND"});
  struct Case {
    pelk::StarFieldText before;
    long caret;
    char key;
    pelk::StarFieldText after;
    const char* why;
  } cases[] = {
      {{"", 0, 0}, 0, 'r', {"R CYG", 1, 5}, "completed, the rest selected"},
      {{"R CYG", 1, 5}, 1, 'x', {"RX AND", 2, 6}, "the selection is replaced, then completed again"},
      {{"R CYG", 1, 5}, 5, 'q', {"Rq", 2, 2}, "no name: the typed text, caret at the end"},
      {{"R CYG", 5, 5}, 5, ' ', {"R CYG ", 6, 6}, "a blank at the end"},
      {{"R CY", 4, 4}, 4, 'g', {"R CYG", 5, 5}, "completed to the end: nothing left to select"},
      {{"RCYG", 1, 1}, 1, ' ', {"R CYG", 2, 5}, "typed inside: the whole text is the prefix"},
      {{"R CYG", 2, 1}, 1, 'x', {"RxCYG", 5, 5}, "a selection made backwards, only it is replaced"},
      {{"R", 1, 1}, 99, 'x', {"RX AND", 2, 6}, "a caret beyond the text is at its end"},
  };
  for (const Case& c : cases) {
    const pelk::StarFieldText got = pelk::TypeIntoStarField(c.before, c.caret, c.key, &t.obs, &t.stars);
    EXPECT_EQ(got.text, c.after.text) << c.why;
    EXPECT_EQ(got.from, c.after.from) << c.why;
    EXPECT_EQ(got.to, c.after.to) << c.why;
  }
}

// A text far longer than any name takes the key at the caret and is not completed: 100000 r's with
// x at 5 make 100001 characters, and the selection starts at the text's end.
TEST(StarCompletion, AnyLengthOfTextIsSafe) {
  Tables t({"R CYG"}, {"R AND"});
  const wxString longText(wxUniChar('r'), 100000);
  const pelk::StarFieldText got = pelk::TypeIntoStarField({longText, 5, 5}, 5, 'x', &t.obs, &t.stars);
  EXPECT_EQ(got.text.length(), longText.length() + 1);
  EXPECT_EQ(got.text.Mid(4, 3), "rxr");
  EXPECT_EQ(got.from, (long)got.text.length());
}

// Only ASCII letters, digits and the blank complete. Punctuation, letters beyond ASCII and control
// codes do not.
TEST(StarCompletion, OnlyLettersDigitsAndBlanksComplete) {
  struct Case {
    long key;
    bool completes;
  } cases[] = {{'a', true}, {'Z', true}, {'5', true}, {' ', true},   {'-', false}, {'+', false},
               {0xE9, false}, {0x151, false}, {0x1F600, false}, {8, false},  {127, false}, {314, false}};
  for (const Case& c : cases) EXPECT_EQ(pelk::IsStarNameKey(c.key), c.completes) << c.key;
}

// The whole typed name must match, ignoring case and extra blanks before, between and after its
// words.
TEST(StarCompletion, DesignationOfATypedName) {
  Tables t({}, {});
  TStar_data leo = Star("R LEO", "0942+11", "M", 'F');
  t.stars.Insert(&leo);
  EXPECT_EQ(pelk::StarDesignation(t.stars, "  r  leo "), "0942+11");
  EXPECT_EQ(pelk::StarDesignation(t.stars, "R LE"), "") << "exact names only";
  EXPECT_EQ(pelk::StarDesignation(t.stars, "   "), "");
}

// The sorted indexes against the walk they replace, on names made of few
// letters so that prefixes are shared by many, through appends, changes
// and deletions.
class PrefixAgreement : public testing::Test {
 protected:
  // Names are 1 to 6 characters drawn from six letters that include a blank, so prefixes repeat
  // often.
  static std::string RandomName(std::mt19937& rng) {
    static const char letters[] = "abAB C";
    std::string name(1 + rng() % 6, ' ');
    for (char& c : name) c = letters[rng() % 6];
    return name;
  }
  // The first record of `count` whose name (at `offset`) begins with the
  // prefix, found by walking.
  static int Walk(const wxMemDb& db, size_t offset, const std::string& prefix) {
    for (int i = 0; i < db.GetCount(); ++i) {
      std::vector<char> rec((size_t)db.GetRecLen());
      db.Get(i, rec.data());
      // Stored names are 12 bytes wide and may lack a terminator, so the check reads no further
      // than that width.
      if (pelk::PrefixIndex::HasPrefix(rec.data() + offset, 12, prefix.data(), prefix.size())) return i;
    }
    return -1;
  }
  // The list holds the empty prefix, one longer than the 12-byte field, three strings the random
  // names cannot form until QQ and Zz are stored later, and all 42 one- and two-letter strings of
  // the alphabet.
  static std::vector<std::string> Prefixes() {
    std::vector<std::string> all = {"", "ABCDEFGHIJKLMN", "Q", "qQ", "Zz"};
    const char letters[] = "abAB C";
    for (char a : std::string(letters)) {
      all.push_back(std::string(1, a));
      for (char b : std::string(letters)) all.push_back(std::string{a, b});
    }
    return all;
  }
  void ExpectAgreement(const char* when) {
    for (const std::string& p : Prefixes()) {
      // The key is cut to 12 bytes and zero-padded, leaving room for a terminator.
      char key[13] = {};
      memcpy(key, p.data(), std::min<size_t>(p.size(), 12));
      EXPECT_EQ(stars.GetIndex(key, 1), Walk(stars, 0, p)) << "stars '" << p << "' " << when;
      char name[13] = {};
      memcpy(name, p.data(), std::min<size_t>(p.size(), 12));
      // The walk uses the same truncated text that FindStar receives, so both search for the same
      // prefix.
      const int first = Walk(obs, offsetof(TObs_data, variable), p.substr(0, std::min<size_t>(p.size(), 12)));
      const int found = obs.FindStar(name);
      // FindStar returns 0 on a hit and writes the full matching name back into its buffer, which
      // must be the first match the walk finds.
      EXPECT_EQ(found == 0, first >= 0) << "obs '" << p << "' " << when;
      if (first >= 0) {
        TObs_data o;
        obs.Get(first, &o);
        EXPECT_STREQ(name, o.variable) << "obs '" << p << "' " << when;
      }
    }
  }
  ScopedConfig store;
  wxDbObs obs;
  wxDbStars stars;
};

TEST_F(PrefixAgreement, ThroughEveryChange) {
  // The fixed seed gives every run the same names and deletions.
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) {
    TObs_data o = Obs(RandomName(rng).c_str(), 2452000 + i);
    obs.Insert(&o);
    TStar_data s = Star(RandomName(rng).c_str(), "0000+00", "M", 'F');
    stars.Insert(&s);
  }
  ExpectAgreement("as loaded");
  for (int i = 0; i < 20; ++i) {
    // Names no earlier record has: found only by walking what came after.
    TObs_data o = Obs(i % 5 ? RandomName(rng).c_str() : "QQ", 2453000 + i);
    obs.Insert(&o);
    TStar_data s = Star(i % 5 ? RandomName(rng).c_str() : "QQ", "0000+00", "M", 'F');
    stars.Insert(&s);
  }
  ExpectAgreement("after appending");
  TObs_data first;
  obs.Get(0, &first);
  // Once the first estimate is named Zz, it must become the answer for the Zz prefix ahead of any
  // later record.
  pelk::CopyField(first.variable, sizeof first.variable, "Zz");
  ASSERT_EQ(obs.Change(&first), 0);
  ExpectAgreement("after renaming the first estimate's star");
  for (int i = 0; i < 200; ++i) {
    // Each random deletion shifts the numbers of later records, and the indexes must follow that
    // shift.
    obs.Delete((int)(rng() % (unsigned)obs.GetCount()));
    stars.Delete((int)(rng() % (unsigned)stars.GetCount()));
  }
  ExpectAgreement("after deletions");
  {
    // A third of each deleted in one pass, as a report's backup does.
    std::vector<unsigned char> a((size_t)obs.GetCount()), b((size_t)stars.GetCount());
    // About one record in three is marked, independently for each table.
    for (auto& m : a) m = rng() % 3 == 0;
    for (auto& m : b) m = rng() % 3 == 0;
    obs.DeleteMarked(a.data());
    stars.DeleteMarked(b.data());
  }
  ExpectAgreement("after deletions in one pass");
  for (int i = 0; i < 6000; ++i) {
    TObs_data o = Obs(RandomName(rng).c_str(), 2454000 + i);
    obs.Insert(&o);
  }
  ExpectAgreement("after more estimates than are walked");
}

}  // namespace
