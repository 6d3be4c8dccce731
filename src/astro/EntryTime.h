// The rules of typing an estimate's instant: the three ways of typing it,
// the date that moves on by itself when a night of typing passes midnight,
// and the Julian Date field in tenths of a day.
#pragma once

#include <wx/string.h>

namespace pelk {

// How the observer types the instant ("Features/TimeSet").
enum TimeSetMode {
  TIMESET_LT = 0,  // date and time in local civil time
  TIMESET_JD = 1,  // Julian Date in tenths of a day
  TIMESET_UT = 2   // date and time in Universal Time
};

// The mode of a stored "Features/TimeSet" value: 0 local time, 2 UT, and
// any other number the Julian Date, as the options page shows it.
TimeSetMode TimeSetFromSetting(long stored);
// The value the options page stores for a mode.
long TimeSetSetting(TimeSetMode mode);

// The automatic date advance. An observer types a night's estimates in the
// order they were made; when the time typed jumps from the evening (17:00
// or later) to the early morning (before 08:00), the night has passed
// midnight and the date moves on by one day. The first time typed after the
// date was set (by hand or by the advance itself) only arms the advance, so
// that a date typed for a morning estimate is never moved on.
class DateAdvance {
 public:
  enum State {
    IDLE = 0,      // the advance was off when typing began
    DATE_SET = 2,  // the date has just been set
    ARMED = 3      // a time has been typed since: the next jump can advance
  };

  // Typing begins (the dialog opens): with the advance on the date counts
  // as just set.
  void Start(bool on);
  // The advance switched on or off (the options were changed); the state
  // stays.
  void SetEnabled(bool on) { m_on = on; }
  bool IsEnabled() const { return m_on; }
  // The date was set: typed, picked or put there by the program.
  void DateChanged() { m_state = DATE_SET; }
  // The time field was left showing this time of day (in the scale it was
  // typed in). True when the date must advance by one day; the date then
  // counts as just set.
  bool TimeLeft(int hour, int minute, int second);

  State GetState() const { return m_state; }

 private:
  bool m_on = false;
  State m_state = IDLE;
  int m_previous = -1;  // the last time of day taken, in seconds; -1: none yet
};

// The Julian Date as the JD field shows it, rounded to a tenth of a day:
// trunc((jd + 0.05) * 10) / 10.
double JdTenths(double jd);

// Where local midnight falls in a Julian Date, rounded to a tenth of a day
// (0.5 for a zone one hour east of Greenwich), from the JD of one local
// midnight.
double MidnightFraction(double jdOfLocalMidnight);

// The Julian Date the JD field holds once it is left. The number the text
// begins with is taken when it lies between 1,000,000 and 3,000,000; a
// whole number typed without a decimal point means that day's local
// midnight (`midnightFraction` is added). A comma counts as the decimal
// point, as many observers write it. Anything else leaves `current`.
double JdFromField(const wxString& text, double midnightFraction, double current);

}  // namespace pelk
