/*
 * Computes everything the light-curve window draws from a CurveRange and a CurveRect: the range
 * that fits the data, 1-2-5 tick steps with their labels, the marks and the hit point of the
 * points, and Moon samples. The mappings X, Y, JdAt and MagAt all read the same two members, so
 * SetPlot and SetRange come before any other call. ZoomAt, ZoomTo and Pan change only the range.
 * Marks and HitTest binary-search the points, so these must already be ordered by
 * CurveData::Finish.
 */
#include "curve/CurveView.h"

#include <algorithm>
#include <cmath>

#include "astro/AstroTime.h"

namespace pelk {

namespace {

// Days from J2000.0, as the lunar series count them.
const double kJ2000 = 2451545.0;

// A tick value that prints as its step allows: 12.5 is not 12.499999.
double Snap(double value, double step) { return std::round(value / step) * step; }

// Every multiple of step between the two ends, rising whichever end is larger; none for a
// non-positive step or an infinite end, and at most a thousand. The 1e-9 tolerances keep an end
// that rounding puts a hair past a multiple: with step 0.1 and low 0.30000000000000004, low/step
// is slightly above 3, and ceil alone would start at 4.
std::vector<double> TickValues(double from, double to, double step) {
  std::vector<double> values;
  if (!(step > 0) || !std::isfinite(from) || !std::isfinite(to)) return values;
  const double low = std::min(from, to), high = std::max(from, to);
  for (double n = std::ceil(low / step - 1e-9); n * step <= high + step * 1e-9 && values.size() < 1000; n += 1)
    values.push_back(Snap(n * step, step));
  return values;
}

// Decimals that show a step: 0 for whole steps, 1 for 0.5, 2 for 0.02.
int DecimalsOf(double step) {
  // Multiplies by ten until the step is whole within a relative 1e-9, at most six times: 0.02
  // becomes 0.2, then 2, giving 2 decimals.
  int decimals = 0;
  while (decimals < 6 && std::fabs(step - std::round(step)) > 1e-9 * std::max(1.0, step)) {
    step *= 10;
    ++decimals;
  }
  return decimals;
}

}  // namespace

CurveRange FullCurveRange(const CurveData& data, double today) {
  CurveRange range;
  double jd0, jd1, mag0, mag1;
  if (!data.Extent(&jd0, &jd1, &mag0, &mag1)) {
    jd0 = today - 30;
    jd1 = today;
    mag0 = 5;
    mag1 = 15;
  }
  const double jdMargin = std::max((jd1 - jd0) * 0.03, 0.5);
  const double magMargin = std::max((mag1 - mag0) * 0.08, 0.3);
  range.jd0 = jd0 - jdMargin;
  range.jd1 = jd1 + jdMargin;
  range.top = mag0 - magMargin;
  range.bottom = mag1 + magMargin;
  return range;
}

// Example: span 37 in 10 ticks gives raw 3.7, power 1, fraction 3.7, so step 5; span 0.37 gives
// raw 0.037, power 0.01, step 0.05.
double NiceStep(double span, int maxTicks) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / std::max(1, maxTicks);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  // The smallest step of the series not below the raw one (a little
  // tolerance, so that exactly 2 stays 2).
  const double nice = fraction <= 1 + 1e-9 ? 1 : fraction <= 2 + 1e-9 ? 2 : fraction <= 5 + 1e-9 ? 5 : 10;
  return nice * power;
}

std::vector<CurveTick> MagnitudeTicks(double top, double bottom, int maxTicks) {
  const double step = std::max(0.1, NiceStep(std::fabs(bottom - top), maxTicks));
  // One decimal for steps of 0.1 to 0.5, none from 1 up; the floor of 0.1 above means two decimals
  // are never needed.
  const int decimals = step < 1 - 1e-9 ? 1 : 0;
  std::vector<CurveTick> ticks;
  for (double v : TickValues(top, bottom, step)) {
    if (v == 0) v = 0;  // no "-0.0"
    ticks.push_back({v, wxString::Format("%.*f", decimals, v), wxString()});
  }
  return ticks;
}

