// The JD field's text: reading what was typed and stepping it.
#include <gtest/gtest.h>

#include "astro/JdField.h"

namespace {

// ReadLeadingNumber skips leading blanks and then takes the longest prefix made of an optional
// sign, digits and one point. A comma, a second point, an "e" or a letter ends the number, and
// text with no digit reads as 0.
TEST(JdField, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
    const char* why;
  } cases[] = {
      {"2452345.64", 2452345.64, "a JD with decimals"},
      {"2452345", 2452345, "a whole day"},
      {"2452345,6", 2452345, "a comma ends the number"},
      {"  12x", 12, "blanks before it, a letter after it"},
      {"-0.5", -0.5, "a sign"},
      {".5", 0.5, "no digit before the point"},
      {"1.2.3", 1.2, "a second point ends it"},
      {"abc", 0, "no number"},
      {"", 0, "empty"},
      {"-", 0, "a sign alone"},
      {"1e5", 1, "no exponent"},
      {"inf", 0, "no infinity"},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(pelk::ReadLeadingNumber(c.text), c.value) << c.text << ": " << c.why;
  // A 1 followed by 400 zeros is beyond the double range, and the expected result is 0, not
  // infinity.
  EXPECT_EQ(pelk::ReadLeadingNumber("1" + std::string(400, '0')), 0) << "too large for a double";
}

// StepJdField rounds the value it reads to tenths and then adds delta, and FormatJdField shows one
// decimal. For example, 2452345.64 rounds to 2452345.6, and adding 0.1 gives 2452345.7. With delta
// 0, 2452345.66 still rounds up to 2452345.7. The "abc" row shows the result padded to nine
// characters.
TEST(JdField, StepsFromTheShownTenth) {
  struct Case {
    const char* text;
    double delta;
    const char* shown;
    const char* why;
  } cases[] = {
      {"2452345.64", 0.1, "2452345.7", "2452345.64 is 2452345.6, then a tenth up"},
      {"2452345.7", -1.0, "2452344.7", "Page Down: a day back"},
      {"2452345.66", 0, "2452345.7", "from five hundredths up to the next tenth"},
      {"2452345.7", 1.0, "2452346.7", "a tenth that is not exact in binary stays"},
      {"2452345,6", 0.1, "2452345.1", "the comma ended the number"},
      {"abc", 1.0, "      1.0", "unreadable counts as 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pelk::FormatJdField(pelk::StepJdField(c.text, c.delta)), c.shown) << c.text << ": " << c.why;
}

}  // namespace
