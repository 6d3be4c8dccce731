// The light-curve window: its painting (pixel colours of a small curve in a
// memory bitmap), looking around with the wheel, a dragged rectangle, the
// keys and Reset, the point under the pointer, the archives check box, and
// the exported PNG and SVG files written like every file.
#include <cmath>
#include <string>
#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/spinctrl.h>

#include "../core/DbFixtures.h"
#include "GuiFixture.h"
#include "base/AtomicFile.h"
#include "browse/CurvePainter.h"
#include "browse/CurvePanel.h"
#include "browse/LightCurve.h"
#include "config/Message.h"
#include "config/TextIds.h"

using namespace pelk_test;

namespace {

void Click(wxWindow* window, int id) {
  wxCommandEvent ev(wxEVT_BUTTON, id);
  // The button is set as the event object, for handlers that read it from the event.
  ev.SetEventObject(window->FindWindow(id));
  window->ProcessWindowEvent(ev);
}

void Mouse(wxWindow* plot, wxEventType type, double x, double y, bool left = false) {
  wxMouseEvent ev(type);
  // Coordinates are rounded to the nearest pixel; m_leftDown tells the plot that the button is
  // held during a drag.
  ev.m_x = (int)std::lround(x);
  ev.m_y = (int)std::lround(y);
  ev.m_leftDown = left;
  ev.SetEventObject(plot);
  plot->ProcessWindowEvent(ev);
}

TObs_data Estimate(double jd, const char* magnitude, const char* colour = "", const char* comp = "") {
  TObs_data o = Obs("SS CYG", jd, magnitude, "Dobson 250/1200");
  // Colour and comparison stars are copied into fixed-width fields; empty means none.
  pelk::CopyField(o.colour, sizeof o.colour, colour);
  pelk::CopyField(o.compStars, sizeof o.compStars, comp);
  return o;
}

wxColour Pixel(const wxImage& image, double x, double y) {
  // Rounded to the nearest pixel, as Mouse does.
  const int px = (int)std::lround(x), py = (int)std::lround(y);
  return wxColour(image.GetRed(px, py), image.GetGreen(px, py), image.GetBlue(px, py));
}

std::string Rgb(const wxColour& c) {
  return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue());
}

class Curve : public GuiTest {
 protected:
  void SetUp() override {
    MakeConfig();
    // The observation files are written to TestDir(), named after the observer "ABC", so the
    // archive is TestDir()/ABC.arch.
    config->SetFolder(wxString(TestDir()), FOLDER_DATAPATH);
    g_observer = "ABC";
    ASSERT_EQ(g_scope.Open(), 0);
    ASSERT_EQ(g_obs.Open(false, 0), 0);
  }
  void TearDown() override {
    // The injected write failure is switched off even if a test stopped half-way, so later tests
    // write normally.
    pelk::AtomicWriteFailAfterForTests(-1);
    for (wxDialog* d : m_dialogs) d->Destroy();
    GuiTest::TearDown();
  }
  static void Store(std::initializer_list<TObs_data> estimates) {
    // g_obs.Insert reports success with a positive value, unlike wxMemDb below, which reports 0.
    for (TObs_data o : estimates) ASSERT_GT(g_obs.Insert(&o), 0);
    ASSERT_EQ(g_obs.Save(false), 0);
  }
  wxLightCurve* Open(const wxString& star) {
    wxLightCurve* c = new wxLightCurve(nullptr, star);
    m_dialogs.push_back(c);
    // Layout gives the plot its size first, and ResetView then fits the whole curve to that size.
    c->Layout();
    c->Plot()->ResetView();
    return c;
  }
  std::vector<wxDialog*> m_dialogs;
};

}  // namespace

