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

#include <cstdint>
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

// Times `convert` over every item, a million a run, each run begun warm or
// cold as the benchmark's argument says.
template <typename Item, typename Convert>
void Run(benchmark::State& state, const std::vector<Item>& items, Convert convert) {
  const bool cold = state.range(0) != 0;
  double sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Zone(cold);
    state.ResumeTiming();
    for (const Item& item : items) sum += convert(item);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * (int64_t)items.size());
}

// A stored JD read back as a local date: the year of its yearly archive.
void BM_UtToLocalYear(benchmark::State& state) {
  wxAstroTime t;
  Run(state, Instants(), [&t](double jd) {
    t.SetDateTimeJD(jd);
    int y, mo, d, h, mi, s;
    t.GetDateTimeLocal(&y, &mo, &d, &h, &mi, &s);
    return (double)y;
  });
}
BENCHMARK(BM_UtToLocalYear)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond);

// A typed local date and time converted to the JD that is stored.
void BM_LocalToUt(benchmark::State& state) {
  wxAstroTime t;
  Run(state, LocalTimes(), [&t](const Local& l) {
    t.SetDateTimeLocal(l.y, l.mo, l.d, l.h, l.mi, l.s);
    double jd = 0;
    t.GetDateTimeJD(&jd);
    return jd;
  });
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
