/*
 * Checks what the entry dialog holds and builds the estimate's record from it. InvalidEntryFields
 * and FindTooLong find the problems, and InvalidFieldsMessage and TooLongMessage word them with
 * texts from the configuration. MakeObservation then copies the texts into a zeroed record, but
 * only when each one fits its field. Lengths are counted in ISO-8859-1 bytes through RecordLength,
 * since that is how the record stores them.
 */
#include "db/ObsEntry.h"

#include <cstring>

#include "base/Latin1.h"
#include "config/MyConfig.h"
#include "config/TextIds.h"
#include "db/Magnitude.h"
#include "db/StarName.h"

namespace pelk {

const char kRemarkCodes[] = "ABGHIJKLMNORSTUVWYZ";

namespace {

// With no configuration loaded, every text is empty.
wxString Text(int id) { return config ? config->GetText(id) : wxString(); }

// A control's label without its "&" key mark.
wxString LabelText(int id) {
  wxString label = Text(id);
  label.Replace("&", wxString());
  return label.Trim(true).Trim(false);
}

// The length a text takes in its record field: one byte per character, as
// the record is ISO-8859-1.
size_t RecordLength(const wxString& text) { return ToLatin1(text).size(); }

}  // namespace

std::vector<EntryField> InvalidEntryFields(const TEntryInput& in, wxString* stored) {
  std::vector<EntryField> invalid;
  // A star name that normalises to nothing is invalid.
  if (NormaliseStarName(in.star).empty()) invalid.push_back(ENTRY_STAR);
  if (!in.hasBand) invalid.push_back(ENTRY_BAND);
  wxString magnitude;
  // `stored` is written only when the magnitude is valid, and is left as it was otherwise.
  if (FormatMagnitude(in.magnitude, magnitude)) {
    if (stored) *stored = magnitude;
  } else {
    invalid.push_back(ENTRY_MAGNITUDE);
  }
  if (!in.hasScope) invalid.push_back(ENTRY_SCOPE);
  if (in.chartMissing) invalid.push_back(ENTRY_CHART);
  // The remark codes are counted in characters here, against REMARK_CODES_MAX (4).
  if (in.remarkCodes.length() > REMARK_CODES_MAX) invalid.push_back(ENTRY_REMARK_CODES);
  return invalid;
}

int EntryFieldNameId(EntryField field) {
  switch (field) {
    case ENTRY_STAR: return kTextFieldVariable;
    case ENTRY_BAND: return kTextFieldColour;
    case ENTRY_MAGNITUDE: return kTextFieldMag;
    case ENTRY_SCOPE: return kTextFieldScope;
    case ENTRY_CHART: return kTextFieldChart;
    case ENTRY_REMARK_CODES: return kTextFieldRemarkCodes;
    case ENTRY_COMP_STARS: return kTextFieldCompStars;
    case ENTRY_COMMENT: return kTextCommentLabel;
  }
  // Reached only for a value outside EntryField.
  return 0;
}

wxString InvalidFieldsMessage(const std::vector<EntryField>& fields) {
  wxString names;
  for (EntryField field : fields) {
    if (!names.empty()) names += ", ";
    // Only the comment's name comes from a control label, so only it needs its "&" key mark taken
    // out.
    names += field == ENTRY_COMMENT ? LabelText(EntryFieldNameId(field)) : Text(EntryFieldNameId(field));
  }
  return Text(kTextInvalidFields) + names;
}

bool NeedsComment(const wxString& remarkCodes, const wxString& comment) {
  // A comment of blanks is not empty, so it satisfies code "O".
  return remarkCodes.find(kOtherCommentCode) != wxString::npos && comment.empty();
}

bool FindTooLong(const TEntryInput& in, TTooLong* found) {
  // The fields are checked in this order, and only the first one too long is reported.
  const struct {
    EntryField field;
    const wxString& text;
    size_t limit;
  } fields[] = {
      {ENTRY_CHART, in.chart, CHART_NAME_MAX},
      {ENTRY_COMP_STARS, in.compStars, COMP_STARS_MAX},
      {ENTRY_COMMENT, in.comment, COMMENT_MAX},
  };
  for (const auto& f : fields) {
    const size_t length = RecordLength(f.text);
    // A text exactly at its limit passes: 11 bytes of comparison stars fit, while 12 are reported
    // with length 12.
    if (length <= f.limit) continue;
    if (found) *found = {f.field, f.limit, length};
    return true;
  }
  return false;
}

wxString TooLongMessage(const TTooLong& tooLong, const wxString& chart) {
  // The chart message names the chart and its limit, but not its length.
  if (tooLong.field == ENTRY_CHART)
    return wxString::Format(Text(kTextChartTooLong), chart, (int)tooLong.limit);
  const wxString name = tooLong.field == ENTRY_COMMENT ? LabelText(kTextCommentLabel) : Text(kTextFieldCompStars);
  return wxString::Format(Text(kTextTooLong), name, (int)tooLong.limit, (int)tooLong.length);
}

bool MakeObservation(const TEntryInput& in, const wxString& storedMagnitude, TObs_data* obs) {
  if (!obs) return false;
  const wxString name = NormaliseStarName(in.star);
  // Each text must fit its field with its terminator (the remark codes may
  // fill theirs): what does not fit is refused here, never cut.
  const struct {
    const wxString& text;
    size_t size;
  } fits[] = {
      {name, sizeof obs->variable},        {storedMagnitude, sizeof obs->magnitude},
      {in.band, sizeof obs->colour},       {in.scope, sizeof obs->scope},
      {in.chart, CHART_NAME_MAX + 1},      {in.compStars, COMP_STARS_MAX + 1},
      {in.remarkCodes, sizeof obs->remarks + 1}, {in.comment, sizeof obs->comment},
  };
  // A byte is kept for the terminator, so a text as long as the field's size is refused. The
  // remark codes get one byte more, so they may fill their whole field.
  for (const auto& f : fits)
    if (RecordLength(f.text) >= f.size) return false;
  // An empty name or magnitude is refused only after every length has passed.
  if (name.empty() || storedMagnitude.empty()) return false;

  TObs_data rec;
  // Zeroing leaves every byte after each copied text at zero.
  memset(&rec, 0, sizeof rec);
  CopyField(rec.variable, sizeof rec.variable, name);
  rec.jd = in.jd;
  CopyField(rec.magnitude, sizeof rec.magnitude, storedMagnitude);
  CopyField(rec.colour, sizeof rec.colour, in.band);
  CopyField(rec.scope, sizeof rec.scope, in.scope);
  CopyField(rec.chart, sizeof rec.chart, in.chart);
  CopyField(rec.compStars, sizeof rec.compStars, in.compStars);
  // The last argument is false for the remark codes alone, which are allowed to fill their field.
  CopyField(rec.remarks, sizeof rec.remarks, in.remarkCodes, false);
  CopyField(rec.comment, sizeof rec.comment, in.comment);
  *obs = rec;
  // `*obs` is written only after every check has passed, so on failure it stays as it was.
  return true;
}

}  // namespace pelk
