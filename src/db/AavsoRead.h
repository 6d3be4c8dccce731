// Reading estimates that an observer already has elsewhere: files written in
// the AAVSO Visual File Format, and the comma-separated files of the AAVSO's
// data download. Both come from outside, so every line is either read into
// an estimate or refused with its reason; nothing in the bytes can make the
// reader run past them, loop or fail.
#pragma once

#include <cstddef>
#include <string>
#include <vector>
#include <wx/string.h>

#include "db/DbObs.h"

namespace pelk {

// What kind of file it is.
enum ImportFormat {
  IMPORT_UNRECOGNISED = 0,  // neither: nothing is read from it
  IMPORT_VISUAL,            // "#TYPE=Visual" and its parameter lines
  IMPORT_DOWNLOAD           // the data download's columns, with or without the header line
};

// Why a whole file cannot be imported.
enum ImportFileProblem {
  IMPORT_FILE_OK = 0,
  IMPORT_FILE_UNRECOGNISED,    // neither format
  IMPORT_FILE_NOT_VISUAL,      // a Visual File Format file of another kind (detail: TYPE or OBSTYPE)
  IMPORT_FILE_DATE_FORMAT,     // a date format other than JD or EXCEL (detail: its name)
  IMPORT_FILE_MISSING_COLUMN,  // the header lacks a column that is needed (detail: its name)
  IMPORT_FILE_TOO_LARGE        // more lines than any observer's file could honestly have
};

// The most lines a file may have: many times an observer's lifetime of
// estimates, and still little memory however each line is read.
enum { IMPORT_MAX_LINES = 2000000 };

// Why one line is not imported.
enum ImportRefusal {
  REFUSED_TOO_FEW_FIELDS = 0,  // number: fields found, needed: fields needed
  REFUSED_EXTRA_FIELDS,        // number: fields found, needed: fields the header names
  REFUSED_OPEN_QUOTE,          // a quotation mark opens a field and nothing closes it
  REFUSED_NO_STAR,
  REFUSED_LONG_STAR,           // detail: the name
  REFUSED_DATE,                // detail: the date as written
  REFUSED_MAGNITUDE,           // detail: the magnitude as written
  REFUSED_NOT_VISUAL,          // detail: the band
  REFUSED_UNKNOWN_STAR,        // detail: the star; the observer did not let it join the table
  REFUSED_DUPLICATE            // same star, JD within 0.0001 day and same magnitude as one stored
};

// Texts of an estimate that were longer than its record keeps, and were cut.
enum ImportCut { CUT_NONE = 0, CUT_COMMENT = 1, CUT_CHART = 2, CUT_COMP_STARS = 4 };

// The longest texts an imported estimate keeps.
enum { IMPORT_CHART_MAX = 7, IMPORT_COMP_STARS_MAX = 11, IMPORT_COMMENT_MAX = 31, IMPORT_STAR_MAX = 10 };

// One line that was read as an estimate.
struct TImportEstimate {
  int line = 0;      // line number in the file, from 1
  int observer = 0;  // index in TImportFile::observers
  unsigned cuts = CUT_NONE;
  // Star as the file writes it (blanks as the star field leaves them), JD,
  // stored magnitude text, chart,
  // comparison stars, remark codes and comment; the number, band and scope
  // are left empty for the import to fill.
  TObs_data obs;
};

// One line that is not imported.
struct TImportRefused {
  int line = 0;
  ImportRefusal reason = REFUSED_TOO_FEW_FIELDS;
  wxString detail;
  int number = 0;
  int needed = 0;
  // The reason as the Visual File Format checker words it, when it refuses
  // the same line for the same fault; empty otherwise.
  wxString wording;
};

// Everything read from one file.
struct TImportFile {
  ImportFormat format = IMPORT_UNRECOGNISED;
  ImportFileProblem problem = IMPORT_FILE_UNRECOGNISED;
  wxString problemDetail;
  int lines = 0;                     // lines in the file, blank ones included
  std::vector<wxString> observers;   // observer codes as the file gives them; "" when it names none
  std::vector<TImportEstimate> estimates;
  std::vector<TImportRefused> refused;  // in line order
};

// Reads the bytes of a file (a UTF-8 byte-order mark, CR LF, LF or CR line
// ends, blank lines, UTF-8 or ISO-8859-1 text are all taken as they come).
TImportFile ReadImportFile(const std::string& bytes);

// The same from a file on disk: false (with `errorCode` when given) when it
// cannot be read, is no plain file (a folder, a pipe, a device), or is
// larger than any such file could honestly be.
bool ReadImportPath(const wxString& path, TImportFile* file, int* errorCode = nullptr);

// AAVSO comment codes as remark codes: a code the AAVSO accepts today
// becomes the remark code the Visual File Format table gives it (D, which
// only comes nearest to Y, stays in the comment as well); Z, the AAVSO's
// uncertain magnitude, and the old ":" set `uncertain`; a retired code
// that the remarks dialog still offers is that remark. The remark codes are
// in the order the dialog writes them, at most four; the rest is returned
// in `leftover` for the comment.
void CommentCodesToRemarks(const std::string& codes, std::string* remarks, std::string* leftover, bool* uncertain);

// A magnitude as a file writes it ("11.2", "<11.25", "9.8:", "11") as the
// stored text; false for anything that is not a magnitude from 0 up to 30
// with at most two decimals.
bool ImportMagnitude(const std::string& text, bool uncertain, std::string* stored);

// The JD of an Excel-style UT date ("12/31/2007 11:59:59 PM", "12/31/2007
// 23:59"); false when it is none.
bool ExcelDateToJd(const std::string& text, double* jd);

// What a refused line's reason says, in the language in use.
wxString RefusalText(const TImportRefused& refused);
// The name of a format, in the language in use.
wxString ImportFormatName(ImportFormat format);
// What a file problem says.
wxString FileProblemText(ImportFileProblem problem, const wxString& detail);

}  // namespace pelk
