// One keystroke in the star field, completed against an observer's file of
// 1,000,000 estimates and a star table of 2,000,000 stars:
//  - a star the observer has watched (found in the file),
//  - the worst case: letters only the star table holds, whose first star
//    lies near the end of the table (the whole file is searched in vain
//    first),
//  - letters nobody holds;
// each beside the walk from the first record that the sorted indexes
// replace, and the one-off building of the indexes that the first
// keystroke after opening pays.
//
// Target: under 10 ms for one keystroke in the worst case.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <wx/init.h>
#include <wx/log.h>

#include "config/MyConfig.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/PrefixIndex.h"
#include "db/StarCompletion.h"

namespace {

const int kStars = 2000000;
const int kObservations = 1000000;
// The observer watches this many stars, all with names beginning A to G.
const int kWatched = 3000;
const int kWatchedFrom = 1800000;  // stars from here on begin with H

std::string g_dir;
wxDbObs* g_file = nullptr;

// Star n: "AB1234 CYG"; every name differs.
void StarName(int n, char* out) {
  static const char* const con[] = {"CYG", "LEO", "AQL", "SGR", "CAS", "UMA", "ORI", "PER"};
  snprintf(out, 12, "%c%c%04d %s", 'A' + n / 260000 % 26, 'A' + n / 10000 % 26, n % 10000, con[n % 8]);
}

bool WriteStars(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  std::vector<TStar_data> block(65536);
  for (int i = 0; i < kStars;) {
    int k = 0;
    for (; k < (int)block.size() && i < kStars; ++k, ++i) {
      TStar_data& s = block[(size_t)k];
      memset(&s, 0, sizeof s);
      StarName(i, s.name);
      snprintf(s.harvard, sizeof s.harvard, "%04d+%02d", i % 2400, i % 90);
      strcpy(s.type, "M");
      s.cls = 'F';
    }
    fwrite(block.data(), sizeof(TStar_data), (size_t)k, f);
  }
  return fclose(f) == 0;
}

bool WriteObservations(const std::string& path) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(wxMemDb::kHeader, 1, wxMemDb::kHeaderSize, f);
  TObs_data o;
  memset(&o, 0, sizeof o);
  unsigned seed = 12345;
  for (int i = 0; i < kObservations; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int star = (int)((seed >> 8) % kWatched) * (kWatchedFrom / kWatched);
    memset(o.variable, 0, sizeof o.variable);
    StarName(star, o.variable);
    o.number = i + 1;
    o.jd = 2450000.0 + i * 0.01;
    snprintf(o.magnitude, sizeof o.magnitude, "%2d.%d ", 5 + (int)(seed % 10), (int)(seed / 10 % 10));
    snprintf(o.scope, sizeof o.scope, "n/e");
    fwrite(&o, sizeof o, 1, f);
  }
  return fclose(f) == 0;
}

bool Prepare() {
  char dir[] = "/tmp/pelk-bench-XXXXXX";
  if (!mkdtemp(dir)) return false;
  g_dir = dir;
  setenv("HOME", dir, 1);
  config = new wxMyConfig("Pelk");
  config->DiscardChanges();
  config->SetFolder(wxString(g_dir), FOLDER_PROGRAM);
  if (!WriteStars(g_dir + "/stars.db") || !WriteObservations(g_dir + "/ABC.obs")) return false;
  if (g_stars.Open(wxString()) != 0 || g_stars.GetCount() != kStars) return false;
  g_file = new wxDbObs;
  g_file->Setup(wxString(g_dir + "/ABC.obs"), 0, 0, true);
  return g_file->Open() == 0 && g_file->GetCount() == kObservations;
}

