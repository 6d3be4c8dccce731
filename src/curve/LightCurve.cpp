/*
 * Turns the stored estimates of one star into curve points and gathers them from the open
 * observation database and the observer's other files. CurveData is built with the star, Add is
 * called once per database (the open one first, marked current), and Finish then sorts the points
 * by JD, the order Extent and the view's binary searches rely on. Each point keeps in `estimate`
 * its record's index in m_records, which sorting does not move, so Estimate(point.estimate) still
 * finds the record for CurvePointText. Text fields are read as fixed-size Latin-1 bytes through
 * Trimmed.
 */
#include "curve/LightCurve.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <wx/filename.h>

#include "astro/AstroTime.h"
#include "base/Latin1.h"
#include "config/MyConfig.h"
#include "db/Archives.h"
#include "db/Db.h"

namespace pelk {

namespace {

// The colour list of an estimate, in its order; the visual estimate first.
const char* const kBandNames[CURVE_BAND_COUNT] = {"",  "p", "U",  "B", "V", "Rc", "Ic", "Rj", "Ij",
                                                  "R", "I", "u",  "b", "y", "C",  "CR", "CV", "?"};

// Distinct on white, and near the colour of the filter where there is one.
const CurveRgb kBandColours[CURVE_BAND_COUNT] = {
    {0, 0, 0},       {128, 128, 128}, {128, 0, 176},  {0, 80, 230},  {0, 150, 60},   {220, 30, 30},
    {140, 0, 0},     {240, 110, 40},  {110, 50, 20},  {200, 40, 120}, {150, 70, 70},  {170, 80, 230},
    {60, 150, 255},  {200, 160, 0},   {90, 90, 90},   {255, 120, 0},  {0, 160, 160},  {255, 0, 255}};

// The column headers of the browser, which name the same fields.
const int kTextJd = 16483;
const int kTextMagnitude = 16484;
const int kTextScope = 16485;
const int kTextCompStars = 16486;
const int kTextComment = 16488;

// The bytes of a text field up to its terminator or its end, without the
// blanks around them.
void Trimmed(const char* field, size_t size, const char** begin, size_t* length) {
  // A field may fill its size with no terminator, so the scan stops at whichever comes first; only
  // spaces are trimmed, not tabs, and an all-blank field gives length 0.
  size_t end = 0;
  while (end < size && field[end]) ++end;
  size_t start = 0;
  while (start < end && field[start] == ' ') ++start;
  while (end > start && field[end - 1] == ' ') --end;
  *begin = field + start;
  *length = end - start;
}

wxString Field(const char* field, size_t size) {
  const char* begin;
  size_t length;
  Trimmed(field, size, &begin, &length);
  return FromLatin1(std::string(begin, length));
}

}  // namespace

int CurveBandOf(const char* colour, size_t size) {
  const char* begin;
  size_t length;
  Trimmed(colour, size, &begin, &length);
  // The trimmed text must equal a name exactly, case included: an empty colour matches band 0, the
  // visual one, and "  Rc " band 5; anything else falls to the other band.
  for (int band = 0; band < CURVE_OTHER_BAND; ++band)
    if (strlen(kBandNames[band]) == length && memcmp(kBandNames[band], begin, length) == 0) return band;
  return CURVE_OTHER_BAND;
}

// Any number outside 0 to CURVE_BAND_COUNT - 1 is read as the other band, so a stray value never
// indexes past the table.
const char* CurveBandName(int band) { return kBandNames[band >= 0 && band < CURVE_BAND_COUNT ? band : CURVE_OTHER_BAND]; }

CurveRgb CurveBandColour(int band) {
  return kBandColours[band >= 0 && band < CURVE_BAND_COUNT ? band : CURVE_OTHER_BAND];
}

bool ReadCurveMagnitude(const char* field, size_t size, double* magnitude, CurvePointKind* kind) {
  const char* text;
  size_t length;
  Trimmed(field, size, &text, &length);
  bool fainter = false, uncertain = false;
  // A fainter mark may be followed by blanks before the number; the kind chosen below puts fainter
  // before uncertain, so "<12.5:" is 12.5 fainter than.
  if (length > 0 && text[0] == '<') {
    fainter = true;
    ++text;
    --length;
    while (length > 0 && *text == ' ') ++text, --length;
  }
  if (length > 0 && text[length - 1] == ':') {
    uncertain = true;
    --length;
  }
  // Digits, one point, digits: nothing else.
  double value = 0, scale = 0;
  int digits = 0;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    // A second point falls to the last branch and makes the text damaged, as does any sign or
    // letter; at most four digits, so "11.25" passes and "123.45" does not.
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        scale /= 10;
        value += (c - '0') * scale;
      }
      if (++digits > 4) return false;
    } else {
      return false;
    }
  }
  // A lone point has no digits and is refused, as is any value of 30 or more.
  if (digits == 0 || value >= 30) return false;
  *magnitude = value;
  *kind = fainter ? CURVE_FAINTER : uncertain ? CURVE_UNCERTAIN : CURVE_ORDINARY;
  return true;
}

