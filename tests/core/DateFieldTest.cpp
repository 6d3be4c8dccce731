// The date field's text and keyboard rules, and the calendar they obey.
#include <gtest/gtest.h>

#include "FieldKeyScript.h"
#include "astro/DateField.h"

using pelk::DateField;
using pelk::FieldChange;
using pelk::FieldKey;

namespace {

// The change made by the last key of a script.
FieldChange Press(DateField& field, const char* keys) {
  // PressScript gives back one code per key. Only the last code is mapped here, and an empty
  // result or an unknown code counts as NONE.
  const std::string changes = pelk_test::PressScript(field, keys);
  switch (changes.empty() ? 'n' : changes.back()) {
    case 't': return FieldChange::TEXT;
    case 'p': return FieldChange::PART;
    case 'c': return FieldChange::CALENDAR;
    default: return FieldChange::NONE;
  }
}

// The fixed start for the table tests: a stored date with the highlighted part, 0 year, 1 month, 2
// day.
DateField At(int year, int month, int day, int part) {
  DateField field;
  field.SetDate(year, month, day);
  field.SetPart(part);
  return field;
}

// Reads the stored values rather than the text, without padding. So an unfinished month shown as
// "_1" reads as "2003-1-17" here.
std::string Stored(const DateField& field) {
  int y, m, d;
  field.GetDate(y, m, d);
  return wxString::Format("%d-%d-%d", y, m, d).ToStdString();
}

TEST(DateField, GregorianCalendar) {
  struct Case {
    int year;
    bool leap;
  } cases[] = {{2004, true}, {2003, false}, {2000, true}, {1900, false}, {2100, false}, {2400, true}, {1600, true}};
  // The Gregorian rule: divisible by 4, except centuries, which must be divisible by 400. So 1900
  // and 2100 are common years, while 1600, 2000 and 2400 are leap years.
  for (const Case& c : cases) EXPECT_EQ(pelk::IsLeapYear(c.year), c.leap) << c.year;
  EXPECT_EQ(pelk::DaysInMonth(2003, 2), 28);
  EXPECT_EQ(pelk::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(pelk::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(pelk::DaysInMonth(2003, 4), 30);
  EXPECT_EQ(pelk::DaysInMonth(2003, 12), 31);
  // Month 0 stands for a month still being typed, so the day is held only to 31.
  EXPECT_EQ(pelk::DaysInMonth(2003, 0), 31) << "an unfinished month limits no day below 31";
}

// The text always keeps the "YYYY.MM.DD" layout, and "_" pads a part still being typed. A digit
// that cannot start a valid value is ignored. In 2003, "29" on the day keeps the 2, refuses the 9,
// shows "_2" and stores day 1, because an unfinished part counts as 1 whatever digit was typed. A
// new month is not checked against the day already there.
TEST(DateField, TypingDigits) {
  struct Case {
    int y, m, d, part;
    const char* keys;
    const char* text;     // after the keys
    const char* stored;   // year-month-day after the keys
    const char* why;
  } cases[] = {
      {2003, 5, 17, 1, "1", "2003._1.17", "2003-1-17", "a part being typed counts as 1"},
      {2003, 5, 17, 1, "12", "2003.12.17", "2003-12-17", "the second digit completes the month"},
      {2003, 5, 17, 1, "7", "2003.05.17", "2003-5-17", "no month begins with 7"},
      {2003, 5, 17, 1, "07", "2003.07.17", "2003-7-17", "0 then 7 is July"},
      {2003, 5, 17, 1, "13", "2003._1.17", "2003-1-17", "no thirteenth month"},
      {2003, 5, 17, 1, "00", "2003._0.17", "2003-1-17", "00 is no month"},
      {2004, 2, 10, 2, "3", "2004.02.10", "2004-2-10", "no February day begins with 3"},
      {2004, 2, 10, 2, "29", "2004.02.29", "2004-2-29", "2004 is a leap year"},
      {2003, 2, 10, 2, "29", "2003.02._2", "2003-2-1", "2003 is not"},
      {2000, 2, 10, 2, "29", "2000.02.29", "2000-2-29", "2000 is divisible by 400"},
      {1900, 2, 10, 2, "29", "1900.02._2", "1900-2-1", "1900 has no February 29"},
      {2100, 2, 10, 2, "29", "2100.02._2", "2100-2-1", "neither has 2100"},
      {2003, 4, 10, 2, "31", "2003.04._3", "2003-4-1", "April has 30 days"},
      {2003, 4, 10, 2, "30", "2003.04.30", "2003-4-30", "its last day"},
      {2003, 5, 10, 2, "31", "2003.05.31", "2003-5-31", "May has 31"},
      {2003, 5, 10, 2, "4", "2003.05.10", "2003-5-10", "no day begins with 4"},
      {2003, 5, 10, 2, "00", "2003.05._0", "2003-5-1", "00 is no day"},
      {2003, 5, 10, 0, "2004", "2004.05.10", "2004-5-10", "a year of four digits"},
      {2003, 5, 10, 0, "20", "__20.05.10", "1-5-10", "an unfinished year counts as 1"},
      {2003, 5, 10, 0, "00000", "_000.05.10", "1-5-10", "0000 cannot be typed"},
      {2003, 5, 10, 0, "0005", "0005.05.10", "5-5-10", "a year with leading zeros"},
      {2003, 3, 31, 1, "02", "2003.02.31", "2003-2-31", "a new month leaves the day alone"},
  };
  for (const Case& c : cases) {
    DateField field = At(c.y, c.m, c.d, c.part);
    Press(field, c.keys);
    EXPECT_EQ(field.GetText(), c.text) << c.keys << ": " << c.why;
    EXPECT_EQ(Stored(field), c.stored) << c.keys << ": " << c.why;
    // Even the digit that completes a part leaves that part highlighted.
    EXPECT_EQ(field.GetPart(), c.part) << "digits never move to another part: " << c.why;
  }
}

// Script characters: space is Space, ">" and "<" are Right and Left, H and E are Home and End, and
// "?" is a key the field ignores. Leaving an unfinished part with Space rewrites it ("_1" becomes
// "01"), so that key reports TEXT rather than PART. Right on the day cannot move, so it changes
// nothing and "_1" stays.
TEST(DateField, MovingBetweenParts) {
  struct Case {
    int part;
    const char* keys;
    int partAfter;
    FieldChange change;  // of the last key
    const char* text;
    const char* why;
  } cases[] = {
      {1, " ", 2, FieldChange::PART, "2003.05.17", "Space on a complete part highlights the next"},
      {2, " ", 0, FieldChange::PART, "2003.05.17", "Space wraps from the day to the year"},
      {1, "1 ", 2, FieldChange::TEXT, "2003.01.17", "leaving an unfinished month shows 01"},
      {0, "2 ", 1, FieldChange::TEXT, "0001.05.17", "and an unfinished year 0001"},
      {0, ">", 1, FieldChange::PART, "2003.05.17", "Right"},
      {2, ">", 2, FieldChange::NONE, "2003.05.17", "nothing beyond the day"},
      {0, "<", 0, FieldChange::NONE, "2003.05.17", "nothing before the year"},
      {2, "<", 1, FieldChange::PART, "2003.05.17", "Left"},
      {2, "H", 0, FieldChange::PART, "2003.05.17", "Home"},
      {0, "E", 2, FieldChange::PART, "2003.05.17", "End"},
      {0, "H", 0, FieldChange::NONE, "2003.05.17", "Home on the year changes nothing"},
      {2, "1>", 2, FieldChange::NONE, "2003.05._1", "a part left unchanged stays unfinished"},
      {1, "?", 1, FieldChange::NONE, "2003.05.17", "Tab, Backspace, letters: nothing"},
  };
  for (const Case& c : cases) {
    // Every case starts from 2003-05-17, so only the part and the keys differ.
    DateField field = At(2003, 5, 17, c.part);
    EXPECT_EQ(Press(field, c.keys), c.change) << c.why;
    EXPECT_EQ(field.GetPart(), c.partAfter) << c.why;
    EXPECT_EQ(field.GetText(), c.text) << c.why;
  }
}

// "^" is Up and "v" is Down. Each part wraps within its range: months 1-12, years 1-9999, and days
// up to the length of the month. A day already past the end of the month goes to 1 on Up, as
// 2003-02-31 does. An unfinished "_1" steps from 1, giving "02".
TEST(DateField, UpAndDownWrapAround) {
  struct Case {
    int y, m, d, part;
    const char* keys;
    const char* text;
    const char* why;
  } cases[] = {
      {2003, 12, 5, 1, "^", "2003.01.05", "December up is January"},
      {2003, 1, 5, 1, "v", "2003.12.05", "January down is December"},
      {2003, 3, 1, 2, "v", "2003.03.31", "March 1 down is March 31"},
      {2003, 4, 30, 2, "^", "2003.04.01", "April 30 up is April 1"},
      {2004, 2, 28, 2, "^", "2004.02.29", "a leap February has a 29th"},
      {2100, 2, 28, 2, "^", "2100.02.01", "2100's has none"},
      {2003, 2, 31, 2, "^", "2003.02.01", "a day beyond the month goes round"},
      {2003, 5, 5, 0, "v", "2002.05.05", "the year steps too"},
      {1, 5, 5, 0, "v", "9999.05.05", "year 1 down is 9999"},
      {9999, 5, 5, 0, "^", "0001.05.05", "and back"},
      {2003, 5, 17, 1, "1^", "2003.02.17", "an unfinished part steps from the digit typed"},
  };
  for (const Case& c : cases) {
    DateField field = At(c.y, c.m, c.d, c.part);
    // Every step rewrites the text and leaves the same part highlighted.
    EXPECT_EQ(Press(field, c.keys), FieldChange::TEXT) << c.why;
    EXPECT_EQ(field.GetText(), c.text) << c.why;
    EXPECT_EQ(field.GetPart(), c.part) << c.why;
  }
}

// FieldKey::Of takes the key, then Shift, Ctrl and Alt flags. Any modifier stops the arrows, Home
// and End. The one exception is Alt+Down without Shift, which returns CALENDAR. Space ignores
// modifiers and still moves to the next part.
TEST(DateField, ModifiersRefuseMovesAndAltDownAsksForTheCalendar) {
  struct Case {
    FieldKey key;
    FieldChange change;
    const char* why;
  } cases[] = {
      {FieldKey::Of(FieldKey::LEFT, true), FieldChange::NONE, "Shift+Left"},
      {FieldKey::Of(FieldKey::END, false, true), FieldChange::NONE, "Ctrl+End"},
      {FieldKey::Of(FieldKey::RIGHT, false, false, true), FieldChange::NONE, "Alt+Right"},
      {FieldKey::Of(FieldKey::UP, false, false, true), FieldChange::NONE, "Alt+Up"},
      {FieldKey::Of(FieldKey::UP, true), FieldChange::NONE, "Shift+Up"},
      {FieldKey::Of(FieldKey::DOWN, false, true), FieldChange::NONE, "Ctrl+Down"},
      {FieldKey::Of(FieldKey::DOWN, false, false, true), FieldChange::CALENDAR, "Alt+Down opens the calendar"},
      {FieldKey::Of(FieldKey::DOWN, true, false, true), FieldChange::NONE, "but not with Shift"},
      {FieldKey::Of(FieldKey::SPACE, false, true), FieldChange::PART, "Space looks at no modifier"},
  };
  for (const Case& c : cases) {
    DateField field = At(2003, 5, 17, 1);
    EXPECT_EQ(field.Key(c.key), c.change) << c.why;
    // A PART change moves the highlight, so the part is checked only for the other outcomes.
    if (c.change != FieldChange::PART) {
      EXPECT_EQ(field.GetPart(), 1) << c.why;
    }
    EXPECT_EQ(field.GetText(), "2003.05.17") << c.why;
  }
}

// SetDate limits the year to 1-9999, the month to 1-12 and the day to 1-31. 12345, 13, 0 becomes
// 9999.12.01, and -5, 0, 40 becomes 0001.01.31. The day is not checked against the month, so
// February 31 is kept.
TEST(DateField, SetDateKeepsTheLayout) {
  struct Case {
    int y, m, d;
    const char* text;
  } cases[] = {{2003, 5, 17, "2003.05.17"}, {12345, 13, 0, "9999.12.01"}, {-5, 0, 40, "0001.01.31"},
               {2003, 2, 31, "2003.02.31"}};
  for (const Case& c : cases) {
    DateField field;
    field.SetDate(c.y, c.m, c.d);
    EXPECT_EQ(field.GetText(), c.text);
  }
}

TEST(DateField, LeavingTheFieldShowsTheValues) {
  DateField field = At(2003, 5, 17, 1);
  Press(field, "1");
  // Format rewrites unfinished parts from the stored values, so "_1" shows as "01" once the field
  // is left.
  field.Format();
  EXPECT_EQ(field.GetText(), "2003.01.17");
}

TEST(DateField, PartUnderTheCaret) {
  // Caret positions 0 to 12 of "YYYY.MM.DD": 0-4 fall in the year, including the gap before the
  // first dot, 5-7 in the month and 8-12 in the day.
  const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
  for (long p = 0; p < (long)(sizeof expected / sizeof *expected); ++p)
    EXPECT_EQ(DateField::PartAt(p), expected[p]) << "caret at " << p;
  // A caret before the start counts as the year.
  EXPECT_EQ(DateField::PartAt(-1), 0);
  DateField field;
  // SetPart limits its argument, so 7 gives the day, which starts at 8, and -1 gives the year,
  // which is four characters long.
  field.SetPart(7);
  EXPECT_EQ(field.GetPart(), 2);
  EXPECT_EQ(field.PartStart(), 8);
  field.SetPart(-1);
  EXPECT_EQ(field.PartLength(), 4);
}

}  // namespace
