#include "db/AavsoRead.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unordered_map>

#include "astro/AstroTime.h"
#include "base/Latin1.h"
#include "base/WholeFile.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/Magnitude.h"
#include "db/ObsEntry.h"
#include "report/VisualFormat.h"

namespace pelk {

namespace {

// A download of many years of a busy star is tens of megabytes; a file far
// beyond that is not one, and is not taken into memory.
const long long kLargestFile = 512LL * 1024 * 1024;
// Julian Dates of visual estimates: from long before the first one kept to
// long after this program.
const double kEarliestJd = 2000000.0;
const double kLatestJd = 3000000.0;

// The longest piece of a field a refusal names.
const size_t kShownDetail = 40;

// The fields of a Visual File Format line.
enum { V_NAME, V_DATE, V_MAG, V_CODES, V_COMP1, V_COMP2, V_CHART, V_NOTES, V_FIELDS };

// The columns of a download that are read, and where they stand in a file
// without its header line.
enum { D_JD, D_MAG, D_BAND, D_OBSERVER, D_CODES, D_COMP1, D_COMP2, D_CHART, D_COMMENT, D_STAR, D_COLUMNS };
const struct {
  const char* name;
  int position;
  bool needed;
} kDownloadColumns[D_COLUMNS] = {
    {"JD", 0, true},          {"Magnitude", 1, true},    {"Band", 4, true},        {"Observer Code", 5, false},
    {"Comment Code(s)", 6, false}, {"Comp Star 1", 7, false}, {"Comp Star 2", 8, false}, {"Charts", 9, false},
    {"Comments", 10, false},  {"Star Name", 17, true},
};

struct Range {
  const char* begin;
  const char* end;
};

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return s;
}

bool SameWord(const std::string& a, const char* b) { return Upper(Trim(a)) == Upper(b); }

// The lines of the text: CR LF, LF and a lone CR each end one.
// Stops after IMPORT_MAX_LINES + 1: a file of more lines is refused whole.
std::vector<Range> SplitLines(const char* p, const char* end) {
  std::vector<Range> lines;
  const char* start = p;
  while (p < end && lines.size() <= IMPORT_MAX_LINES) {
    if (*p == '\n' || *p == '\r') {
      lines.push_back({start, p});
      if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
      start = ++p;
    } else {
      ++p;
    }
  }
  if (start < end && lines.size() <= IMPORT_MAX_LINES) lines.push_back({start, end});
  return lines;
}

bool IsBlank(const Range& r) {
  for (const char* p = r.begin; p < r.end; ++p)
    if (*p != ' ' && *p != '\t') return false;
  return true;
}

// Splits a line at `delim`. With `quotes`, a field that begins with a
// quotation mark runs to the mark that closes it (two marks stand for one)
// and may hold the delimiter; false when one is never closed.
bool SplitFields(const Range& line, char delim, bool quotes, std::vector<std::string>* fields) {
  fields->clear();
  const char* p = line.begin;
  for (;;) {
    std::string field;
    const char* q = p;
    while (q < line.end && (*q == ' ' || *q == '\t') && *q != delim) ++q;
    if (quotes && q < line.end && *q == '"') {
      ++q;
      for (;;) {
        if (q >= line.end) return false;
        if (*q == '"') {
          if (q + 1 < line.end && q[1] == '"') {
            field += '"';
            q += 2;
            continue;
          }
          ++q;
          break;
        }
        field += *q++;
      }
      // Whatever stands between the closing mark and the delimiter belongs
      // to the field too.
      while (q < line.end && *q != delim) field += *q++;
    } else {
      q = p;
      while (q < line.end && *q != delim) field += *q++;
    }
    fields->push_back(field);
    if (q >= line.end) return true;
    p = q + 1;
  }
}

// The bytes of a field as record bytes: ISO-8859-1, from UTF-8 when the file
// is UTF-8; control characters become blanks, so nothing ends a field early.
std::string RecordText(const std::string& field, bool utf8) {
  std::string out = field;
  bool high = false;
  for (char c : out)
    if ((unsigned char)c >= 0x80) high = true;
  if (high && utf8) out = ToLatin1(wxString::FromUTF8(field.data(), field.size()));
  for (char& c : out)
    if ((unsigned char)c < 0x20 || c == 0x7f) c = ' ';
  return Trim(out);
}

// A field the Visual File Format fills with "na" when it has nothing.
std::string Optional(const std::string& field) { return SameWord(field, "na") ? std::string() : Trim(field); }

// Copies `text` into a record field of `size` bytes; sets `cut` in `cuts`
// when it had to be shortened to `limit` characters.
void Put(char* field, size_t size, const std::string& text, size_t limit, unsigned cut, unsigned* cuts) {
  std::string kept = text;
  if (kept.size() > limit) {
    kept.resize(limit);
    // A cut never leaves a blank at the end that was not the last character.
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    *cuts |= cut;
  }
  CopyField(field, size, kept.c_str());
}

bool ParseJd(const std::string& text, double* jd) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > 40) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  double v = 0;
  if (!wxString(t).ToCDouble(&v) || !std::isfinite(v) || v < kEarliestJd || v > kLatestJd) return false;
  *jd = v;
  return true;
}

