// The AAVSO Visual File Format: the delimited text file the AAVSO's upload
// service takes for visual estimates today. Six parameter lines
// ("#TYPE=Visual", "#OBSCODE=", "#SOFTWARE=", "#DELIM=", "#DATE=JD",
// "#OBSTYPE=Visual"), then one estimate a line with eight fields: NAME,
// DATE (JD, UT), MAG, COMMENTCODE, COMP1, COMP2, CHART, NOTES; an empty
// optional field is written "na".
//
// Here are the table between what an estimate stores (remark codes, the
// uncertain flag) and the comment codes the AAVSO accepts, in both
// directions; the fields of one estimate; the delimiter chosen for a file;
// the plain-ASCII form of the program's ISO-8859-1 text; and the checker,
// which reads such a file by the AAVSO's rules and names every line it
// would refuse.
//
// Reasons of the checker: `VisualFault` says what is wrong and
// `VisualRefusalText` says it in words of the language in use (English
// built in, text ids 16717 to 16728), so that an importer can act on the
// enum and show the words.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include <wx/string.h>

#include "db/DbObs.h"
#include "report/ReportFormat.h"

namespace pelk {

// ---------------------------------------------------------------------------
// Comment codes

// A comment code the AAVSO accepts today, and the remark code an estimate
// stores for it: `exact` is false where the remark only comes nearest
// (the AAVSO's D, unusual activity, is stored as Y, activity in star).
struct AavsoCommentCode {
  char code;
  const char* meaning;  // English, as the AAVSO describes it
  char remark;          // the remark code of an estimate
  bool exact;
};
enum { AAVSO_COMMENT_CODES = 11 };
extern const AavsoCommentCode kAavsoCommentCodes[AAVSO_COMMENT_CODES];
// The codes the AAVSO once used and refuses now.
extern const char kRetiredAavsoCodes[];  // "AFGHJMNOPQRTX"
// The code of an uncertain magnitude (the ":" of a stored magnitude).
const char kUncertainAavsoCode = 'Z';

// What a remark code of an estimate becomes: the accepted comment code
// (0 when there is none), or else these words in NOTES.
struct RemarkMapping {
  char remark;
  char aavso;
  const char* words;  // null when the code says it all
};
enum { REMARK_MAPPINGS = 19 };
extern const RemarkMapping kRemarkMappings[REMARK_MAPPINGS];

// The mapping of a remark code (either case); null for a letter that is no
// remark code.
const RemarkMapping* RemarkMappingOf(char remark);
// The entry of an accepted AAVSO comment code (either case); null for a
// retired or unknown one.
const AavsoCommentCode* AavsoCommentCodeOf(char code);
// The remark code an estimate stores for an accepted AAVSO comment code;
// 0 for a retired or unknown one.
char RemarkOfAavsoCode(char code);

// ---------------------------------------------------------------------------
// Text

// ISO-8859-1 bytes as printable ASCII: letters lose their accents (á a,
// õ o, Û U), ß Æ æ Þ þ become ss AE ae TH th, the other signs their nearest
// ASCII (° o, ± +-, × x, ½ 1/2, « "); a control character becomes a blank.
std::string AsciiText(std::string_view latin1);

// ---------------------------------------------------------------------------
// Lines

enum VisualField {
  VISUAL_NAME,
  VISUAL_DATE,
  VISUAL_MAG,
  VISUAL_COMMENTCODE,
  VISUAL_COMP1,
  VISUAL_COMP2,
  VISUAL_CHART,
  VISUAL_NOTES,
  VISUAL_FIELDS
};
// Names of the fields as the AAVSO writes them: "NAME" ... "NOTES".
extern const char* const kVisualFieldNames[VISUAL_FIELDS];

// Longest texts of the fields that have a limit.
enum { VISUAL_NAME_MAX = 30, VISUAL_DATE_MAX = 16, VISUAL_MAG_MAX = 8, VISUAL_SOFTWARE_MAX = 255 };

// The eight fields of one estimate, each plain printable ASCII without
// blanks at either end and never empty:
// - NAME: `starName` (the name after the report's star name rule), without
//   a leading "#" (that would make the line a comment); "na" if nothing is
//   left.
// - DATE: the JD with `jdDecimals` decimals; an unusable JD of a damaged
//   record is written 0.
// - MAG: the magnitude without the uncertain ":", "<" in front for a
//   fainter-than; a damaged text gives the digits where they belong.
// - COMMENTCODE: the accepted codes of the remark codes (retired ones
//   mapped), then Z for an uncertain magnitude, each once: "BZ".
// - COMP1, COMP2: the first two comparison stars (split at blanks, commas
//   and semicolons).
// - CHART: the chart without a leading "#".
// - NOTES: the comment, then in words the remark codes that have no
//   accepted code, the colour band ("band V") and any further comparison
//   stars, joined by " / ".
struct VisualLine {
  std::string field[VISUAL_FIELDS];
};
VisualLine VisualLineOf(const TObs_data& obs, std::string_view starName, int jdDecimals);

// The delimiters a file may take, in the order of preference.
extern const char kVisualDelimiters[];  // ",;!"

// Builds a whole file: the estimates are added one by one and held (about
// 70 bytes each, less than their records), because the delimiter is chosen
// at the end as the first of comma, semicolon and exclamation
// mark that occurs in no field of the file. Should every one occur, the
// comma is taken and each comma inside a field becomes a semicolon: a line
// is never broken.
class VisualFileBuilder {
 public:
  void Add(const VisualLine& line);
  size_t Lines() const { return m_lines; }
  char Delimiter() const;
  // The six parameter lines; then each of `comments` as a comment line
  // ("# " and the text made plain ASCII, "#" alone for an empty one).
  // `obscode` and `software` are made plain ASCII; the software is cut to
  // its 255 characters.
  std::string Parameters(std::string_view obscode, std::string_view software,
                         const std::vector<std::string>& comments) const;
  // Appends to `out` the next at most `maxBytes` (about) of the estimate
  // lines, each ending in LF; false when they are all out.
  bool TakeLines(std::string& out, size_t maxBytes);

