// A monthly AAVSO report over an observation file of 1,000,000 estimates,
// with its backup "Archive reported and older": 250,000 estimates of the
// report month, 250,000 older ones and 500,000 of the month after. The
// whole run (the report's index, the report file, the archive of 500,000
// estimates written, their deletion from the file, and the file saved) is
// timed beside the report alone (index and file), and beside the same run
// with yearly archives. Every file is written atomically with fsync, as the
// program writes it; each iteration starts from the same file, restored
// untimed, after a sync so that no iteration pays for another's pages.
//
// Target: the whole run with "Archive reported and older" under 2 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "BenchHome.h"
#include "astro/AstroTime.h"
#include "config/MyConfig.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/ObsIndex.h"
#include "report/Backup.h"
#include "report/ReportFormat.h"
#include "ReportStars.h"
#include "report/ReportRun.h"

namespace {

const int kObservations = 1000000;
const int kStars = 3000;

std::string g_dir;
std::string g_pristine;  // the observation file as every iteration starts with it

// A quarter in January 2003 (the report month), a quarter from 2001 to
// December 2002, half in February 2003; stored in the order typed.
std::string MakeObservations() {
  std::string bytes(wxMemDb::kHeader, wxMemDb::kHeaderSize);
  bytes.reserve(bytes.size() + (size_t)kObservations * sizeof(TObs_data));
  const double january = 2452640.5, older = 2451910.5, february = 2452671.5;
  unsigned seed = 4242;
  TObs_data o;
  for (int i = 0; i < kObservations; ++i) {
    seed = seed * 1103515245u + 12345u;
    memset(&o, 0, sizeof o);
    o.number = i + 1;
    bench::StarName((int)(seed >> 8) % kStars, o.variable, sizeof o.variable);
    const double fraction = 0.3 + (seed % 400) / 1000.0;
    if (i % 4 == 0)
      o.jd = january + 1 + (seed >> 12) % 29 + fraction;
    else if (i % 4 == 1)
      o.jd = older + (seed >> 12) % 720 + fraction;
    else
      o.jd = february + 1 + (seed >> 12) % 26 + fraction;
    snprintf(o.magnitude, sizeof o.magnitude, " %2d.%d ", 5 + (int)(seed % 10), (int)(seed / 10 % 10));
    snprintf(o.scope, sizeof o.scope, "n/e");
    snprintf(o.chart, sizeof o.chart, "#%04da", (int)(seed % 2400));
    snprintf(o.compStars, sizeof o.compStars, "%d %d", 100 + (int)(seed % 50), 110 + (int)(seed % 40));
    memcpy(o.remarks, "BZ", 2);
    snprintf(o.comment, sizeof o.comment, "estimate %d", i);
    bytes.append(reinterpret_cast<const char*>(&o), sizeof o);
  }
  return bytes;
}

// The observation file as it was, opened, and no archive: untimed.
void Restore() {
  g_obs.AbandonChanges();
  g_obs.Close();
  for (const char* name : {"/ABC.arch", "/ABC2001.arch", "/ABC2002.arch", "/ABC2003.arch", "/ABCJAN03.aavso"})
    unlink((g_dir + name).c_str());
  FILE* f = fopen((g_dir + "/ABC.obs").c_str(), "wb");
  if (!f || fwrite(g_pristine.data(), 1, g_pristine.size(), f) != g_pristine.size() || fclose(f) != 0) abort();
  if (g_obs.Open(false, 0) != 0 || g_obs.GetCount() != kObservations) abort();
  sync();
}

// The report of January 2003; the number of lines.
int Report(wxDbObsIndex& index) {
  double from = 0, to = 0;
  pelk::ReportRange(2003, 1, 0, from, to);
  if (index.Create(&g_obs, from, to, "%FU", SORT_HARVARD) != 1) abort();
  pelk::ReportOptions options;
  options.autoJD = true;
  return pelk::CreateReportFile(wxString(g_dir) + "/ABCJAN03.aavso", pelk::REPORT_AAVSO,
                                "ABC observations - 2003.01", index, options, "ABC");
}

// The report of January, then the backup `action` (none: the report alone)
// and the observation file saved.
void Run(benchmark::State& state, int action, bool yearly) {
  for (auto _ : state) {
    state.PauseTiming();
    Restore();
    state.ResumeTiming();
    wxDbObsIndex index;
    if (Report(index) != kObservations / 4) abort();
    if (action == pelk::BACKUP_NONE) continue;
    const pelk::BackupOutcome out = pelk::BackupReported(g_obs, index, action, "%FU", yearly);
    if (out.Failed() || out.deleted != kObservations / 2 || g_obs.Save(false) != 0) abort();
    state.PauseTiming();
    if (g_obs.GetCount() != kObservations / 2) abort();
    state.ResumeTiming();
  }
  if (action != pelk::BACKUP_NONE) state.counters["archived"] = kObservations / 2;
}

void BM_ReportAlone(benchmark::State& state) { Run(state, pelk::BACKUP_NONE, false); }
void BM_ReportArchiveOlder(benchmark::State& state) { Run(state, pelk::BACKUP_ARCHIVE_OLDER, false); }
void BM_ReportArchiveOlderYearly(benchmark::State& state) { Run(state, pelk::BACKUP_ARCHIVE_OLDER, true); }

BENCHMARK(BM_ReportAlone)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportArchiveOlder)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportArchiveOlderYearly)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  char dir[] = "/tmp/pelk-bench-backup-XXXXXX";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  if (!bench::MakeBenchHome(dir)) return 1;
  g_dir = dir;
  if (!bench::FillStars(kStars)) return 1;
  g_pristine = MakeObservations();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  g_obs.AbandonChanges();
  g_obs.Close();
  for (const char* name : {"/ABC.obs", "/ABC.arch", "/ABC2001.arch", "/ABC2002.arch", "/ABC2003.arch",
                           "/ABCJAN03.aavso"})
    unlink((g_dir + name).c_str());
  rmdir(dir);
  delete config;
  config = nullptr;
  return 0;
}