std::vector<CurveTick> TimeTicks(double jd0, double jd1, int maxTicks) {
  const double step = std::max(0.01, NiceStep(std::fabs(jd1 - jd0), maxTicks));
  const int decimals = DecimalsOf(step);
  std::vector<CurveTick> ticks;
  for (double v : TickValues(jd0, jd1, step)) {
    // The UT calendar day runs from JD n - 0.5 to n + 0.5.
    const double shifted = v + 0.5;
    const double day = std::floor(shifted);
    int year = 0, month = 0, date = 0;
    wxAstroTime::jd2ymd((long)day, &year, &month, &date);
    wxString under;
    if (step >= 1 - 1e-9) {
      under = wxString::Format("%04d.%02d.%02d", year, month, date);
    } else {
      // Example: v = 2452777.35 gives shifted 2452777.85, day 2452777 and round(0.85 × 1440) =
      // 1224 minutes, shown as 20:24; the % 1440 turns a fraction that rounds up to a whole day
      // into 00:00.
      const long minutes = std::lround((shifted - day) * 1440) % 1440;
      under = wxString::Format("%02ld:%02ld", minutes / 60, minutes % 60);
    }
    ticks.push_back({v, wxString::Format("%.*f", decimals, v), under});
  }
  return ticks;
}

// A span is changed only when it lies outside its limits, and is then re-centred on its old middle
// with the lower end first: days 100 to 100.01 (0.01 below 0.02) become 99.995 to 100.015.
void CurveView::Clamp() {
  const auto clamp = [](double& a, double& b, double low, double high) {
    const double span = b - a;
    const double wanted = std::min(std::max(std::fabs(span), low), high);
    if (std::fabs(span) == wanted) return;
    const double middle = (a + b) / 2;
    a = middle - wanted / 2;
    b = middle + wanted / 2;
  };
  clamp(m_range.jd0, m_range.jd1, kCurveMinDays, kCurveMaxDays);
  clamp(m_range.top, m_range.bottom, kCurveMinMags, kCurveMaxMags);
}

void CurveView::ZoomAt(double x, double y, double factor) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  // The JD and magnitude under the pixel are read before the range changes, since JdAt and MagAt
  // use it. Example: plot left 0, width 100, x = 25, days 0 to 40, factor 2: jd 10, new span 20,
  // fx 0.25, so 5 to 25, and pixel 25 still shows JD 10.
  const double jd = JdAt(x), mag = MagAt(y);
  double days = (m_range.jd1 - m_range.jd0) / factor;
  double mags = (m_range.bottom - m_range.top) / factor;
  days = std::min(std::max(days, kCurveMinDays), kCurveMaxDays);
  mags = std::min(std::max(mags, kCurveMinMags), kCurveMaxMags);
  // The pixel keeps its JD and magnitude: its share of the plot stays.
  const double fx = (x - m_plot.left) / m_plot.width, fy = (y - m_plot.top) / m_plot.height;
  m_range.jd0 = jd - fx * days;
  m_range.jd1 = m_range.jd0 + days;
  m_range.top = mag - fy * mags;
  m_range.bottom = m_range.top + mags;
}

bool CurveView::ZoomTo(double x0, double y0, double x1, double y1) {
  if (std::fabs(x1 - x0) < 4 || std::fabs(y1 - y0) < 4) return false;
  CurveRange range;
  // The drag may go in any direction: min and max order the corners, and Clamp then keeps the new
  // spans within their limits.
  range.jd0 = JdAt(std::min(x0, x1));
  range.jd1 = JdAt(std::max(x0, x1));
  range.top = MagAt(std::min(y0, y1));
  range.bottom = MagAt(std::max(y0, y1));
  m_range = range;
  Clamp();
  return true;
}

void CurveView::Pan(double dx, double dy) {
  // A pixel is worth span/width days, and the shift is subtracted, so dragging right by dx shows
  // earlier JDs and the curve follows the pointer.
  const double days = dx / m_plot.width * (m_range.jd1 - m_range.jd0);
  const double mags = dy / m_plot.height * (m_range.bottom - m_range.top);
  m_range.jd0 -= days;
  m_range.jd1 -= days;
  m_range.top -= mags;
  m_range.bottom -= mags;
}

