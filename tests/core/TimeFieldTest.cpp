// The time field's text and keyboard rules.
#include <gtest/gtest.h>

#include "FieldKeyScript.h"
#include "astro/TimeField.h"

using pelk::FieldChange;
using pelk::FieldKey;
using pelk::TimeField;

namespace {

using pelk_test::PressScript;

// Formats the stored numbers without padding, so the stored time can be told apart from the shown
// text. After typing 2, the text is " 2:59:00" while the stored value is 2:59:0.
std::string Stored(const TimeField& field) {
  int h, m, s;
  field.GetTime(h, m, s);
  return wxString::Format("%d:%d:%d", h, m, s).ToStdString();
}

// Every accepted key changes the text ('t', which the control reports to
// its owner); moving between complete parts only highlights ('p').
TEST(TimeField, Keys) {
  // The changes string holds one letter per key pressed, with 'n' for a key the field refuses.
  // Part is 0 for hours, 1 for minutes and 2 for seconds.
  struct Case {
    int h, m, s, part;
    const char* keys;
    const char* changes;
    const char* text;
    const char* stored;
    const char* why;
  } cases[] = {
      {23, 59, 0, 0, "^", "t", "00:59:00", "0:59:0", "23 up is 0"},
      {23, 0, 0, 1, "v", "t", "23:59:00", "23:59:0", "minute 0 down is 59"},
      {22, 0, 59, 2, "^", "t", "22:00:00", "22:0:0", "second 59 up is 0"},
      {0, 0, 0, 0, "v", "t", "23:00:00", "23:0:0", "hour 0 down is 23"},
      {23, 59, 0, 0, "2", "t", " 2:59:00", "2:59:0", "a new hour begins"},
      {23, 59, 0, 0, "25", "tn", " 2:59:00", "2:59:0", "no hour 25"},
      {23, 59, 0, 0, "25 ", "tnt", "02:59:00", "2:59:0", "leaving the unfinished hour shows 02"},
      {23, 59, 0, 0, "23", "tt", "23:59:00", "23:59:0", "23 is the last hour"},
      {10, 59, 0, 0, "19", "tt", "19:59:00", "19:59:0", "after 1 any digit"},
      {10, 59, 0, 0, "3", "n", "10:59:00", "10:59:0", "no hour begins with 3"},
      {10, 59, 0, 1, "6", "n", "10:59:00", "10:59:0", "no minute begins with 6"},
      {10, 59, 0, 1, "59", "tt", "10:59:00", "10:59:0", "minute 59"},
      {10, 30, 0, 2, "00", "tn", "10:30: 0", "10:30:0", "00 cannot be typed: 0 stays and counts as 0"},
      {10, 30, 0, 0, " ", "p", "10:30:00", "10:30:0", "Space between complete parts"},
      {10, 30, 0, 2, " ", "p", "10:30:00", "10:30:0", "Space wraps to the hour"},
      {10, 30, 0, 0, ">>>", "ppn", "10:30:00", "10:30:0", "Right stops at the seconds"},
      {10, 30, 0, 2, "<<<", "ppn", "10:30:00", "10:30:0", "Left stops at the hour"},
      {10, 30, 0, 0, "EH", "pp", "10:30:00", "10:30:0", "End and Home"},
      {10, 30, 0, 1, "4>", "tt", "10:04:00", "10:4:0", "moving off an unfinished part rewrites it"},
      {10, 30, 0, 1, "?", "n", "10:30:00", "10:30:0", "Tab and letters do nothing"},
  };
  for (const Case& c : cases) {
    TimeField field;
    // The part is set after the time, so each row starts on the part it names.
    field.SetTime(c.h, c.m, c.s);
    field.SetPart(c.part);
    EXPECT_EQ(PressScript(field, c.keys), c.changes) << c.keys << ": " << c.why;
    EXPECT_EQ(field.GetText(), c.text) << c.keys << ": " << c.why;
    EXPECT_EQ(Stored(field), c.stored) << c.keys << ": " << c.why;
  }
}

TEST(TimeField, ModifiersAreNotLookedAt) {
  TimeField field;
  field.SetTime(10, 30, 0);
  // With every modifier flag set, Right still only moves the highlight from hours to minutes. Up
  // with one flag set then raises minute 30 to 31.
  EXPECT_EQ(field.Key(FieldKey::Of(FieldKey::RIGHT, true, true, true)), FieldChange::PART);
  EXPECT_EQ(field.Key(FieldKey::Of(FieldKey::UP, false, false, true)), FieldChange::TEXT);
  EXPECT_EQ(field.GetText(), "10:31:00");
}

TEST(TimeField, KeysBeforeAnyTimeWorkOnMidnight) {
  TimeField field;
  EXPECT_EQ(field.GetText(), "");
  // The first key of an empty field shows midnight and reports PART, not TEXT, since no value
  // changed. A digit instead starts the hour, giving " 1:00:00".
  EXPECT_EQ(field.Key(FieldKey::Of(FieldKey::OTHER)), FieldChange::PART) << "shown, nothing to report";
  EXPECT_EQ(field.GetText(), "00:00:00");
  TimeField typed;
  EXPECT_EQ(typed.Key(FieldKey::Digit(1)), FieldChange::TEXT);
  EXPECT_EQ(typed.GetText(), " 1:00:00");
}

TEST(TimeField, SetTimeKeepsTheLayout) {
  TimeField field;
  // Out-of-range values are pulled to the nearest legal ones (24 to 23, 60 to 59, -1 to 0), so the
  // text keeps its fixed HH:MM:SS layout.
  field.SetTime(24, 60, -1);
  EXPECT_EQ(field.GetText(), "23:59:00");
  EXPECT_EQ(Stored(field), "23:59:0");
}

TEST(TimeField, PartUnderTheCaret) {
  // Caret positions 0 to 2 fall on the hour, 3 to 5 on the minute and 6 to 9 on the second,
  // including positions past the eight-character text.
  const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (long p = 0; p < 10; ++p) EXPECT_EQ(TimeField::PartAt(p), expected[p]) << "caret at " << p;
}

}  // namespace
