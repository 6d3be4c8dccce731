// The AAVSO Visual File Format: comment codes, fields, delimiter, the
// file and its checker.
//
// Every field is built from the record's bytes read as at most the field's
// width, made plain ASCII and trimmed, so that whatever a record holds the
// line has eight fields that the checker takes: that is what the fuzzing
// harness holds the writer to.
#include "report/VisualFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Latin1.h"
#include "base/WholeFile.h"
#include "config/MyConfig.h"
#include "db/Magnitude.h"
#include "db/ObsIndex.h"

namespace pelk {

const AavsoCommentCode kAavsoCommentCodes[AAVSO_COMMENT_CODES] = {
    {'B', "sky bright: moon, twilight, light pollution, aurora", 'B', true},
    {'U', "clouds, dust, smoke, haze", 'U', true},
    {'W', "poor seeing", 'W', true},
    {'L', "low in the sky, near the horizon, in trees, obstructed", 'L', true},
    {'D', "unusual activity: fading, flare", 'Y', false},
    {'Y', "outburst", 'Y', true},
    {'K', "non-AAVSO chart", 'K', true},
    {'S', "comparison-sequence problem", 'S', true},
    {'Z', "magnitude of the star uncertain", 'Z', true},
    {'I', "identification of the star uncertain", 'I', true},
    {'V', "faint star, near the observing limit, only glimpsed", 'V', true},
};

const char kRetiredAavsoCodes[] = "AFGHJMNOPQRTX";

// The remark codes in the order the remarks dialog writes them. The moon
// brightens the sky (B), haze and fog are what U covers, and every kind of
// non-AAVSO chart is K; the rest has no code any more and goes in words.
const RemarkMapping kRemarkMappings[REMARK_MAPPINGS] = {
    {'A', 0, "AAVSO Atlas sequence"},
    {'B', 'B', nullptr},
    {'G', 'K', nullptr},
    {'H', 'U', nullptr},
    {'I', 'I', nullptr},
    {'J', 'K', nullptr},
    {'K', 'K', nullptr},
    {'L', 'L', nullptr},
    {'M', 'B', nullptr},
    {'N', 0, "position angle"},
    {'O', 0, "other comment"},
    {'R', 0, "color comment"},
    {'S', 'S', nullptr},
    {'T', 'K', nullptr},
    {'U', 'U', nullptr},
    {'V', 'V', nullptr},
    {'W', 'W', nullptr},
    {'Y', 'Y', nullptr},
    {'Z', 'Z', nullptr},
};

const char* const kVisualFieldNames[VISUAL_FIELDS] = {"NAME",  "DATE",  "MAG",   "COMMENTCODE",
                                                      "COMP1", "COMP2", "CHART", "NOTES"};

const char kVisualDelimiters[] = ",;!";

namespace {

const char kSoftware[] = "Pelk 2.1.0";
const char kNa[] = "na";
const char kNotesJoint[] = " / ";
// Separates the fields of the lines held until the delimiter is known; a
// control character, so no cleaned field can hold it.
const char kFieldMark = '\x1f';

// Text ids.
const int kTextRefusedLines = 16715;  // "The AAVSO would refuse %d lines of the report %s: ..."
const int kTextRefusedLine = 16716;   // "Line %d: %s"
const int kTextFirstFault = 16717;    // one text per VisualFault, in its order
const size_t kListedRefusals = 20;

char Upper(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view Field(const char* field, size_t size) { return std::string_view(field, strnlen(field, size)); }

// ASCII of the Latin-1 signs and letters 0xA0 to 0xFF.
const char* const kLatin1Ascii[96] = {
    " ",  "!",  "c",  "L",  "?",  "Y",  "|",  "S",  "\"", "c",  "a",  "\"", "-",  "-",  "R",  "-",   // A0
    "o",  "+-", "2",  "3",  "'",  "u",  "P",  ".",  ",",  "1",  "o",  "\"", "1/4", "1/2", "3/4", "?",  // B0
    "A",  "A",  "A",  "A",  "A",  "A",  "AE", "C",  "E",  "E",  "E",  "E",  "I",  "I",  "I",  "I",   // C0
    "D",  "N",  "O",  "O",  "O",  "O",  "O",  "x",  "O",  "U",  "U",  "U",  "U",  "Y",  "TH", "ss",  // D0
    "a",  "a",  "a",  "a",  "a",  "a",  "ae", "c",  "e",  "e",  "e",  "e",  "i",  "i",  "i",  "i",   // E0
    "d",  "n",  "o",  "o",  "o",  "o",  "o",  "/",  "o",  "u",  "u",  "u",  "u",  "y",  "th", "y",   // F0
};

// A field made plain, trimmed and never empty.
std::string Cleaned(std::string_view latin1) {
  const std::string ascii = AsciiText(latin1);
  const std::string_view kept = Trim(ascii);
  return kept.empty() ? std::string(kNa) : std::string(kept);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "12.5", "9.25", "0.0": digits, a point, digits.
bool IsDecimalNumber(std::string_view text) {
  const size_t point = text.find('.');
  if (point == std::string_view::npos || point == 0 || point + 1 >= text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != point && !IsDigit(text[i])) return false;
  return true;
}

std::string Magnitude(const TObs_data& obs, bool& uncertain) {
  std::string_view text = Trim(Field(obs.magnitude, sizeof obs.magnitude));
  uncertain = !text.empty() && text.back() == kUncertainMark;
  if (uncertain) text.remove_suffix(1);
  const bool fainter = !text.empty() && text.front() == kFainterMark;
  if (fainter) text.remove_prefix(1);
  text = Trim(text);
  std::string out(fainter ? 1 : 0, kFainterMark);
  if (IsDecimalNumber(text) && text.size() + out.size() <= VISUAL_MAG_MAX) return out + std::string(text);
  // A damaged text: the digits where a stored magnitude has them.
  const StoredMagnitude m = ReadStoredMagnitude(obs.magnitude, sizeof obs.magnitude);
  char digits[32];
  snprintf(digits, sizeof digits, "%d.%d", std::abs(m.whole) % 100, std::abs(m.decimal) % 10);
  return out + digits;
}

std::string Date(double jd, int decimals) {
  if (!(std::isfinite(jd) && jd > 0 && jd < 1e8)) jd = 0;
  decimals = std::max(0, std::min(decimals, 4));
  char text[64];
  snprintf(text, sizeof text, "%.*f", decimals, jd);
  return text;
}

void AddOnce(std::string& codes, char code) {
  if (code && codes.find(code) == std::string::npos) codes += code;
}

// The comparison stars as words: "115 121", "115,121".
std::vector<std::string> CompStars(std::string_view latin1) {
  const std::string ascii = AsciiText(latin1);
  std::vector<std::string> stars;
  std::string star;
  for (char c : ascii) {
    if (c == ' ' || c == ',' || c == ';') {
      if (!star.empty()) stars.push_back(star);
      star.clear();
    } else {
      star += c;
    }
  }
  if (!star.empty()) stars.push_back(star);
  return stars;
}

}  // namespace

const RemarkMapping* RemarkMappingOf(char remark) {
  remark = Upper(remark);
  for (const RemarkMapping& m : kRemarkMappings)
    if (m.remark == remark) return &m;
  return nullptr;
}

const AavsoCommentCode* AavsoCommentCodeOf(char code) {
  code = Upper(code);
  for (const AavsoCommentCode& c : kAavsoCommentCodes)
    if (c.code == code) return &c;
  return nullptr;
}

char RemarkOfAavsoCode(char code) {
  const AavsoCommentCode* c = AavsoCommentCodeOf(code);
  return c ? c->remark : 0;
}

std::string AsciiText(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (char ch : latin1) {
    const unsigned char c = (unsigned char)ch;
    if (c >= 0xA0)
      out += kLatin1Ascii[c - 0xA0];
    else if (c < 0x20 || c >= 0x7F)
      out += ' ';
    else
      out += ch;
  }
  return out;
}

VisualLine VisualLineOf(const TObs_data& obs, std::string_view starName, int jdDecimals) {
  VisualLine line;
  std::string* f = line.field;

  // 1. The star, never read as a comment line, within its 30 characters.
  std::string name = AsciiText(starName);
  const size_t first = name.find_first_not_of(" #");
  name = first == std::string::npos ? std::string() : name.substr(first);
  f[VISUAL_NAME] = Cleaned(name.substr(0, VISUAL_NAME_MAX));

  // 2. The time and the magnitude.
  f[VISUAL_DATE] = Date(obs.jd, jdDecimals);
  bool uncertain = false;
  f[VISUAL_MAG] = Magnitude(obs, uncertain);

  // 3. Comment codes, and the words of the remarks that have none.
  std::string codes;
  std::vector<std::string> notes;
  const std::string comment = AsciiText(Field(obs.comment, sizeof obs.comment));
  if (!Trim(comment).empty()) notes.emplace_back(Trim(comment));
  for (char remark : Field(obs.remarks, sizeof obs.remarks)) {
    const RemarkMapping* m = RemarkMappingOf(remark);
    if (!m) continue;
    AddOnce(codes, m->aavso);
    if (m->words && std::find(notes.begin(), notes.end(), m->words) == notes.end()) notes.emplace_back(m->words);
  }
  if (uncertain) AddOnce(codes, kUncertainAavsoCode);
  f[VISUAL_COMMENTCODE] = codes.empty() ? std::string(kNa) : codes;

  // 4. Comparison stars and chart.
  const std::vector<std::string> stars = CompStars(Field(obs.compStars, sizeof obs.compStars));
  f[VISUAL_COMP1] = stars.size() > 0 ? stars[0] : std::string(kNa);
  f[VISUAL_COMP2] = stars.size() > 1 ? stars[1] : std::string(kNa);
  std::string_view chart = Field(obs.chart, sizeof obs.chart);
  if (!chart.empty() && chart.front() == '#') chart.remove_prefix(1);
  f[VISUAL_CHART] = Cleaned(chart);

  // 5. What the AAVSO has no field for goes in NOTES, in words.
  const std::string band(Trim(AsciiText(Field(obs.colour, sizeof obs.colour))));
  if (!band.empty()) notes.push_back("band " + band);
  if (stars.size() > 2) {
    std::string more = "also compared with";
    for (size_t i = 2; i < stars.size(); ++i) more += " " + stars[i];
    notes.push_back(more);
  }
  std::string joined;
  for (const std::string& note : notes) joined += (joined.empty() ? "" : kNotesJoint) + note;
  f[VISUAL_NOTES] = Cleaned(joined);
  return line;
}

std::string JoinVisualLine(const VisualLine& line, char delimiter) {
  const char instead = delimiter == ';' ? ',' : ';';
  std::string out;
  for (int i = 0; i < VISUAL_FIELDS; ++i) {
    if (i > 0) out += delimiter;
    for (char c : line.field[i]) out += c == delimiter ? instead : c;
  }
  return out;
}

void AppendVisualObsLine(std::string& out, const TObs_data& obs, std::string_view name,
                         const ReportLineContext& context) {
  const int decimals = JdDecimalsOf(context.type, sizeof(TObsIndex_data::type), context.options);
  out += JoinVisualLine(VisualLineOf(obs, name, decimals), kVisualDelimiters[0]);
}

void VisualFileBuilder::Add(const VisualLine& line) {
  for (int i = 0; i < VISUAL_FIELDS; ++i) {
    if (i > 0) m_body += kFieldMark;
    m_body += line.field[i];
    for (int d = 0; kVisualDelimiters[d]; ++d)
      if (line.field[i].find(kVisualDelimiters[d]) != std::string::npos) m_seen |= 1u << d;
  }
  m_body += '\n';
  ++m_lines;
}

char VisualFileBuilder::Delimiter() const {
  for (int d = 0; kVisualDelimiters[d]; ++d)
    if (!(m_seen & (1u << d))) return kVisualDelimiters[d];
  return kVisualDelimiters[0];
}

std::string VisualFileBuilder::Parameters(std::string_view obscode, std::string_view software,
                                          const std::vector<std::string>& comments) const {
  std::string program(Trim(AsciiText(software)));
  program.resize(std::min(program.size(), (size_t)VISUAL_SOFTWARE_MAX));
  std::string out = "#TYPE=Visual\n#OBSCODE=";
  out += Trim(AsciiText(obscode));
  out += "\n#SOFTWARE=" + program + "\n#DELIM=";
  out += Delimiter();
  out += "\n#DATE=JD\n#OBSTYPE=Visual\n";
  for (const std::string& comment : comments) {
    const std::string text(Trim(AsciiText(comment)));
    out += text.empty() ? "#\n" : "# " + text + "\n";
  }
  return out;
}

bool VisualFileBuilder::TakeLines(std::string& out, size_t maxBytes) {
  if (m_taken >= m_body.size()) return false;
  const char delimiter = Delimiter();
  const char instead = delimiter == ';' ? ',' : ';';
  const size_t end = std::min(m_body.size(), m_taken + maxBytes);
  out.reserve(out.size() + (end - m_taken));
  for (size_t i = m_taken; i < end; ++i) {
    const char c = m_body[i];
    out += c == kFieldMark ? delimiter : c == delimiter ? instead : c;
  }
  m_taken = end;
  return true;
}

std::string VisualSoftwareName() { return kSoftware; }

// ---------------------------------------------------------------------------
// Checker

namespace {

enum Parameter { P_TYPE, P_OBSCODE, P_SOFTWARE, P_DELIM, P_DATE, P_OBSTYPE, PARAMETERS };
const char* const kParameterNames[PARAMETERS] = {"TYPE", "OBSCODE", "SOFTWARE", "DELIM", "DATE", "OBSTYPE"};

// The parameter a "#NAME=value" line sets, or PARAMETERS for a comment.
// The name follows the "#" directly: "# DATE=..." is a comment, as every
// comment line the writer makes begins with "# ".
int ParameterOf(std::string_view line, std::string_view& value) {
  const size_t equals = line.find('=');
  if (line.size() < 2 || line[0] != '#' || line[1] == ' ' || line[1] == '\t' || equals == std::string_view::npos)
    return PARAMETERS;
  const std::string_view name = Trim(line.substr(1, equals - 1));
  for (int p = 0; p < PARAMETERS; ++p) {
    if (!EqualsNoCase(name, kParameterNames[p])) continue;
    value = Trim(line.substr(equals + 1));
    return p;
  }
  return PARAMETERS;
}

// The delimiter a DELIM value names; 0 when it names none.
char DelimiterOf(std::string_view value) {
  if (EqualsNoCase(value, "comma")) return ',';
  if (EqualsNoCase(value, "tab")) return '\t';
  if (value.size() != 1) return 0;
  const char c = value[0];
  return c > ' ' && c <= '~' && c != '#' ? c : 0;
}

bool ParameterValid(int p, std::string_view value) {
  switch (p) {
    case P_TYPE:
    case P_OBSTYPE: return EqualsNoCase(value, "Visual");
    case P_OBSCODE: return !value.empty();
    case P_SOFTWARE: return !value.empty() && value.size() <= VISUAL_SOFTWARE_MAX;
    case P_DELIM: return DelimiterOf(value) != 0;
    case P_DATE: return EqualsNoCase(value, "JD");
    default: return false;
  }
}

// A JD: digits with at most one point, at most 16 characters.
bool IsJd(std::string_view text) {
  if (text.empty() || text.size() > VISUAL_DATE_MAX) return false;
  bool digit = false, point = false;
  for (char c : text) {
    if (IsDigit(c))
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  return digit;
}

// A magnitude: an optional "<", an optional sign, a decimal number with its
// point; at most 8 characters.
bool IsMagnitude(std::string_view text) {
  if (text.empty() || text.size() > VISUAL_MAG_MAX) return false;
  if (text.front() == '<') text.remove_prefix(1);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return IsDecimalNumber(text);
}

// The letters of a COMMENTCODE field the AAVSO would not take.
std::string RefusedCodes(std::string_view codes) {
  if (EqualsNoCase(codes, kNa)) return std::string();
  std::string refused;
  for (char c : codes)
    if (c != ' ' && !AavsoCommentCodeOf(c) && refused.find(c) == std::string::npos) refused += c;
  return refused;
}

// The refusals of one estimate line.
void CheckEstimate(std::string_view line, char delimiter, int number, std::vector<VisualRefusal>& out) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  for (;;) {
    const size_t at = line.find(delimiter, from);
    fields.push_back(Trim(line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from)));
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  if (fields.size() != VISUAL_FIELDS) {
    out.push_back({number, VISUAL_FIELD_COUNT, std::to_string(fields.size())});
    return;
  }
  for (int i = 0; i < VISUAL_FIELDS; ++i)
    if (fields[i].empty()) out.push_back({number, VISUAL_EMPTY_FIELD, kVisualFieldNames[i]});
  const std::string_view name = fields[VISUAL_NAME];
  if (!name.empty() && name.size() > VISUAL_NAME_MAX) out.push_back({number, VISUAL_BAD_NAME, std::string()});
  if (!fields[VISUAL_DATE].empty() && !IsJd(fields[VISUAL_DATE]))
    out.push_back({number, VISUAL_BAD_DATE, std::string()});
  if (!fields[VISUAL_MAG].empty() && !IsMagnitude(fields[VISUAL_MAG]))
    out.push_back({number, VISUAL_BAD_MAGNITUDE, std::string()});
  const std::string refused = RefusedCodes(fields[VISUAL_COMMENTCODE]);
  if (!refused.empty()) out.push_back({number, VISUAL_BAD_COMMENT_CODE, refused});
}

bool IsPlainAscii(std::string_view line) {
  for (char c : line)
    if ((c < ' ' && c != '\t') || c > '~') return false;
  return true;
}

}  // namespace

std::vector<VisualRefusal> CheckVisualFile(std::string_view bytes) {
  std::vector<VisualRefusal> out;
  bool seen[PARAMETERS] = {};
  bool validParameter[PARAMETERS] = {};
  char delimiter = 0;
  bool estimates = false;  // the first estimate has been read
  bool readable = false;   // the parameters were complete at the first estimate
  int number = 0;
  size_t from = 0;
  while (from < bytes.size()) {
    size_t end = bytes.find('\n', from);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(from, end - from);
    from = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // 1. What no line may hold.
    if (!IsPlainAscii(line)) {
      out.push_back({number, VISUAL_NOT_ASCII, std::string()});
      continue;
    }
    if (Trim(line).empty()) {
      out.push_back({number, VISUAL_BLANK_LINE, std::string()});
      continue;
    }

    // 2. Parameters and comments.
    if (line[0] == '#') {
      std::string_view value;
      const int p = ParameterOf(line, value);
      if (p == PARAMETERS) continue;
      if (estimates) {
        out.push_back({number, VISUAL_PARAMETER_LATE, kParameterNames[p]});
        continue;
      }
      seen[p] = true;
      validParameter[p] = ParameterValid(p, value);
      if (!validParameter[p]) out.push_back({number, VISUAL_PARAMETER_INVALID, kParameterNames[p]});
      if (p == P_DELIM) delimiter = DelimiterOf(value);
      continue;
    }

    // 3. An estimate; at the first, the parameters must all be there.
    if (!estimates) {
      estimates = true;
      for (int p = 0; p < PARAMETERS; ++p)
        if (!seen[p]) out.push_back({number, VISUAL_PARAMETER_MISSING, kParameterNames[p]});
      readable = delimiter != 0 && validParameter[P_DELIM];
    }
    if (readable) CheckEstimate(line, delimiter, number, out);
  }
  if (!estimates)
    for (int p = 0; p < PARAMETERS; ++p)
      if (!seen[p]) out.push_back({1, VISUAL_PARAMETER_MISSING, kParameterNames[p]});
  return out;
}

std::vector<VisualRefusal> CheckVisualFileAt(const wxString& path) {
  std::string bytes;
  if (!ReadWholeFile(std::string(path.fn_str()), bytes)) return {{1, VISUAL_UNREADABLE, std::string()}};
  return CheckVisualFile(bytes);
}

wxString VisualRefusalText(const VisualRefusal& refusal) {
  const wxString text = config ? config->GetText(kTextFirstFault + (int)refusal.fault) : wxString();
  const wxString detail = FromLatin1(refusal.detail);
  // Only the texts with a detail hold a "%s"; a translation that lost it
  // still says the rest.
  return text.Find("%s") != wxNOT_FOUND ? wxString::Format(text, detail) : text;
}

wxString VisualRefusalMessage(const std::vector<VisualRefusal>& refusals, const wxString& fileName) {
  if (!config) return wxString();
  wxString lines;
  for (size_t i = 0; i < refusals.size() && i < kListedRefusals; ++i)
    lines += "\n" + wxString::Format(config->GetText(kTextRefusedLine), refusals[i].line,
                                     VisualRefusalText(refusals[i]));
  if (refusals.size() > kListedRefusals) lines += "\n...";
  // A line may be refused for more than one reason; the count is of lines.
  std::vector<int> numbers;
  for (const VisualRefusal& r : refusals) numbers.push_back(r.line);
  std::sort(numbers.begin(), numbers.end());
  const int refusedLines = (int)(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
  return wxString::Format(config->GetText(kTextRefusedLines), refusedLines, fileName) + lines;
}

}  // namespace pelk