// The field holds `typed` with the caret at its end, and `key` is typed;
// the field must then show `expected`, or with none a completed name.
void Keystroke(benchmark::State& state, const char* typed, char key, const char* expected) {
  const pelk::StarFieldText field{typed, (long)strlen(typed), (long)strlen(typed)};
  pelk::TypeIntoStarField(field, field.to, key, g_file, &g_stars);  // the indexes are built once
  pelk::StarFieldText got;
  for (auto _ : state) {
    got = pelk::TypeIntoStarField(field, field.to, key, g_file, &g_stars);
    benchmark::DoNotOptimize(got);
  }
  const bool right = expected ? got.text == expected
                              : got.text.length() > strlen(typed) + 1 && got.from == (long)strlen(typed) + 1;
  if (!right) state.SkipWithError(("completed to " + got.text.ToStdString()).c_str());
}

void BM_Keystroke_WatchedStar(benchmark::State& state) {
  char name[12];
  StarName(kWatchedFrom / kWatched * 7, name);  // one the observer watches
  const std::string typed(name, 2);
  Keystroke(state, typed.c_str(), name[2], nullptr);
}

void BM_Keystroke_TableOnly_Worst(benchmark::State& state) {
  char last[12];
  StarName(1999000, last);  // the first star that begins with its first three letters
  Keystroke(state, std::string(last, 2).c_str(), last[2], last);
}

void BM_Keystroke_Nobody(benchmark::State& state) { Keystroke(state, "Q", 'Q', "QQ"); }

// The walk that the indexes replace, for comparison: every estimate, then
// every star, from the first.
int WalkFirst(const wxMemDb& db, size_t offset, const char* prefix) {
  const size_t length = strlen(prefix);
  for (int i = 0; i < db.GetCount(); ++i) {
    const char* rec = static_cast<const char*>(const_cast<wxMemDb&>(db).Get(i));
    if (pelk::PrefixIndex::HasPrefix(rec + offset, 12, prefix, length)) return i;
  }
  return -1;
}

void BM_Walk_TableOnly_Worst(benchmark::State& state) {
  char last[12];
  StarName(1999000, last);
  last[3] = '\0';
  int found = -1;
  for (auto _ : state) {
    found = WalkFirst(*g_file, offsetof(TObs_data, variable), last);
    if (found < 0) found = WalkFirst(g_stars, 0, last);
    benchmark::DoNotOptimize(found);
  }
  if (found != 1999000) state.SkipWithError("the walk found another star");
}

// What the first keystroke after opening pays once: both indexes built.
void BM_BuildIndexes(benchmark::State& state) {
  pelk::PrefixIndex stars(0, 12), file(offsetof(TObs_data, variable), 12);
  for (auto _ : state) {
    bool ok = stars.Build(static_cast<const char*>(g_stars.Get(0)), g_stars.GetCount(), sizeof(TStar_data));
    ok = file.Build(static_cast<const char*>(g_file->Get(0)), g_file->GetCount(), sizeof(TObs_data)) && ok;
    if (!ok) state.SkipWithError("out of memory");
  }
}

BENCHMARK(BM_Keystroke_WatchedStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_TableOnly_Worst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_Nobody)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Walk_TableOnly_Worst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildIndexes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer init;
  wxLog::EnableLogging(false);
  benchmark::Initialize(&argc, argv);
  const bool ready = Prepare();
  if (ready) benchmark::RunSpecifiedBenchmarks();
  else fprintf(stderr, "could not prepare the tables in %s\n", g_dir.c_str());
  benchmark::Shutdown();
  delete g_file;
  g_stars.AbandonChanges();
  g_stars.Close();
  if (config) {
    config->DiscardChanges();
    delete config;
    config = nullptr;
  }
  unlink((g_dir + "/stars.db").c_str());
  unlink((g_dir + "/ABC.obs").c_str());
  unlink((g_dir + "/.pelk").c_str());
  rmdir(g_dir.c_str());
  printf("\n%d estimates in the observer's file, %d stars in the table; target: one keystroke under 10 ms.\n",
         kObservations, kStars);
  return ready ? 0 : 1;
}
