// What the light-curve window shows of a curve: the ranges of its two axes
// with their ticks, the marks of the points inside the plot, the point
// under the pointer, and the Moon's phase along the time axis; and how
// zooming and panning change the ranges. The window only paints what is
// computed here.
#pragma once

#include <vector>
#include <wx/string.h>

#include "curve/LightCurve.h"

namespace pelk {

// The ranges shown: JD left to right, magnitude top (bright) to bottom
// (faint), so the magnitude axis runs the way the sky does.
struct CurveRange {
  double jd0 = 0, jd1 = 1;
  double top = 0, bottom = 1;
  bool operator==(const CurveRange& o) const {
    return jd0 == o.jd0 && jd1 == o.jd1 && top == o.top && bottom == o.bottom;
  }
};

// The plot area in pixels.
struct CurveRect {
  int left = 0, top = 0, width = 1, height = 1;
};

// The smallest and largest spans a view may have: a few minutes to a few
// centuries, a fifth of a magnitude to sixty.
const double kCurveMinDays = 0.02, kCurveMaxDays = 100000;
const double kCurveMinMags = 0.2, kCurveMaxMags = 60;

// The range that shows every point with a margin around them: 3% of the
// time span on each side (at least half a day), 8% of the magnitude span
// (at least 0.3 magnitudes). A curve without points gets one month and
// magnitudes 5 to 15 around today.
CurveRange FullCurveRange(const CurveData& data, double today);

// A step of the 1-2-5 series (… 0.1 0.2 0.5 1 2 5 10 …) that cuts `span`
// into at most `maxTicks` parts; 1 for a span that is no span.
double NiceStep(double span, int maxTicks);

struct CurveTick {
  double value;
  wxString label;   // the value: "12.5", "2452777"
  wxString label2;  // under a time tick: its UT date "2003.05.17", or its UT time "20:24" when the step is below a day
};
// The ticks of the magnitude axis between `top` and `bottom`, labelled
// with one decimal while the step is below a magnitude. Steps are not
// finer than a tenth.
std::vector<CurveTick> MagnitudeTicks(double top, double bottom, int maxTicks);
// The ticks of the time axis in JD, each with the UT calendar date (or
// time) it falls on. Steps are not finer than 0.01 day.
std::vector<CurveTick> TimeTicks(double jd0, double jd1, int maxTicks);

// A point's mark on the screen.
struct CurveMark {
  float x, y;
  uint8_t kind, band;
};

class CurveView {
 public:
  void SetPlot(const CurveRect& plot) { m_plot = plot; }
  const CurveRect& Plot() const { return m_plot; }
  void SetRange(const CurveRange& range) { m_range = range; }
  const CurveRange& Range() const { return m_range; }

  double X(double jd) const { return m_plot.left + (jd - m_range.jd0) / (m_range.jd1 - m_range.jd0) * m_plot.width; }
  double Y(double mag) const {
    return m_plot.top + (mag - m_range.top) / (m_range.bottom - m_range.top) * m_plot.height;
  }
  double JdAt(double x) const { return m_range.jd0 + (x - m_plot.left) / m_plot.width * (m_range.jd1 - m_range.jd0); }
  double MagAt(double y) const {
    return m_range.top + (y - m_plot.top) / m_plot.height * (m_range.bottom - m_range.top);
  }
  bool Inside(double x, double y) const {
    return x >= m_plot.left && x < m_plot.left + m_plot.width && y >= m_plot.top && y < m_plot.top + m_plot.height;
  }

  // Zooms by `factor` (above 1: closer) about the pixel (x, y), which
  // keeps showing the same JD and magnitude; the spans stay within their
  // limits.
  void ZoomAt(double x, double y, double factor);
  // Shows the rectangle between two pixels. A rectangle less than four
  // pixels wide or high is a click, not a zoom: false, and nothing changes.
  bool ZoomTo(double x0, double y0, double x1, double y1);
  // Moves the curve with the pointer by (dx, dy) pixels.
  void Pan(double dx, double dy);

  // The marks of the points inside the plot, one per pixel, band and kind
  // (a thousand estimates on one pixel are drawn once).
  std::vector<CurveMark> Marks(const CurveData& data) const;
  // The point nearest the pixel (x, y) within `radius` pixels, as an index
  // into data.Points(); -1 when there is none.
  int HitTest(const CurveData& data, double x, double y, double radius) const;

  // The Moon's illuminated fraction along the time axis, one sample every
  // `step` pixels (the sample's own pixel column first); empty when a
  // sample would stand for more than a day and a half, where the phases
  // could no longer be told apart.
  std::vector<double> MoonSamples(int step) const;

 private:
  // Keeps the spans within their limits about their middles.
  void Clamp();

  CurveRect m_plot;
  CurveRange m_range;
};

}  // namespace pelk
