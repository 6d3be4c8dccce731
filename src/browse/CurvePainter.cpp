#include "browse/CurvePainter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "base/AtomicFile.h"
#include "base/Latin1.h"
#include "base/WholeFile.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"

using namespace pelk;

namespace {

const int kTextJd = 16483;
// The mark's radius in pixels on a screen-sized picture.
const double kMarkRadius = 3.5;
const int kMoonStrip = 7;
const wxColour kGrid(226, 226, 226);
const wxColour kFrame(90, 90, 90);
const wxColour kLabel(40, 40, 40);
const wxColour kChosen(255, 110, 0);
const wxColour kHover(110, 110, 110);

wxColour ColourOf(int band) {
  const CurveRgb c = CurveBandColour(band);
  return wxColour(c.r, c.g, c.b);
}

// The sky's colour at a phase: dark at new Moon, pale at full Moon.
wxColour MoonColour(double fraction) {
  const double f = std::min(std::max(fraction, 0.0), 1.0);
  return wxColour((unsigned char)(70 + 185 * f), (unsigned char)(75 + 165 * f), (unsigned char)(110 + 60 * f));
}

// Marks grow a little on large pictures, so that an exported poster still
// shows them.
double MarkRadius(const wxSize& size) { return kMarkRadius * std::max(1.0, std::min(size.x, size.y) / 600.0); }

// Adds the outline of a mark to a path: a circle, or for a fainter-than
// estimate a triangle pointing down whose tip is just below the limit.
void AddMark(wxGraphicsPath& path, int kind, double x, double y, double r) {
  if (kind == CURVE_FAINTER) {
    path.MoveToPoint(x - r * 1.3, y - r);
    path.AddLineToPoint(x + r * 1.3, y - r);
    path.AddLineToPoint(x, y + r * 1.4);
    path.CloseSubpath();
  } else {
    path.AddCircle(x, y, r);
  }
}

// The same on a DC without a graphics context (the SVG file).
void DrawMark(wxDC& dc, int kind, double x, double y, double r) {
  if (kind == CURVE_FAINTER) {
    const wxPoint tri[3] = {wxPoint(std::lround(x - r * 1.3), std::lround(y - r)),
                            wxPoint(std::lround(x + r * 1.3), std::lround(y - r)),
                            wxPoint(std::lround(x), std::lround(y + r * 1.4))};
    dc.DrawPolygon(3, tri);
  } else {
    dc.DrawCircle(std::lround(x), std::lround(y), std::max(1L, std::lround(r)));
  }
}

// The pen and brush of a mark: filled for an ordinary estimate, white
// inside for the others.
void SetMarkStyle(wxDC& dc, int band, int kind, double width) {
  dc.SetPen(wxPen(ColourOf(band), std::max(1, (int)std::lround(width))));
  dc.SetBrush(kind == CURVE_ORDINARY ? wxBrush(ColourOf(band)) : *wxWHITE_BRUSH);
}

// The outline of a mark: wide enough that a hollow mark reads at a glance.
double MarkLine(double r) { return std::max(1.5, r / 2.2); }

// One mark of a band and kind, drawn anti-aliased by a graphics context
// into a small transparent picture, its centre at the centre of pixel
// (half, half).
wxImage MarkStamp(int band, int kind, double r, int half) {
  const int side = 2 * half + 1;
  wxImage stamp(side, side);
  stamp.InitAlpha();
  memset(stamp.GetData(), 0, (size_t)side * side * 3);
  memset(stamp.GetAlpha(), 0, (size_t)side * side);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(stamp));
  if (!gc) return stamp;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  const double width = MarkLine(r);
  wxGraphicsPath path = gc->CreatePath();
  if (kind == CURVE_ORDINARY) {
    // As large as a hollow mark with its outline.
    path.AddCircle(half + 0.5, half + 0.5, r + width / 2);
    gc->SetBrush(gc->CreateBrush(wxBrush(ColourOf(band))));
    gc->FillPath(path);
  } else {
    AddMark(path, kind, half + 0.5, half + 0.5, r);
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(ColourOf(band)).Width(width)));
    gc->SetBrush(gc->CreateBrush(*wxWHITE_BRUSH));
    gc->DrawPath(path);
  }
  return stamp;
}

