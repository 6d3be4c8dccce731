// Magnitudes: the typed forms and their stored text, the text the field
// shows when an estimate is modified, the typed magnitude in tenths, and
// the stored text read by its fixed positions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "db/DbObs.h"
#include "db/Magnitude.h"

namespace {

// Refused rows use this name instead of a bare nullptr, so the table reads plainly.
const char* const kInvalid = nullptr;

// The stored text of `typed`, or "(invalid)" when it is refused.
std::string Stored(const wxString& typed) {
  wxString stored = "untouched";
  if (!pelk::FormatMagnitude(typed, stored)) {
    // Every row passes through this check, so any refused magnitude that alters the output is
    // reported.
    EXPECT_EQ(stored, "untouched") << "a refused magnitude changed the result: '" << typed << "'";
    return "(invalid)";
  }
  return stored.ToStdString();
}

// The stored text is a mark column, the whole part right-aligned in two places, a point, the
// decimals and a trailing mark column. Without a point, numbers below 300 are tenths and numbers
// from 300 up are hundredths, so 299 is 29.9 and 300 is 3.00. A leading 0 makes a single whole
// digit. "(" is stored as "<". Values of 30 or more, both marks together and a third decimal are
// refused.
TEST(Magnitude, TypedFormsAndTheirStoredText) {
  struct Case {
    const char* typed;
    const char* stored;  // kInvalid when refused
    const char* why;
  } cases[] = {
      {"112", " 11.2 ", "without a point the last digit is the tenths"},
      {"11.2", " 11.2 ", "with a point as typed"},
      {"<11.2", "<11.2 ", "fainter than"},
      {"(12", "< 1.2 ", "\"(\" is fainter than too; one whole digit is right-aligned"},
      {"(11.2", "<11.2 ", "\"(\" is stored as \"<\""},
      {"9.5:", "  9.5:", "uncertain"},
      {"11.2:", " 11.2:", "uncertain, two whole digits"},
      {"<11.2:", kInvalid, "fainter than and uncertain at once"},
      {"  <  11.2  ", "<11.2 ", "blanks around the mark do not count"},
      {" 11.2 :  ", " 11.2:", "blanks around the mark do not count"},
      {"5", kInvalid, "a single digit would be .5"},
      {"05", "  0.5 ", "a leading 0 gives the whole magnitude"},
      {"95", "  9.5 ", "two digits"},
      {"299", " 29.9 ", "below 300: tenths"},
      {"300", "  3.00 ", "from 300 on: hundredths"},
      {"980", "  9.80 ", "hundredths, the 0 kept"},
      {"1125", " 11.25 ", "four digits"},
      {"2999", " 29.99 ", "the faintest compact form"},
      {"3000", kInvalid, "30 and beyond is no magnitude"},
      {"29.99", " 29.99 ", "the faintest with a point"},
      {"30.0", kInvalid, "30 and beyond is no magnitude"},
      {"123.4", kInvalid, "three whole digits"},
      {".5", kInvalid, "no whole digit"},
      {"0095", kInvalid, "a point after three whole digits"},
      {"000000000000000000000000095", kInvalid, "a long run of digits neither overflows nor passes"},
      {"12.", " 12.0 ", "a point without decimals means .0"},
      {"5.", "  5.0 ", "a point without decimals means .0"},
      {"11.25", " 11.25 ", "two decimals"},
      {"11.250", kInvalid, "a third decimal does not fit the record"},
      {"", kInvalid, "empty"},
      {"   ", kInvalid, "blanks only"},
      {"<", kInvalid, "a mark alone"},
      {":", kInvalid, "a mark alone"},
      {"<<11.2", kInvalid, "two marks"},
      {"11,2", kInvalid, "a decimal comma"},
      {"1.2.3", kInvalid, "two points"},
      {"-1.2", kInvalid, "a sign"},
      {"1e1", kInvalid, "an exponent"},
      {"11.2a", kInvalid, "a letter"},
      {"1 1.2", kInvalid, "a blank inside"},
  };
  for (const Case& c : cases) {
    const std::string want = c.stored ? c.stored : "(invalid)";
    EXPECT_EQ(Stored(c.typed), want) << "'" << c.typed << "': " << c.why;
  }
}

TEST(Magnitude, FormatsInPlaceAsTheEntryDialogDoes) {
  wxString text = "<112";
  // The text is both input and output. A refused value, such as one with both marks, leaves it as
  // typed.
  EXPECT_TRUE(pelk::FormatMagnitude(text, text));
  EXPECT_EQ(text, "<11.2 ");
  text = "<11.2:";
  EXPECT_FALSE(pelk::FormatMagnitude(text, text));
  EXPECT_EQ(text, "<11.2:");
}

TEST(Magnitude, EditTextOfAStoredEstimate) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* why;
  } cases[] = {
      {" 11.2 ", "112", "points and blanks go"},
      {"<12.5 ", "<125", "the fainter mark stays"},
      {" 12.5:", "125:", "the uncertain mark stays"},
      {"  9.80 ", "980", "hundredths"},
      {" 11.25 ", "1125", "hundredths"},
      {"  0.5 ", "05", "the leading 0 makes it 0.5 again"},
      {"  3.00 ", "300", "the smallest number read as hundredths"},
      {"  2.45 ", "2.45", "\"245\" would be 24.5: the point stays"},
      {"  0.50 ", "0.50", "\"050\" would be 5.0: the point stays"},
      {"<12.5:", "<125:", "both marks: shown, and refused until one goes"},
      {"", "", "no magnitude"},
  };
  for (const Case& c : cases) EXPECT_EQ(pelk::MagnitudeEditText(c.stored), c.shown) << "'" << c.stored << "': " << c.why;
}

