// Civil time, Julian Date, daylight saving, sidereal time and the Moon,
// checked against published values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "TempHome.h"
#include "astro/AstroTime.h"

using pelk_test::ScopedTZ;

namespace {

// Central Europe with the European Union's summer time for every year, from
// the last Sunday of March to the last Sunday of October.
const char* const kCET = "CET-1CEST,M3.5.0,M10.5.0/3";

// Calendar fields in the order the getters fill them. Tests compare them through Text, so a
// mismatch prints both dates in full rather than six separate numbers.
struct DateTime {
  int y, mo, d, h, mi, s;
};

// Reads the UT calendar fields of t through the out-pointer getter.
DateTime UtcOf(const wxAstroTime& t) {
  DateTime r;
  t.GetDateTimeUTC(&r.y, &r.mo, &r.d, &r.h, &r.mi, &r.s);
  return r;
}

// Reads the same fields in local time, that is, with whatever offset the object applies: the
// system zone or one given by SetTZ.
DateTime LocalOf(const wxAstroTime& t) {
  DateTime r;
  t.GetDateTimeLocal(&r.y, &r.mo, &r.d, &r.h, &r.mi, &r.s);
  return r;
}

// Fixed, zero-padded layout, so equal dates give equal strings: {2000,1,1,12,0,0} becomes
// "2000-01-01 12:00:00". Every all-zero DateTime prints as "0000-00-00 00:00:00", which is how an
// unusable JD is recognised further down.
std::string Text(const DateTime& t) {
  char buf[64];
  snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.y, t.mo, t.d, t.h, t.mi, t.s);
  return buf;
}

// jd starts at 0 so the helper returns a defined value whatever the getter does with its pointer.
double JdOf(const wxAstroTime& t) {
  double jd = 0;
  t.GetDateTimeJD(&jd);
  return jd;
}

// ---------------------------------------------------------------------------
// Julian Date

TEST(JulianDate, PublishedDatesConvertBothWays) {
  // Pairs a UT calendar time with its published JD. Each pair is checked three ways: the member
  // setter, the static DateTime2JD, and the reverse from JD back to the calendar. For example,
  // 1957-10-04 19:26:24 is 0.81 of a day past midnight JD 2436115.5, giving 2436116.31.
  struct Case {
    DateTime ut;
    double jd;
  } cases[] = {
      {{2000, 1, 1, 12, 0, 0}, 2451545.0},
      {{2000, 1, 1, 0, 0, 0}, 2451544.5},
      {{1957, 10, 4, 19, 26, 24}, 2436116.31},
      {{1987, 1, 27, 0, 0, 0}, 2446822.5},
      {{1988, 6, 19, 12, 0, 0}, 2447332.0},
      {{1900, 1, 1, 0, 0, 0}, 2415020.5},
      {{1600, 1, 1, 0, 0, 0}, 2305447.5},
      {{1999, 1, 1, 0, 0, 0}, 2451179.5},
      {{2000, 2, 29, 0, 0, 0}, 2451603.5},
      {{2001, 3, 1, 0, 0, 0}, 2451969.5},
      {{2003, 7, 1, 20, 0, 0}, 2452822.333333333},
      {{2100, 12, 31, 23, 59, 59}, 2488434.499988426},
  };
  // One object is reused for every case, so each setter must replace all state left by the
  // previous case.
  wxAstroTime t;
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.ut));
    t.SetDateTimeUTC(c.ut.y, c.ut.mo, c.ut.d, c.ut.h, c.ut.mi, c.ut.s);
    // A tolerance of 1e-8 days is under a millisecond, tight enough to catch an off-by-one-second
    // slip.
    EXPECT_NEAR(JdOf(t), c.jd, 1e-8);
    // false means the fields are UT, not local; a null DST pointer asks for no daylight-saving
    // result.
    EXPECT_NEAR(wxAstroTime::DateTime2JD(c.ut.y, c.ut.mo, c.ut.d, c.ut.h, c.ut.mi, c.ut.s, false, nullptr), c.jd,
                1e-8);
    // The reverse direction. The expected text has whole seconds, so the split from a JD must land
    // exactly on them, e.g. 2488434.499988426 on 23:59:59.
    t.SetDateTimeJD(c.jd);
    EXPECT_EQ(Text(UtcOf(t)), Text(c.ut));
  }
}

TEST(JulianDate, EveryDayFrom1600To2400RoundTrips) {
  // Consecutive day numbers must give consecutive calendar dates, and each
  // date must give its day number back: a slip in either formula shows up
  // at some month or century boundary.
  const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // y, m and d walk the calendar by the Gregorian leap rule on their own, kept in step with jdn,
  // so the library's formulas are checked against plain counting.
  int y = 1600, m = 1, d = 1;
  // The loop ends once y reaches 2400, after 2399-12-31: about 292,000 days in all.
  for (long jdn = wxAstroTime::DayNumber(1600, 1, 1); y < 2400; ++jdn) {
    int gy, gm, gd;
    wxAstroTime::jd2ymd(jdn, &gy, &gm, &gd);
    // Packing the date as yyyymmdd turns three comparisons into one and prints a readable number
    // on failure.
    ASSERT_EQ(gy * 10000 + gm * 100 + gd, y * 10000 + m * 100 + d) << "day number " << jdn;
    ASSERT_EQ(wxAstroTime::DayNumber(y, m, d), jdn);
    // 1600 and 2000 are leap years; 1700, 1800, 1900, 2100, 2200 and 2300 are not, so every kind
    // of century boundary is crossed.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int length = monthDays[m - 1] + (m == 2 && leap ? 1 : 0);
    // Rolls the day over into the next month, and past December into the next year.
    if (++d > length) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
  }
}

// Uses 28 February so the date is fixed while only the time of day varies.
TEST(JulianDate, TimesOfDayRoundTripToTheSecond) {
  wxAstroTime t;
  for (int year : {1900, 1999, 2000, 2024, 2099}) {
    // A step of 7 seconds shares no factor with 60, so over the day every value of the seconds and
    // minutes fields occurs. That is about 12,343 instants per year.
    for (int second = 0; second < 86400; second += 7) {
      // The seconds of the day are split into fields, e.g. 45297 becomes 12:34:57.
      const DateTime in{year, 2, 28, second / 3600, second / 60 % 60, second % 60};
      t.SetDateTimeUTC(in.y, in.mo, in.d, in.h, in.mi, in.s);
      ASSERT_EQ(Text(UtcOf(t)), Text(in));
    }
  }
}