// Lays `stamp` over the layer (straight alpha, `width` x `height`) with its
// top left corner at (x, y).
void Stamp(const wxImage& stamp, unsigned char* rgb, unsigned char* alpha, int width, int height, int x, int y) {
  const int side = stamp.GetWidth();
  const unsigned char* srgb = stamp.GetData();
  const unsigned char* salpha = stamp.GetAlpha();
  for (int sy = std::max(0, -y); sy < side && y + sy < height; ++sy) {
    for (int sx = std::max(0, -x); sx < side && x + sx < width; ++sx) {
      const int sa = salpha[sy * side + sx];
      if (sa == 0) continue;
      const size_t at = (size_t)(y + sy) * width + (x + sx);
      const int da = alpha[at] * (255 - sa) / 255;
      const int oa = sa + da;
      for (int c = 0; c < 3; ++c)
        rgb[at * 3 + c] = (unsigned char)((srgb[(sy * side + sx) * 3 + c] * sa + rgb[at * 3 + c] * da) / oa);
      alpha[at] = (unsigned char)oa;
    }
  }
}

void PaintMarks(wxDC& dc, const CurveRect& plot, const std::vector<CurveMark>& marks, double r) {
  wxGraphicsContext* gc = dc.GetGraphicsContext();
  if (!gc) {
    // A vector drawing (the SVG file): every mark is a shape of its own.
    for (const CurveMark& m : marks) {
      SetMarkStyle(dc, m.band, m.kind, MarkLine(r));
      DrawMark(dc, m.kind, m.x, m.y, r);
    }
    return;
  }
  // On a picture the marks are stamped: each band and kind is drawn once,
  // copied to every mark of one transparent layer, and the layer is drawn
  // at once, so that a curve of thousands of marks costs one picture.
  const int half = (int)std::ceil(r * 1.5 + MarkLine(r)) + 1;
  std::vector<wxImage> stamps(CURVE_BAND_COUNT * CURVE_KIND_COUNT);
  const int width = plot.width, height = plot.height;
  wxImage layer(width, height);
  if (!layer.IsOk()) return;  // no memory for the marks: the rest is still drawn
  layer.InitAlpha();
  unsigned char* rgb = layer.GetData();
  unsigned char* alpha = layer.GetAlpha();
  memset(rgb, 0, (size_t)width * height * 3);
  memset(alpha, 0, (size_t)width * height);
  for (const CurveMark& m : marks) {
    wxImage& stamp = stamps[(size_t)m.band * CURVE_KIND_COUNT + m.kind];
    if (!stamp.IsOk()) stamp = MarkStamp(m.band, m.kind, r, half);
    Stamp(stamp, rgb, alpha, width, height, (int)std::floor(m.x - plot.left) - half,
          (int)std::floor(m.y - plot.top) - half);
  }
  gc->DrawBitmap(wxBitmap(layer), plot.left, plot.top, width, height);
}

void PaintMoon(wxDC& dc, const CurveView& view) {
  const int step = 2;
  const std::vector<double> samples = view.MoonSamples(step);
  const CurveRect& plot = view.Plot();
  for (size_t i = 0; i < samples.size(); ++i) {
    // Outlined in its own colour: a transparent outline is drawn black by
    // some SVG readers.
    dc.SetPen(wxPen(MoonColour(samples[i])));
    dc.SetBrush(wxBrush(MoonColour(samples[i])));
    const int x = plot.left + (int)i * step;
    dc.DrawRectangle(x, plot.top + plot.height - kMoonStrip, std::min(step, plot.left + plot.width - x), kMoonStrip);
  }
}

void PaintGrid(wxDC& dc, const CurveView& view, const std::vector<CurveTick>& mags,
               const std::vector<CurveTick>& times) {
  const CurveRect& plot = view.Plot();
  dc.SetPen(wxPen(kGrid));
  for (const CurveTick& t : mags) {
    const int y = (int)std::lround(view.Y(t.value));
    dc.DrawLine(plot.left, y, plot.left + plot.width, y);
  }
  for (const CurveTick& t : times) {
    const int x = (int)std::lround(view.X(t.value));
    dc.DrawLine(x, plot.top, x, plot.top + plot.height);
  }
}