 private:
  std::string m_body;  // fields separated by kFieldMark, lines by LF
  size_t m_taken = 0;
  size_t m_lines = 0;
  unsigned m_seen = 0;  // bit i: kVisualDelimiters[i] occurs in a field
};

// One line with `delimiter` between the fields (a delimiter inside a field
// becomes a semicolon, or a comma when the semicolon is the delimiter).
std::string JoinVisualLine(const VisualLine& line, char delimiter);

// The line of `obs` as the report line of the visual format, with a comma
// between the fields. `name` is the star name after the star name rule.
void AppendVisualObsLine(std::string& out, const TObs_data& obs, std::string_view name,
                         const ReportLineContext& context);

// "Pelk 2.1.0": what the file names as its software.
std::string VisualSoftwareName();

// ---------------------------------------------------------------------------
// Checker

enum VisualFault {
  VISUAL_NOT_ASCII,           // a byte that is no printable ASCII
  VISUAL_BLANK_LINE,          // an empty line that is not a comment
  VISUAL_PARAMETER_MISSING,   // detail: the parameter ("DELIM")
  VISUAL_PARAMETER_INVALID,   // detail: the parameter
  VISUAL_PARAMETER_LATE,      // a parameter line after the first estimate; detail: the parameter
  VISUAL_FIELD_COUNT,         // detail: the number of fields found
  VISUAL_BAD_NAME,            // empty, or longer than 30 characters
  VISUAL_BAD_DATE,            // no JD, or longer than 16 characters
  VISUAL_BAD_MAGNITUDE,       // no decimal point, not a number, or longer than 8 characters
  VISUAL_BAD_COMMENT_CODE,    // detail: the letters refused
  VISUAL_EMPTY_FIELD,         // detail: the field's name
  VISUAL_UNREADABLE,          // the file could not be read back
};

struct VisualRefusal {
  int line;  // 1-based; a missing parameter names the first estimate's line (1 when there is none)
  VisualFault fault;
  std::string detail;
};

// Reads a file of the format (lines end in LF or CR LF) and returns every
// refusal, in the order of the lines; empty when the file would be taken
// whole. The parameters must come before the first estimate, each "#"
// followed at once by its name; other lines starting with "#" (and
// "# DATE=..." with its blank) are comments. Parameter names and the words Visual,
// JD, comma and tab are taken in either case. Without a usable delimiter
// the estimates are not read (the missing or invalid DELIM is the refusal).
std::vector<VisualRefusal> CheckVisualFile(std::string_view bytes);

// The reason of a refusal in words, in the language in use.
wxString VisualRefusalText(const VisualRefusal& refusal);
// What the user is told about a written file with refusals: how many lines
// and the first twenty, each with its line number and reason.
wxString VisualRefusalMessage(const std::vector<VisualRefusal>& refusals, const wxString& fileName);
// Reads the file at `path` and checks it; a file that cannot be read is
// one refusal of line 1.
std::vector<VisualRefusal> CheckVisualFileAt(const wxString& path);

}  // namespace pelk