TEST(JulianDate, SplitRoundsToTheNearestSecondAndCarriesPastMidnight) {
  // Every case adds its seconds as a fraction of this midnight.
  const double base = 2451544.5;  // 2000-01-01 00:00 UT
  struct Case {
    double seconds;  // into the day
    DateTime ut;
  } cases[] = {
      {0.0, {2000, 1, 1, 0, 0, 0}},
      {12 * 3600 + 34 * 60 + 56.6, {2000, 1, 1, 12, 34, 57}},
      {12 * 3600 + 34 * 60 + 56.4, {2000, 1, 1, 12, 34, 56}},
      {59.7, {2000, 1, 1, 0, 1, 0}},
      {3599.8, {2000, 1, 1, 1, 0, 0}},
      {86399.4, {2000, 1, 1, 23, 59, 59}},
      // Within half a second of midnight: the next date, never hour 24.
      {86399.6, {2000, 1, 2, 0, 0, 0}},
      {86399.99, {2000, 1, 2, 0, 0, 0}},
  };
  wxAstroTime t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The seconds become a day fraction, so the split sees the small floating-point error a stored
    // JD carries.
    t.SetDateTimeJD(base + c.seconds / 86400.0);
    EXPECT_EQ(Text(UtcOf(t)), Text(c.ut));
  }
  // The last day of a year carries into the next year.
  t.SetDateTimeJD(wxAstroTime::DateTime2JD(2003, 12, 31, 23, 59, 59, false, nullptr) + 0.7 / 86400);
  EXPECT_EQ(Text(UtcOf(t)), "2004-01-01 00:00:00");
  // A JD that is no number (a damaged record) reads as no date at all.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
    t.SetDateTimeJD(bad);
    EXPECT_EQ(Text(UtcOf(t)), "0000-00-00 00:00:00") << bad;
    EXPECT_EQ(t.Format(ASTRO_FMT_LOCAL | ASTRO_FMT_DATE | ASTRO_FMT_TIME), "0000.00.00 00:00:00") << bad;
  }
}

// The default constructor reads the clock between the two time() calls.
TEST(JulianDate, NowIsTheSystemClock) {
  const time_t before = time(nullptr);
  wxAstroTime t;
  const time_t after = time(nullptr);
  const double jd = JdOf(t);
  // 2440587.5 is the JD of 1970-01-01 00:00 UT, the time_t origin. One second of slack on each
  // side covers time_t dropping fractions of a second.
  EXPECT_GE(jd, 2440587.5 + (before - 1) / 86400.0);
  EXPECT_LE(jd, 2440587.5 + (after + 1) / 86400.0);
}

// ---------------------------------------------------------------------------
// Daylight saving

TEST(DaylightSaving, DecidedByTheDateAlone) {
  // In kCET the change dates are the last Sundays: 30 March and 26 October 2003, 31 March 2019, 31
  // October 2021, 25 March and 28 October 1990, and 28 March and 31 October 2100. The flag is 1
  // from the spring date through the day before the autumn date.
  ScopedTZ tz(kCET);
  struct Case {
    int y, mo, d, dst;
  } cases[] = {
      {2003, 3, 29, 0},  {2003, 3, 30, 1},  {2003, 3, 31, 1},  {2003, 3, 24, 0},  {2003, 10, 25, 1},
      {2003, 10, 26, 0}, {2003, 10, 31, 0}, {2003, 10, 1, 1},  {2019, 3, 30, 0},  {2019, 3, 31, 1},
      {2021, 10, 30, 1}, {2021, 10, 31, 0}, {1990, 3, 24, 0},  {1990, 3, 25, 1},  {1990, 10, 27, 1},
      {1990, 10, 28, 0}, {2100, 3, 27, 0},  {2100, 3, 28, 1},  {2100, 10, 30, 1}, {2100, 10, 31, 0},
      {2003, 11, 1, 0},  {2003, 12, 31, 0}, {2004, 1, 15, 0},  {2004, 2, 29, 0},  {2003, 4, 1, 1},
      {2003, 6, 21, 1},  {2003, 9, 30, 1},
  };
  wxAstroTime t;
  for (const Case& c : cases) {
    SCOPED_TRACE(Text({c.y, c.mo, c.d, 0, 0, 0}));
    // The hour never matters.
    for (int hour : {0, 12, 23}) {
      t.SetDateTimeUTC(c.y, c.mo, c.d, hour, 0, 0);
      EXPECT_EQ(t.GetDST(), c.dst);
    }
    int dst = -1;
    // The static conversion reports its DST decision through the out-parameter; -1 beforehand
    // shows whether it wrote at all.
    wxAstroTime::DateTime2JD(c.y, c.mo, c.d, 12, 0, 0, false, &dst);
    EXPECT_EQ(dst, c.dst);
    // setDST takes a day number together with month and day, and must agree with the two other
    // routes.
    t.setDST(wxAstroTime::DayNumber(c.y, c.mo, c.d), c.mo, c.d);
    EXPECT_EQ(t.GetDST(), c.dst);
  }
}

TEST(DaylightSaving, EveryMarchAndOctoberChangesOnItsLastSunday) {
  // Over two centuries: exactly one change a month, on a Sunday, within
  // the last seven days. (The system applies a zone given by its rule alone
  // from 1970 on.)
  ScopedTZ tz(kCET);
  // The range starts in 1970; the test's own comment explains why.
  for (int year = 1970; year <= 2200; ++year) {
    for (int month : {3, 10}) {
      int changes = 0;
      // Starting at day 2 keeps day - 1 a real date. Day 31 exists in both March and October.
      for (int day = 2; day <= 31; ++day) {
        const long jdn = wxAstroTime::DayNumber(year, month, day);
        const int before = wxAstroTime::DstForDate(jdn - 1, month, day - 1);
        const int now = wxAstroTime::DstForDate(jdn, month, day);
        if (before != now) {
          ++changes;
          // The last seven days of a 31-day month begin on the 25th.
          EXPECT_GE(day, 25);
          // JDN mod 7 is 6 on Sundays: JDN 2451545 (Saturday, 2000-01-01) leaves 5. Adding 7
          // before the second mod keeps a negative remainder in range.
          EXPECT_EQ(((jdn % 7) + 7) % 7, 6) << year << "-" << month << "-" << day << " is no Sunday";
          // March turns summer time on and October turns it off.
          EXPECT_EQ(now, month == 3 ? 1 : 0);
        }
      }
      // Exactly one change: none would mean a missing rule, and two would mean flicker inside the
      // month.
      EXPECT_EQ(changes, 1) << year << "-" << month;
    }
  }
}