void PaintLabels(wxDC& dc, const wxSize& size, const CurveView& view, const std::vector<CurveTick>& mags,
                 const std::vector<CurveTick>& times) {
  const CurveRect& plot = view.Plot();
  dc.SetTextForeground(kLabel);
  dc.SetPen(wxPen(kFrame));
  const int line = dc.GetCharHeight();
  for (const CurveTick& t : mags) {
    const int y = (int)std::lround(view.Y(t.value));
    const wxSize extent = dc.GetTextExtent(t.label);
    dc.DrawLine(plot.left - 4, y, plot.left, y);
    dc.DrawText(t.label, plot.left - 7 - extent.x, y - extent.y / 2);
  }
  // A label that would run into the one before it, or out of the
  // picture, is left out.
  int freeFrom = plot.left - 1000;
  const int below = plot.top + plot.height;
  for (const CurveTick& t : times) {
    const int x = (int)std::lround(view.X(t.value));
    dc.DrawLine(x, below, x, below + 4);
    const int width = std::max(dc.GetTextExtent(t.label).x, dc.GetTextExtent(t.label2).x);
    if (x - width / 2 < freeFrom || x + (width + 1) / 2 > size.x - 2) continue;
    dc.DrawText(t.label, x - dc.GetTextExtent(t.label).x / 2, below + 5);
    dc.DrawText(t.label2, x - dc.GetTextExtent(t.label2).x / 2, below + 5 + line);
    freeFrom = x + width / 2 + 8;
  }
  dc.DrawText(config->GetText(kTextJd), 6, below + 5);
  // The frame as lines: a transparent rectangle is filled black by some
  // SVG readers.
  const wxPoint frame[5] = {wxPoint(plot.left, plot.top), wxPoint(plot.left + plot.width, plot.top),
                            wxPoint(plot.left + plot.width, below), wxPoint(plot.left, below),
                            wxPoint(plot.left, plot.top)};
  dc.DrawLines(5, frame);
}

// The legend above the plot: the star, each band in use with its count,
// the two hollow kinds, the Moon.
void PaintLegend(wxDC& dc, const CurveData& data, const CurveView& view, bool moon, double r) {
  const int line = dc.GetCharHeight();
  const int y = std::max(2, view.Plot().top - line - 6);
  const int mid = y + line / 2;
  int x = view.Plot().left;
  dc.SetTextForeground(kLabel);
  wxFont bold = dc.GetFont();
  const wxFont normal = bold;
  bold.MakeBold();
  dc.SetFont(bold);
  dc.DrawText(data.Star(), x, y);
  x += dc.GetTextExtent(data.Star()).x + 16;
  dc.SetFont(normal);
  const auto entry = [&](int band, int kind, const wxString& text) {
    SetMarkStyle(dc, band, kind, MarkLine(r));
    DrawMark(dc, kind, x + r + 1, mid, r + 0.5);
    x += (int)(2 * r) + 6;
    dc.DrawText(text, x, y);
    x += dc.GetTextExtent(text).x + 14;
  };
  const int* counts = data.BandCounts();
  for (int band = 0; band < CURVE_BAND_COUNT; ++band) {
    if (counts[band] == 0) continue;
    const wxString name = band == CURVE_VISUAL ? config->GetText(kTextCurveVisual) : wxString(CurveBandName(band));
    entry(band, CURVE_ORDINARY, wxString::Format("%s (%d)", name, counts[band]));
  }
  bool kinds[CURVE_KIND_COUNT] = {};
  for (const CurvePoint& p : data.Points()) kinds[p.kind] = true;
  if (kinds[CURVE_UNCERTAIN]) entry(CURVE_VISUAL, CURVE_UNCERTAIN, config->GetText(kTextCurveUncertain));
  if (kinds[CURVE_FAINTER]) entry(CURVE_VISUAL, CURVE_FAINTER, config->GetText(kTextCurveFainter));
  if (moon) {
    const int w = 24;
    for (int i = 0; i < w; i += 2) {
      dc.SetPen(wxPen(MoonColour(i / double(w - 2))));
      dc.SetBrush(wxBrush(MoonColour(i / double(w - 2))));
      dc.DrawRectangle(x + i, mid - kMoonStrip / 2, 2, kMoonStrip);
    }
    x += w + 6;
    dc.DrawText(config->GetText(kTextCurveMoon), x, y);
  }
}

}  // namespace

CurveRect CurvePlotRect(wxDC& dc, const wxSize& size) {
  const int line = dc.GetCharHeight();
  const int labels = dc.GetTextExtent("-99.9").x + 12;
  CurveRect plot;
  plot.left = std::max(labels, dc.GetTextExtent(config->GetText(kTextJd)).x + 12);
  plot.top = line + 12;
  plot.width = std::max(10, size.x - plot.left - 16);
  plot.height = std::max(10, size.y - plot.top - 2 * line - 14);
  return plot;
}

