// The checks an estimate passes before it is recorded, and the record made
// from what the observer typed. Every text reaches the record whole or is
// refused with the reason: nothing is ever cut into the next field.
#pragma once

#include <vector>
#include <wx/string.h>

#include "db/ChartName.h"
#include "db/DbObs.h"

namespace pelk {

// The longest texts an estimate keeps (the chart name's, CHART_NAME_MAX,
// is with the chart names). The comparison stars stop at 11 characters
// because the AAVSO report has 11 columns for them.
enum {
  COMP_STARS_MAX = 11,
  COMMENT_MAX = 31,
  REMARK_CODES_MAX = 4
};

// The remark codes in the order they are written, and the code that asks
// for a comment.
extern const char kRemarkCodes[];  // "ABGHIJKLMNORSTUVWYZ"
const char kOtherCommentCode = 'O';

// The fields of the entry dialog that a check can name.
enum EntryField {
  ENTRY_STAR,
  ENTRY_BAND,
  ENTRY_MAGNITUDE,
  ENTRY_SCOPE,
  ENTRY_CHART,
  ENTRY_REMARK_CODES,
  ENTRY_COMP_STARS,
  ENTRY_COMMENT
};

// What the dialog holds when the observer records, as typed.
struct TEntryInput {
  wxString star;          // the star field
  bool hasBand = false;   // a band item is selected (the empty first one is visual)
  wxString band;
  wxString magnitude;     // as typed: "112", "<11.2", "9.5:"
  bool hasScope = false;  // a scope is selected
  wxString scope;
  bool chartMissing = false;  // charts are used, the chart question is on, none could be chosen
  wxString chart;             // the chart selected; empty for none
  wxString compStars;
  wxString remarkCodes;
  wxString comment;
  double jd = 0;  // the instant, JD in UT
};

// The fields that hold no valid value, in the order the message names them
// (star, band, magnitude, scope, chart, remark codes). `stored` receives the
// magnitude's stored text when it is valid.
std::vector<EntryField> InvalidEntryFields(const TEntryInput& in, wxString* stored);
// The text id that names a field in the invalid-fields message.
int EntryFieldNameId(EntryField field);
// The invalid-fields message: its lead text directly followed by the
// fields' names joined with ", ".
wxString InvalidFieldsMessage(const std::vector<EntryField>& fields);

// Remark code "O" (other comments) asks for a comment.
bool NeedsComment(const wxString& remarkCodes, const wxString& comment);

// A text longer than the record keeps it.
struct TTooLong {
  EntryField field;
  size_t limit;
  size_t length;
};
// The first of the comparison stars, chart and comment that is longer than
// the record keeps, or false when all fit.
bool FindTooLong(const TEntryInput& in, TTooLong* found);
// What the observer is told about it.
wxString TooLongMessage(const TTooLong& tooLong, const wxString& chart);

// The record of an estimate that passed every check: the normalised star
// name, the instant, the stored magnitude and the other texts whole. False,
// leaving `obs` as it was, when a text would not fit its field.
bool MakeObservation(const TEntryInput& in, const wxString& storedMagnitude, TObs_data* obs);

}  // namespace pelk