// Reads up to `maxDigits` digits at `p`; false when there are none.
bool Number(const std::string& s, size_t* p, int maxDigits, int* value) {
  int digits = 0, v = 0;
  while (*p < s.size() && s[*p] >= '0' && s[*p] <= '9' && digits < maxDigits) {
    v = v * 10 + (s[*p] - '0');
    ++*p;
    ++digits;
  }
  *value = v;
  return digits > 0;
}

class Reader {
 public:
  Reader(const std::string& bytes, TImportFile* file) : m_file(file), m_bytes(&bytes) {
    const char* b = bytes.data();
    const char* e = b + bytes.size();
    if (bytes.size() >= 3 && memcmp(b, "\xEF\xBB\xBF", 3) == 0) b += 3;
    m_utf8 = IsValidUtf8(b, (size_t)(e - b));
    m_lines = SplitLines(b, e);
    m_file->lines = (int)m_lines.size();
  }

  void Read() {
    if (m_lines.size() > IMPORT_MAX_LINES) {
      m_file->problem = IMPORT_FILE_TOO_LARGE;
      return;
    }
    size_t first = 0;
    while (first < m_lines.size() && IsBlank(m_lines[first])) ++first;
    if (first == m_lines.size()) return;
    const Range& line = m_lines[first];
    if (*line.begin == '#') {
      ReadVisual(first);
      return;
    }
    std::vector<std::string> fields;
    if (!SplitFields(line, ',', true, &fields) || fields.empty()) return;
    double jd = 0;
    if (SameWord(fields[0], "JD")) {
      ReadDownload(first, true);
    } else if (ParseJd(fields[0], &jd)) {
      ReadDownload(first, false);
    }
  }

 private:
  void Refuse(size_t index, ImportRefusal reason, const std::string& detail = std::string(), int number = 0,
              int needed = 0) {
    TImportRefused r;
    r.line = (int)index + 1;
    r.reason = reason;
    // A field of any length is named by its start: the line number says
    // where the rest is.
    std::string shown = detail;
    if (shown.size() > kShownDetail) {
      shown.resize(m_utf8 ? Utf8PrefixLength(shown, kShownDetail) : kShownDetail);
      shown += "...";
    }
    r.detail = m_utf8 ? wxString::FromUTF8(shown.data(), shown.size()) : FromLatin1(shown);
    r.number = number;
    r.needed = needed;
    m_file->refused.push_back(r);
  }

  int Observer(const std::string& code) {
    const std::string c = RecordText(code, m_utf8);
    auto it = m_observers.find(c);
    if (it != m_observers.end()) return it->second;
    const int index = (int)m_file->observers.size();
    m_file->observers.push_back(FromLatin1(c));
    m_observers.emplace(c, index);
    return index;
  }

