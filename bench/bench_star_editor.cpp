// The validation table editor on a table of 2,000,000 stars, a whole
// published catalogue:
//  - opening: the list takes the row count and draws its first screen of
//    rows (30 rows of three columns); no row is read before it is drawn;
//  - scrolling: a screen of rows at a random place;
//  - deleting a star (and adding it back at the end);
//  - renaming a star with no observation file to follow: the table is
//    written twice (with both names, then without the old one).
// Target: opening and scrolling well under a millisecond, so that the
// editor opens at once; deleting and renaming within a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unistd.h>

#include "db/DbStars.h"
#include "db/StarEdit.h"

namespace {

const int kStars = 2000000;
const int kScreenRows = 30;

// Star n: a name of ten characters at most, all different ("V16VEM CYG":
// n in base 36), a designation and a type.
TStar_data MakeCatalogueStar(int n) {
  static const char* const constellations[] = {"AND", "CYG", "SGR", "ORI", "UMA", "SCO", "CAS", "PER"};
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string number;
  for (int rest = n; number.empty() || rest > 0; rest /= 36) number.insert(number.begin(), digits[rest % 36]);
  char harvard[16];
  snprintf(harvard, sizeof harvard, "%04d%c%02d", n % 2400, n % 2 ? '+' : '-', n % 90);
  TStar_data star;
  pelk::MakeStarRecord(&star, "V" + number + " " + constellations[n % 8], harvard, n % 3 ? "SR" : "M", 'F');
  return star;
}

// The catalogue, built once, in a folder of its own.
struct Catalogue {
  wxDbStars stars;
  std::string folder;
  Catalogue() {
    char dir[] = "/tmp/pelk_bench_editorXXXXXX";
    folder = mkdtemp(dir) ? dir : "/tmp";
    stars.Setup(wxString(folder + "/stars.db"), 0, 0, false);
    stars.Open();
    for (int n = 0; n < kStars; ++n) {
      const TStar_data star = MakeCatalogueStar(n);
      stars.Insert(&star);
    }
    stars.AbandonChanges();
  }
  ~Catalogue() {
    unlink((folder + "/stars.db").c_str());
    rmdir(folder.c_str());
  }
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

// What the list does to draw rows `first` .. `first + count - 1`.
size_t DrawRows(wxDbStars& stars, long first, long count) {
  size_t chars = 0;
  TStar_data star;
  for (long row = first; row < first + count; ++row) {
    if (stars.Get((int)row, &star) != 1) continue;
    for (int column = 0; column < 3; ++column) chars += pelk::StarCell(star, column).length();
  }
  return chars;
}

void BM_OpenEditor(benchmark::State& state) {
  wxDbStars& stars = TheCatalogue().stars;
  for (auto _ : state) {
    const long rows = stars.GetCount();  // SetItemCount
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(DrawRows(stars, 0, kScreenRows));
  }
  state.counters["stars"] = stars.GetCount();
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMicrosecond);

void BM_ScrollToRandomScreen(benchmark::State& state) {
  wxDbStars& stars = TheCatalogue().stars;
  std::mt19937 random(7);
  std::uniform_int_distribution<long> at(0, stars.GetCount() - kScreenRows);
  for (auto _ : state) benchmark::DoNotOptimize(DrawRows(stars, at(random), kScreenRows));
}
BENCHMARK(BM_ScrollToRandomScreen)->Unit(benchmark::kMicrosecond);

void BM_DeleteStar(benchmark::State& state) {
  wxDbStars& stars = TheCatalogue().stars;
  TStar_data star;
  for (auto _ : state) {
    stars.Get(kStars / 2, &star);
    stars.Delete(kStars / 2);
    state.PauseTiming();
    stars.Insert(&star);  // back, at the end
    state.ResumeTiming();
  }
  stars.AbandonChanges();
}
BENCHMARK(BM_DeleteStar)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RenameStar(benchmark::State& state) {
  wxDbStars& stars = TheCatalogue().stars;
  const wxArrayString noObservers;
  int round = 0;
  for (auto _ : state) {
    TStar_data renamed = stars.Get(kStars / 3, &renamed) == 1 ? renamed : TStar_data();
    snprintf(renamed.name, sizeof renamed.name, "NEW%d", round++);
    const pelk::TStarRename out = pelk::RenameStar(stars, kStars / 3, renamed, wxString(TheCatalogue().folder),
                                                   noObservers);
    if (out.result != pelk::TStarRename::RENAMED) state.SkipWithError("rename failed");
  }
}
BENCHMARK(BM_RenameStar)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
