#include "db/EstimateImport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>

#include "astro/AstroTime.h"
#include "base/Latin1.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/Magnitude.h"
#include "db/StarEdit.h"

namespace pelk {

const char kImportedStarHarvard[] = "9999+99";
const char kImportedStarType[] = "?";

namespace {

// A JD written with four decimals is read back as a double a hair away
// from the one stored: the margin keeps "within 0.0001 day" true for it.
const double kJdMargin = 1e-7;

// The star of an estimate as a key: its field's bytes in capitals, since
// the entry dialog keeps the case the observer typed.
std::string StarKey(const char* field, size_t size) {
  std::string key(field, strnlen(field, size));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return key;
}

// The magnitude of a stored text as one number: the fainter-than flag and
// the value in hundredths, so that 9.8 and 9.80 are the same magnitude and
// the uncertainty flag plays no part.
int MagnitudeKey(const char* field, size_t size) {
  const StoredMagnitude m = ReadStoredMagnitude(field, size);
  const size_t length = strnlen(field, size);
  const int hundredths = length > 5 && field[5] >= '0' && field[5] <= '9' ? field[5] - '0' : 0;
  return (m.fainter ? 1000000 : 0) + m.tenths * 10 + hundredths;
}

struct Stamp {
  int star;
  double jd;
  int magnitude;
  bool operator<(const Stamp& o) const { return std::tie(star, jd) < std::tie(o.star, o.jd); }
};

// The earliest stamp that could be the same estimate as `s`.
Stamp Earliest(const Stamp& s) { return {s.star, s.jd - kDuplicateJdDays - kJdMargin, 0}; }

// Whether the stamps from `it` on (sorted by star, then JD, starting at
// Earliest(s)) hold the estimate `s`.
template <typename Iterator>
bool SameFrom(Iterator it, Iterator end, const Stamp& s) {
  for (; it != end; ++it) {
    if (it->star != s.star || it->jd > s.jd + kDuplicateJdDays + kJdMargin) break;
    if (it->magnitude == s.magnitude) return true;
  }
  return false;
}

bool Holds(const std::vector<Stamp>& sorted, const Stamp& s) {
  return SameFrom(std::lower_bound(sorted.begin(), sorted.end(), Earliest(s)), sorted.end(), s);
}

bool Holds(const std::multiset<Stamp>& set, const Stamp& s) {
  return SameFrom(set.lower_bound(Earliest(s)), set.end(), s);
}

// Numbers for the stars of the estimates, in the order they first appear.
struct StarIds {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
  explicit StarIds(const TImportFile& file) {
    for (const TImportEstimate& e : file.estimates) {
      const std::string key = StarKey(e.obs.variable, sizeof e.obs.variable);
      if (ids.emplace(key, (int)names.size()).second) names.push_back(key);
    }
  }
  int Of(const TImportEstimate& e) const { return ids.at(StarKey(e.obs.variable, sizeof e.obs.variable)); }
};

int YearOf(double jd) {
  int year = 0, month = 0, day = 0;
  wxAstroTime::jd2ymd((long)std::floor(jd + 0.5), &year, &month, &day);
  return year;
}

bool InTable(const wxDbStars& stars, const std::string& name) {
  char key[sizeof(TStar_data::name) + 1] = {};
  strncpy(key, name.c_str(), sizeof(TStar_data::name));
  return stars.GetIndex(key, 0) >= 0;
}

// The name the estimate stores: the table's, found as the file writes it
// (a supernova's lower-case tail) or in capitals; a star the table lacks
// is named in capitals, as the star editor names the stars it adds.
std::string StoredName(const wxDbStars& stars, const char* field, size_t size, bool* known) {
  const std::string written(field, strnlen(field, size));
  *known = true;
  if (InTable(stars, written)) return written;
  const std::string upper = StarKey(field, size);
  *known = InTable(stars, upper);
  return upper;
}

// Deletes the records from `from` on, as if they had never been added.
void TakeBackFrom(wxMemDb& db, int from, bool wasDirty) {
  const int count = db.GetCount();
  if (from < count) {
    std::vector<unsigned char> doomed((size_t)count, 0);
    std::fill(doomed.begin() + from, doomed.end(), 1);
    db.DeleteMarked(doomed.data());
  }
  if (!wasDirty) db.AbandonChanges();
}

wxString Text(int id) { return config ? config->GetText(id) : wxString(); }

}  // namespace

TImportSurvey SurveyImport(const TImportFile& file, const wxDbObs& obs, const wxDbStars& stars) {
  TImportSurvey survey;
  survey.perObserver.assign(file.observers.size(), 0);
  survey.stored.assign(file.estimates.size(), 0);
  const StarIds ids(file);

  // 1. The stored estimates of those stars, sorted by star and JD: one pass
  //    over the file however many estimates it holds.
  std::vector<Stamp> held;
  TObs_data rec;
  for (int i = 0; obs.Get(i, &rec) == 1; ++i) {
    auto it = ids.ids.find(StarKey(rec.variable, sizeof rec.variable));
    if (it != ids.ids.end())
      held.push_back({it->second, rec.jd, MagnitudeKey(rec.magnitude, sizeof rec.magnitude)});
  }
  std::sort(held.begin(), held.end());

  // 2. Each estimate: its observer, its year, whether it is held.
  bool first = true;
  for (size_t i = 0; i < file.estimates.size(); ++i) {
    const TImportEstimate& e = file.estimates[i];
    if (e.observer >= 0 && (size_t)e.observer < survey.perObserver.size()) ++survey.perObserver[(size_t)e.observer];
    const int year = YearOf(e.obs.jd);
    survey.firstYear = first ? year : std::min(survey.firstYear, year);
    survey.lastYear = first ? year : std::max(survey.lastYear, year);
    first = false;
    const Stamp s{ids.Of(e), e.obs.jd, MagnitudeKey(e.obs.magnitude, sizeof e.obs.magnitude)};
    if (Holds(held, s)) {
      survey.stored[i] = 1;
      ++survey.alreadyStored;
    }
  }

  // 3. The stars, and those the table lacks.
  std::vector<bool> seen(ids.names.size(), false);
  for (const TImportEstimate& e : file.estimates) {
    const int id = ids.Of(e);
    if (seen[(size_t)id]) continue;
    seen[(size_t)id] = true;
    bool known = false;
    const std::string name = StoredName(stars, e.obs.variable, sizeof e.obs.variable, &known);
    survey.stars.push_back(FromLatin1(name));
    if (!known) survey.unknownStars.push_back(FromLatin1(name));
  }
  std::sort(survey.stars.begin(), survey.stars.end());
  std::sort(survey.unknownStars.begin(), survey.unknownStars.end());
  return survey;
}

TImportSummary ImportEstimates(const TImportFile& file, const TImportSurvey& survey, const TImportChoice& choice,
                               wxDbObs& obs, wxDbStars& stars, wxDbScope& scope) {
  TImportSummary summary;
  summary.refused = file.refused;
  const StarIds ids(file);

  // 1. Which estimates are stored: the chosen observers', of stars the
  //    table knows or may learn, held neither by the file nor earlier in
  //    this import.
  std::vector<TObs_data> storing;
  std::multiset<Stamp> taken;
  std::vector<std::string> newStars;
  std::set<std::string> unknown;
  for (const wxString& name : survey.unknownStars) unknown.insert(ToLatin1(name));
  for (size_t i = 0; i < file.estimates.size(); ++i) {
    const TImportEstimate& e = file.estimates[i];
    const bool chosen = e.observer >= 0 && (size_t)e.observer < choice.observers.size() &&
                        choice.observers[(size_t)e.observer];
    if (!chosen) {
      ++summary.otherObservers;
      continue;
    }
    TImportRefused refused;
    refused.line = e.line;
    const std::string star = StarKey(e.obs.variable, sizeof e.obs.variable);
    if (!choice.addUnknownStars && unknown.count(star)) {
      refused.reason = REFUSED_UNKNOWN_STAR;
      refused.detail = FromLatin1(star);
      summary.refused.push_back(refused);
      continue;
    }
    const Stamp s{ids.Of(e), e.obs.jd, MagnitudeKey(e.obs.magnitude, sizeof e.obs.magnitude)};
    if ((i < survey.stored.size() && survey.stored[i]) || Holds(taken, s)) {
      refused.reason = REFUSED_DUPLICATE;
      summary.refused.push_back(refused);
      ++summary.duplicates;
      continue;
    }
    taken.insert(s);
    TObs_data rec = e.obs;
    bool known = false;
    CopyField(rec.variable, sizeof rec.variable, StoredName(stars, e.obs.variable, sizeof e.obs.variable, &known).c_str());
    CopyField(rec.scope, sizeof rec.scope, choice.scope);
    storing.push_back(rec);
    if (e.cuts != CUT_NONE) summary.cut.push_back({e.line, e.cuts});
    if (unknown.erase(star)) newStars.push_back(star);
  }
  std::stable_sort(summary.refused.begin(), summary.refused.end(),
                   [](const TImportRefused& a, const TImportRefused& b) { return a.line < b.line; });
  if (storing.empty()) return summary;

  auto failed = [&summary](ImportResult result) {
    summary.result = result;
    summary.imported = 0;
    summary.starsAdded = 0;
    summary.cut.clear();
    return summary;
  };

  // 2. The estimates join the records in memory, counted in their scopes.
  const int obsBefore = obs.GetCount();
  const bool obsDirty = obs.IsDirty();
  const std::vector<TScopeUsage> usage = scope.UsageSnapshot();
  if (obs.InsertMany(storing.data(), storing.size()) != 0) {
    TakeBackFrom(obs, obsBefore, obsDirty);
    scope.RestoreUsage(usage);
    return failed(IMPORT_NO_ROOM);
  }
  auto takeBackEstimates = [&] {
    TakeBackFrom(obs, obsBefore, obsDirty);
    scope.RestoreUsage(usage);
  };

  // 3. The new stars, written before any estimate names them.
  const int starsBefore = stars.GetCount();
  const bool starsDirty = stars.IsDirty();
  if (!newStars.empty()) {
    for (const std::string& name : newStars) {
      TStar_data star;
      MakeStarRecord(&star, FromLatin1(name), kImportedStarHarvard, kImportedStarType, 'U');
      if (stars.Insert(&star) != 0) {
        TakeBackFrom(stars, starsBefore, starsDirty);
        takeBackEstimates();
        return failed(IMPORT_NO_ROOM);
      }
    }
    if (stars.SaveChanges() != 0) {
      TakeBackFrom(stars, starsBefore, starsDirty);
      takeBackEstimates();
      return failed(IMPORT_STARS_NOT_SAVED);
    }
  }

  // 4. The observation file, in one atomic save.
  if (obs.SaveChanges() != 0) {
    takeBackEstimates();
    if (!newStars.empty()) {
      TakeBackFrom(stars, starsBefore, true);
      if (stars.SaveChanges() != 0) summary.starsLeftOnDisk = true;
    }
    return failed(IMPORT_OBS_NOT_SAVED);
  }
  summary.imported = (int)storing.size();
  summary.starsAdded = (int)newStars.size();
  return summary;
}

wxString CutText(unsigned cuts) {
  wxString kept;
  const struct {
    unsigned cut;
    int field;
    int limit;
  } fields[] = {{CUT_COMP_STARS, kTextFieldCompStars, IMPORT_COMP_STARS_MAX},
                {CUT_CHART, kTextFieldChart, IMPORT_CHART_MAX},
                {CUT_COMMENT, kTextCommentLabel, IMPORT_COMMENT_MAX}};
  for (const auto& f : fields) {
    if (!(cuts & f.cut)) continue;
    wxString name = Text(f.field);
    name.Replace("&", wxString());
    if (!kept.empty()) kept += ", ";
    kept += wxString::Format("%s %d", name.Lower(), f.limit);
  }
  return wxString::Format(Text(kTextImportCut), kept);
}

}  // namespace pelk
