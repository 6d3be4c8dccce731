// Importing a data download of 100,000 lines into an observation file of
// 1,000,000 estimates: the file read, every estimate checked against the
// stored ones for duplicates, the new ones appended and the observation
// file written atomically. The figure that counts is the median time of
// the whole import (median_ms; the aim is under 2 s), with its parts:
// reading (read_ms), the survey the dialog shows (survey_ms) and storing
// with the save (store_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "base/Latin1.h"
#include "db/AavsoRead.h"
#include "db/DbObs.h"
#include "db/EstimateImport.h"

namespace {

std::string g_dir;
const int kStored = 1000000;
const int kLines = 100000;
const int kStars = 200;

std::string StarName(int i) { return "V" + std::to_string(100 + i % kStars) + " CYG"; }

// The stored estimate i: one of 200 stars, a tenth of a day apart.
double StoredJd(int i) { return 2440000.0 + i * 0.01; }

// An observation file of 1,000,000 estimates.
std::string MakeObsFile() {
  const std::string path = g_dir + "/ABC.obs";
  wxMemDb db(sizeof(TObs_data), sizeof(int32_t), true);
  db.Setup(path, 0, 0, true);
  db.SetDefaultVersion(2);
  if (db.Open() != 0) return std::string();
  TObs_data obs;
  for (int i = 0; i < kStored; ++i) {
    memset(&obs, 0, sizeof obs);
    obs.number = i + 1;
    pelk::CopyField(obs.variable, sizeof obs.variable, StarName(i).c_str());
    obs.jd = StoredJd(i);
    pelk::CopyField(obs.magnitude, sizeof obs.magnitude, " 11.2 ");
    pelk::CopyField(obs.scope, sizeof obs.scope, "n/e");
    if (db.Insert(&obs) != 0) return std::string();
  }
  return db.Close() == 0 ? path : std::string();
}

// A download of 100,000 lines of the same stars: one in ten repeats a
// stored estimate, the others are new; a few are of other bands.
std::string MakeDownload() {
  const std::string path = g_dir + "/download.csv";
  std::ofstream out(path, std::ios::binary);
  out << "JD,Magnitude,Uncertainty,HQuncertainty,Band,Observer Code,Comment Code(s),Comp Star 1,Comp Star 2,"
         "Charts,Comments,Transfomed,Airmass,Validation Flag,Cmag,Kmag,HJD,Star Name,Observer Affiliation,"
         "Measurement Method,Grouping Method,ADS Reference,Digitizer,Credit\r\n";
  char jd[32];
  for (int n = 0; n < kLines; ++n) {
    const bool repeat = n % 10 == 0;
    const int i = repeat ? n * 7 : n;
    snprintf(jd, sizeof jd, "%.5f", repeat ? StoredJd(i) : StoredJd(kStored) + n * 0.01);
    out << jd << "," << (repeat ? "11.2" : "<12.5") << ",,," << (n % 50 == 49 ? "V" : "Vis.") << ",ABC,"
        << (n % 3 ? "B" : "") << ",110,113,X15209ADE,\"clear, steady\",0,,Z,,,," << StarName(i)
        << ",AAVSO,STD,,,,\r\n";
  }
  return out ? path : std::string();
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImportDownload(benchmark::State& state) {
  const std::string pristine = g_dir + "/pristine.obs";
  const std::string obsPath = MakeObsFile();
  const std::string download = MakeDownload();
  if (obsPath.empty() || download.empty()) {
    state.SkipWithError("could not make the files");
    return;
  }
  std::filesystem::copy_file(obsPath, pristine, std::filesystem::copy_options::overwrite_existing);
  wxDbStars stars;
  for (int s = 0; s < kStars; ++s) {
    TStar_data star;
    memset(&star, 0, sizeof star);
    pelk::CopyField(star.name, sizeof star.name, StarName(s).c_str());
    star.cls = 'F';
    stars.Insert(&star);
  }
  std::vector<double> total, read, survey, store;
  for (auto _ : state) {
    // Each round starts from the same 1,000,000 estimates.
    std::filesystem::copy_file(pristine, obsPath, std::filesystem::copy_options::overwrite_existing);
    wxDbObs obs;
    obs.Setup(obsPath, 0, 0, true);
    if (obs.Open() != 0 || obs.GetCount() != kStored) {
      state.SkipWithError("could not open the observation file");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    pelk::TImportFile file;
    if (!pelk::ReadImportPath(download, &file)) {
      state.SkipWithError("could not read the download");
      break;
    }
    const double tRead = Since(start);
    const pelk::TImportSurvey s = pelk::SurveyImport(file, obs, stars);
    const double tSurvey = Since(start);
    pelk::TImportChoice choice;
    choice.observers.assign(file.observers.size(), true);
    const pelk::TImportSummary summary = pelk::ImportEstimates(file, s, choice, obs, stars, g_scope);
    const double tTotal = Since(start);
    if (summary.result != pelk::IMPORT_DONE || summary.imported != 88000 || summary.duplicates != 10000) {
      state.SkipWithError("the import did not store what it should");
      break;
    }
    state.SetIterationTime(tTotal);
    total.push_back(tTotal * 1e3);
    read.push_back(tRead * 1e3);
    survey.push_back((tSurvey - tRead) * 1e3);
    store.push_back((tTotal - tSurvey) * 1e3);
    obs.AbandonChanges();
    obs.Close();
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["median_ms"] = median(total);
  state.counters["read_ms"] = median(read);
  state.counters["survey_ms"] = median(survey);
  state.counters["store_ms"] = median(store);
  unlink(obsPath.c_str());
  unlink(pristine.c_str());
  unlink(download.c_str());
}
BENCHMARK(BM_ImportDownload)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  char dir[] = "/tmp/pelk-bench-import-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  g_dir = dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rmdir(dir);
  return 0;
}
