// The rules of typing an estimate's instant: time-set modes, the automatic
// date advance across midnight and the JD field.
#include <gtest/gtest.h>

#include "astro/EntryTime.h"

using namespace pelk;

TEST(EntryTime, TimeSetModeOfTheStoredSetting) {
  struct Case {
    long stored;
    TimeSetMode mode;
  } cases[] = {
      {0, TIMESET_LT}, {1, TIMESET_JD}, {2, TIMESET_UT},
      // Any other number is the JD, as the options page shows it.
      {7, TIMESET_JD}, {-1, TIMESET_JD}, {3, TIMESET_JD},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeSetFromSetting(c.stored), c.mode) << c.stored;
  for (TimeSetMode m : {TIMESET_LT, TIMESET_JD, TIMESET_UT}) EXPECT_EQ(TimeSetFromSetting(TimeSetSetting(m)), m);
}

// A night typed with the advance on. Each step is a time left in the time
// field (or a date set) and whether the date then advances.
TEST(EntryTime, DateAdvancesOnceWhenTheNightPassesMidnight) {
  struct Step {
    int hour, minute;  // -1: the date is set instead
    bool advances;
    DateAdvance::State after;
    const char* why;
  } steps[] = {
      {22, 0, false, DateAdvance::ARMED, "the first time after the date was set only arms"},
      {23, 30, false, DateAdvance::ARMED, "evening to evening"},
      {1, 0, true, DateAdvance::DATE_SET, "evening to morning: midnight passed"},
      {2, 0, false, DateAdvance::ARMED, "the first time after the advance only arms again"},
      {3, 0, false, DateAdvance::ARMED, "morning to morning"},
      {-1, 0, false, DateAdvance::DATE_SET, "the observer sets the date"},
      {18, 0, false, DateAdvance::ARMED, "arms"},
      {7, 59, true, DateAdvance::DATE_SET, "07:59 is still before daylight"},
  };
  DateAdvance advance;
  advance.Start(true);
  EXPECT_EQ(advance.GetState(), DateAdvance::DATE_SET);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.why);
    if (s.hour < 0) {
      advance.DateChanged();
      EXPECT_EQ(advance.GetState(), s.after);
      continue;
    }
    EXPECT_EQ(advance.TimeLeft(s.hour, s.minute, 0), s.advances);
    EXPECT_EQ(advance.GetState(), s.after);
  }
}

TEST(EntryTime, DateAdvanceNeedsAnEveningAndAMorningHour) {
  struct Case {
    int fromHour, fromMinute, toHour;
    bool advances;
  } cases[] = {
      {17, 0, 0, true},    // 17:00 is evening
      {16, 59, 0, false},  // 16:59 is afternoon
      {23, 30, 7, true},
      {23, 30, 8, false},  // 08:00 is daylight
      {20, 0, 12, false},
      {5, 0, 1, false},  // morning to morning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromHour << ":" << c.fromMinute << " -> " << c.toHour);
    DateAdvance advance;
    advance.Start(true);
    EXPECT_FALSE(advance.TimeLeft(c.fromHour, c.fromMinute, 0));
    EXPECT_EQ(advance.TimeLeft(c.toHour, 0, 0), c.advances);
  }
}

TEST(EntryTime, DateAdvanceIgnoresAnUnchangedTimeAndStaysOffWhenOff) {
  DateAdvance advance;
  advance.Start(true);
  EXPECT_FALSE(advance.TimeLeft(23, 0, 0));
  // Tabbing through the time field without a change arms nothing new.
  EXPECT_FALSE(advance.TimeLeft(23, 0, 0));
  EXPECT_TRUE(advance.TimeLeft(0, 30, 0));

  DateAdvance off;
  off.Start(false);
  EXPECT_EQ(off.GetState(), DateAdvance::IDLE);
  EXPECT_FALSE(off.TimeLeft(22, 0, 0));
  EXPECT_FALSE(off.TimeLeft(1, 0, 0));
  EXPECT_EQ(off.GetState(), DateAdvance::IDLE);

  // Switched on in the options while typing: the next date set arms it.
  off.SetEnabled(true);
  off.DateChanged();
  EXPECT_FALSE(off.TimeLeft(22, 0, 0));
  EXPECT_TRUE(off.TimeLeft(1, 0, 0));
}

TEST(EntryTime, JdFieldInTenthsOfADay) {
  EXPECT_DOUBLE_EQ(JdTenths(2452345.64), 2452345.6);
  EXPECT_DOUBLE_EQ(JdTenths(2452345.66), 2452345.7);
  EXPECT_DOUBLE_EQ(JdTenths(2452345.0), 2452345.0);
  EXPECT_DOUBLE_EQ(JdTenths(2452345.96), 2452346.0);

  // Zone +1 h: local midnight is 23:00 UT, JD fraction .458, which is .5.
  EXPECT_DOUBLE_EQ(MidnightFraction(2452345.4583333), 0.5);
  // UT: midnight at .5 itself; zone +12 h: at noon UT, fraction 0.
  EXPECT_DOUBLE_EQ(MidnightFraction(2452345.5), 0.5);
  EXPECT_DOUBLE_EQ(MidnightFraction(2452345.0), 0.0);
  // Zone -5 h: 05:00 UT, fraction .708, which is .7.
  EXPECT_DOUBLE_EQ(MidnightFraction(2452345.7083333), 0.7);

  struct Case {
    const char* text;
    double expected;
    const char* why;
  } cases[] = {
      {"2452345", 2452345.5, "a whole day means its local midnight"},
      {"2452345.7", 2452345.7, "a point: taken as typed"},
      {"2452345.", 2452345.0, "a point without decimals: no midnight added"},
      {"2452345,7", 2452345.7, "a comma is a decimal point"},
      {" 2452345.7", 2452345.7, "leading blanks"},
      {"999999", 2400000.1, "below 1,000,000: the previous JD stays"},
      {"3000000", 2400000.1, "3,000,000 and beyond: the previous JD stays"},
      {"", 2400000.1, "empty"},
      {"abc", 2400000.1, "no number"},
      {"1000000.5", 1000000.5, "just above the lowest"},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(JdFromField(c.text, 0.5, 2400000.1), c.expected) << c.why;
}