TEST_F(Curve, PaintedMarksHaveTheirBandsColoursAndShapes) {
  // A filled visual dot, a hollow V dot, an open fainter-than triangle.
  wxMemDb records(sizeof(TObs_data), 4, true);
  for (TObs_data o : {Estimate(2452100, " 10.0 "), Estimate(2452300, " 10.0:", "V"), Estimate(2452500, "<12.0 ")})
    ASSERT_EQ(records.Insert(&o), 0);
  pelk::CurveData data("SS CYG");
  data.Add(records, true);
  data.Finish();
  pelk::CurveView view;
  // The full range reaches JD 2453000.
  view.SetRange(pelk::FullCurveRange(data, 2453000));
  // Large enough that the marks are a few pixels across (4.7 pixels radius).
  const wxSize size(1200, 800);
  wxBitmap bitmap(size, 24);
  TCurveExtras extras;
  // Choosing point 0 makes the painter ring it (the orange case below).
  extras.chosen = 0;
  {
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    PaintCurve(dc, size, data, view, extras);
  }
  const wxImage image = bitmap.ConvertToImage();
  // Set this variable to keep the painted curve as a PNG to look at.
  if (const char* keep = getenv("PELK_KEEP_CURVE_PNG")) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    image.SaveFile(keep, wxBITMAP_TYPE_PNG);
  }
  const std::vector<pelk::CurvePoint>& p = data.Points();
  const double ax = view.X(p[0].jd), ay = view.Y(p[0].magnitude);
  const double bx = view.X(p[1].jd), by = view.Y(p[1].magnitude);
  const double cx = view.X(p[2].jd), cy = view.Y(p[2].magnitude);
  // Marks outside the plot area would make the pixel checks meaningless.
  ASSERT_TRUE(view.Inside(ax, ay) && view.Inside(bx, by) && view.Inside(cx, cy));
  struct Case {
    double x, y;
    wxColour expected;
    int tolerance;
    const char* why;
    int around = 0;  // the best of the pixels this far around: edges are anti-aliased
  } const cases[] = {
      {ax, ay, wxColour(0, 0, 0), 40, "the visual dot is filled black"},
      {bx, by, wxColour(255, 255, 255), 40, "the uncertain dot is hollow"},
      {bx + 4.7, by, wxColour(0, 150, 60), 60, "with a rim in the V band's green", 1},
      {cx, cy - 1, wxColour(255, 255, 255), 40, "the fainter-than triangle is open"},
      {cx, cy - 4.7, wxColour(0, 0, 0), 60, "its upper edge lies just above the limit", 1},
      {cx, cy + 6.6, wxColour(0, 0, 0), 120, "its tip just below", 1},
      {ax + 8.7, ay, wxColour(255, 110, 0), 60, "the chosen point is ringed", 1},
      {(ax + bx) / 2 + 13, ay - 17, wxColour(255, 255, 255), 40, "the background is white"},
  };
  for (const Case& c : cases) {
    wxColour got;
    // Larger than 765, the greatest sum of three channel differences, so the first pixel read
    // always replaces it.
    int diff = 1000;
    for (int dx = -c.around; dx <= c.around; ++dx)
      for (int dy = -c.around; dy <= c.around; ++dy) {
        const wxColour here = Pixel(image, c.x + dx, c.y + dy);
        // Sum of the absolute channel differences; for example 250,255,255 against white gives 5.
        const int d = std::abs(here.Red() - c.expected.Red()) + std::abs(here.Green() - c.expected.Green()) +
                      std::abs(here.Blue() - c.expected.Blue());
        if (d < diff) diff = d, got = here;
      }
    EXPECT_LE(diff, c.tolerance) << c.why << ": " << Rgb(got) << " at " << c.x << "," << c.y;
  }
  // The bright end is on top: the 10th magnitude dots above the 12th.
  EXPECT_LT(ay, cy);
}

TEST_F(Curve, WheelRectangleKeysAndResetChangeTheView) {
  Store({Estimate(2452100, " 10.0 "), Estimate(2452200, " 12.0 "), Estimate(2452300, "  9.0 ")});
  wxLightCurve* c = Open("SS CYG");
  myCurvePanel* plot = c->Plot();
  pelk::CurveView& view = plot->View();
  const pelk::CurveRange full = view.Range();
  const pelk::CurveRect area = view.Plot();
  // A point 30% across and 60% down the plot area, away from the centre, so zooming about the
  // pointer is told apart from zooming about the centre.
  const double x = area.left + area.width * 0.3, y = area.top + area.height * 0.6;
  const double jd = view.JdAt(x), mag = view.MagAt(y);

  // One notch of the wheel forward: closer, about the pointer.
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_x = (int)x;
  wheel.m_y = (int)y;
  // A rotation equal to the delta is exactly one notch.
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  plot->ProcessWindowEvent(wheel);
  // Each notch narrows the span of days by a factor of 1.25.
  EXPECT_NEAR(view.Range().jd1 - view.Range().jd0, (full.jd1 - full.jd0) / 1.25, 1e-6);
  // The day under the pointer may move by at most one pixel's worth of days.
  EXPECT_NEAR(view.JdAt((int)x), jd, (full.jd1 - full.jd0) / area.width);
  EXPECT_NEAR(view.MagAt((int)y), mag, (full.bottom - full.top) / area.height);

  // Reset shows everything again.
  Click(c, ID_CURVE_RESET);
  EXPECT_EQ(view.Range(), full);

  // A rectangle dragged with the left button is what is shown next.
  const double x0 = area.left + 100, y0 = area.top + 50, x1 = area.left + 300, y1 = area.top + 200;
  const double jd0 = view.JdAt(x0), jd1 = view.JdAt(x1), top = view.MagAt(y0), bottom = view.MagAt(y1);
  Mouse(plot, wxEVT_LEFT_DOWN, x0, y0, true);
  Mouse(plot, wxEVT_MOTION, x1, y1, true);
  Mouse(plot, wxEVT_LEFT_UP, x1, y1);
  EXPECT_NEAR(view.Range().jd0, jd0, 1e-6);
  EXPECT_NEAR(view.Range().jd1, jd1, 1e-6);
  EXPECT_NEAR(view.Range().top, top, 1e-9);
  EXPECT_NEAR(view.Range().bottom, bottom, 1e-9);

  // The left arrow shows earlier estimates, a tenth of the plot further.
  const pelk::CurveRange before = view.Range();
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_LEFT;
  plot->ProcessWindowEvent(key);
  // The shift is a whole number of pixels, (int)(width * 0.1), turned into days; with a width of
  // 1000 it is 100 pixels, a tenth of the span.
  EXPECT_NEAR(view.Range().jd0, before.jd0 - (int)(area.width * 0.1) * (before.jd1 - before.jd0) / area.width, 1e-6);
  // Arrows left and right leave the magnitudes alone.
  EXPECT_EQ(view.Range().top, before.top);
  // Home is Reset.
  key.m_keyCode = WXK_HOME;
  plot->ProcessWindowEvent(key);
  EXPECT_EQ(view.Range(), full);
}