// Every magnitude the entry dialog can store, with each mark, shown for
// modification and recorded again unchanged is the same stored text, and
// the field's value in tenths is what the stored readers see.
TEST(Magnitude, EveryStoredMagnitudeSurvivesModification) {
  // The three marks are none, fainter than, and uncertain.
  const char* const marks[][2] = {{"", ""}, {"<", ""}, {"", ":"}};
  // The loops cover 0.00 to 29.99. With one decimal only multiples of ten are used, so each tenth
  // is also typed in the short form. For example, 1120 with one decimal is "11.2", and 1125 with
  // two decimals is "11.25".
  for (int hundredths = 0; hundredths < 3000; ++hundredths) {
    for (int decimals = 1; decimals <= 2; ++decimals) {
      if (decimals == 1 && hundredths % 10 != 0) continue;
      for (const auto& mark : marks) {
        const wxString typed = wxString(mark[0]) +
                               wxString::Format("%d.%0*d", hundredths / 100, decimals,
                                                decimals == 1 ? hundredths % 100 / 10 : hundredths % 100) +
                               mark[1];
        wxString stored;
        ASSERT_TRUE(pelk::FormatMagnitude(typed, stored)) << typed;
        // The length must fit the record's magnitude field.
        ASSERT_LE(stored.length(), (size_t)pelk::STORED_MAGNITUDE_MAX) << typed;
        const wxString shown = pelk::MagnitudeEditText(stored);
        wxString again;
        ASSERT_TRUE(pelk::FormatMagnitude(shown, again)) << typed << " shown as " << shown;
        ASSERT_EQ(again, stored) << typed << " shown as " << shown;

        TObs_data obs;
        // Zeroing the record puts terminators after the text, as in a stored record.
        memset(&obs, 0, sizeof obs);
        memcpy(obs.magnitude, stored.ToStdString().data(), stored.length());
        const int tenths = pelk::MagnitudeTenths(obs.magnitude, sizeof obs.magnitude);
        // Hundredths are cut rather than rounded, so 11.25 gives 112.
        ASSERT_EQ(tenths, hundredths / 10) << typed;
        ASSERT_EQ(pelk::TypedMagnitudeTenths(shown), tenths) << typed << " shown as " << shown;
      }
    }
  }
}

// TypedMagnitudeTenths gives 0 for anything it cannot read. It sets aside blanks at the ends and
// one "<" or ":", and cuts the hundredths. Compact digits follow the same rule of 300 as
// FormatMagnitude, while digits written with a point keep their places. "(" and a blank after the
// mark are not accepted.
TEST(Magnitude, TypedMagnitudeInTenths) {
  struct Case {
    const char* typed;
    int tenths;
    const char* why;
  } cases[] = {
      {"112", 112, "compact tenths"},
      {"11.2", 112, "with a point"},
      {"<11.2:", 112, "both marks are set aside"},
      {" 11.2 ", 112, "blanks at the ends"},
      {"9.5", 95, "one whole digit"},
      {"11.25", 112, "hundredths are cut"},
      {"1125", 112, "compact hundredths are cut"},
      {"980", 98, "compact hundredths"},
      {"2999", 299, "the faintest compact form"},
      {"2.45", 24, "with a point the digits stand where they are (not 245)"},
      {"0.50", 5, "with a point the digits stand where they are (not 50)"},
      {"30.0", 0, "30 and beyond is no magnitude (not 3.0)"},
      {"3000", 0, "30 and beyond is no magnitude"},
      {"(11.2", 0, "\"(\" is not read here"},
      {"< 11.2", 0, "a blank after the mark"},
      {"11 .2", 0, "a blank inside"},
      {"abc", 0, "letters"},
      {"", 0, "empty"},
      {"<", 0, "a mark alone"},
      {"0", 0, "zero"},
      {"99999999999999999999", 0, "a long run of digits does not overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(pelk::TypedMagnitudeTenths(c.typed), c.tenths) << "'" << c.typed << "': " << c.why;
}

// ReadStoredMagnitude reads fixed positions: the "<" at position 0, the whole part from positions
// 1 and 2, and the tenths digit at position 4, stopping at a terminator. In "12345678", the whole
// part is "23" and the tenths digit is "5", giving 235.
TEST(Magnitude, StoredTextReadByItsPositions) {
  struct Case {
    std::string field;  // the 8 bytes, or fewer followed by zeros
    bool fainter;
    int whole, decimal, tenths;
    const char* why;
  } cases[] = {
      {"<12.5 ", true, 12, 5, 125, "fainter than"},
      {"  9.8:", false, 9, 8, 98, "uncertain"},
      {" 12.50", false, 12, 5, 125, "the hundredths do not count"},
      {" 13", false, 13, 0, 13, "cut short: no tenths digit"},
      {" <12.5", false, 0, 0, 0, "the mark out of place: no digits where they belong"},
      {"12345678", false, 23, 5, 235, "no terminator: read within the field"},
      {std::string(" 9\0" "99999", 8), false, 9, 0, 9, "nothing after the terminator counts"},
      {"", false, 0, 0, 0, "empty"},
  };
  for (const Case& c : cases) {
    char field[8];
    memset(field, 0, sizeof field);
    // At most eight bytes are copied, so the "12345678" row fills the field with no terminator.
    memcpy(field, c.field.data(), std::min(c.field.size(), sizeof field));
    const pelk::StoredMagnitude m = pelk::ReadStoredMagnitude(field, sizeof field);
    EXPECT_EQ(m.fainter, c.fainter) << c.why;
    EXPECT_EQ(m.whole, c.whole) << c.why;
    EXPECT_EQ(m.decimal, c.decimal) << c.why;
    EXPECT_EQ(m.tenths, c.tenths) << c.why;
  }
}

}  // namespace
