// A file from the internet, read as an AAVSO Visual File Format file or a
// data download, and imported into an observer's estimates: every estimate
// read fits its record, every line is accounted for once, and a second
// import of the same file stores nothing more.
#include <cmath>
#include <cstring>

#include "FuzzSupport.h"
#include "db/AavsoRead.h"
#include "db/DbScope.h"
#include "db/EstimateImport.h"

namespace {

bool Terminated(const char* field, size_t size) { return memchr(field, 0, size) != nullptr; }

void CheckEstimate(const pelk::TImportEstimate& e, int lines) {
  const TObs_data& o = e.obs;
  if (e.line < 1 || e.line > lines) pelk_fuzz::Fail("an estimate's line is outside the file");
  if (!Terminated(o.variable, sizeof o.variable) || strlen(o.variable) == 0 || strlen(o.variable) > 10)
    pelk_fuzz::Fail("a star name does not fit the table");
  if (!Terminated(o.magnitude, sizeof o.magnitude) || strlen(o.magnitude) < 6)
    pelk_fuzz::Fail("a magnitude is not a stored magnitude text");
  if (o.magnitude[3] != '.' || (o.magnitude[0] != '<' && o.magnitude[0] != ' '))
    pelk_fuzz::Fail("a magnitude is not a stored magnitude text");
  if (!std::isfinite(o.jd) || o.jd < 2000000 || o.jd > 3000000) pelk_fuzz::Fail("a JD outside its range");
  if (!Terminated(o.chart, sizeof o.chart) || strlen(o.chart) > 7) pelk_fuzz::Fail("a chart does not fit");
  if (!Terminated(o.compStars, sizeof o.compStars) || strlen(o.compStars) > 11)
    pelk_fuzz::Fail("comparison stars do not fit");
  if (!Terminated(o.comment, sizeof o.comment)) pelk_fuzz::Fail("a comment does not fit");
  for (size_t i = 0; i < sizeof o.remarks && o.remarks[i]; ++i)
    if (!strchr("ABGHIJKLMNORSTUVWYZ", o.remarks[i])) pelk_fuzz::Fail("a remark code the dialog does not know");
  for (const char* f : {o.variable, o.chart, o.compStars, o.comment})
    for (const char* p = f; *p; ++p)
      if ((unsigned char)*p < 0x20) pelk_fuzz::Fail("a control character in a record text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelk_fuzz::Setup();
  const pelk::TImportFile file = pelk::ReadImportFile(std::string((const char*)data, size));
  int last = 0;
  for (const pelk::TImportRefused& r : file.refused) {
    if (r.line <= last || r.line > file.lines) pelk_fuzz::Fail("refused lines out of order or outside the file");
    last = r.line;
    pelk::RefusalText(r);
  }
  for (const pelk::TImportEstimate& e : file.estimates) {
    CheckEstimate(e, file.lines);
    if (e.observer < 0 || (size_t)e.observer >= file.observers.size()) pelk_fuzz::Fail("an unknown observer");
  }
  if (file.problem != pelk::IMPORT_FILE_OK && !file.estimates.empty())
    pelk_fuzz::Fail("estimates read from a file that cannot be imported");

  // Imported into an observer who has one estimate of R LEO, with the table
  // knowing R LEO only: no file is written (the tables have no path).
  wxDbStars stars;
  const TStar_data leo = pelk_fuzz::Star("R LEO", "0942+11", "M", 'F');
  stars.Insert(&leo);
  wxDbObs obs;
  TObs_data held;
  memset(&held, 0, sizeof held);
  strcpy(held.variable, "R LEO");
  held.jd = 2454702.5;
  strcpy(held.magnitude, "  9.8 ");
  obs.Insert(&held);
  pelk::TImportChoice choice;
  choice.observers.assign(file.observers.size(), true);
  choice.addUnknownStars = size % 2 == 0;
  for (int round = 0; round < 2; ++round) {
    const pelk::TImportSurvey survey = pelk::SurveyImport(file, obs, stars);
    const pelk::TImportSummary s = pelk::ImportEstimates(file, survey, choice, obs, stars, g_scope);
    if (s.result != pelk::IMPORT_DONE) pelk_fuzz::Fail("an import without files failed");
    if (s.imported + (int)s.refused.size() - (int)file.refused.size() != (int)file.estimates.size())
      pelk_fuzz::Fail("an estimate was neither imported nor refused");
    if (round == 1 && s.imported != 0) pelk_fuzz::Fail("a repeated import stored an estimate twice");
    for (const pelk::TImportCutLine& c : s.cut) pelk::CutText(c.cuts);
  }
  obs.AbandonChanges();
  stars.AbandonChanges();
  return 0;
}
