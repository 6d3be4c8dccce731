// The observer of the browser measures: decades of estimates (one a few
// minutes apart on busy nights, up to the present moment) of some tens of
// thousands of stars picked from a star table of millions, one estimate in
// a hundred of a star the table lacks; magnitudes, bands, instruments,
// charts, comparison stars and remarks as an observer writes them.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "db/Db.h"
#include "db/DbObs.h"
#include "db/DbStars.h"

namespace browser_bench {

inline const char* Constellation(int n) {
  static const char* const con[] = {"AND", "AQL", "AQR", "ARI", "AUR", "BOO", "CAM", "CAS", "CEP", "CET", "CMA",
                                    "CNC", "CRB", "CVN", "CYG", "DRA", "GEM", "HER", "HYA", "LAC", "LEO", "LIB",
                                    "LYN", "LYR", "MON", "OPH", "ORI", "PEG", "PER", "PSC", "SCO", "SCT", "SER",
                                    "SGE", "SGR", "TAU", "UMA", "UMI", "VIR", "VUL"};
  return con[n % 40];
}

// Star n of the table: "V<k> <constellation>", at most 11 characters.
inline void StarName(int n, char* out, size_t size) { snprintf(out, size, "V%d %s", n / 40 + 1, Constellation(n)); }

// A star table of `count` stars.
inline bool FillStars(wxDbStars& stars, int count) {
  static const char* const types[] = {"M", "SR", "SRA", "SRB:", "EA", "EA+DSCT", "UGSS", "UGZ", "RRAB",
                                      "L", "NL", "ZAND", "RCB", "CEP", "IN", "EW"};
  for (int n = 0; n < count; ++n) {
    TStar_data s;
    memset(&s, 0, sizeof s);
    StarName(n, s.name, sizeof s.name);
    const unsigned h = (unsigned)n * 2654435761u;
    snprintf(s.harvard, sizeof s.harvard, "%04u%c%02u", (h >> 8) % 2400, h & 1 ? '+' : '-', (h >> 20) % 90);
    snprintf(s.type, sizeof s.type, "%s", types[(h >> 4) % 16]);
    s.cls = (h >> 3) % 9 ? 'F' : 'E';
    if (stars.Insert(&s) != 0) return false;
  }
  return true;
}

// Writes an observation file of `count` estimates of `distinct` stars of a
// table of `tableStars`, the last one at `lastJd`, as the program writes it.
inline bool WriteObservations(const std::string& path, int count, int tableStars, int distinct, double lastJd) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  fwrite(wxMemDb::kHeader, 1, wxMemDb::kHeaderSize, f);
  static const char* const colours[] = {"", "", "", "", "", "", "", "V", "V", "Rc"};
  static const char* const scopes[] = {"n/e", "10x50", "Newton 200/1200", "Refr 80/900", "Dobson 250/1200"};
  const double span = 30 * 365.25;  // three decades
  unsigned seed = 12345;
  TObs_data o;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    memset(&o, 0, sizeof o);
    o.number = i + 1;
    if (i % 100 == 99)
      snprintf(o.variable, sizeof o.variable, "NEW%d", i % 997);
    else
      StarName((int)((((seed >> 8) % (unsigned)distinct) * 99991ull + 17) % (unsigned)tableStars), o.variable,
               sizeof o.variable);  // spread over the table
    o.jd = lastJd - span + span * (i + 1) / count;
    snprintf(o.magnitude, sizeof o.magnitude, "%c%2d.%d%c", i % 20 ? ' ' : '<', 5 + (int)(seed % 10),
             (int)(seed / 10 % 10), i % 13 ? ' ' : ':');
    snprintf(o.colour, sizeof o.colour, "%s", colours[i % 10]);
    snprintf(o.scope, sizeof o.scope, "%s", scopes[(seed >> 16) % 5]);
    snprintf(o.chart, sizeof o.chart, "%04dab", (int)(seed % 2400));
    snprintf(o.compStars, sizeof o.compStars, "%d %d", 100 + (int)(seed % 50), 110 + (int)(seed % 40));
    memcpy(o.remarks, i % 7 ? "B" : "BZ", i % 7 ? 1 : 2);
    snprintf(o.comment, sizeof o.comment, "thin clouds, estimate %d", i);
    if (fwrite(&o, sizeof o, 1, f) != 1) {
      fclose(f);
      return false;
    }
  }
  return fclose(f) == 0;
}

}  // namespace browser_bench