  // The parameter lines at the top of a Visual File Format file.
  void ReadVisual(size_t first) {
    std::unordered_map<std::string, std::string> params;
    size_t i = first;
    for (; i < m_lines.size(); ++i) {
      const Range& r = m_lines[i];
      if (IsBlank(r)) continue;
      if (*r.begin != '#') break;
      const std::string text(r.begin + 1, r.end);
      const size_t eq = text.find('=');
      // "#NAME=value"; "# ..." is a comment, whatever it says.
      if (eq == std::string::npos || text.empty() || text[0] == ' ' || text[0] == '\t') continue;
      const std::string key = Upper(Trim(text.substr(0, eq)));
      if (!params.count(key)) params[key] = Trim(text.substr(eq + 1));
    }
    auto param = [&params](const char* key) {
      auto it = params.find(key);
      return it == params.end() ? std::string() : it->second;
    };
    if (!params.count("TYPE")) return;
    m_file->format = IMPORT_VISUAL;
    if (!SameWord(param("TYPE"), "Visual")) {
      Problem(IMPORT_FILE_NOT_VISUAL, param("TYPE"));
      return;
    }
    const std::string obsType = param("OBSTYPE");
    if (!obsType.empty() && !SameWord(obsType, "Visual")) {
      Problem(IMPORT_FILE_NOT_VISUAL, obsType);
      return;
    }
    const std::string date = param("DATE");
    const bool excel = SameWord(date, "EXCEL");
    if (!date.empty() && !excel && !SameWord(date, "JD")) {
      Problem(IMPORT_FILE_DATE_FORMAT, date);
      return;
    }
    char delim = ',';
    const std::string d = param("DELIM");
    if (SameWord(d, "tab")) delim = '\t';
    else if (SameWord(d, "comma")) delim = ',';
    else if (!d.empty()) delim = d[0];
    m_file->problem = IMPORT_FILE_OK;
    const int observer = Observer(param("OBSCODE"));

    std::vector<std::string> fields;
    for (; i < m_lines.size(); ++i) {
      const Range& r = m_lines[i];
      if (IsBlank(r) || *r.begin == '#') continue;
      SplitFields(r, delim, false, &fields);
      if (fields.size() < V_FIELDS) {
        Refuse(i, REFUSED_TOO_FEW_FIELDS, std::string(), (int)fields.size(), V_FIELDS);
        continue;
      }
      // The notes are the last field: a delimiter in them is theirs.
      for (size_t f = V_FIELDS; f < fields.size(); ++f) fields[V_NOTES] += delim + fields[f];
      Line line;
      line.star = fields[V_NAME];
      line.date = fields[V_DATE];
      line.excel = excel;
      line.magnitude = fields[V_MAG];
      line.codes = Optional(fields[V_CODES]);
      line.comp1 = Optional(fields[V_COMP1]);
      line.comp2 = Optional(fields[V_COMP2]);
      line.chart = Optional(fields[V_CHART]);
      line.comment = Optional(fields[V_NOTES]);
      line.observer = observer;
      Estimate(i, line);
    }
    WordAsTheChecker(*m_bytes);
  }

  void ReadDownload(size_t first, bool header) {
    m_file->format = IMPORT_DOWNLOAD;
    int column[D_COLUMNS];
    size_t named = 0;
    std::vector<std::string> fields;
    size_t i = first;
    if (header) {
      SplitFields(m_lines[first], ',', true, &fields);
      named = fields.size();
      for (int c = 0; c < D_COLUMNS; ++c) {
        column[c] = -1;
        for (size_t f = 0; f < fields.size(); ++f)
          if (SameWord(fields[f], kDownloadColumns[c].name)) {
            column[c] = (int)f;
            break;
          }
        if (column[c] < 0 && kDownloadColumns[c].needed) {
          Problem(IMPORT_FILE_MISSING_COLUMN, kDownloadColumns[c].name);
          return;
        }
      }
      ++i;
    } else {
      for (int c = 0; c < D_COLUMNS; ++c) column[c] = kDownloadColumns[c].position;
    }
    m_file->problem = IMPORT_FILE_OK;
    int needed = 0;
    for (int c = 0; c < D_COLUMNS; ++c)
      if (kDownloadColumns[c].needed) needed = std::max(needed, column[c] + 1);

    for (; i < m_lines.size(); ++i) {
      const Range& r = m_lines[i];
      if (IsBlank(r)) continue;
      if (!SplitFields(r, ',', true, &fields)) {
        Refuse(i, REFUSED_OPEN_QUOTE);
        continue;
      }
      // The header again, as where two downloads were put together.
      if (SameWord(fields[0], "JD")) continue;
      if ((int)fields.size() < needed) {
        Refuse(i, REFUSED_TOO_FEW_FIELDS, std::string(), (int)fields.size(), needed);
        continue;
      }
      if (header && fields.size() > named && !Realign(&fields, named, column)) {
        Refuse(i, REFUSED_EXTRA_FIELDS, std::string(), (int)fields.size(), (int)named);
        continue;
      }
      auto at = [&](int c) { return column[c] >= 0 && column[c] < (int)fields.size() ? fields[(size_t)column[c]] : std::string(); };
      const std::string band = Trim(at(D_BAND));
      if (!SameWord(band, "Vis.") && !SameWord(band, "Vis") && !SameWord(band, "Visual")) {
        Refuse(i, REFUSED_NOT_VISUAL, band);
        continue;
      }
      Line line;
      line.star = at(D_STAR);
      line.date = at(D_JD);
      line.magnitude = at(D_MAG);
      line.codes = Trim(at(D_CODES));
      line.comp1 = Trim(at(D_COMP1));
      line.comp2 = Trim(at(D_COMP2));
      line.chart = Trim(at(D_CHART));
      line.comment = Trim(at(D_COMMENT));
      line.observer = Observer(Trim(at(D_OBSERVER)));
      Estimate(i, line);
    }
  }

