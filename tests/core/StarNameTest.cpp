// Star names as an estimate records them and as the star table keeps them.
#include <gtest/gtest.h>

#include "db/StarName.h"

namespace {

// Each row runs through both functions, so they must agree on trimming, single blanks and the
// 10-character cut, and differ only in letter case. For example, "  a  b  c  d  e  " is 17
// characters as typed but only 9 once its blanks are single, so the cut leaves it whole.
TEST(StarName, TypedNamesAndTheirNormalForms) {
  struct Case {
    wxString typed;
    wxString recorded;  // NormaliseStarName
    wxString table;     // StarTableName
    const char* why;
  } cases[] = {
      {"  r  leo ", "r leo", "R LEO", "blanks at the ends go, two inside become one"},
      {"  r  cyg ", "r cyg", "R CYG", "the estimate keeps the letters as typed"},
      {"R   LEO", "R LEO", "R LEO", "three blanks become one, like two"},
      {"V1234 SGR", "V1234 SGR", "V1234 SGR", "already normal"},
      {"ABCDEFGHIJKL", "ABCDEFGHIJ", "ABCDEFGHIJ", "cut to 10 characters"},
      {"ABCDEFGHI JKL", "ABCDEFGHI", "ABCDEFGHI", "a cut before a word leaves no blank at the end"},
      {"  a  b  c  d  e  ", "a b c d e", "A B C D E", "blanks counted after they are made single"},
      {"SN 2002ab", "SN 2002ab", "SN 2002AB", "capitals"},
      {wxString::FromUTF8("v\xc3\xa9ga"), wxString::FromUTF8("v\xc3\xa9ga"), wxString::FromUTF8("V\xc3\xa9GA"),
       "only a to z change, whatever the desktop's language"},
      {"", "", "", "empty"},
      {"    ", "", "", "blanks only"},
  };
  for (const Case& c : cases) {
    // The typed text and the row's reason go into the failure message, so a failing row can be
    // told apart from the others without a row index.
    EXPECT_EQ(pelk::NormaliseStarName(c.typed), c.recorded) << "'" << c.typed << "': " << c.why;
    EXPECT_EQ(pelk::StarTableName(c.typed), c.table) << "'" << c.typed << "': " << c.why;
  }
}

}  // namespace