TEST_F(Curve, ThePointUnderThePointerIsDescribed) {
  Store({Estimate(2452100, " 10.0 ", "", "98, 104"), Estimate(2452300, "<12.5:", "V")});
  wxLightCurve* c = Open("SS CYG");
  pelk::CurveView& view = c->Plot()->View();
  const wxString hint = c->StatusText();
  // Until the pointer is over a point, the status text is the configured hint.
  EXPECT_EQ(hint, config->GetText(kTextCurveHint));
  const pelk::CurvePoint& first = c->Data().Points()[0];
  // Two pixels away from the point still counts as over it; 40 pixels away (below) does not.
  Mouse(c->Plot(), wxEVT_MOTION, view.X(first.jd) + 2, view.Y(first.magnitude) - 2);
  EXPECT_NE(c->StatusText().Find("Magnitudo: 10.0"), wxNOT_FOUND) << c->StatusText();
  EXPECT_NE(c->StatusText().Find("Comparision stars: 98, 104"), wxNOT_FOUND) << c->StatusText();
  EXPECT_NE(c->StatusText().Find("Scope: Dobson 250/1200"), wxNOT_FOUND) << c->StatusText();
  // Away from every point the hint comes back.
  Mouse(c->Plot(), wxEVT_MOTION, view.X(first.jd) + 40, view.Y(first.magnitude) - 40);
  EXPECT_EQ(c->StatusText(), hint);
}

TEST_F(Curve, ArchivesTooAddsTheArchivedEstimates) {
  Store({Estimate(2452100, " 10.0 ")});
  {
    wxDbObs archive;
    // Opened with true, the table is the archive, ABC.arch, which is read before the curve opens
    // so it can be compared afterwards.
    ASSERT_EQ(archive.Open(true, 0), 0);
    TObs_data o = Estimate(2451900, " 11.0 ");
    ASSERT_GT(archive.Insert(&o), 0);
    ASSERT_EQ(archive.Close(), 0);
  }
  const std::string archived = ReadFile(TestDir() + "/ABC.arch");
  wxLightCurve* c = Open("SS CYG");
  EXPECT_EQ(c->Data().Points().size(), 1u);
  c->ArchivesBox()->SetValue(true);
  wxCommandEvent ev(wxEVT_CHECKBOX, ID_CURVE_ARCHIVES);
  // SetInt(1) carries the checked state, as a real click would.
  ev.SetInt(1);
  c->ProcessWindowEvent(ev);
  ASSERT_EQ(c->Data().Points().size(), 2u);
  // Points are in JD order: the archived 2451900 comes first and is not marked current.
  EXPECT_FALSE(c->Data().Points()[0].current);
  EXPECT_TRUE(c->Data().Points()[1].current);
  // The whole curve shows, archive included; the archive is untouched.
  EXPECT_LT(c->Plot()->View().Range().jd0, 2451900);
  EXPECT_EQ(ReadFile(TestDir() + "/ABC.arch"), archived);
}

TEST_F(Curve, AStarWithoutEstimatesSaysSo) {
  wxLightCurve* c = Open("RU PEG");
  EXPECT_TRUE(c->Data().Points().empty());
  // With no points, the status text says so in place of the hint.
  EXPECT_EQ(c->StatusText(), "There is no estimate of RU PEG to draw.");
}

