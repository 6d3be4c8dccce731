/*
 * Shows a curve and turns mouse and key input into changes of what is shown. The panel keeps a
 * pointer to curve data it does not own, a CurveView that maps the curve to pixels, and a
 * TCurveExtras that PaintCurve draws over the curve. Handlers change the view or the extras and
 * call Refresh, so drawing happens only in OnPaint. The view's plot rectangle must match the
 * window before zooms, pans and hit tests mean anything, so UpdatePlot sets it at construction, on
 * each resize and on each reset. m_drag records which button began a drag, so only the matching
 * release ends it.
 */
#include "browse/CurvePanel.h"

#include <cmath>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>

#include "astro/AstroTime.h"

wxDEFINE_EVENT(myEVT_CURVE_HOVER, wxCommandEvent);
wxDEFINE_EVENT(myEVT_CURVE_CHOOSE, wxCommandEvent);

namespace {

// One notch of the wheel, one key press.
const double kZoomStep = 1.25;
// An arrow key moves the curve by this share of the plot.
const double kKeyPan = 0.1;

// The current time as a Julian date; jd starts at 0 in case GetDateTimeJD leaves it unset.
double Today() {
  wxAstroTime now;
  double jd = 0;
  now.GetDateTimeJD(&jd);
  return jd;
}

}  // namespace

// wxWANTS_CHARS lets arrow keys reach OnKey, and wxFULL_REPAINT_ON_RESIZE repaints everything,
// since the whole plot scales with the size. `data` must not be null: ResetView reads it at once.
myCurvePanel::myCurvePanel(wxWindow* parent, wxWindowID id, const pelk::CurveData* data)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(760, 440), wxWANTS_CHARS | wxBORDER_THEME | wxFULL_REPAINT_ON_RESIZE),
      m_data(data) {
  // wxAutoBufferedPaintDC in OnPaint needs this style; the background is then left to the
  // painting, with no erase first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_PAINT, &myCurvePanel::OnPaint, this);
  Bind(wxEVT_SIZE, &myCurvePanel::OnSize, this);
  Bind(wxEVT_MOUSEWHEEL, &myCurvePanel::OnWheel, this);
  Bind(wxEVT_LEFT_DOWN, &myCurvePanel::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &myCurvePanel::OnLeftUp, this);
  Bind(wxEVT_RIGHT_DOWN, &myCurvePanel::OnOtherDown, this);
  Bind(wxEVT_MIDDLE_DOWN, &myCurvePanel::OnOtherDown, this);
  Bind(wxEVT_RIGHT_UP, &myCurvePanel::OnOtherUp, this);
  Bind(wxEVT_MIDDLE_UP, &myCurvePanel::OnOtherUp, this);
  Bind(wxEVT_MOTION, &myCurvePanel::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &myCurvePanel::OnLeave, this);
  Bind(wxEVT_KEY_DOWN, &myCurvePanel::OnKey, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &myCurvePanel::OnCaptureLost, this);
  ResetView();
}

// Hover and chosen are indices into the old curve's points, so they are cleared; the caller keeps
// `data` alive as long as the panel uses it.
void myCurvePanel::SetData(const pelk::CurveData* data) {
  m_data = data;
  m_hover = -1;
  m_extras.hover = -1;
  m_extras.chosen = -1;
  ResetView();
}

void myCurvePanel::ResetView() {
  m_view.SetRange(pelk::FullCurveRange(*m_data, Today()));
  UpdatePlot();
  Refresh();
}

// The plot's margins depend on text size, so a DC with the window's font is needed, the same font
// OnPaint uses. This keeps the plot current for mouse events that come before the next paint.
void myCurvePanel::UpdatePlot() {
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  m_view.SetPlot(CurvePlotRect(dc, GetClientSize()));
}

void myCurvePanel::Choose(int point) {
  m_extras.chosen = point;
  Refresh();
}

void myCurvePanel::ZoomAt(const wxPoint& at, double factor) {
  m_view.ZoomAt(at.x, at.y, factor);
  Refresh();
}

void myCurvePanel::PanBy(const wxPoint& by) {
  m_view.Pan(by.x, by.y);
  Refresh();
}

// ProcessWindowEvent gives the event to handlers bound on the panel itself first, which is where
// the light-curve window binds them.
void myCurvePanel::Send(wxEventType type, int point) {
  wxCommandEvent event(type, GetId());
  event.SetEventObject(this);
  event.SetInt(point);
  ProcessWindowEvent(event);
}

void myCurvePanel::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC paint(this);
  // Through the graphics context: anti-aliased lines, marks and text.
  wxGCDC dc(paint);
  dc.SetFont(GetFont());
  PaintCurve(dc, GetClientSize(), *m_data, m_view, m_extras);
}

void myCurvePanel::OnSize(wxSizeEvent& event) {
  UpdatePlot();
  Refresh();
  event.Skip();
}

