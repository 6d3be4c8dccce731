#include "astro/EntryTime.h"

#include <cmath>

namespace pelk {

namespace {
// Julian Dates the JD field takes: from the Middle Ages far into the future.
const double kLowestJd = 1000000.0;
const double kHighestJd = 3000000.0;
// An evening hour (read back) after which, and a morning hour before which,
// a jump of the typed time means the night passed midnight.
const int kLastAfternoonHour = 16;
const int kFirstDaylightHour = 8;
}  // namespace

TimeSetMode TimeSetFromSetting(long stored) {
  if (stored == TIMESET_LT) return TIMESET_LT;
  if (stored == TIMESET_UT) return TIMESET_UT;
  return TIMESET_JD;
}

long TimeSetSetting(TimeSetMode mode) { return (long)mode; }

void DateAdvance::Start(bool on) {
  m_on = on;
  m_state = on ? DATE_SET : IDLE;
  m_previous = -1;
}

bool DateAdvance::TimeLeft(int hour, int minute, int second) {
  const int t = (hour * 60 + minute) * 60 + second;
  if (!m_on || t == m_previous) return false;
  bool advance = false;
  if (m_state == DATE_SET) {
    m_state = ARMED;
  } else if (m_state == ARMED && m_previous >= 0) {
    advance = m_previous / 3600 > kLastAfternoonHour && hour < kFirstDaylightHour;
    if (advance) m_state = DATE_SET;
  }
  m_previous = t;
  return advance;
}

double JdTenths(double jd) { return std::trunc((jd + 0.05) * 10.0) / 10.0; }

double MidnightFraction(double jdOfLocalMidnight) {
  const double f = jdOfLocalMidnight - std::floor(jdOfLocalMidnight);
  return std::floor(f * 10.0 + 0.5) / 10.0;
}

double JdFromField(const wxString& text, double midnightFraction, double current) {
  // The number the text begins with: blanks, digits, then a point (or a
  // comma) and more digits. Read by hand, so that no locale can change it.
  size_t i = 0;
  while (i < text.length() && text[i] == ' ') ++i;
  double v = 0;
  bool digits = false;
  for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10 + (double)(text[i].GetValue() - '0');
    digits = true;
  }
  const bool point = text.find('.') != wxString::npos || text.find(',') != wxString::npos;
  if (i < text.length() && (text[i] == '.' || text[i] == ',')) {
    double scale = 0.1;
    for (++i; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
      v += scale * (double)(text[i].GetValue() - '0');
      digits = true;
    }
  }
  if (!digits || !std::isfinite(v) || !(v > kLowestJd && v < kHighestJd)) return current;
  return point ? v : v + midnightFraction;
}

}  // namespace pelk
