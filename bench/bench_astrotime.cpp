// A million conversions between local time and UT in a zone with a long
// history of summer-time rules (Europe/Budapest), as the yearly archives
// need them: every estimate of a file is read back as a local date to find
// its year, and every typed local time is converted to UT. The instants are
// spread over 1970-2037, all times of day.
//
// "warm" runs find each date's zone state already asked for; "cold" runs
// begin with nothing remembered (the zone is set afresh), as the first pass
// over a file does. Target: well under a second for a million, cold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "astro/AstroTime.h"

namespace {

const int kConversions = 1000000;

struct Local {
  int y, mo, d, h, mi, s;
};

const std::vector<double>& Instants() {
  static std::vector<double> jds;
  if (jds.empty()) {
    std::mt19937 random(13);
    const double from = wxAstroTime::DateTime2JD(1970, 1, 1, 0, 0, 0, false, nullptr);
    const double to = wxAstroTime::DateTime2JD(2038, 1, 1, 0, 0, 0, false, nullptr);
    std::uniform_real_distribution<double> pick(from, to);
    jds.resize(kConversions);
    for (double& jd : jds) jd = pick(random);
  }
  return jds;
}

const std::vector<Local>& LocalTimes() {
  static std::vector<Local> times;
  if (times.empty()) {
    wxAstroTime t;
    times.resize(kConversions);
    for (int i = 0; i < kConversions; ++i) {
      t.SetDateTimeJD(Instants()[(size_t)i]);
      Local& l = times[(size_t)i];
      t.GetDateTimeLocal(&l.y, &l.mo, &l.d, &l.h, &l.mi, &l.s);
    }
  }
  return times;
}

// Sets TZ; a different spelling of the same zone makes the remembered
// states stale, for a cold run.
void Zone(bool cold) {
  static bool colon = false;
  if (cold) colon = !colon;
  setenv("TZ", colon ? ":Europe/Budapest" : "Europe/Budapest", 1);
  tzset();
}

void BM_UtToLocalYear(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const std::vector<double>& jds = Instants();
  wxAstroTime t;
  long years = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Zone(cold);
    state.ResumeTiming();
    for (double jd : jds) {
      t.SetDateTimeJD(jd);
      int y, mo, d, h, mi, s;
      t.GetDateTimeLocal(&y, &mo, &d, &h, &mi, &s);
      years += y;
    }
  }
  benchmark::DoNotOptimize(years);
  state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(BM_UtToLocalYear)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond);

void BM_LocalToUt(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const std::vector<Local>& times = LocalTimes();
  wxAstroTime t;
  double sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Zone(cold);
    state.ResumeTiming();
    for (const Local& l : times) {
      t.SetDateTimeLocal(l.y, l.mo, l.d, l.h, l.mi, l.s);
      double jd;
      t.GetDateTimeJD(&jd);
      sum += jd;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kConversions);
}
BENCHMARK(BM_LocalToUt)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  Zone(false);
  LocalTimes();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