TEST(DaylightSaving, MonthZeroForABareTimeOfDay) {
  int dst = -1;
  // Year, month and day 0 mean a time of day with no date. The DST result is 0, and the conversion
  // is still linear in the time: one minute later gives 60/86400 of a day more.
  const double a = wxAstroTime::DateTime2JD(0, 0, 0, 10, 30, 0, false, &dst);
  const double b = wxAstroTime::DateTime2JD(0, 0, 0, 10, 31, 0, false, nullptr);
  EXPECT_EQ(dst, 0);
  EXPECT_NEAR(b - a, 60.0 / 86400, 1e-9);
}

// ---------------------------------------------------------------------------
// Time zone and local time

TEST(LocalTime, ZoneInWholeHoursConversionToTheMinute) {
  // GetTZ keeps the whole hours it always gave; the conversion itself keeps
  // the half and three-quarter hours.
  struct Case {
    // POSIX TZ strings count west as positive, so "CET-1" is 60 minutes east of UT and "EST5" is
    // 300 minutes west.
    const char* tz;
    // zone is what GetTZ returns: the offset in whole hours, truncated toward zero. IST's 330
    // minutes give 5, and Newfoundland's -210 give -3, not -4.
    int zone, minutes;
  } cases[] = {{"CET-1", 1, 60},        {"UTC0", 0, 0},        {"EST5", -5, -300},
               {"IST-5:30", 5, 330},   {"NPT-5:45", 5, 345},  {"NST3:30", -3, -210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    ScopedTZ tz(c.tz);
    wxAstroTime t;
    EXPECT_EQ(t.GetTZ(), c.zone);
    EXPECT_EQ(wxAstroTime::StandardOffsetMinutes(), c.minutes);
    // A January date, and none of these zone strings has a summer rule, so the offset is the
    // standard one.
    t.SetDateTimeLocal(2003, 1, 15, 12, 0, 0);
    EXPECT_EQ(t.GetOffsetMinutes(), c.minutes);
    // The static conversion reads the zone at each call.
    EXPECT_NEAR(wxAstroTime::DateTime2JD(2003, 1, 15, 12, 0, 0, true, nullptr),
                wxAstroTime::DateTime2JD(2003, 1, 15, 12, 0, 0, false, nullptr) - c.minutes / 1440.0, 1e-9);
  }
}

TEST(LocalTime, ConvertsWithZoneAndDaylightSaving) {
  ScopedTZ tz(kCET);
  struct Case {
    // In July CEST is UT+2 and in January CET is UT+1. The last two cases cross back over a date
    // and over a year boundary.
    DateTime local, ut;
  } cases[] = {
      {{2003, 7, 1, 22, 0, 0}, {2003, 7, 1, 20, 0, 0}},
      {{2003, 1, 15, 22, 0, 0}, {2003, 1, 15, 21, 0, 0}},
      {{2003, 7, 1, 1, 30, 0}, {2003, 6, 30, 23, 30, 0}},
      {{2004, 1, 1, 0, 30, 0}, {2003, 12, 31, 23, 30, 0}},
  };
  wxAstroTime t;
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.local));
    t.SetDateTimeLocal(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi, c.local.s);
    EXPECT_EQ(Text(UtcOf(t)), Text(c.ut));
    EXPECT_EQ(Text(LocalOf(t)), Text(c.local));
    const double jd = JdOf(t);
    EXPECT_NEAR(jd, wxAstroTime::DateTime2JD(c.ut.y, c.ut.mo, c.ut.d, c.ut.h, c.ut.mi, c.ut.s, false, nullptr),
                1e-8);
    // Local input converted statically must give the same instant and the same DST decision as the
    // member setter.
    int dst = -1;
    EXPECT_NEAR(wxAstroTime::DateTime2JD(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi, c.local.s,
                                         true, &dst),
                jd, 1e-8);
    EXPECT_EQ(dst, t.GetDST());
  }
}

TEST(LocalTime, SetTZReplacesTheSystemZone) {
  ScopedTZ tz(kCET);
  wxAstroTime t;
  // A fixed whole-hour zone set on the object takes precedence over the system's kCET.
  t.SetTZ(-5);
  EXPECT_EQ(t.GetTZ(), -5);
  t.SetDateTimeLocal(2003, 1, 15, 22, 0, 0);
  // 22:00 at UT-5 is 03:00 UT on the next date; LocalOf then reads with the same -5.
  EXPECT_EQ(Text(UtcOf(t)), "2003-01-16 03:00:00");
  EXPECT_EQ(Text(LocalOf(t)), "2003-01-15 22:00:00");
}

TEST(LocalTime, ObservingNightKeepsTheRegimeOfItsEvening) {
  // After the spring change the small hours of the Sunday still read with
  // the Saturday evening's winter time.
  ScopedTZ tz(kCET);
  wxAstroTime t;
  // Set through a JD, 01:00 UT on the spring change date reads with winter time, +1 h, as 02:00
  // local. In DecidedByTheDateAlone, the same date set through SetDateTimeUTC reads DST 1.
  t.SetDateTimeJD(wxAstroTime::DateTime2JD(2003, 3, 30, 1, 0, 0, false, nullptr));
  EXPECT_EQ(t.GetDST(), 0);
  EXPECT_EQ(Text(LocalOf(t)), "2003-03-30 02:00:00");
  // By 13:00 UT the change date has its own summer time, +2 h.
  t.SetDateTimeJD(wxAstroTime::DateTime2JD(2003, 3, 30, 13, 0, 0, false, nullptr));
  EXPECT_EQ(t.GetDST(), 1);
  EXPECT_EQ(Text(LocalOf(t)), "2003-03-30 15:00:00");
}

