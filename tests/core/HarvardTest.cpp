// Harvard designations: the accepted typed forms, their stored form, and
// what is refused.
#include <gtest/gtest.h>

#include "db/Harvard.h"

namespace {

// Each row pairs a typed designation with the text FormatHarvard must store, or with nullptr when
// it must refuse it. Accepted forms are four digits, a sign, two digits and at most one letter
// from A to Z, which is stored as a capital. The six-digit short form is northern unless a "-"
// follows it.
TEST(Harvard, TypedFormsAndTheirStoredForm) {
  struct Case {
    wxString typed;
    const char* stored;  // nullptr when refused
    const char* why;
  } cases[] = {
      {"1234+56", "1234+56", "the stored form itself"},
      {"1234-56", "1234-56", "southern, the stored form itself"},
      {"123456", "1234+56", "six digits are northern"},
      {"123456-", "1234-56", "a trailing \"-\" is southern"},
      {"1234+56A", "1234+56A", "with a letter"},
      {"123456A", "1234+56A", "six digits and a letter"},
      {"1234-56a", "1234-56A", "a small letter becomes a capital"},
      {"123456-A", "1234-56A", "southern short form with a letter"},
      {"0942+11", "0942+11", "leading zeros stay"},
      {" 123456 ", "1234+56", "blanks around it do not count"},
      {"12345A", nullptr, "five digits and a letter"},
      {"1234+567", nullptr, "three digits after the sign"},
      {"12345", nullptr, "five digits"},
      {"123456789", nullptr, "nine digits"},
      {"1234x56", nullptr, "no sign in the fifth place"},
      {"1234567", nullptr, "seven digits"},
      {"1234+5A", nullptr, "the letter leaves too few digits"},
      {"123456--", nullptr, "two signs"},
      {"12345A-", nullptr, "a letter among the digits"},
      {"-123456", nullptr, "a sign in front"},
      {"12 3456", nullptr, "a blank inside"},
      {"1234+56AB", nullptr, "two letters"},
      {wxString::FromUTF8("123456\xc3\xa9"), nullptr, "only the letters A to Z"},
      {"", nullptr, "empty"},
  };
  for (const Case& c : cases) {
    // Starts as a marker so that a refused row can show the output argument was left as it was.
    wxString stored = "untouched";
    const bool ok = pelk::FormatHarvard(c.typed, stored);
    // Success must match exactly whether a stored form was expected, and the why text is printed
    // with any mismatch.
    EXPECT_EQ(ok, c.stored != nullptr) << "'" << c.typed << "': " << c.why;
    EXPECT_EQ(stored, c.stored ? c.stored : "untouched") << "'" << c.typed << "': " << c.why;
  }
}

TEST(Harvard, FormatsInPlaceAsTheStarDialogDoes) {
  wxString text = "123456-a";
  // Input and output are the same wxString, so the whole typed text must be read before anything
  // is written. "123456-a" becomes southern with a capital letter.
  EXPECT_TRUE(pelk::FormatHarvard(text, text));
  EXPECT_EQ(text, "1234-56A");
}

}  // namespace