CurveData::CurveData(const wxString& star) : m_star(star) {
  const std::string bytes = ToLatin1(star);
  const char* begin;
  // m_name starts zero-filled and the copy is cut to one byte less than its size, so it stays
  // terminated; m_nameLength is shortened to match.
  Trimmed(bytes.c_str(), bytes.size(), &begin, &m_nameLength);
  m_nameLength = std::min(m_nameLength, sizeof m_name - 1);
  memcpy(m_name, begin, m_nameLength);
}

bool CurveData::IsOurs(const TObs_data& obs) const {
  const char* begin;
  size_t length;
  Trimmed(obs.variable, sizeof obs.variable, &begin, &length);
  // The same length and case-insensitive bytes are needed, so an empty star name matches no
  // estimate.
  return length == m_nameLength && length > 0 && strncasecmp(begin, m_name, length) == 0;
}

int CurveData::Add(const wxMemDb& db, bool current) {
  // Records of another length are not of the observation layout, and the database adds nothing.
  if (db.GetRecLen() != (int)sizeof(TObs_data)) return 0;
  int added = 0;
  TObs_data obs;
  // Reading goes on while Get returns 1 for index i; the first other result ends it.
  for (int i = 0; db.Get(i, &obs) == 1; ++i) {
    if (!IsOurs(obs)) continue;
    CurvePoint point;
    double magnitude;
    CurvePointKind kind;
    // A JD no calendar holds is as damaged as a magnitude that is none.
    if (!ReadCurveMagnitude(obs.magnitude, sizeof obs.magnitude, &magnitude, &kind) || !(obs.jd > 0 && obs.jd < 1e8)) {
      ++m_unreadable;
      continue;
    }
    point.jd = obs.jd;
    point.magnitude = (float)magnitude;
    point.kind = kind;
    point.band = (uint8_t)CurveBandOf(obs.colour, sizeof obs.colour);
    point.current = current;
    // The index is taken before the push, so it is the record's own position in m_records.
    point.estimate = (int32_t)m_records.size();
    m_records.push_back(obs);
    m_points.push_back(point);
    ++m_bandCounts[point.band];
    ++added;
  }
  return added;
}

void CurveData::Finish() {
  // The sort is stable, so estimates with equal JD keep their Add order, the open database's first
  // when it is added first, as GatherCurve does.
  std::stable_sort(m_points.begin(), m_points.end(),
                   [](const CurvePoint& a, const CurvePoint& b) { return a.jd < b.jd; });
}