TEST(LocalTime, NightOfADaylightSavingChange) {
  ScopedTZ tz(kCET);
  struct Case {
    DateTime local;
    bool night;
  } cases[] = {
      {{2003, 3, 29, 21, 0, 0}, true},   {{2003, 3, 30, 2, 0, 0}, true},   {{2003, 3, 30, 14, 0, 0}, false},
      {{2003, 3, 29, 11, 0, 0}, false},  {{2003, 10, 25, 21, 0, 0}, true}, {{2003, 10, 26, 2, 0, 0}, true},
      {{2003, 10, 26, 14, 0, 0}, false}, {{2003, 10, 25, 11, 0, 0}, false}, {{2003, 10, 18, 21, 0, 0}, false},
      {{2003, 10, 19, 2, 0, 0}, false},  {{2003, 7, 5, 23, 0, 0}, false},  {{2021, 10, 30, 22, 0, 0}, true},
      {{2021, 10, 31, 3, 0, 0}, true},   {{2021, 10, 29, 22, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.local));
    // true converts the local fields with the zone, so each case is an instant, not a UT time.
    const double jd =
        wxAstroTime::DateTime2JD(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi, c.local.s, true, nullptr);
    // Saturday evening and Sunday small hours of a change weekend count; Sunday afternoon,
    // Saturday morning, a week earlier and a summer Saturday do not.
    EXPECT_EQ(wxAstroTime::checkDSTnight(jd), c.night);
  }
}

// Local dates and times in real zones against the system's time-zone data,
// converted independently: tests/fixtures/zone_reference.py prints this
// table. Each date converts with the offset its zone has at local noon.
struct ZoneCase {
  // A time-zone database name, put in force per row.
  const char* tz;
  DateTime local, ut;
  // minutes is the offset east of UT in force for that row; dst is the expected flag.
  int minutes, dst;
  // Printed with any failing row.
  const char* why;
};
// Rows are grouped by zone. They cover years without summer time, changes in September or
// November, all-winter summer time, the southern hemisphere, and half- and three-quarter-hour
// offsets.
const ZoneCase kZones[] = {
    {"Europe/Budapest", {1975, 1, 15, 21, 0, 0}, {1975, 1, 15, 20, 0, 0}, 60, 0, "1975: no summer time at all"},
    {"Europe/Budapest", {1975, 7, 1, 22, 0, 0}, {1975, 7, 1, 21, 0, 0}, 60, 0, "1975: no summer time at all"},
    {"Europe/Budapest", {1981, 10, 15, 22, 0, 0}, {1981, 10, 15, 21, 0, 0}, 60, 0, "1981: summer time ended in September"},
    {"Europe/Budapest", {1990, 7, 1, 22, 0, 0}, {1990, 7, 1, 20, 0, 0}, 120, 1, "1990 summer"},
    {"Europe/Budapest", {1990, 9, 29, 22, 0, 0}, {1990, 9, 29, 20, 0, 0}, 120, 1, "1990: evening before the September change"},
    {"Europe/Budapest", {1990, 10, 13, 21, 0, 0}, {1990, 10, 13, 20, 0, 0}, 60, 0, "1990: October is winter time"},
    {"Europe/Budapest", {2003, 3, 29, 21, 0, 0}, {2003, 3, 29, 20, 0, 0}, 60, 0, "2003: evening before the spring change"},
    {"Europe/Budapest", {2003, 3, 30, 21, 0, 0}, {2003, 3, 30, 19, 0, 0}, 120, 1, "2003: evening of the spring change"},
    {"Europe/Budapest", {2003, 10, 25, 22, 0, 0}, {2003, 10, 25, 20, 0, 0}, 120, 1, "2003: evening before the autumn change"},
    {"Europe/Budapest", {2003, 10, 26, 22, 0, 0}, {2003, 10, 26, 21, 0, 0}, 60, 0, "2003: evening of the autumn change"},
    {"Europe/Budapest", {2003, 12, 31, 23, 30, 0}, {2003, 12, 31, 22, 30, 0}, 60, 0, "2003: New Year's Eve"},
    {"America/New_York", {1974, 1, 15, 21, 0, 0}, {1974, 1, 16, 1, 0, 0}, -240, 1, "1974: summer time all winter"},
    {"America/New_York", {2006, 4, 1, 22, 0, 0}, {2006, 4, 2, 3, 0, 0}, -300, 0, "2006: evening before the April change"},
    {"America/New_York", {2006, 10, 28, 22, 0, 0}, {2006, 10, 29, 2, 0, 0}, -240, 1, "2006: evening before the October change"},
    {"America/New_York", {2007, 10, 30, 22, 0, 0}, {2007, 10, 31, 2, 0, 0}, -240, 1, "2007: summer time into November"},
    {"America/New_York", {2024, 3, 9, 22, 0, 0}, {2024, 3, 10, 3, 0, 0}, -300, 0, "2024: evening before the spring change"},
    {"America/New_York", {2024, 3, 10, 21, 0, 0}, {2024, 3, 11, 1, 0, 0}, -240, 1, "2024: evening of the spring change"},
    {"America/New_York", {2024, 11, 2, 22, 0, 0}, {2024, 11, 3, 2, 0, 0}, -240, 1, "2024: evening before the autumn change"},
    {"America/New_York", {2024, 11, 3, 21, 0, 0}, {2024, 11, 4, 2, 0, 0}, -300, 0, "2024: evening of the autumn change"},
    {"America/New_York", {2024, 12, 31, 20, 0, 0}, {2025, 1, 1, 1, 0, 0}, -300, 0, "evening in local time, next date in UT"},
    {"Australia/Sydney", {2024, 1, 15, 22, 0, 0}, {2024, 1, 15, 11, 0, 0}, 660, 1, "southern summer"},
    {"Australia/Sydney", {2024, 4, 6, 22, 0, 0}, {2024, 4, 6, 11, 0, 0}, 660, 1, "evening before summer time ends"},
    {"Australia/Sydney", {2024, 4, 7, 20, 0, 0}, {2024, 4, 7, 10, 0, 0}, 600, 0, "evening summer time ended"},
    {"Australia/Sydney", {2024, 7, 1, 1, 0, 0}, {2024, 6, 30, 15, 0, 0}, 600, 0, "winter small hours: previous date in UT"},
    {"Australia/Sydney", {2024, 10, 5, 21, 0, 0}, {2024, 10, 5, 11, 0, 0}, 600, 0, "evening before summer time begins"},
    {"Australia/Sydney", {2024, 10, 6, 21, 0, 0}, {2024, 10, 6, 10, 0, 0}, 660, 1, "evening summer time began"},
    {"Australia/Sydney", {2024, 12, 31, 23, 30, 0}, {2024, 12, 31, 12, 30, 0}, 660, 1, "New Year's Eve in summer"},
    {"Asia/Kolkata", {2024, 7, 1, 22, 0, 0}, {2024, 7, 1, 16, 30, 0}, 330, 0, "half an hour"},
    {"Asia/Kolkata", {1980, 1, 1, 0, 15, 0}, {1979, 12, 31, 18, 45, 0}, 330, 0, "half an hour across New Year"},
    {"Asia/Kathmandu", {1985, 6, 1, 22, 0, 0}, {1985, 6, 1, 16, 30, 0}, 330, 0, "+5:30 before 1986"},
    {"Asia/Kathmandu", {2024, 7, 1, 22, 0, 0}, {2024, 7, 1, 16, 15, 0}, 345, 0, "three quarters of an hour"},
    {"UTC", {1990, 3, 25, 22, 0, 0}, {1990, 3, 25, 22, 0, 0}, 0, 0, "no summer time"},
    {"UTC", {2024, 7, 1, 22, 0, 0}, {2024, 7, 1, 22, 0, 0}, 0, 0, "no summer time"},
};