void PaintCurve(wxDC& dc, const wxSize& size, const CurveData& data, CurveView& view, const TCurveExtras& extras) {
  // 1. The plot area, the background and the ticks.
  view.SetPlot(CurvePlotRect(dc, size));
  const CurveRect& plot = view.Plot();
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const int wide = std::max(dc.GetTextExtent("2452777.25").x, dc.GetTextExtent("2003.05.17").x) + 24;
  const std::vector<CurveTick> mags =
      MagnitudeTicks(view.Range().top, view.Range().bottom, std::max(2, plot.height / (3 * dc.GetCharHeight())));
  const std::vector<CurveTick> times = TimeTicks(view.Range().jd0, view.Range().jd1, std::max(2, plot.width / wide));
  // 2. Inside the plot: grid, Moon, marks, the chosen point.
  const double r = MarkRadius(size);
  {
    // Clipped on a picture; a vector drawing gets no clip path (which some
    // SVG readers drop with all it holds): what it draws lies inside anyway.
    std::unique_ptr<wxDCClipper> clip;
    if (dc.GetGraphicsContext()) clip.reset(new wxDCClipper(dc, wxRect(plot.left, plot.top, plot.width, plot.height)));
    PaintGrid(dc, view, mags, times);
    PaintMoon(dc, view);
    PaintMarks(dc, plot, view.Marks(data), r);
    const auto ring = [&](int point, const wxPen& pen) {
      if (point < 0 || point >= (int)data.Points().size()) return;
      const CurvePoint& p = data.Points()[(size_t)point];
      dc.SetPen(pen);
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawCircle((int)std::lround(view.X(p.jd)), (int)std::lround(view.Y(p.magnitude)), (int)std::lround(r + 4));
    };
    if (extras.hover != extras.chosen) ring(extras.hover, wxPen(kHover, 1));
    ring(extras.chosen, wxPen(kChosen, 2));
    if (!extras.drag.IsEmpty()) {
      dc.SetPen(wxPen(wxColour(0, 90, 200), 1, wxPENSTYLE_SHORT_DASH));
      dc.SetBrush(wxBrush(wxColour(0, 90, 200, 40)));
      dc.DrawRectangle(extras.drag);
    }
  }
  // 3. Around it: frame, labels, legend.
  PaintLabels(dc, size, view, mags, times);
  PaintLegend(dc, data, view, !view.MoonSamples(2).empty(), r);
}

namespace {

bool WriteAtomically(const wxString& path, const std::string& bytes, int* errorCode) {
  return AtomicWriteFile(std::string(path.fn_str()), bytes.data(), bytes.size(), errorCode);
}

bool ExportPng(const wxString& path, const wxSize& size, const CurveData& data, CurveView& view, int* errorCode) {
  wxBitmap bitmap(size, 24);
  if (!bitmap.IsOk()) return false;
  {
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    PaintCurve(dc, size, data, view);
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryOutputStream out;
  if (!bitmap.ConvertToImage().SaveFile(out, wxBITMAP_TYPE_PNG)) return false;
  std::string bytes(out.GetLength(), '\0');
  out.CopyTo(&bytes[0], bytes.size());
  return WriteAtomically(path, bytes, errorCode);
}

bool ExportSvg(const wxString& path, const wxSize& size, const CurveData& data, CurveView& view, int* errorCode) {
  // The SVG device writes its own file: it goes to a private temporary
  // file first, and only a complete drawing replaces the user's file.
  const wxString temporary = wxFileName::CreateTempFileName("pelk-curve");
  if (temporary.empty()) return false;
  {
    // The title goes into the file as it is: no markup from a star name.
    wxString title = data.Star();
    for (const char* markup : {"<", ">", "&"}) title.Replace(markup, " ");
    wxSVGFileDC dc(temporary, size.x, size.y, 72.0, title);
    if (!dc.IsOk()) {
      wxRemoveFile(temporary);
      return false;
    }
    PaintCurve(dc, size, data, view);
  }
  std::string bytes;
  const bool read = ReadWholeFile(std::string(temporary.fn_str()), bytes, errorCode);
  wxRemoveFile(temporary);
  if (!read || bytes.find("</svg>") == std::string::npos) return false;
  return WriteAtomically(path, bytes, errorCode);
}

}  // namespace

bool ExportCurve(const wxString& path, int kind, const wxSize& size, const CurveData& data, const CurveRange& range,
                 int* errorCode) {
  if (errorCode) *errorCode = 0;
  if (size.x < 16 || size.y < 16 || size.x > kCurveMaxPicture || size.y > kCurveMaxPicture) return false;
  CurveView view;
  view.SetRange(range);
  return kind == CURVE_EXPORT_SVG ? ExportSvg(path, size, data, view, errorCode)
                                  : ExportPng(path, size, data, view, errorCode);
}
