// An observer whose light curves are worth looking at: two seasons of SS CYG
// outbursts and a year of CHI CYG (a Mira) in the observation file, and
// five earlier seasons of SS CYG in the archive; nights lost to clouds and
// to the star standing near the Sun, as they are.
//
//   make_curve_data HOME PROGRAM-FOLDER DATA-FOLDER
#include <cmath>
#include <cstdio>
#include <random>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "astro/AstroTime.h"
#include "config/MyConfig.h"
#include "curve/CurveStars.h"
#include "db/DbScope.h"
#include "db/DbStars.h"

namespace {

// Cygnus is lost in the evening twilight from January to mid-February.
bool NearTheSun(double jd) {
  double year = std::fmod((jd - 2451545.0) / 365.25, 1.0);
  if (year < 0) year += 1;
  return year < 0.12;
}

template <typename Model>
void Season(wxDbObs& db, const char* star, double from, double to, double limit, Model model, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  for (double night = std::floor(from) + 0.3; night < to; night += 1) {
    if (NearTheSun(night) || chance(random) < 0.45) continue;
    const double jd = night + 0.05 + 0.2 * chance(random);
    TObs_data o = curve_bench::Estimate(random, star, jd, model(jd, random), limit);
    db.Insert(&o);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s HOME PROGRAM-FOLDER DATA-FOLDER\n", argv[0]);
    return 2;
  }
  wxInitializer init;
  wxLog::EnableLogging(false);
  wxSetEnv("HOME", argv[1]);
  config = new wxMyConfig("Pelk");
  config->SetFolder(argv[2], FOLDER_PROGRAM);
  wxString data = argv[3];
  if (!data.EndsWith("/")) data += "/";
  config->Write("Directories/DataPath", data);
  config->Write("Directories/Report", data);
  config->Write("Users", "ABC");
  config->Write("User/LastUsed", "ABC");
  config->Write("ObsBrowser/DateSelect", "5");
  g_observer = "ABC";

  wxDbStars stars;
  stars.Open(wxString());
  const struct {
    const char* name;
    const char* harvard;
    const char* type;
  } table[] = {{"SS CYG", "213843", "UGSS"}, {"CHI CYG", "194632", "M"}, {"R LEO", "094211", "M"}};
  for (const auto& s : table) {
    TStar_data star;
    memset(&star, 0, sizeof star);
    snprintf(star.name, sizeof star.name, "%s", s.name);
    snprintf(star.harvard, sizeof star.harvard, "%s", s.harvard);
    snprintf(star.type, sizeof star.type, "%s", s.type);
    star.cls = 'F';
    stars.Insert(&star);
  }
  if (stars.Close() != 0) return 1;

  g_scope.Open();
  const struct {
    const char* name;
    int type;
    const char* parameters;
  } scopes[] = {{"Binocular 10x50", 1, "10x50"}, {"Refr 80/900", 2, "80/900"}, {"Dobson 250/1200", 3, "250/1200"}};
  for (const auto& s : scopes) {
    TScope_data scope;
    if (wxDbScope::Fill(&scope, s.name, s.type, s.parameters) == 0) g_scope.Insert(&scope);
  }
  if (g_scope.Close() != 0 || g_scope.Open() != 0) return 1;

  wxAstroTime now;
  double today = 0;
  now.GetDateTimeJD(&today);
  const auto dwarfNova = [](double jd, std::mt19937& random) { return curve_bench::DwarfNovaMagnitude(jd, random); };
  const auto mira = [](double jd, std::mt19937&) { return curve_bench::MiraMagnitude(jd, 408, 5.2, 13.4); };

  wxDbObs obs;
  if (obs.Open(false, 0) != 0) return 1;
  Season(obs, "SS CYG", today - 700, today, 13.8, dwarfNova, 7);
  Season(obs, "CHI CYG", today - 365, today, 13.0, mira, 11);
  if (obs.Close() != 0) return 1;
  wxDbObs archive;
  if (archive.Open(true, 0) != 0) return 1;
  Season(archive, "SS CYG", today - 2500, today - 700, 13.8, dwarfNova, 3);
  if (archive.Close() != 0) return 1;
  g_scope.AbandonChanges();
  g_scope.Close();
  delete config;  // writes HOME/.pelk
  return 0;
}