TEST(LocalTime, RealZones) {
  // The rows switch zones back and forth: nothing of one zone may stick to
  // the next.
  for (const ZoneCase& c : kZones) {
    SCOPED_TRACE(std::string(c.tz) + " " + Text(c.local) + ": " + c.why);
    // The zone is set inside the loop for each row, and the object is built after it.
    ScopedTZ tz(c.tz);
    wxAstroTime t;
    t.SetDateTimeLocal(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi, c.local.s);
    EXPECT_EQ(Text(UtcOf(t)), Text(c.ut));
    EXPECT_EQ(t.GetOffsetMinutes(), c.minutes);
    EXPECT_EQ(t.GetDST(), c.dst);
    int dst = -1;
    const double jd = wxAstroTime::DateTime2JD(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi,
                                               c.local.s, true, &dst);
    EXPECT_NEAR(jd, JdOf(t), 1e-8);
    EXPECT_EQ(dst, c.dst);
    // A stored instant reads back as the local time it was typed as.
    wxAstroTime back;
    back.SetDateTimeJD(JdOf(t));
    EXPECT_EQ(Text(LocalOf(back)), Text(c.local));
    EXPECT_EQ(back.GetOffsetMinutes(), c.minutes);
    // LOCAL|DATE|TIME_SHORT prints yyyy.mm.dd hh:mm, with no seconds.
    EXPECT_EQ(back.Format(ASTRO_FMT_LOCAL | ASTRO_FMT_DATE | ASTRO_FMT_TIME_SHORT),
              wxString::Format("%04d.%02d.%02d %02d:%02d", c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi));
  }
}

TEST(LocalTime, EveryHourOfANightReadsWithTheRegimeOfItsEvening) {
  // From the evening before a change to the next noon, instants read with
  // the evening's offset, and the evening after the change with the new
  // one: never an hour's jump inside one night, in either hemisphere.
  struct Case {
    const char* tz;
    // Only the date of evening is used; the setter uses 12:00 regardless.
    DateTime evening;  // noon of the evening's date
    // For Budapest in spring, 60 then 120: the night before the change still has winter time.
    int before, after;  // offsets of that night and of the next
  } cases[] = {
      {"Europe/Budapest", {2003, 3, 29, 12, 0, 0}, 60, 120},
      {"Europe/Budapest", {1990, 9, 29, 12, 0, 0}, 120, 60},
      {"America/New_York", {2024, 3, 9, 12, 0, 0}, -300, -240},
      {"Australia/Sydney", {2024, 4, 6, 12, 0, 0}, 660, 600},
      {"Australia/Sydney", {2024, 10, 5, 12, 0, 0}, 600, 660},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + Text(c.evening));
    ScopedTZ tz(c.tz);
    wxAstroTime t;
    t.SetDateTimeLocal(c.evening.y, c.evening.mo, c.evening.d, 12, 0, 0);
    const double noon = JdOf(t);
    // date is the day number of the evening; the change itself falls on date + 1.
    const long date = wxAstroTime::DayNumber(c.evening.y, c.evening.mo, c.evening.d);
    EXPECT_TRUE(wxAstroTime::IsChangeDate(date + 1));
    EXPECT_FALSE(wxAstroTime::IsChangeDate(date));
    // The night lasts from noon to noon of the next date, that one taken
    // with its own offset: 23 or 25 hours.
    int y, m, d;
    // Converting date + 1 back to a calendar date, so the next noon is typed in local time like
    // the first.
    wxAstroTime::jd2ymd(date + 1, &y, &m, &d);
    t.SetDateTimeLocal(y, m, d, 12, 0, 0);
    const double nextNoon = JdOf(t);
    // The night lasts 1 - (after - before)/1440 days. Budapest in spring: 1 - 60/1440, 23 hours.
    // Sydney in April: 1 + 60/1440, 25 hours.
    EXPECT_NEAR(nextNoon - noon, 1 - (c.after - c.before) / 1440.0, 1e-9);
    // Steps of 1/96 day are 15 minutes. The 1e-9 margin keeps rounding from making the last step
    // land on nextNoon.
    for (double jd = noon; jd < nextNoon - 1e-9; jd += 1 / 96.0) {
      t.SetDateTimeJD(jd);
      ASSERT_EQ(t.GetOffsetMinutes(), c.before) << Text(UtcOf(t)) << " UT";
      // NightDate maps every instant of the night to the day number of its evening.
      ASSERT_EQ(wxAstroTime::NightDate(jd), date);
    }
    // The night after the change, from noon to the next noon, reads with the new offset and the
    // next evening's date.
    for (double jd = nextNoon; jd < nextNoon + 1 - 1e-9; jd += 1 / 96.0) {
      t.SetDateTimeJD(jd);
      ASSERT_EQ(t.GetOffsetMinutes(), c.after) << Text(UtcOf(t)) << " UT";
      ASSERT_EQ(wxAstroTime::NightDate(jd), date + 1);
    }
    // The next noon reads as 12:00 of the next date.
    t.SetDateTimeJD(nextNoon);
    // The switch happens at noon without a jump: the boundary instant reads as 12 h.
    EXPECT_EQ(LocalOf(t).h, 12);
  }
}

