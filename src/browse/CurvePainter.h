// Paints a light curve as the core computed it: the legend, the Moon's
// phase, the grid with its tick labels, the marks of the points, the
// chosen point and the rectangle being dragged. The same painting goes to
// the screen, to a memory bitmap and to the exported PNG and SVG files.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "curve/CurveView.h"

class wxDC;

// What is painted besides the curve itself.
struct TCurveExtras {
  int chosen = -1;          // a point of the curve shown chosen, or -1
  int hover = -1;           // the point under the pointer, or -1
  wxRect drag;              // the rectangle being dragged; empty when none
};

// The plot area within a picture of `size` for the DC's font: room for the
// legend above, the magnitudes to the left and two lines of time labels
// below.
pelk::CurveRect CurvePlotRect(wxDC& dc, const wxSize& size);

// Paints the curve of `data` into a picture of `size`; the view's plot is
// set to CurvePlotRect first. Anti-aliased when the DC draws through a
// graphics context (wxGCDC); marks are then drawn a band and kind at a
// time, so that thousands of points cost a few paths.
void PaintCurve(wxDC& dc, const wxSize& size, const pelk::CurveData& data, pelk::CurveView& view,
                const TCurveExtras& extras = TCurveExtras());

// The largest side of an exported picture, in pixels: a poster, not a
// picture that would take the memory of the machine.
const int kCurveMaxPicture = 5000;

// The kinds of exported file.
enum { CURVE_EXPORT_PNG = 0, CURVE_EXPORT_SVG = 1 };

// Paints the curve in `range` into a picture of `size` and writes it to
// `path` as PNG or SVG, through the program's atomic writer: the old file
// stays whole when anything fails. False, with `errorCode` (when given) set
// to the errno value where there is one, when it could not be written
// (also for a side below 16 or above kCurveMaxPicture pixels).
bool ExportCurve(const wxString& path, int kind, const wxSize& size, const pelk::CurveData& data,
                 const pelk::CurveRange& range, int* errorCode = nullptr);