std::vector<CurveMark> CurveView::Marks(const CurveData& data) const {
  std::vector<CurveMark> marks;
  const std::vector<CurvePoint>& points = data.Points();
  // The points are in JD order: only those of the shown span are looked at.
  const auto first = std::lower_bound(points.begin(), points.end(), std::min(m_range.jd0, m_range.jd1),
                                      [](const CurvePoint& p, double jd) { return p.jd < jd; });
  const auto last = std::upper_bound(first, points.end(), std::max(m_range.jd0, m_range.jd1),
                                     [](double jd, const CurvePoint& p) { return jd < p.jd; });
  // One bit per pixel for each band and kind in use.
  const size_t w = (size_t)std::max(1, m_plot.width), h = (size_t)std::max(1, m_plot.height);
  // One pixel bitmap per band and kind, at index band × CURVE_KIND_COUNT + kind, sized on its
  // first point, so points of different bands or kinds on one pixel each keep a mark.
  std::vector<std::vector<bool>> taken(CURVE_BAND_COUNT * CURVE_KIND_COUNT);
  const double sx = m_plot.width / (m_range.jd1 - m_range.jd0);
  const double sy = m_plot.height / (m_range.bottom - m_range.top);
  for (auto p = first; p != last; ++p) {
    const double x = (p->jd - m_range.jd0) * sx, y = (p->magnitude - m_range.top) * sy;
    // Points of the JD span outside the magnitude range, or on the plot's far edge, are skipped; x
    // and y are truncated to the pixel below.
    if (!(x >= 0 && x < w && y >= 0 && y < h)) continue;
    std::vector<bool>& pixels = taken[(size_t)p->band * CURVE_KIND_COUNT + p->kind];
    if (pixels.empty()) pixels.resize(w * h);
    const size_t at = (size_t)y * w + (size_t)x;
    if (pixels[at]) continue;
    pixels[at] = true;
    marks.push_back({(float)(m_plot.left + x), (float)(m_plot.top + y), p->kind, p->band});
  }
  return marks;
}

int CurveView::HitTest(const CurveData& data, double x, double y, double radius) const {
  const std::vector<CurvePoint>& points = data.Points();
  // Only points within radius pixels horizontally can be near enough, so the search starts at the
  // first of them and stops past the last.
  const double a = JdAt(x - radius), b = JdAt(x + radius);
  const auto first = std::lower_bound(points.begin(), points.end(), std::min(a, b),
                                      [](const CurvePoint& p, double jd) { return p.jd < jd; });
  int best = -1;
  double bestDistance = radius * radius;
  for (auto p = first; p != points.end() && p->jd <= std::max(a, b); ++p) {
    const double dx = X(p->jd) - x, dy = Y(p->magnitude) - y;
    const double distance = dx * dx + dy * dy;
    // Starting from radius² means nothing farther than radius is taken; with <=, of equally near
    // points the later in JD order wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = (int)(p - points.begin());
    }
  }
  return best;
}

std::vector<double> CurveView::MoonSamples(int step) const {
  std::vector<double> samples;
  step = std::max(1, step);
  // Example: 30 days over 600 pixels with step 10 is 0.5 day per sample, giving 60 samples; 300
  // days would be 5 days per sample and give none.
  const double daysPerSample = (m_range.jd1 - m_range.jd0) / m_plot.width * step;
  if (!(daysPerSample > 0) || daysPerSample > 1.5) return samples;
  for (int x = 0; x < m_plot.width; x += step) {
    double limb = 0;
    // Each sample is taken at the middle of the columns it stands for, counted in days from
    // J2000.0.
    samples.push_back(moonphase(JdAt(m_plot.left + x + step / 2.0) - kJ2000, 0.0, 0.0, &limb));
  }
  return samples;
}

}  // namespace pelk