TEST(LocalTime, ChangeNightsOfTheZoneItself) {
  // Every evening of a year at 22:00 local time: exactly the evenings
  // before the zone's own changes are change nights.
  struct Case {
    const char* tz;
    int year;
    std::vector<std::string> nights;
  } cases[] = {
      {"Europe/Budapest", 2003, {"2003-03-29", "2003-10-25"}},
      {"Europe/Budapest", 1990, {"1990-03-24", "1990-09-29"}},
      {"Europe/Budapest", 1975, {}},
      {"America/New_York", 2024, {"2024-03-09", "2024-11-02"}},
      {"Australia/Sydney", 2024, {"2024-04-06", "2024-10-05"}},
      {"Asia/Kolkata", 2024, {}},
      {"Asia/Kathmandu", 2024, {}},
      {"UTC", 2024, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.year));
    ScopedTZ tz(c.tz);
    std::vector<std::string> found;
    // Each day number of the year; the end is exclusive.
    for (long jdn = wxAstroTime::DayNumber(c.year, 1, 1); jdn < wxAstroTime::DayNumber(c.year + 1, 1, 1); ++jdn) {
      int y, m, d;
      wxAstroTime::jd2ymd(jdn, &y, &m, &d);
      // 22:00 local each evening, converted with the zone in force.
      if (wxAstroTime::checkDSTnight(wxAstroTime::DateTime2JD(y, m, d, 22, 0, 0, true, nullptr)))
        found.push_back(Text({y, m, d, 0, 0, 0}).substr(0, 10));
    }
    // Found nights are compared in calendar order; zones and years without changes expect none.
    EXPECT_EQ(found, c.nights);
  }
}

TEST(LocalTime, HoursOfAChangeNight) {
  // From 13:00 of the evening before to 12:59 of the change date, local
  // time; both hemispheres.
  struct Case {
    const char* tz;
    DateTime local;
    bool night;
  } cases[] = {
      {"America/New_York", {2024, 3, 9, 12, 59, 0}, false},  {"America/New_York", {2024, 3, 9, 13, 0, 0}, true},
      {"America/New_York", {2024, 3, 10, 1, 30, 0}, true},   {"America/New_York", {2024, 3, 10, 11, 0, 0}, true},
      {"America/New_York", {2024, 3, 10, 13, 0, 0}, false},  {"America/New_York", {2024, 11, 2, 23, 0, 0}, true},
      {"America/New_York", {2024, 11, 3, 14, 0, 0}, false},  {"Australia/Sydney", {2024, 4, 6, 21, 0, 0}, true},
      {"Australia/Sydney", {2024, 4, 7, 2, 30, 0}, true},    {"Australia/Sydney", {2024, 4, 7, 20, 0, 0}, false},
      {"Australia/Sydney", {2024, 4, 5, 21, 0, 0}, false},   {"Australia/Sydney", {2024, 10, 5, 23, 0, 0}, true},
      {"Australia/Sydney", {2024, 10, 6, 14, 0, 0}, false},  {"Asia/Kolkata", {2024, 3, 30, 22, 0, 0}, false},
      {"UTC", {2024, 10, 26, 22, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " " + Text(c.local));
    ScopedTZ tz(c.tz);
    // Local times are converted with the zone, so the window is tested in local hours: 12:59 of
    // the evening before is out, 13:00 is in, and 13:00 of the change date is out again.
    const double jd =
        wxAstroTime::DateTime2JD(c.local.y, c.local.mo, c.local.d, c.local.h, c.local.mi, c.local.s, true, nullptr);
    EXPECT_EQ(wxAstroTime::checkDSTnight(jd), c.night);
  }
  // A JD that is no number is no night of anything.
  EXPECT_FALSE(wxAstroTime::checkDSTnight(std::nan("")));
}

TEST(LocalTime, NowReadsAsTheComputersClock) {
  // Even in the small hours of a change night, where dates decide every
  // other conversion, the present is shown as the system shows it.
  for (const char* zone : {"Europe/Budapest", "America/New_York", "Asia/Kathmandu", "UTC"}) {
    SCOPED_TRACE(zone);
    ScopedTZ tz(zone);
    // The system's own reading of the present is the reference: tm_gmtoff is seconds east of UT,
    // and tm_isdst is positive while summer time is in force.
    const time_t now = time(nullptr);
    wxAstroTime t;
    struct tm local;
    // Asserted, since local is read just below.
    ASSERT_TRUE(localtime_r(&now, &local));
    EXPECT_EQ(t.GetOffsetMinutes(), local.tm_gmtoff / 60);
    EXPECT_EQ(t.GetDST(), local.tm_isdst > 0 ? 1 : 0);
  }
}

TEST(LocalTime, ZoneName) {
  struct Case {
    // The TZ value put in force.
    const char* tz;
    // The expected name. A leading colon and a zoneinfo directory prefix are removed, a POSIX rule
    // string is returned unchanged, and an empty TZ reads as UTC.
    const char* name;
  } cases[] = {{"Europe/Budapest", "Europe/Budapest"},
               {":Asia/Kolkata", "Asia/Kolkata"},
               {"/usr/share/zoneinfo/Australia/Sydney", "Australia/Sydney"},
               {"CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3"},
               {"", "UTC"}};
  for (const Case& c : cases) {
    ScopedTZ tz(c.tz);
    EXPECT_EQ(wxAstroTime::ZoneName(), c.name) << c.tz;
  }
}

TEST(LocalTime, FormatFlags) {
  ScopedTZ tz(kCET);
  wxAstroTime t;
  // 20:00 UT in July is 22:00 CEST.
  t.SetDateTimeUTC(2003, 7, 1, 20, 0, 0);
  struct Case {
    // Raw bits: 1 adds the date and 2 the time with seconds. 4 gives the time without seconds,
    // unless 2 is also set. 8 switches to local time. 8 alone, or 16, prints nothing.
    long flags;
    const char* text;
  } cases[] = {
      {1 | 2, "2003.07.01 20:00:00"},
      {1 | 4, "2003.07.01 20:00"},
      {1 | 2 | 4, "2003.07.01 20:00:00"},
      {1, "2003.07.01"},
      {2, "20:00:00"},
      {4, "20:00"},
      {8 | 1, "2003.07.01"},
      {8 | 1 | 2, "2003.07.01 22:00:00"},
      {8 | 4, "22:00"},
      {8, ""},
      {16, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Format(c.flags), c.text) << "flags " << c.flags;

  t.SetDateTimeJD(2451545.0);
  // With no flags the JD itself is printed to four decimals.
  EXPECT_EQ(t.Format(0), "2451545.0000");
  // The local date moves on at local midnight.
  t.SetDateTimeUTC(2003, 7, 1, 23, 0, 0);
  // 23:00 UT in July is 01:00 CEST on the next date, so the local date moves on too.
  EXPECT_EQ(t.Format(8 | 1 | 2), "2003.07.02 01:00:00");
}

// ---------------------------------------------------------------------------
// Sidereal time

TEST(SiderealTime, PublishedValues) {
  struct Case {
    // lst_seconds gives mean sidereal time at the longitude, in seconds of a day. A degree east
    // adds 240 s.
    double jd, longitude, seconds;
  } cases[] = {
      {2451545.0, 0, 67310.548},
      // 1987 April 10, 0h and 19:21 UT, mean sidereal time at Greenwich.
      {2446895.5, 0, 47446.3668},
      {2446895.5 + (19 * 60 + 21) / 1440.0, 0, 30897.0896},
      // 15 degrees east is one hour later, modulo a day.
      {2451545.0, 15, 67310.548 + 3600},
      {2451545.0, 90, 67310.548 + 21600 - 86400},
      {2451545.0, -180, 67310.548 - 43200},
  };
  wxAstroTime t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jd);
    t.SetDateTimeJD(c.jd);
    // 90 degrees adds 21600 s and wraps: 67310.548 + 21600 - 86400 = 2510.548. -180 takes off
    // 43200, giving 24110.548.
    EXPECT_NEAR(t.lst_seconds(c.longitude), c.seconds, 0.01);
  }
  t.SetDateTimeJD(2451545.0);
  int h, m, s;
  // 67310.548 s is 18:41:50.548; the expected 184150 shows the seconds field drops the fraction.
  t.GetLST(0, &h, &m, &s);
  EXPECT_EQ(h * 10000 + m * 100 + s, 184150);
}

