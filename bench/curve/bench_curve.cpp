// The light curve of a star with 100,000 estimates: the view computed
// (range, ticks, the marks of the points) and the curve painted through
// the anti-aliased graphics context into a memory bitmap the size of the
// window's plot; and the gathering of the estimates from the observation
// file. Run under a display (Xvfb), as run.sh does.
//
// Target: view and painting together under 100 ms.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/init.h>
#include <wx/log.h>

#include "browse/CurvePainter.h"
#include "config/MyConfig.h"
#include "curve/CurveView.h"
#include "curve/LightCurve.h"
#include "curve/CurveStars.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

const int kEstimates = 100000;
const wxSize kPicture(860, 480);

// Thirty years of a Mira, 100,000 estimates (nine a night), the observer
// reaching 13.5.
struct Curve {
  wxMemDb records{sizeof(TObs_data), 4, true};
  pelk::CurveData data{"R CYG"};
  Curve() {
    curve_bench::FillCurve(records, "R CYG", 2448000, 30 * 365.25, kEstimates, 13.5,
                           [](double jd, std::mt19937&) { return curve_bench::MiraMagnitude(jd, 426, 7.0, 14.2); });
    data.Add(records, true);
    data.Finish();
  }
};

Curve& TheCurve() {
  static Curve curve;
  return curve;
}

void BM_CurveView(benchmark::State& state) {
  Curve& c = TheCurve();
  pelk::CurveView view;
  view.SetPlot({60, 30, 780, 400});
  for (auto _ : state) {
    view.SetRange(pelk::FullCurveRange(c.data, 2459000));
    auto marks = view.Marks(c.data);
    auto mags = pelk::MagnitudeTicks(view.Range().top, view.Range().bottom, 8);
    auto times = pelk::TimeTicks(view.Range().jd0, view.Range().jd1, 7);
    benchmark::DoNotOptimize(marks.data());
    state.counters["marks"] = (double)marks.size();
  }
  state.counters["points"] = (double)c.data.Points().size();
}
BENCHMARK(BM_CurveView)->Unit(benchmark::kMillisecond);

// The window's redraw: view and painting, as OnPaint does them.
void BM_CurveViewAndPaint(benchmark::State& state) {
  Curve& c = TheCurve();
  wxBitmap bitmap(kPicture, 24);
  pelk::CurveView view;
  view.SetRange(pelk::FullCurveRange(c.data, 2459000));
  for (auto _ : state) {
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    PaintCurve(dc, kPicture, c.data, view);
  }
  state.counters["points"] = (double)c.data.Points().size();
}
BENCHMARK(BM_CurveViewAndPaint)->Unit(benchmark::kMillisecond);

// Zoomed into one season: fewer marks, the Moon's band drawn.
void BM_CurveViewAndPaintSeason(benchmark::State& state) {
  Curve& c = TheCurve();
  wxBitmap bitmap(kPicture, 24);
  pelk::CurveView view;
  pelk::CurveRange range = pelk::FullCurveRange(c.data, 2459000);
  range.jd0 = 2455000;
  range.jd1 = 2455120;
  view.SetRange(range);
  for (auto _ : state) {
    wxMemoryDC memory(bitmap);
    wxGCDC dc(memory);
    PaintCurve(dc, kPicture, c.data, view);
  }
}
BENCHMARK(BM_CurveViewAndPaintSeason)->Unit(benchmark::kMillisecond);

// Opening the window: the star's estimates picked from an observation
// file of 100,000 of its own and 100,000 of other stars.
void BM_CurveGather(benchmark::State& state) {
  Curve& c = TheCurve();
  wxMemDb file(sizeof(TObs_data), 4, true);
  TObs_data o;
  for (int i = 0; c.records.Get(i, &o) == 1; ++i) {
    file.Insert(&o);
    pelk::CopyField(o.variable, sizeof o.variable, "SS CYG");
    file.Insert(&o);
  }
  for (auto _ : state) {
    pelk::CurveData data("R CYG");
    data.Add(file, true);
    data.Finish();
    benchmark::DoNotOptimize(data.Points().data());
  }
}
BENCHMARK(BM_CurveGather)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  int wxArgc = 1;
  if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) return 2;
  wxLog::EnableLogging(false);
  config = new wxMyConfig("Pelk");
  config->DiscardChanges();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete config;
  config = nullptr;
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