// The exponent is the rotation in notches. A full notch (rotation 120, delta 120) zooms by 1.25, a
// full notch back by 0.8, and half a notch by about 1.118. A zero delta is skipped so nothing is
// divided by zero.
void myCurvePanel::OnWheel(wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() == 0) return;
  ZoomAt(event.GetPosition(), std::pow(kZoomStep, (double)event.GetWheelRotation() / event.GetWheelDelta()));
}

// The capture lets the release arrive even outside the window; a second capture is not taken while
// one is held.
void myCurvePanel::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  m_drag = DRAG_ZOOM;
  m_dragFrom = event.GetPosition();
  if (IsShownOnScreen() && !HasCapture()) CaptureMouse();
}

// A release with no zoom drag in progress, for instance after the capture was lost, does nothing.
// A click that misses every point by more than kReach pixels leaves the chosen point as it was.
void myCurvePanel::OnLeftUp(wxMouseEvent& event) {
  if (m_drag != DRAG_ZOOM) return;
  m_drag = DRAG_NONE;
  if (HasCapture()) ReleaseMouse();
  m_extras.drag = wxRect();
  const wxPoint to = event.GetPosition();
  // A rectangle is zoomed into; anything smaller is a click on a point.
  if (!m_view.ZoomTo(m_dragFrom.x, m_dragFrom.y, to.x, to.y)) {
    const int point = m_view.HitTest(*m_data, to.x, to.y, kReach);
    if (point >= 0) {
      m_extras.chosen = point;
      Send(myEVT_CURVE_CHOOSE, point);
    }
  }
  Refresh();
}

void myCurvePanel::OnOtherDown(wxMouseEvent& event) {
  SetFocus();
  m_drag = DRAG_PAN;
  m_dragFrom = event.GetPosition();
  if (IsShownOnScreen() && !HasCapture()) CaptureMouse();
}

void myCurvePanel::OnOtherUp(wxMouseEvent&) {
  if (m_drag != DRAG_PAN) return;
  m_drag = DRAG_NONE;
  if (HasCapture()) ReleaseMouse();
}

// The drag ends with no zoom and no choice, and its rectangle is no longer drawn.
void myCurvePanel::OnCaptureLost(wxMouseCaptureLostEvent&) {
  m_drag = DRAG_NONE;
  m_extras.drag = wxRect();
  Refresh();
}

void myCurvePanel::OnMotion(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  // The rectangle runs from the press to the pointer, in any direction.
  if (m_drag == DRAG_ZOOM && event.LeftIsDown()) {
    m_extras.drag = wxRect(m_dragFrom, at);
    Refresh();
    return;
  }
  // The pan moves by the step since the last motion, then starts the next step from here. A press
  // at (100,50) and motion to (110,45) pans by (10,-5).
  if (m_drag == DRAG_PAN) {
    PanBy(at - m_dragFrom);
    m_dragFrom = at;
    return;
  }
  // Hover counts only inside the plot. The event is sent only when the point changes, so a pointer
  // resting on one point sends it once.
  const int point = m_view.Inside(at.x, at.y) ? m_view.HitTest(*m_data, at.x, at.y, kReach) : -1;
  if (point != m_hover) {
    m_hover = point;
    m_extras.hover = point;
    Refresh();
    Send(myEVT_CURVE_HOVER, point);
  }
}

void myCurvePanel::OnLeave(wxMouseEvent&) {
  // During a drag the hover is kept as it is.
  if (m_hover < 0 || m_drag != DRAG_NONE) return;
  m_hover = -1;
  m_extras.hover = -1;
  Refresh();
  Send(myEVT_CURVE_HOVER, -1);
}

// Steps are a tenth of the plot: in a plot 600 pixels wide, Left pans by +60, the same as dragging
// the curve 60 pixels to the right. Zooms keep the plot's middle in place, and other keys are
// skipped so they go on, for example to move the focus.
void myCurvePanel::OnKey(wxKeyEvent& event) {
  const pelk::CurveRect& plot = m_view.Plot();
  const wxPoint middle(plot.left + plot.width / 2, plot.top + plot.height / 2);
  const int dx = (int)(plot.width * kKeyPan), dy = (int)(plot.height * kKeyPan);
  switch (event.GetKeyCode()) {
    case WXK_LEFT: PanBy(wxPoint(dx, 0)); break;
    case WXK_RIGHT: PanBy(wxPoint(-dx, 0)); break;
    case WXK_UP: PanBy(wxPoint(0, dy)); break;
    case WXK_DOWN: PanBy(wxPoint(0, -dy)); break;
    case '+': case '=': case WXK_NUMPAD_ADD: ZoomAt(middle, kZoomStep); break;
    case '-': case WXK_NUMPAD_SUBTRACT: ZoomAt(middle, 1 / kZoomStep); break;
    case WXK_HOME: ResetView(); break;
    default: event.Skip();
  }
}