TEST(SiderealTime, LongitudeShiftsWrapAndStayBelowOneDay) {
  wxAstroTime t;
  for (int i = 0; i < 2000; ++i) {
    // 2000 steps of 36.5371 days span 1900 to 2100. The fractional part of the step moves the time
    // of day as well.
    const double jd = 2415020.5 + i * 36.5371;  // 1900 to 2100, all times of day
    t.SetDateTimeJD(jd);
    const double base = t.lst_seconds(0);
    ASSERT_GE(base, 0);
    ASSERT_LT(base, 86400);
    for (double lon : {15.0, -180.0, 179.99, -0.001}) {
      const double lst = t.lst_seconds(lon);
      ASSERT_GE(lst, 0);
      ASSERT_LT(lst, 86400);
      // Removes the expected 240 s per degree and folds the remainder into (-43200, 43200]. Adding
      // 2*86400 keeps fmod's argument positive even for lon = 179.99, where it would go down to
      // about -129598.
      double diff = std::fmod(lst - base - 240 * lon + 2 * 86400, 86400.0);
      if (diff > 43200) diff -= 86400;
      ASSERT_NEAR(diff, 0, 1e-4) << jd << " " << lon;
    }
    int h, m, s;
    // The fields from the most westerly shift must also stay inside their ranges.
    t.GetLST(-180, &h, &m, &s);
    ASSERT_LT(h, 24);
    ASSERT_LT(m, 60);
    ASSERT_LT(s, 60);
  }
}

TEST(SiderealTime, GmstHalfPastMidnightAtMinus180IsHalfPastNoon) {
  // Find an instant with Greenwich sidereal time 00:30 by walking back
  // from a known one, then look from the date line.
  wxAstroTime t;
  t.SetDateTimeJD(2451545.0);
  // Sidereal seconds run 1.00273790935 times faster than solar ones. So going back (67310.548 -
  // 1810) sidereal seconds is divided by that ratio to give solar days, landing at 00:30:10
  // sidereal.
  const double jd = 2451545.0 - (67310.548 - 1810) / 86400 / 1.00273790935;
  t.SetDateTimeJD(jd);
  ASSERT_NEAR(t.lst_seconds(0), 1810, 0.05);
  int h, m, s;
  // At -180 degrees the 12 hours taken off turn 00:30:10 into 12:30:10.
  t.GetLST(-180, &h, &m, &s);
  EXPECT_EQ(h, 12);
  EXPECT_EQ(m, 30);
}

// ---------------------------------------------------------------------------
// Moon

