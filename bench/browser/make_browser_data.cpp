// Writes an observer for the browser's measure under Xvfb and for looking
// at the browser: a configuration with observer ABC, a star table in the
// program folder and the observer's estimates and scopes in the data folder.
//
//   make_browser_data HOME PROGRAM-FOLDER DATA-FOLDER ESTIMATES TABLE-STARS
//                     DISTINCT-STARS [charts] [magyar]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "BrowserData.h"
#include "astro/AstroTime.h"
#include "config/MyConfig.h"
#include "db/DbScope.h"

int main(int argc, char** argv) {
  if (argc < 7) {
    fprintf(stderr, "usage: %s HOME PROGRAM-FOLDER DATA-FOLDER ESTIMATES TABLE-STARS DISTINCT-STARS [charts] [magyar]\n",
            argv[0]);
    return 2;
  }
  const int estimates = atoi(argv[4]), tableStars = atoi(argv[5]), distinct = atoi(argv[6]);
  bool charts = false, magyar = false;
  for (int i = 7; i < argc; ++i) {
    charts |= strcmp(argv[i], "charts") == 0;
    magyar |= strcmp(argv[i], "magyar") == 0;
  }
  if (estimates < 1 || tableStars < 1 || distinct < 1 || distinct > tableStars) return 2;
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
  config->Write("LanguageFile", magyar ? "magyar.lng" : "English (default)");
  config->Write("Features/UseCharts", charts ? "Yes" : "No");
  config->Write("ObsBrowser/DateSelect", "5");
  g_observer = "ABC";

  wxDbStars stars;
  stars.Open(wxString());
  if (!browser_bench::FillStars(stars, tableStars) || stars.Close() != 0) return 1;

  g_scope.Open();
  const struct {
    const char* name;
    int type;
    const char* parameters;
  } scopes[] = {{"10x50", 1, "10x50"}, {"Newton 200/1200", 3, "200/1200"}, {"Refr 80/900", 2, "80/900"},
                {"Dobson 250/1200", 3, "250/1200"}};
  for (const auto& s : scopes) {
    TScope_data scope;
    if (wxDbScope::Fill(&scope, s.name, s.type, s.parameters) == 0) g_scope.Insert(&scope);
  }
  if (g_scope.Close() != 0) return 1;

  wxAstroTime now;
  double jd = 0;
  now.GetDateTimeJD(&jd);
  if (!browser_bench::WriteObservations(std::string(data.utf8_str()) + "ABC.obs", estimates, tableStars, distinct, jd))
    return 1;
  delete config;  // writes HOME/.pelk
  return 0;
}
