// Light curves as an observer's estimates record them, for the light-curve
// measures and for looking at the window: a Mira over years (a long
// period, a few magnitudes of range, fainter-than estimates near minimum),
// and a dwarf nova (SS CYG: quiescence near 12th magnitude, an outburst to
// 8th every few weeks). Estimates scatter by a few tenths as eye estimates
// do; some are uncertain, some in the V band.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "base/Latin1.h"
#include "db/DbObs.h"

namespace curve_bench {

// One estimate of `star` at `jd` of true magnitude `magnitude`, as the
// observer writes it: to a tenth, scattered; fainter than `limit` as a
// fainter-than estimate at the limit.
inline TObs_data Estimate(std::mt19937& random, const char* star, double jd, double magnitude, double limit) {
  std::normal_distribution<double> scatter(0.0, 0.15);
  std::uniform_int_distribution<int> die(0, 99);
  TObs_data o;
  memset(&o, 0, sizeof o);
  pelk::CopyField(o.variable, sizeof o.variable, star);
  o.jd = jd;
  const int roll = die(random);
  char text[16];
  if (magnitude > limit) {
    snprintf(text, sizeof text, "<%4.1f ", limit);
  } else {
    const double seen = std::round((magnitude + scatter(random)) * 10) / 10;
    snprintf(text, sizeof text, " %4.1f%c", std::min(std::max(seen, 0.0), 29.9), roll < 6 ? ':' : ' ');
  }
  pelk::CopyField(o.magnitude, sizeof o.magnitude, text);
  if (roll >= 90) pelk::CopyField(o.colour, sizeof o.colour, "V");
  static const char* const scopes[] = {"n/e", "Binocular 10x50", "Dobson 250/1200", "Refr 80/900"};
  pelk::CopyField(o.scope, sizeof o.scope, scopes[magnitude < 6 ? 0 : magnitude < 8.5 ? 1 : (roll % 2) ? 2 : 3]);
  static const char* const comps[] = {"87, 94", "94, 101", "104, 112", "112, 118", "118, 124"};
  pelk::CopyField(o.compStars, sizeof o.compStars, comps[roll % 5]);
  if (roll % 17 == 0) pelk::CopyField(o.comment, sizeof o.comment, "haze, Moon near");
  return o;
}

// A Mira: period `period` days, maximum `max`, minimum `min`, the rise
// quicker than the decline; the observer's reach is `limit`.
inline double MiraMagnitude(double jd, double period, double max, double min) {
  double phase = std::fmod((jd - 2450000.0) / period, 1.0);
  if (phase < 0) phase += 1;
  // Rising in 40% of the cycle, declining in 60%.
  const double t = phase < 0.4 ? 0.5 - 0.5 * std::cos(M_PI * phase / 0.4) : 0.5 + 0.5 * std::cos(M_PI * (phase - 0.4) / 0.6);
  return min - (min - max) * t;
}

// A dwarf nova: quiescent at 12.0 with flickering, an outburst to 8.3
// every 50 days or so, lasting 8 to 16 days (rise in a day, slow decline).
inline double DwarfNovaMagnitude(double jd, std::mt19937& random) {
  const double cycle = 49.0;
  const double start = 2450000.0 + cycle * std::floor((jd - 2450000.0) / cycle);
  const unsigned seed = (unsigned)(start * 7);
  const double length = 8 + seed % 9, offset = (seed / 9) % 12;
  const double into = jd - start - offset;
  std::normal_distribution<double> flicker(0.0, 0.12);
  if (into < 0 || into > length) return 12.0 + flicker(random);
  if (into < 1.0) return 12.0 - 3.7 * into;
  return 8.3 + 3.7 * std::pow((into - 1.0) / (length - 1.0), 2.5);
}

// `count` estimates of `star` spread evenly over `days` from `from`, each
// at some hour of its night, the true magnitude from `model`.
template <typename Model>
void FillCurve(wxMemDb& db, const char* star, double from, double days, int count, double limit, Model model,
               unsigned seed = 1) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> night(0.0, 0.25);
  for (int i = 0; i < count; ++i) {
    const double jd = from + days * i / count + night(random);
    TObs_data o = Estimate(random, star, jd, model(jd, random), limit);
    db.Insert(&o);
  }
}

}  // namespace curve_bench