  // A line with more fields than the header names: either empty fields
  // after the last column, or commas outside quotation marks in the
  // comment, the one column of free text, which moved every column after
  // it. The star's name decides: the reading that finds it, where the other
  // finds none, is taken, and the comment gets its commas back. False when
  // both readings find a name (or neither does): the line is refused
  // rather than stored under a wrong star.
  static bool Realign(std::vector<std::string>* fields, size_t named, const int* column) {
    const size_t extra = fields->size() - named;
    bool emptyTail = true;
    for (size_t f = named; f < fields->size(); ++f)
      if (!Trim((*fields)[f]).empty()) emptyTail = false;
    const int star = column[D_STAR], comment = column[D_COMMENT];
    auto nameAt = [fields](size_t f) { return f < fields->size() && !Trim((*fields)[f]).empty(); };
    const bool asIs = emptyTail && nameAt((size_t)star);
    const bool shifted = comment >= 0 && nameAt((size_t)star + (star > comment ? extra : 0));
    if (asIs == shifted) return false;
    if (asIs) {
      fields->resize(named);
      return true;
    }
    std::vector<std::string>& f = *fields;
    for (size_t k = 1; k <= extra; ++k) f[(size_t)comment] += "," + f[(size_t)comment + k];
    f.erase(f.begin() + comment + 1, f.begin() + comment + 1 + (long)extra);
    return true;
  }

  struct Line {
    std::string star, date, magnitude, codes, comp1, comp2, chart, comment;
    bool excel = false;
    int observer = 0;
  };