// Illuminated fraction seen from longitude 0, latitude 0, and whether the
// Moon waxes (-1: within a day of new or full Moon, not judged), from an
// independent full-precision ephemeris: tests/fixtures/moon_reference.py
// prints this table.
struct MoonCase {
  // fraction is the illuminated part of the disc, from 0 for new Moon to 1 for full Moon.
  double jd, fraction;
  // 1 waxing, 0 waning, -1 too close to new or full Moon to be judged.
  int waxing;
};
const MoonCase kMoon[] = {
    {2415020.80000, 0.0007, -1}, {2447779.83670, 0.6935, 1},  {2484209.86216, 0.0274, 0},
    {2449680.30206, 0.7398, 0},  {2471139.15078, 0.8149, 1},  {2472795.12102, 0.9306, 1},
    {2483255.65533, 0.7195, 0},  {2433579.16334, 0.9880, 1},  {2473161.72164, 0.2975, 0},
    {2456995.64903, 0.9326, 1},  {2425172.63065, 0.3413, 0},  {2470198.40860, 0.9983, -1},
    {2428746.37212, 0.3734, 0},  {2474909.28689, 0.0093, -1}, {2425688.63449, 0.4743, 1},
    {2463073.72532, 0.3745, 1},  {2467146.51097, 0.1781, 1},  {2440135.98473, 1.0000, -1},
    {2445958.48062, 0.8095, 0},  {2485544.55957, 0.2774, 1},  {2430097.36604, 0.9826, 0},
    {2473121.81055, 0.9973, -1}, {2477137.66164, 0.9955, -1}, {2459163.95715, 0.3046, 0},
    {2458361.74835, 0.7929, 0},  {2447363.99687, 0.4502, 1},  {2484961.25873, 0.9314, 1},
    {2466468.33825, 0.2927, 1},  {2484282.25464, 0.9460, 1},  {2468392.25731, 0.6701, 1},
    {2481599.85439, 0.9263, 0},  {2450247.66094, 0.0775, 0},  {2479381.01312, 0.9545, 1},
    {2457569.31505, 0.2735, 0},  {2486963.01627, 0.2866, 1},  {2431033.59490, 0.4896, 1},
    {2423977.75013, 0.6483, 1},  {2448137.38739, 0.9460, 1},  {2418876.45001, 0.9675, 0},
    {2452435.02759, 0.0240, 0},  {2429395.28190, 0.4682, 0},  {2449216.36920, 0.0156, 0},
    {2480202.00206, 0.5285, 1},  {2475019.23202, 0.4891, 0},  {2435698.98650, 0.5214, 1},
    {2461964.65449, 0.7491, 0},  {2436944.87602, 0.9357, 1},  {2456458.69820, 0.3482, 1},
    {2415274.60346, 0.8770, 0},  {2423517.61461, 0.5066, 0},  {2422916.77836, 0.8962, 1},
    {2452617.00347, 0.2114, 1},  {2431208.39824, 0.2711, 1},  {2429367.17598, 0.3212, 0},
    {2415890.41061, 0.9795, 1},  {2483051.73739, 0.5940, 0},  {2424047.92327, 0.6692, 0},
    {2425791.62711, 0.6042, 0},  {2424805.79978, 0.7887, 1},  {2481132.16191, 0.4723, 0},
    {2432854.55302, 0.0639, 0},  {2488069.30000, 0.7876, 0},  {2451550.26000, 0.0003, -1},
    {2451564.69000, 0.9999, -1}, {2451553.00000, 0.0703, 1},  {2451557.00000, 0.3948, 1},
};

TEST(MoonPhase, AgreesWithAnIndependentEphemerisFrom1900To2100) {
  wxAstroTime t;
  double worst = 0;
  for (const MoonCase& c : kMoon) {
    SCOPED_TRACE(c.jd);
    t.SetDateTimeJD(c.jd);
    bool waxing = false;
    const double k = t.MoonPhase(&waxing);
    // Within 0.01 of the reference fraction. The largest error seen is stored in the test report
    // by RecordProperty.
    EXPECT_NEAR(k, c.fraction, 0.01);
    worst = std::max(worst, std::fabs(k - c.fraction));
    if (c.waxing >= 0) {
      EXPECT_EQ(waxing, c.waxing == 1);
    }
    // The waxing pointer is optional: without it the fraction must be identical.
    EXPECT_DOUBLE_EQ(t.MoonPhase(nullptr), k);
  }
  RecordProperty("worst_fraction_error", std::to_string(worst));
}

TEST(MoonPhase, WaxesForAWeekAfterNewMoonAndWanesAfterFull) {
  // New Moon 2000 January 6, 18:14 UT; full Moon January 21, 04:40 UT.
  wxAstroTime t;
  bool waxing = false;
  for (double day = 1; day <= 7; day += 0.25) {
    // 2451550.26 is the new Moon and 2451564.69 the full Moon. Each is stepped 1 to 7 days ahead
    // in 6-hour steps.
    t.SetDateTimeJD(2451550.26 + day);
    t.MoonPhase(&waxing);
    EXPECT_TRUE(waxing) << day;
    t.SetDateTimeJD(2451564.69 + day);
    t.MoonPhase(&waxing);
    EXPECT_FALSE(waxing) << day;
  }
}

TEST(SunAndMoon, AnglesAreReducedIntoOneTurn) {
  struct Case {
    double x, deg;
  } cases[] = {{0, 0}, {359.5, 359.5}, {360, 0}, {725, 5}, {-10, 350}, {-720, 0}, {-1e6, 80}};
  for (const Case& c : cases) {
    EXPECT_NEAR(range(c.x), c.deg, 1e-9) << c.x;
    const double r = rangerad(c.x * M_PI / 180);
    // rangerad is compared with the degree case modulo a full turn. The shift by 3π centres the
    // difference on 0, so a result near 0 or near 2π both pass.
    EXPECT_NEAR(std::fmod(r - c.deg * M_PI / 180 + 3 * M_PI, 2 * M_PI) - M_PI, 0, 1e-9) << c.x;
    EXPECT_GE(r, 0);
    EXPECT_LT(r, 6.28318530717959);
  }
  // atan22 is like atan2 moved into a full turn: (-1, 0) gives 1.5π and (1, -1) gives 0.75π. A
  // vanishingly small negative angle gives 2π rather than 0.
  EXPECT_NEAR(atan22(-1, 0), 1.5 * M_PI, 1e-12);
  EXPECT_NEAR(atan22(1, -1), 0.75 * M_PI, 1e-12);
  EXPECT_NEAR(atan22(-1e-300, 1), 2 * M_PI, 1e-12);
}

TEST(SunAndMoon, SunAndSiderealAngleReferToNoonOfJ2000) {
  // At J2000.0 (d = 0) the Sun's apparent longitude is 280.37 degrees and
  // the Greenwich sidereal angle 280.46 degrees; the obliquity is 23.439.
  double lambda, beta, dist;
  // The argument is days from J2000.0. Angles come back in radians, the latitude is exactly 0, and
  // the distance is in astronomical units.
  sunpos(0, &lambda, &beta, &dist);
  EXPECT_NEAR(lambda * 180 / M_PI, 280.37, 0.02);
  EXPECT_EQ(beta, 0);
  EXPECT_NEAR(dist, 0.9833, 0.0002);
  EXPECT_NEAR(gst(0) * 180 / M_PI, 280.4606, 1e-4);
  EXPECT_NEAR(epsilon(0) * 180 / M_PI, 23.4393, 1e-4);
  // The Moon at 1992 April 12, 0h: longitude 133.16, latitude -3.23 degrees,
  // 368409.7 km.
  moonpos(2448724.5 - 2451545.0, &lambda, &beta, &dist);
  EXPECT_NEAR(lambda * 180 / M_PI, 133.16, 0.1);
  EXPECT_NEAR(beta * 180 / M_PI, -3.23, 0.05);
  EXPECT_NEAR(dist * 6378.14, 368409.7, 100);
}

}  // namespace