bool CurveData::Extent(double* jdMin, double* jdMax, double* magMin, double* magMax) const {
  if (m_points.empty()) return false;
  *jdMin = m_points.front().jd;
  *jdMax = m_points.back().jd;
  // The JD extent is the first and last point, which needs Finish's order; the magnitudes need the
  // full scan, and the minimum is the brightest.
  float low = m_points.front().magnitude, high = low;
  for (const CurvePoint& p : m_points) {
    low = std::min(low, p.magnitude);
    high = std::max(high, p.magnitude);
  }
  *magMin = low;
  *magMax = high;
  return true;
}

std::vector<wxString> ObserverCurveFiles(const wxString& folder, const wxString& code, bool yearly) {
  std::vector<wxString> files;
  // GetPath with the separator gives the folder ending in one, so names are simply appended:
  // folder "/d", code "ABC" and the year 2003 give "/d/ABC.obs" and "/d/ABC2003.arch".
  const wxString base = wxFileName(folder, wxString()).GetPath(wxPATH_GET_SEPARATOR);
  files.push_back(base + code + ".obs");
  if (yearly) {
    for (int year : YearlyArchiveYears(folder, code)) files.push_back(base + code + wxString::Format("%04d", year) + ".arch");
  } else {
    files.push_back(base + code + ".arch");
  }
  // Whatever stands at a file's name is kept: one that cannot be read (a
  // folder, a file without permission) is then reported, not passed over.
  files.erase(std::remove_if(files.begin(), files.end(),
                             [](const wxString& f) { return !wxFileName::FileExists(f) && !wxFileName::DirExists(f); }),
              files.end());
  return files;
}

void GatherCurve(CurveData& data, const wxDbObs& open, bool archivesToo, const wxString& folder,
                 const wxString& code, bool yearly, std::vector<wxString>* unreadable) {
  data.Add(open, true);
  if (archivesToo) {
    const wxFileName openPath(open.GetPath());
    for (const wxString& path : ObserverCurveFiles(folder, code, yearly)) {
      // The file the open database holds is skipped, or its estimates would be counted twice; an
      // open database without a path skips nothing.
      if (!open.GetPath().empty() && wxFileName(path).SameAs(openPath)) continue;
      // A plain table of the records: opening it counts nothing and,
      // never changed, it writes nothing when it closes.
      wxMemDb file(sizeof(TObs_data), sizeof(int32_t), true);
      file.Setup(path, 0, 0, true);
      if (file.Open() != 0 || file.IsUnreadable()) {
        if (unreadable) unreadable->push_back(path);
      } else {
        data.Add(file, false);
      }
      // Every file is abandoned and closed, read or not, before the next one is opened.
      file.AbandonChanges();
      file.Close();
    }
  }
  // Finish is called once, after the last Add, whether or not the archives were read.
  data.Finish();
}

wxString CurvePointText(const TObs_data& obs) {
  wxAstroTime time;
  time.SetDateTimeJD(obs.jd);
  wxString text = time.Format(ASTRO_FMT_DATE | ASTRO_FMT_TIME_SHORT | ASTRO_FMT_LOCAL) +
                  wxString::Format("   %s %.4f", config->GetText(kTextJd), obs.jd);
  wxString magnitude = Field(obs.magnitude, sizeof obs.magnitude);
  const wxString band = Field(obs.colour, sizeof obs.colour);
  // The band follows the magnitude text only when the colour is not empty, so a visual estimate
  // shows its magnitude alone.
  if (!band.empty()) magnitude += " " + band;
  text += "\n" + config->GetText(kTextMagnitude) + ": " + magnitude;
  text += "\n" + config->GetText(kTextScope) + ": " + Field(obs.scope, sizeof obs.scope);
  const wxString comp = Field(obs.compStars, sizeof obs.compStars);
  if (!comp.empty()) text += "\n" + config->GetText(kTextCompStars) + ": " + comp;
  const wxString comment = Field(obs.comment, sizeof obs.comment);
  if (!comment.empty()) text += "\n" + config->GetText(kTextComment) + ": " + comment;
  return text;
}

}  // namespace pelk