  // Checks one line's fields and keeps the estimate they make.
  void Estimate(size_t index, const Line& line) {
    std::string star = RecordText(line.star, m_utf8);
    // The validation files write an apostrophe in a name as a grave accent.
    std::replace(star.begin(), star.end(), '\'', '`');
    // Blanks as the star field takes them: none at the ends, one between words.
    std::string collapsed;
    for (char c : star) {
      if (c == ' ' || c == '\t') {
        if (!collapsed.empty() && collapsed.back() != ' ') collapsed += ' ';
      } else {
        collapsed += c;
      }
    }
    while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    if (collapsed.empty()) {
      Refuse(index, REFUSED_NO_STAR);
      return;
    }
    if (collapsed.size() > IMPORT_STAR_MAX) {
      Refuse(index, REFUSED_LONG_STAR, Trim(line.star));
      return;
    }
    double jd = 0;
    const bool dated = line.excel ? ExcelDateToJd(line.date, &jd) : ParseJd(line.date, &jd);
    if (!dated) {
      Refuse(index, REFUSED_DATE, Trim(line.date));
      return;
    }
    // What the Visual File Format writes in words in the notes: remarks
    // that have no code, further comparison stars, a band.
    std::string codes = line.codes, moreComps, band;
    std::string comment = RecordText(line.comment, m_utf8);
    ReadNotes(&comment, &codes, &moreComps, &band);
    if (!band.empty()) {
      Refuse(index, REFUSED_NOT_VISUAL, band);
      return;
    }
    std::string remarks, leftover;
    bool uncertain = false;
    CommentCodesToRemarks(codes, &remarks, &leftover, &uncertain);
    std::string magnitude;
    if (!ImportMagnitude(line.magnitude, uncertain, &magnitude)) {
      Refuse(index, REFUSED_MAGNITUDE, Trim(line.magnitude));
      return;
    }

    TImportEstimate e;
    memset(&e.obs, 0, sizeof e.obs);
    e.line = (int)index + 1;
    e.observer = line.observer;
    CopyField(e.obs.variable, sizeof e.obs.variable, collapsed.c_str());
    e.obs.jd = jd;
    CopyField(e.obs.magnitude, sizeof e.obs.magnitude, magnitude.c_str());
    CopyField(e.obs.remarks, sizeof e.obs.remarks, remarks.c_str(), false);
    std::string comp = RecordText(line.comp1, m_utf8);
    const std::string comp2 = RecordText(line.comp2, m_utf8);
    for (const std::string& more : {comp2, moreComps})
      if (!more.empty()) comp += comp.empty() ? more : " " + more;
    Put(e.obs.compStars, sizeof e.obs.compStars, comp, IMPORT_COMP_STARS_MAX, CUT_COMP_STARS, &e.cuts);
    Put(e.obs.chart, sizeof e.obs.chart, RecordText(line.chart, m_utf8), IMPORT_CHART_MAX, CUT_CHART, &e.cuts);
    if (!leftover.empty()) comment = "[" + leftover + "]" + (comment.empty() ? "" : " " + comment);
    Put(e.obs.comment, sizeof e.obs.comment, comment, IMPORT_COMMENT_MAX, CUT_COMMENT, &e.cuts);
    m_file->estimates.push_back(e);
  }

  // Takes out of the notes the parts the Visual File Format writer puts
  // there, joined by " / ": the words of a remark code without an AAVSO
  // code (its letter joins `codes`), "also compared with ..." (`comps`) and
  // "band ..." (`band`). What is left is the comment.
  static void ReadNotes(std::string* notes, std::string* codes, std::string* comps, std::string* band) {
    static const std::string kJoint = " / ", kAlso = "also compared with ", kBand = "band ";
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      const size_t at = notes->find(kJoint, start);
      parts.push_back(notes->substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + kJoint.size();
    }
    std::string kept;
    for (const std::string& part : parts) {
      const RemarkMapping* words = nullptr;
      for (const RemarkMapping& m : kRemarkMappings)
        if (m.words && part == m.words) words = &m;
      if (words) {
        *codes += words->remark;
      } else if (part.compare(0, kAlso.size(), kAlso) == 0 && part.size() > kAlso.size()) {
        *comps = Trim(part.substr(kAlso.size()));
      } else if (part.compare(0, kBand.size(), kBand) == 0 && IsBand(part.substr(kBand.size()))) {
        *band = part.substr(kBand.size());
      } else {
        if (!kept.empty()) kept += kJoint;
        kept += part;
      }
    }
    *notes = kept;
  }

  // One of the photometric bands an estimate can name (not the empty one
  // of a visual estimate).
  static bool IsBand(const std::string& text) {
    if (text.empty() || !config) return false;
    const wxString bands = "|" + config->GetText(kTextBandList);
    return bands.find("|" + wxString(text) + "|") != wxString::npos;
  }

  // The checker's words for the lines refused here for the fault it names
  // too. Its lines end in LF or CR LF: a file with a lone CR is numbered
  // otherwise, and keeps the reasons given here.
  void WordAsTheChecker(const std::string& bytes) {
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
      if (bytes[i] == '\r' && bytes[i + 1] != '\n') return;
    if (!bytes.empty() && bytes.back() == '\r') return;
    const std::vector<VisualRefusal> checked = CheckVisualFile(bytes);
    size_t c = 0;
    for (TImportRefused& r : m_file->refused) {
      while (c < checked.size() && checked[c].line < r.line) ++c;
      for (size_t k = c; k < checked.size() && checked[k].line == r.line; ++k)
        if (SameFault(r.reason, checked[k].fault)) {
          r.wording = VisualRefusalText(checked[k]);
          break;
        }
    }
  }

