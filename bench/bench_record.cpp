// Recording one estimate as the entry dialog does it: the checks, the
// record, the insertion and the atomic save of the whole observation file,
// with 10,000, 100,000 and 1,000,000 estimates already in the file. The
// figure that counts is the median time of one recording (median_ms): it
// is what the observer waits for after pressing Enter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "base/Latin1.h"
#include "db/DbObs.h"
#include "db/ObsEntry.h"
#include "db/ObsRecorder.h"

namespace {

std::string g_dir;

// A file of `count` estimates of a few stars over some years.
std::string MakeFile(int count) {
  const std::string path = g_dir + "/obs" + std::to_string(count) + ".obs";
  // Written through the engine with the numbers set here: numbering each
  // insertion would scan the file each time.
  wxMemDb db(sizeof(TObs_data), sizeof(int32_t), true);
  db.Setup(path, 0, 0, true);
  db.SetDefaultVersion(2);
  if (db.Open() != 0) return std::string();
  static const char* const stars[] = {"R LEO", "SS CYG", "CH CYG", "T CRB", "RS OPH", "MIRA"};
  TObs_data obs;
  for (int i = 0; i < count; ++i) {
    memset(&obs, 0, sizeof obs);
    obs.number = i + 1;
    pelk::CopyField(obs.variable, sizeof obs.variable, stars[i % 6]);
    obs.jd = 2450000.0 + i * 0.01;
    pelk::CopyField(obs.magnitude, sizeof obs.magnitude, " 11.2 ");
    pelk::CopyField(obs.scope, sizeof obs.scope, "n/e");
    pelk::CopyField(obs.comment, sizeof obs.comment, "thin clouds");
    if (db.Insert(&obs) != 0) return std::string();
  }
  return db.Close() == 0 ? path : std::string();
}

// What the observer typed, as the dialog hands it over.
pelk::TEntryInput Typed(int n) {
  pelk::TEntryInput in;
  in.star = "r leo";
  in.hasBand = true;
  in.magnitude = n % 2 ? "<11.2" : "95:";
  in.hasScope = true;
  in.scope = "n/e";
  in.compStars = "105 112";
  in.remarkCodes = "B";
  in.comment = "low in the west";
  in.jd = 2460000.3 + n * 0.001;
  return in;
}

void BM_RecordOneEstimate(benchmark::State& state) {
  const int count = (int)state.range(0);
  const std::string path = MakeFile(count);
  wxDbObs db;
  db.Setup(path, 0, 0, true);
  if (path.empty() || db.Open() != 0 || db.GetCount() != count) {
    state.SkipWithError("could not make the observation file");
    return;
  }
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    const pelk::TEntryInput in = Typed(n++);
    wxString stored;
    TObs_data obs;
    if (!pelk::InvalidEntryFields(in, &stored).empty() || pelk::FindTooLong(in, nullptr) ||
        !pelk::MakeObservation(in, stored, &obs) || pelk::RecordNew(db, &obs) != pelk::RECORD_DONE) {
      state.SkipWithError("recording failed");
      break;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(s);
    ms.push_back(s * 1e3);
  }
  if (!ms.empty()) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
  }
  db.AbandonChanges();
  db.Close();
  unlink(path.c_str());
}
BENCHMARK(BM_RecordOneEstimate)
    ->Arg(10000)->Iterations(40)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordOneEstimate)
    ->Arg(100000)->Iterations(40)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordOneEstimate)
    ->Arg(1000000)->Iterations(15)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  char dir[] = "/tmp/pelk-bench-record-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rmdir(dir);
  return 0;
}
