// One instant as a Julian Date in Universal Time, with the observer's time
// zone and daylight-saving flag: conversions between UT, local civil time
// and JD, the daylight-saving rule, display formats, sidereal time and the
// Moon's phase.
#pragma once

#include <wx/string.h>

// Bits of wxAstroTime::Format.
enum {
  ASTRO_FMT_DATE = 1,         // "%04d.%02d.%02d"
  ASTRO_FMT_TIME = 2,         // "%02d:%02d:%02d"
  ASTRO_FMT_TIME_SHORT = 4,   // "%02d:%02d" (only when bit 2 is clear)
  ASTRO_FMT_LOCAL = 8         // local time instead of UT
};

class wxAstroTime {
 public:
  // Takes the system's time zone, then the present moment.
  wxAstroTime();
  virtual ~wxAstroTime() = default;

  // Sets the present moment, with the offset the system's clock is in now:
  // local time reads as the computer's own clock.
  int Now();
  // Sets the instant from a UT date and time; the zone's offset and
  // daylight saving are those of that date.
  int SetDateTimeUTC(int year, int month, int day, int hour, int minute, int second);
  // Sets the instant from a local date and time, converted with the zone's
  // offset and daylight saving of the local date (its state at noon), so a
  // whole observing night converts with one regime.
  int SetDateTimeLocal(int year, int month, int day, int hour, int minute, int second);
  // Stores the JD as given; the offset and daylight saving are those of the
  // observing night that holds the instant (see NightDate).
  int SetDateTimeJD(double jd);
  // An instant within half a second before midnight reads as 00:00:00 of
  // the next date, never as hour 24.
  int GetDateTimeUTC(int* year, int* month, int* day, int* hour, int* minute, int* second) const;
  // UT plus the offset decided when the instant was set.
  int GetDateTimeLocal(int* year, int* month, int* day, int* hour, int* minute, int* second) const;
  int GetDateTimeJD(double* jd) const;
  // Replaces the system's zone by a fixed standard zone in whole hours east;
  // daylight saving, an hour, still follows the system's zone.
  int SetTZ(int hours);
  // The standard-time zone in whole hours east (Central Europe: 1; +5:30
  // gives 5). Conversions use GetOffsetMinutes, which is exact.
  int GetTZ() const { return m_tz; }
  int GetDST() const { return m_dst; }
  // Offset of local time from UT in use for the instant, in minutes east,
  // daylight saving included (Budapest in summer: 120; Kolkata: 330).
  int GetOffsetMinutes() const { return m_offset; }

  // Calendar date of a Julian Day Number.
  static int jd2ymd(long jdn, int* year, int* month, int* day);
  // Takes the zone's offset and daylight-saving flag for a date given as its
  // day number, month and day of the month.
  int setDST(long jdn, int month, int day);
  // JD of a date and time; with `local` set it is taken as local time and
  // converted with the system zone's offset of that date. The date's
  // daylight-saving flag is written through `dst` when given.
  static double DateTime2JD(int year, int month, int day, int hour, int minute, int second, bool local,
                            int* dst);
  wxString Format(long flags) const;
  // True when the instant falls in the night of a clock change of the
  // system's zone (from 13:00 of the evening before a change date to 12:59
  // of the change date, in local time).
  static bool checkDSTnight(double jd);

  // Local mean sidereal time in seconds [0, 86400) for a longitude in
  // degrees, east positive.
  double lst_seconds(double longitude) const;
  int GetLST(double longitude, int* hour, int* minute, int* second) const;
  // Illuminated fraction of the Moon (0 to 1); `waxing` receives whether it
  // waxes.
  double MoonPhase(bool* waxing) const;

  // Day number of a calendar date (proleptic Gregorian).
  static long DayNumber(int year, int month, int day);
  // Daylight-saving flag of a date in the system's zone: its state at local
  // noon, so the flag belongs to the whole date. 0 for a month outside 1-12.
  static int DstForDate(long jdn, int month, int day);
  // Offset from UT of the system's zone at local noon of a date (day
  // number), in minutes east; its daylight-saving flag through `dst`.
  static int ZoneOffsetMinutes(long jdn, int* dst);
  // Day number of the local date whose noon begins the observing night that
  // holds the instant: nights are bounded at local noon, each converted
  // with the offset of its evening's date.
  static long NightDate(double jd);
  // True when the zone's offset at noon of the date differs from the day
  // before's: the clocks changed in the night before that noon.
  static bool IsChangeDate(long jdn);
  // The system zone's standard offset from UT in minutes east (the latest
  // rule's, from the system library's `timezone`).
  static int StandardOffsetMinutes();
  // Name of the system's time zone: TZ when set, else the zone that
  // /etc/localtime names ("Europe/Budapest"), else "localtime".
  static wxString ZoneName();

 private:
  // The system's standard-time zone in whole hours east of Greenwich.
  static int SystemZone();
  static void Split(double jd, int* year, int* month, int* day, int* hour, int* minute, int* second);
  // Decides the flag and offset for a date; `valid` false (a month outside
  // 1-12 or no usable date) gives standard time.
  void TakeZoneOf(long jdn, bool valid);

  double m_jd = 2451545.0;
  int m_dst = 0;
  int m_tz = 0;
  // Minutes east in use for the instant (zone plus daylight saving).
  int m_offset = 0;
  // SetTZ fixed the standard zone.
  bool m_fixedTz = false;
};

// Low-precision Sun and Moon. `d` is the number of days since J2000.0
// (JD 2451545.0, 2000 January 1, 12h); angles are radians unless stated.
double moonphase(double d, double longitude, double latitude, double* brightLimb);
void moonpos(double d, double* lambda, double* beta, double* dist);
void sunpos(double d, double* lambda, double* beta, double* dist);
void equatorial(double d, double* lon, double* lat, double* dist);
void topo(double theta, double phi, double* ra, double* dec, double* dist);
void illumination(double unused1, double unused2, double ra, double dec, double ratio, double ra0, double dec0,
                  double* brightLimb, double* fraction);
double gst(double d);
double epsilon(double d);
double range(double x);
double rangerad(double x);
double atan22(double y, double x);