  static bool SameFault(ImportRefusal reason, VisualFault fault) {
    switch (reason) {
      case REFUSED_TOO_FEW_FIELDS: return fault == VISUAL_FIELD_COUNT;
      case REFUSED_NO_STAR: return fault == VISUAL_EMPTY_FIELD || fault == VISUAL_BAD_NAME;
      case REFUSED_DATE: return fault == VISUAL_BAD_DATE;
      case REFUSED_MAGNITUDE: return fault == VISUAL_BAD_MAGNITUDE;
      default: return false;
    }
  }

  void Problem(ImportFileProblem problem, const std::string& detail) {
    m_file->problem = problem;
    m_file->problemDetail = FromLatin1(RecordText(detail, m_utf8));
  }

  TImportFile* m_file;
  const std::string* m_bytes;
  bool m_utf8 = false;
  std::vector<Range> m_lines;
  std::unordered_map<std::string, int> m_observers;
};

wxString Text(int id) { return config ? config->GetText(id) : wxString(); }

// Item `n` of a "|"-separated list text.
wxString Item(int id, int n) {
  wxString list = Text(id);
  for (int i = 0; i < n; ++i) list = list.AfterFirst('|');
  return list.BeforeFirst('|');
}

}  // namespace

TImportFile ReadImportFile(const std::string& bytes) {
  TImportFile file;
  Reader(bytes, &file).Read();
  return file;
}

bool ReadImportPath(const wxString& path, TImportFile* file, int* errorCode) {
  const std::string name(path.fn_str());
  struct stat st;
  if (stat(name.c_str(), &st) != 0) {
    if (errorCode) *errorCode = errno;
    return false;
  }
  // Only a plain file has an end and a size to check: a pipe would keep the
  // program waiting for a writer, and a device such as /dev/zero never ends.
  if (!S_ISREG(st.st_mode)) {
    if (errorCode) *errorCode = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if ((long long)st.st_size > kLargestFile) {
    if (errorCode) *errorCode = EFBIG;
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(name, bytes, errorCode)) return false;
  *file = ReadImportFile(bytes);
  return true;
}

void CommentCodesToRemarks(const std::string& codes, std::string* remarks, std::string* leftover, bool* uncertain) {
  remarks->clear();
  leftover->clear();
  *uncertain = false;
  std::string found, kept;
  auto once = [](std::string& s, char c) {
    if (s.find(c) == std::string::npos) s += c;
  };
  for (char c : codes) {
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    if (c == kUncertainMark || c == kUncertainAavsoCode) {
      *uncertain = true;
    } else if (const AavsoCommentCode* current = AavsoCommentCodeOf(c)) {
      once(found, current->remark);
      if (!current->exact) once(kept, c);
    } else if (c >= 'A' && c <= 'Z') {
      if (strchr(kRemarkCodes, c)) once(found, c);
      else once(kept, c);
    }
  }
  // In the order the remarks dialog writes them; a fifth stays in the
  // comment.
  for (const char* code = kRemarkCodes; *code; ++code)
    if (found.find(*code) != std::string::npos) {
      if (remarks->size() < REMARK_CODES_MAX) *remarks += *code;
      else once(kept, *code);
    }
  *leftover = kept;
}

bool ImportMagnitude(const std::string& text, bool uncertain, std::string* stored) {
  std::string t = Trim(text);
  bool fainter = false;
  if (!t.empty() && t[0] == '<') {
    fainter = true;
    t = Trim(t.substr(1));
  }
  if (!t.empty() && t.back() == ':') {
    uncertain = true;
    t = Trim(t.substr(0, t.size() - 1));
  }
  if (t.empty() || t.size() > 8) return false;
  size_t points = 0;
  for (char c : t) {
    if (c == '.') ++points;
    else if (c < '0' || c > '9') return false;
  }
  if (points > 1 || t == ".") return false;
  // A file writes magnitudes as numbers: "11" is 11.0, never 1.1 as the
  // entry dialog's compact form would read it.
  if (points == 0) t += ".0";
  if (t[0] == '.') t = "0" + t;
  if (t.size() - t.find('.') - 1 > 2) return false;
  wxString formatted;
  if (!FormatMagnitude(wxString(t), formatted)) return false;
  std::string out(formatted.mb_str(wxConvISO8859_1));
  if (out.empty()) return false;
  out[0] = fainter ? kFainterMark : ' ';
  out.back() = uncertain ? kUncertainMark : ' ';
  *stored = out;
  return true;
}

bool ExcelDateToJd(const std::string& text, double* jd) {
  const std::string t = Upper(Trim(text));
  size_t p = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!Number(t, &p, 2, &month) || p >= t.size() || t[p++] != '/') return false;
  if (!Number(t, &p, 2, &day) || p >= t.size() || t[p++] != '/') return false;
  if (!Number(t, &p, 4, &year)) return false;
  while (p < t.size() && t[p] == ' ') ++p;
  if (!Number(t, &p, 2, &hour) || p >= t.size() || t[p++] != ':') return false;
  if (!Number(t, &p, 2, &minute)) return false;
  if (p < t.size() && t[p] == ':') {
    ++p;
    if (!Number(t, &p, 2, &second)) return false;
  }
  while (p < t.size() && t[p] == ' ') ++p;
  std::string half = t.substr(p);
  half.erase(std::remove(half.begin(), half.end(), '.'), half.end());
  if (half == "AM" || half == "PM") {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (half == "PM" ? 12 : 0);
  } else if (!half.empty()) {
    return false;
  }
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1000 || hour > 23 || minute > 59 || second > 59)
    return false;
  // The day must exist in its month.
  int y = 0, m = 0, d = 0;
  const long jdn = wxAstroTime::DayNumber(year, month, day);
  wxAstroTime::jd2ymd(jdn, &y, &m, &d);
  if (y != year || m != month || d != day) return false;
  const double value = (double)jdn - 0.5 + (hour * 3600 + minute * 60 + second) / 86400.0;
  if (value < kEarliestJd || value > kLatestJd) return false;
  *jd = value;
  return true;
}

