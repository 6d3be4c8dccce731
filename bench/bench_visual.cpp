// An AAVSO report of 100,000 estimates in the AAVSO Visual File Format,
// written from an index and checked as the report run checks it (the file
// read back and every line read by the AAVSO's rules); beside it the
// writing alone, the checking alone, and the fixed-column AAVSO report of
// the same estimates. The estimates carry every remark code (retired ones
// included), comments with commas and accents, and one to three comparison
// stars, so that every rule of the writer is at work. The index is built
// once, untimed; files are written atomically with fsync, as the program
// writes them.
//
// Target: writing and checking under 0.5 s, so that the check adds little
// to a report the observer waits for.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "BenchHome.h"
#include "base/WholeFile.h"
#include "config/MyConfig.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/ObsIndex.h"
#include "ReportStars.h"
#include "report/ReportFormat.h"
#include "report/VisualFormat.h"

namespace {

const int kObservations = 100000;
const int kStars = 3000;

std::string g_dir;
wxDbObsIndex* g_index = nullptr;

bool FillObservations() {
  static const char* const remarks[] = {"", "B", "BZ", "MH", "AGU", "NORW", "STUV", "IJKL", "Y"};
  static const char* const comments[] = {"", "thin clouds", "Hold, felh\xf5; \xe9g", "low, in trees", "fading?"};
  unsigned seed = 777;
  TObs_data o;
  for (int i = 0; i < kObservations; ++i) {
    seed = seed * 1103515245u + 12345u;
    memset(&o, 0, sizeof o);
    bench::StarName((int)(seed >> 8) % kStars, o.variable, sizeof o.variable);
    o.jd = 2452640.5 + (seed >> 12) % 31 + (seed % 1000) / 1000.0;
    snprintf(o.magnitude, sizeof o.magnitude, "%c%2d.%d%c", i % 20 ? ' ' : '<', 5 + (int)(seed % 10),
             (int)(seed / 10 % 10), i % 13 ? ' ' : ':');
    snprintf(o.scope, sizeof o.scope, "n/e");
    snprintf(o.chart, sizeof o.chart, "#%04da", (int)(seed % 2400));
    if (i % 3 == 0)
      snprintf(o.compStars, sizeof o.compStars, "%d", 100 + (int)(seed % 50));
    else if (i % 3 == 1)
      snprintf(o.compStars, sizeof o.compStars, "%d %d", 100 + (int)(seed % 50), 110 + (int)(seed % 40));
    else
      snprintf(o.compStars, sizeof o.compStars, "%d,%d,%d", 90 + (int)(seed % 9), 100 + (int)(seed % 50),
               110 + (int)(seed % 40));
    memcpy(o.remarks, remarks[i % 9], strlen(remarks[i % 9]));
    snprintf(o.comment, sizeof o.comment, "%s", comments[i % 5]);
    if (g_obs.Insert(&o) <= 0) return false;
  }
  return true;
}

std::string Path(const char* name) { return g_dir + "/" + name; }

int Write(int format, const char* name) {
  pelk::ReportOptions options;
  options.jdDecimals = 4;
  return pelk::CreateReportFile(Path(name), format, "ABC observations - 2003.01", *g_index, options, "ABC");
}

void BM_VisualWriteAndCheck(benchmark::State& state) {
  for (auto _ : state) {
    if (Write(pelk::REPORT_VISUAL, "ABCJAN03.txt") != kObservations) abort();
    if (!pelk::CheckVisualFileAt(Path("ABCJAN03.txt")).empty()) abort();
  }
  state.counters["estimates"] = kObservations;
}

void BM_VisualWrite(benchmark::State& state) {
  for (auto _ : state)
    if (Write(pelk::REPORT_VISUAL, "ABCJAN03.txt") != kObservations) abort();
}

void BM_VisualCheck(benchmark::State& state) {
  if (Write(pelk::REPORT_VISUAL, "ABCJAN03.txt") != kObservations) abort();
  std::string bytes;
  if (!pelk::ReadWholeFile(Path("ABCJAN03.txt"), bytes)) abort();
  for (auto _ : state) {
    const size_t refused = pelk::CheckVisualFile(bytes).size();
    if (refused != 0) abort();
    benchmark::DoNotOptimize(refused);
  }
  state.counters["MB"] = bytes.size() / 1e6;
}

void BM_FixedColumnWrite(benchmark::State& state) {
  for (auto _ : state)
    if (Write(pelk::REPORT_AAVSO, "ABCJAN03.aavso") != kObservations) abort();
}

BENCHMARK(BM_VisualWriteAndCheck)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisualWrite)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisualCheck)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedColumnWrite)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  char dir[] = "/tmp/pelk-bench-visual-XXXXXX";
  if (!bench::MakeBenchHome(dir)) return 1;
  g_dir = dir;
  g_obs.Setup(wxString(), 0, 0, true);  // held in memory only
  if (!bench::FillStars(kStars) || !FillObservations()) return 1;
  wxDbObsIndex index;
  if (index.Create(&g_obs, 0, 0, "%FU", SORT_HARVARD) != 1 || index.GetCount() != kObservations) return 1;
  g_index = &index;

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  g_index = nullptr;
  g_obs.AbandonChanges();
  g_obs.Close();
  for (const char* name : {"ABCJAN03.txt", "ABCJAN03.aavso"}) unlink(Path(name).c_str());
  rmdir(dir);
  delete config;
  config = nullptr;
  return 0;
}
