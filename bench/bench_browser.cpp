// The observation browser's own work over an observer with decades of
// estimates: 1,000,000 estimates of 20,000 stars over a 2,000,000-star
// table.
//
//   BM_OpenAllObservations  opening on "All observations": the index built
//                           and sorted, its row count taken, and the cells
//                           of a first screen (40 rows, 8 columns) made.
//                           Target under 1 s.
//   BM_SwitchInterval/k     choosing interval k (0 last night ... 5 all,
//                           6 a special selection: the eruptive group over
//                           all dates, 7 one star by name): the range and
//                           the index built again, first screen made.
//                           Target under 1 s each.
//   BM_CellText             one cell of a row not read before: the record
//                           read through the index and its text made.
//                           Target: microseconds.
//
// The files are written and loaded once, untimed. The dialog itself under
// Xvfb is measured by bench/browser/run.sh.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "BenchHome.h"
#include "BrowserData.h"
#include "astro/AstroTime.h"
#include "base/Latin1.h"
#include "config/FilterProfile.h"
#include "config/MyConfig.h"
#include "db/ObsCells.h"
#include "db/ObsIndex.h"
#include "db/ObsSelection.h"

namespace {

const int kObservations = 1000000;
const int kTableStars = 2000000;
const int kDistinctStars = 20000;
const int kScreenRows = 40;

std::string g_dir;

double NowJd() {
  wxAstroTime now;
  double jd = 0;
  now.GetDateTimeJD(&jd);
  return jd;
}

// The list's first screen: every cell of its rows, as the table asks.
void DrawFirstScreen(wxDbObsIndex& index) {
  TObs_data record;
  const int rows = std::min(kScreenRows, index.GetCount());
  for (int row = 0; row < rows; ++row) {
    index.Get(row, &record);
    for (int column = 0; column < pelk::ObsColumnCount(true); ++column)
      benchmark::DoNotOptimize(pelk::ObsCellText(record, index.GetHarvard(), column, true));
  }
}

// What the browser does for an interval: its range, then the index.
void ShowInterval(wxDbObsIndex& index, int interval) {
  double from = 0, to = 0;
  std::string filter;
  if (interval <= 5) {
    wxDbObsIndex::GetDateRange(&g_obs, interval, from, to);
  } else {
    const wxString profile = interval == 6 ? "0|5|1|3|" : "0|5|0|V1 HER|";
    const pelk::FilterSelection selection = pelk::StoredSelection(profile);
    pelk::SelectionRange(&g_obs, selection, from, to);
    filter = pelk::ToLatin1(pelk::FilterText(selection));
  }
  index.Create(&g_obs, from, to, filter.c_str(), SORT_HARVARD);
  benchmark::DoNotOptimize(index.GetCount());
  DrawFirstScreen(index);
}

void BM_OpenAllObservations(benchmark::State& state) {
  for (auto _ : state) {
    wxDbObsIndex index;
    ShowInterval(index, 5);
    if (index.GetCount() != kObservations) state.SkipWithError("not every estimate is listed");
  }
}
BENCHMARK(BM_OpenAllObservations)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SwitchInterval(benchmark::State& state) {
  wxDbObsIndex index;
  ShowInterval(index, 5);
  const int interval = (int)state.range(0);
  for (auto _ : state) ShowInterval(index, interval);
  state.counters["rows"] = index.GetCount();
}
BENCHMARK(BM_SwitchInterval)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CellText(benchmark::State& state) {
  wxDbObsIndex index;
  ShowInterval(index, 5);
  TObs_data record;
  unsigned seed = 1;
  for (auto _ : state) {
    seed = seed * 1103515245u + 12345u;
    const int row = (int)(seed % (unsigned)index.GetCount());
    index.Get(row, &record);
    benchmark::DoNotOptimize(pelk::ObsCellText(record, index.GetHarvard(), (long)(seed >> 24) % 8, true));
  }
}
BENCHMARK(BM_CellText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  char dir[] = "/tmp/pelk-bench-browser-XXXXXX";
  if (!bench::MakeBenchHome(dir)) return 1;
  g_dir = dir;

  const std::string obsPath = g_dir + "/ABC.obs";
  if (!browser_bench::FillStars(g_stars, kTableStars) ||
      !browser_bench::WriteObservations(obsPath, kObservations, kTableStars, kDistinctStars, NowJd()) ||
      g_obs.Open(false, 0) != 0 || g_obs.GetCount() != kObservations) {
    fprintf(stderr, "could not set up the observations in %s\n", dir);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  g_obs.AbandonChanges();
  g_obs.Close();
  unlink(obsPath.c_str());
  rmdir(dir);
  delete config;
  config = nullptr;
  return 0;
}