wxString RefusalText(const TImportRefused& r) {
  if (!r.wording.empty()) {
    // The checker's reasons follow "Line %d: "; standing alone, they begin
    // as a sentence does.
    wxString text = r.wording;
    text[0] = wxToupper(text[0]);
    return text;
  }
  switch (r.reason) {
    case REFUSED_TOO_FEW_FIELDS: return wxString::Format(Text(kTextRefusedTooFewFields), r.number, r.needed);
    case REFUSED_EXTRA_FIELDS: return wxString::Format(Text(kTextRefusedExtraFields), r.number, r.needed);
    case REFUSED_OPEN_QUOTE: return Text(kTextRefusedOpenQuote);
    case REFUSED_NO_STAR: return Text(kTextRefusedNoStar);
    case REFUSED_LONG_STAR: return wxString::Format(Text(kTextRefusedLongStar), r.detail);
    case REFUSED_DATE: return wxString::Format(Text(kTextRefusedDate), r.detail);
    case REFUSED_MAGNITUDE: return wxString::Format(Text(kTextRefusedMagnitude), r.detail);
    case REFUSED_NOT_VISUAL: return wxString::Format(Text(kTextRefusedNotVisual), r.detail);
    case REFUSED_UNKNOWN_STAR: return wxString::Format(Text(kTextRefusedUnknownStar), r.detail);
    case REFUSED_DUPLICATE: return Text(kTextRefusedDuplicate);
  }
  return wxString();
}

wxString FileProblemText(ImportFileProblem problem, const wxString& detail) {
  switch (problem) {
    case IMPORT_FILE_OK: return wxString();
    case IMPORT_FILE_UNRECOGNISED: return wxString::Format(Text(kTextImportUnrecognised), detail);
    case IMPORT_FILE_NOT_VISUAL: return wxString::Format(Text(kTextImportNotVisualFile), detail);
    case IMPORT_FILE_DATE_FORMAT: return wxString::Format(Text(kTextImportDateFormat), detail);
    case IMPORT_FILE_MISSING_COLUMN: return wxString::Format(Text(kTextImportMissingColumn), detail);
    case IMPORT_FILE_TOO_LARGE: return wxString::Format(Text(kTextImportUnreadable), detail, wxString(strerror(EFBIG)));
  }
  return wxString();
}

wxString ImportFormatName(ImportFormat format) {
  return format == IMPORT_UNRECOGNISED ? wxString() : Item(kTextImportFormats, format == IMPORT_VISUAL ? 0 : 1);
}

}  // namespace pelk
