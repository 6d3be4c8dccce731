// The estimates of one star gathered for its light curve: from the open
// observation database and, on request, from every other file of the
// observer (the observation file and the archives, single or yearly). Each
// estimate becomes a point with its JD, its magnitude, its kind (ordinary,
// uncertain, fainter than) and its band; the record itself is kept for the
// description shown when the pointer rests on the point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "db/DbObs.h"

class wxMemDb;

namespace pelk {

// How an estimate is drawn: a filled dot, a hollow dot, an open triangle
// pointing down at the limit.
enum CurvePointKind : uint8_t { CURVE_ORDINARY = 0, CURVE_UNCERTAIN = 1, CURVE_FAINTER = 2, CURVE_KIND_COUNT = 3 };

// The bands an estimate may be made in, in the order of the colour list;
// band 0 is the visual estimate (empty colour), the last one any colour
// the list does not hold.
enum { CURVE_VISUAL = 0, CURVE_BAND_COUNT = 18, CURVE_OTHER_BAND = CURVE_BAND_COUNT - 1 };

struct CurveRgb {
  unsigned char r, g, b;
};

// The band of a stored colour field (`size` bytes at most, up to its
// terminator).
int CurveBandOf(const char* colour, size_t size);
// The band's name as the colour list writes it ("V", "Rc"); empty for the
// visual band, "?" for the other one.
const char* CurveBandName(int band);
// The colour the band's points are drawn in.
CurveRgb CurveBandColour(int band);

// A stored magnitude text read as a value and a kind: "  9.8 " is 9.8
// ordinary, " 11.25:" 11.25 uncertain, "<12.5 " 12.5 fainter than (a
// fainter-than estimate is drawn as its limit whether uncertain or not).
// False for a damaged text (no number, a value outside 0 to 30): such an
// estimate has no place on the curve.
bool ReadCurveMagnitude(const char* field, size_t size, double* magnitude, CurvePointKind* kind);

// One point of the curve.
struct CurvePoint {
  double jd;
  float magnitude;
  uint8_t kind;   // CurvePointKind
  uint8_t band;   // 0 .. CURVE_BAND_COUNT - 1
  bool current;   // from the open observation database (its row can be selected)
  int32_t estimate;  // the record: CurveData::Estimate(estimate)
};

class CurveData {
 public:
  // The star whose estimates are gathered: compared with each estimate's
  // star regardless of case and of blanks around it.
  explicit CurveData(const wxString& star);

  const wxString& Star() const { return m_star; }

  // Adds the star's estimates of `db` (records of the observation layout);
  // `current` marks those of the open observation database. The count
  // added.
  int Add(const wxMemDb& db, bool current);
  // Orders the points by JD; call once after the last Add.
  void Finish();

  const std::vector<CurvePoint>& Points() const { return m_points; }
  const TObs_data& Estimate(int i) const { return m_records[(size_t)i]; }
  // Estimates of the star whose magnitude could not be read.
  int Unreadable() const { return m_unreadable; }
  // How many points each band has.
  const int* BandCounts() const { return m_bandCounts; }
  // The extent of the points: false when there are none.
  bool Extent(double* jdMin, double* jdMax, double* magMin, double* magMax) const;

 private:
  bool IsOurs(const TObs_data& obs) const;

  wxString m_star;
  char m_name[sizeof(TObs_data::variable)] = "";
  size_t m_nameLength = 0;
  std::vector<CurvePoint> m_points;
  std::vector<TObs_data> m_records;
  int m_unreadable = 0;
  int m_bandCounts[CURVE_BAND_COUNT] = {};
};

// The observer's files beside the open one, for "archives too": the
// observation file, then the single archive or each yearly archive (in the
// order the folder lists them), each as a full path, those that exist
// (readable or not).
std::vector<wxString> ObserverCurveFiles(const wxString& folder, const wxString& code, bool yearly);

// Gathers the curve of `star`: the estimates of `open` (the database the
// program works on), and with `archivesToo` those of every file of
// ObserverCurveFiles that is not the one `open` holds, read without
// changing anything (no scope use is counted, nothing is written). The
// files that could not be read are added to `unreadable` when given.
void GatherCurve(CurveData& data, const wxDbObs& open, bool archivesToo, const wxString& folder,
                 const wxString& code, bool yearly, std::vector<wxString>* unreadable = nullptr);

// What is shown of an estimate when the pointer rests on it, one line
// each: local date and time with the JD, magnitude and band, scope,
// comparison stars, comment (the last lines only when not empty). The
// labels are the browser's column headers.
wxString CurvePointText(const TObs_data& obs);

}  // namespace pelk
