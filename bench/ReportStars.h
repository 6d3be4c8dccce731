// The star table of the report benchmarks: `count` stars named "V<n> <con>"
// over eight constellations, of eight variability types, one in seven of
// class U (added by hand), the rest of class F.
#pragma once

#include <cstdio>
#include <cstring>

#include "db/DbStars.h"

namespace bench {

inline void StarName(int n, char* out, size_t size) {
  static const char* const con[] = {"CYG", "LEO", "AQL", "SGR", "CAS", "UMA", "ORI", "PER"};
  snprintf(out, size, "V%d %s", n, con[n % 8]);
}

inline bool FillStars(int count) {
  static const char* const types[] = {"M", "SR", "EA", "UGSS", "RRAB", "L", "NL", "SRB:"};
  for (int n = 0; n < count; ++n) {
    TStar_data s;
    memset(&s, 0, sizeof s);
    StarName(n, s.name, sizeof s.name);
    snprintf(s.harvard, sizeof s.harvard, "%04d%c%02d", n % 2400, n % 3 ? '+' : '-', n % 90);
    snprintf(s.type, sizeof s.type, "%s", types[n % 8]);
    s.cls = n % 7 ? 'F' : 'U';
    if (g_stars.Insert(&s) != 0) return false;
  }
  return true;
}

}  // namespace bench
