// The plot of the light-curve window: paints the curve and lets the user
// look around in it. The wheel zooms about the pointer, a rectangle dragged
// with the left button is zoomed into, a drag with the right or middle
// button (or the arrow keys) moves the curve, + and - zoom, Home shows the
// whole curve again. Resting the pointer on a point tells its owner with
// myEVT_CURVE_HOVER, clicking one with myEVT_CURVE_CHOOSE; the event's int
// is the point's index in the curve (-1: none).
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include "browse/CurvePainter.h"
#include "curve/CurveView.h"

wxDECLARE_EVENT(myEVT_CURVE_HOVER, wxCommandEvent);
wxDECLARE_EVENT(myEVT_CURVE_CHOOSE, wxCommandEvent);

class myCurvePanel : public wxWindow {
 public:
  myCurvePanel(wxWindow* parent, wxWindowID id, const pelk::CurveData* data);

  // A new curve (or the same one gathered again): the whole of it is shown.
  void SetData(const pelk::CurveData* data);
  // Shows the whole curve.
  void ResetView();
  pelk::CurveView& View() { return m_view; }
  int Chosen() const { return m_extras.chosen; }
  void Choose(int point);
  // How far the pointer may be from a point that it rests on, in pixels.
  static const int kReach = 6;

  // The same as the mouse and the keys do, for the tests and the keys.
  void ZoomAt(const wxPoint& at, double factor);
  void PanBy(const wxPoint& by);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnOtherDown(wxMouseEvent& event);
  void OnOtherUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void Send(wxEventType type, int point);
  // The plot's place for the window's present size.
  void UpdatePlot();

  const pelk::CurveData* m_data;
  pelk::CurveView m_view;
  TCurveExtras m_extras;
  int m_hover = -1;
  enum { DRAG_NONE, DRAG_ZOOM, DRAG_PAN } m_drag = DRAG_NONE;
  wxPoint m_dragFrom;
};
