// An AAVSO report of 1,000,000 observations written from an index: the
// observation file holds a million estimates of 3,000 stars (one in a
// hundred missing from the star table), the index takes them all sorted by
// designation, and the report file (about 150 MB, written atomically with
// fsync) is made from it. The index is built once, untimed; each run times
// the report alone, after a sync so that no run pays for another's pages.
//
// Target: under 2 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/init.h>
#include <wx/log.h>

#include "BenchHome.h"
#include "config/MyConfig.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/ObsIndex.h"
#include "report/ReportFormat.h"
#include "ReportStars.h"

namespace {

const int kObservations = 1000000;
const int kStars = 3000;
const int kRuns = 5;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The observation file, written as the program writes it.
bool WriteObservations(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(wxMemDb::kHeader, 1, wxMemDb::kHeaderSize, f);
  static const char* const colours[] = {"", "", "", "V", "Rc"};
  unsigned seed = 12345;
  TObs_data o;
  for (int i = 0; i < kObservations; ++i) {
    seed = seed * 1103515245u + 12345u;
    memset(&o, 0, sizeof o);
    o.number = i + 1;
    if (i % 100 == 99)
      snprintf(o.variable, sizeof o.variable, "NEW%d", i % 997);
    else
      bench::StarName((int)(seed >> 8) % kStars, o.variable, sizeof o.variable);
    o.jd = 2452640.5 + (seed >> 12) % 31 + (seed % 1000) / 1000.0;
    snprintf(o.magnitude, sizeof o.magnitude, "%c%2d.%d%c", i % 20 ? ' ' : '<', 5 + (int)(seed % 10),
             (int)(seed / 10 % 10), i % 13 ? ' ' : ':');
    snprintf(o.colour, sizeof o.colour, "%s", colours[i % 5]);
    snprintf(o.scope, sizeof o.scope, "n/e");
    snprintf(o.chart, sizeof o.chart, "#%04da", (int)(seed % 2400));
    snprintf(o.compStars, sizeof o.compStars, "%d %d", 100 + (int)(seed % 50), 110 + (int)(seed % 40));
    memcpy(o.remarks, "BZ", 2);
    snprintf(o.comment, sizeof o.comment, "estimate %d, thin clouds", i);
    fwrite(&o, sizeof o, 1, f);
  }
  return fclose(f) == 0;
}

}  // namespace

int main() {
  wxInitializer init;
  wxLog::EnableLogging(false);
  char dir[] = "/tmp/pelk-bench-XXXXXX";
  if (!bench::MakeBenchHome(dir)) return 1;
  config->Write("Features/ReportHeader", "Yes");

  const std::string obsPath = std::string(dir) + "/ABC.obs";
  const std::string report = std::string(dir) + "/ABCJAN03.aavso";
  if (!bench::FillStars(kStars) || !WriteObservations(obsPath) || g_obs.Open(false, 0) != 0 ||
      g_obs.GetCount() != kObservations) {
    fprintf(stderr, "could not set up the observations in %s\n", dir);
    return 1;
  }
  wxDbObsIndex index;
  auto start = std::chrono::steady_clock::now();
  if (index.Create(&g_obs, 0, 0, "%FU", 1) != 1 || index.GetCount() != kObservations) {
    fprintf(stderr, "the index is not complete\n");
    return 1;
  }
  const double indexSeconds = Seconds(start);

  pelk::ReportOptions options;
  options.autoJD = true;
  const wxString header = "ABC observations - 2003.01\n\nCreated: Pelk";
  double best = 1e9;
  long long bytes = 0;
  for (int run = 0; run < kRuns; ++run) {
    sync();
    start = std::chrono::steady_clock::now();
    const int lines = pelk::CreateReportFile(report, pelk::REPORT_AAVSO, header, index, options, "ABC");
    const double t = Seconds(start);
    if (lines != kObservations) {
      fprintf(stderr, "the report has %d lines\n", lines);
      return 1;
    }
    best = std::min(best, t);
    struct stat st;
    if (stat(report.c_str(), &st) == 0) bytes = st.st_size;
  }

  g_obs.AbandonChanges();
  g_obs.Close();
  unlink(obsPath.c_str());
  unlink(report.c_str());
  rmdir(dir);
  delete config;
  config = nullptr;

  printf("AAVSO report of %d observations from an index (%.1f MB, atomic with fsync), best of %d: %.3f s\n",
         kObservations, bytes / 1e6, kRuns, best);
  printf("  (the index itself, built once beforehand: %.3f s)\n", indexSeconds);
  printf("Target under 2 s -> %s\n", best < 2 ? "met" : "MISSED");
  return 0;
}