TEST_F(Curve, ExportWritesPngAndSvgOfTheChosenSizeAtomically) {
  Store({Estimate(2452100, " 10.0 "), Estimate(2452200, " 12.0:", "V"), Estimate(2452300, "<13.0 ")});
  wxLightCurve* c = Open("SS CYG");
  const std::string png = TestDir() + "/curve.png", svg = TestDir() + "/curve.svg";
  // An existing "old" file shows that the export replaces it.
  ASSERT_TRUE(pelk::AtomicWriteFile(png, "old", 3));

  // As the file dialog hands it over: a name without extension gets the
  // one of the type chosen, then the size is asked for.
  bool done = false;
  // The name has no extension, so ".png" is added; the size dialog then asks for 640 by 400.
  wxTEST_DIALOG(done = c->ExportAs(wxString(TestDir() + "/curve"), CURVE_EXPORT_PNG),
                wxExpectDialog<wxCurveSizeDialog>([](wxCurveSizeDialog* d) {
                  d->WidthField()->SetValue(640);
                  d->HeightField()->SetValue(400);
                  return wxID_OK;
                }));
  EXPECT_TRUE(done);
  const std::string bytes = ReadFile(png);
  ASSERT_GT(bytes.size(), 8u);
  // Bytes 1 to 3 of a PNG signature read "PNG".
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxImage image;
  ASSERT_TRUE(image.LoadFile(in, wxBITMAP_TYPE_PNG));
  EXPECT_EQ(image.GetSize(), wxSize(640, 400));

  // The file type follows the name given.
  ASSERT_TRUE(c->Export(svg, CURVE_EXPORT_SVG, wxSize(800, 500)));
  const std::string drawing = ReadFile(svg);
  EXPECT_NE(drawing.find("<svg"), std::string::npos);
  EXPECT_NE(drawing.find("width=\"800"), std::string::npos);
  EXPECT_NE(drawing.find("</svg>"), std::string::npos);

  // A disk that fills up half-way: the old file stays byte-identical, the
  // user is told, and no temporary file is left behind.
  const std::string oldPng = ReadFile(png), oldSvg = ReadFile(svg);
  for (const auto& target : {std::make_pair(png, (int)CURVE_EXPORT_PNG), std::make_pair(svg, (int)CURVE_EXPORT_SVG)}) {
    // Every write fails after 100 bytes, part-way through either file.
    pelk::AtomicWriteFailAfterForTests(100);
    bool written = true;
    wxTEST_DIALOG(written = c->Export(target.first, target.second, wxSize(300, 200)),
                  wxExpectDialog<wxMessageDialog>([&target](wxMessageDialog* box) {
                    EXPECT_EQ(box->GetMessage(), "The image\n" + target.first +
                                                     "\ncould not be written. Check the folder and the free disk "
                                                     "space, then try again.");
                    EXPECT_EQ(box->GetCaption(), "Light curve");
                    return wxID_OK;
                  }));
    // Reset before the next target and the checks below, so only the export above fails.
    pelk::AtomicWriteFailAfterForTests(-1);
    EXPECT_FALSE(written);
  }
  EXPECT_EQ(ReadFile(png), oldPng);
  EXPECT_EQ(ReadFile(svg), oldSvg);
  wxArrayString left;
  // No temporary file may be left by the failed writes.
  wxDir::GetAllFiles(wxString(TestDir()), &left, "*.tmp*", wxDIR_FILES);
  EXPECT_TRUE(left.empty()) << left.size();
}

TEST_F(Curve, SvgOfAStarNameWithMarkupStaysWellFormed) {
  // A star table from the internet may name a star with any characters.
  Store({Estimate(2452100, " 10.0 ")});
  TObs_data odd = Estimate(2452200, " 11.0 ");
  // A star name with markup characters is written into the estimate.
  pelk::CopyField(odd.variable, sizeof odd.variable, "A&B <C>");
  Store({odd});
  wxLightCurve* c = Open("A&B <C>");
  ASSERT_EQ(c->Data().Points().size(), 1u);
  const std::string svg = TestDir() + "/odd.svg";
  ASSERT_TRUE(c->Export(svg, CURVE_EXPORT_SVG, wxSize(400, 300)));
  const std::string drawing = ReadFile(svg);
  // Neither the raw "&" nor "<C>" may appear, so the name must be escaped in the SVG.
  EXPECT_EQ(drawing.find("A&B"), std::string::npos);
  EXPECT_EQ(drawing.find("<C>"), std::string::npos);
}
