// The rules of what the observer types and of what the configuration
// stores: an input of arbitrary bytes is taken, whole, as a typed
// magnitude, a Harvard designation, a star name, a filter profile string
// and a "|"-separated list of charts; its first 8 bytes also as a stored
// magnitude field as a damaged record holds it, its first two as the
// magnitude of the chart choice. Every result is checked: what is stored
// fits its record field and reads back as itself. The bytes are also keys
// typed into the date and time fields, which must keep their layout and
// values in range, a JD field's text, and a star field's text completed
// against a small table.
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "astro/DateField.h"
#include "astro/JdField.h"
#include "astro/TimeField.h"
#include "config/FilterProfile.h"
#include "config/MyConfig.h"
#include "db/ChartChoice.h"
#include "db/DbChart.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/Harvard.h"
#include "db/Magnitude.h"
#include "db/StarCompletion.h"
#include "db/StarName.h"

namespace {

using pelk_fuzz::Fail;

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Every byte is one character, the zero byte too.
wxString Text(const uint8_t* data, size_t size) {
  wxString text;
  for (size_t i = 0; i < size; ++i) text += (wchar_t)data[i];
  return text;
}

// The fixed positions of a stored magnitude: a mark or blank, the whole
// magnitudes right-aligned in two, the point, one or two decimals, a mark
// or blank; never both marks.
bool IsStoredMagnitude(const wxString& s) {
  if (s.length() < 6 || s.length() > pelk::STORED_MAGNITUDE_MAX) return false;
  if (s[0] != ' ' && s[0] != pelk::kFainterMark) return false;
  if (s.Last() != ' ' && s.Last() != pelk::kUncertainMark) return false;
  if (s[0] == pelk::kFainterMark && s.Last() == pelk::kUncertainMark) return false;
  if ((s[1] != ' ' && !IsDigit(s[1])) || !IsDigit(s[2]) || s[3] != '.') return false;
  for (size_t i = 4; i + 1 < s.length(); ++i)
    if (!IsDigit(s[i])) return false;
  return true;
}

void CheckMagnitude(const wxString& typed) {
  const int typedTenths = pelk::TypedMagnitudeTenths(typed);
  if (typedTenths < 0 || typedTenths >= 300) Fail("a typed magnitude in tenths outside 0 to 29.9");
  wxString stored;
  if (!pelk::FormatMagnitude(typed, stored)) return;
  if (!IsStoredMagnitude(stored)) Fail("a stored magnitude out of its fixed positions");
  if (stored.length() >= sizeof(TObs_data::magnitude)) Fail("a stored magnitude that does not fit the record");
  wxString again;
  if (!pelk::FormatMagnitude(stored, again) || again != stored) Fail("a stored magnitude does not read as itself");
  const wxString shown = pelk::MagnitudeEditText(stored);
  if (!pelk::FormatMagnitude(shown, again) || again != stored) Fail("a modified estimate does not keep its magnitude");

  // The tenths of the field, as it shows a modified estimate, are what the
  // stored readers see; so are those of the typed text where nothing but
  // the digits and marks was typed.
  TObs_data obs;
  memset(&obs, 0, sizeof obs);
  memcpy(obs.magnitude, stored.ToStdString().data(), stored.length());
  const int tenths = pelk::MagnitudeTenths(obs.magnitude, sizeof obs.magnitude);
  if (pelk::TypedMagnitudeTenths(shown) != tenths)
    Fail("the field and the record disagree on the tenths");
  wxString trimmed = typed;
  trimmed.Trim(true).Trim(false);
  if (trimmed.find(' ') == wxString::npos && trimmed.find('(') == wxString::npos && typedTenths != tenths)
    Fail("the typed magnitude and its stored text disagree on the tenths");
}

void CheckStoredField(const uint8_t* data, size_t size) {
  char field[sizeof(TObs_data::magnitude)];
  memset(field, 0, sizeof field);
  memcpy(field, data, std::min(size, sizeof field));
  const pelk::StoredMagnitude m = pelk::ReadStoredMagnitude(field, sizeof field);
  if (m.tenths < 0 || m.tenths > 999 || m.whole > 99 || m.decimal > 9) Fail("a stored field read beyond its digits");
  const wxString shown = pelk::MagnitudeEditText(Text(data, std::min(size, sizeof field)));
  if (shown.length() > sizeof field) Fail("the edit text of a field is longer than the field");
}

void CheckHarvard(const wxString& typed) {
  wxString stored;
  if (!pelk::FormatHarvard(typed, stored)) return;
  if (stored.length() != 7 && stored.length() != pelk::HARVARD_MAX) Fail("a designation of another length");
  if (stored.length() >= sizeof(TStar_data::harvard)) Fail("a designation that does not fit the star record");
  for (size_t i = 0; i < 7; ++i)
    if (i == 4 ? (stored[i] != '+' && stored[i] != '-') : !IsDigit(stored[i])) Fail("a designation out of its form");
  if (stored.length() == 8 && !(stored[7] >= 'A' && stored[7] <= 'Z')) Fail("a designation letter that is no capital");
  wxString again;
  if (!pelk::FormatHarvard(stored, again) || again != stored) Fail("a designation does not read as itself");
}

void CheckStarName(const wxString& typed) {
  const wxString name = pelk::NormaliseStarName(typed);
  if (name.length() > pelk::STAR_NAME_MAX || name.length() > (size_t)wxDbChart::kStarMax)
    Fail("a star name longer than the tables hold");
  if (!name.empty() && (name[0] == ' ' || name.Last() == ' ')) Fail("a star name with a blank at an end");
  if (name.find("  ") != wxString::npos) Fail("a star name with two blanks together");
  if (pelk::NormaliseStarName(name) != name) Fail("a normal star name is changed again");
  const wxString table = pelk::StarTableName(typed);
  if (table.length() != name.length() || !table.IsSameAs(name, false)) Fail("the table's name is another name");
  for (wxUniChar c : table)
    if (c >= 'a' && c <= 'z') Fail("a small letter in the table's name");
}

void CheckProfile(const wxString& profile) {
  pelk::FilterSelection before;
  before.dateMode = pelk::DATE_BETWEEN;
  before.dateFrom = 1.5;
  before.starName = "R LEO";
  pelk::FilterSelection s = before;
  if (!pelk::ParseProfile(profile, s)) {
    if (s.dateMode != before.dateMode || s.dateFrom != before.dateFrom || s.starName != before.starName ||
        s.interval != before.interval || s.starMode != before.starMode || s.group != before.group)
      Fail("a refused profile changed the selection");
    return;
  }
  pelk::FilterText(s);
  const wxString written = pelk::FormatProfile(s);
  pelk::FilterSelection read;
  if (!pelk::ParseProfile(written, read)) Fail("a written profile cannot be read");
  if (pelk::FormatProfile(read) != written) Fail("a written profile does not read as itself");
  if (pelk::FilterText(read) != pelk::FilterText(s)) Fail("a written profile selects other stars");
}

void CheckCharts(const wxString& text, int tenths) {
  const wxArrayString charts = wxMyConfig::SplitList(text);
  const int chosen = pelk::ChooseChart(charts, tenths);
  if (charts.empty() ? chosen != -1 : (chosen < 0 || chosen >= (int)charts.size())) Fail("a chart that is not listed");
}

// A byte as a key: the low four bits 0 to 9 a digit, above that Space,
// Left, Right, Home, End and one of Up, Down or another key; the high
// bits are Shift, Ctrl and Alt.
pelk::FieldKey KeyOfByte(uint8_t b) {
  using pelk::FieldKey;
  const int low = b & 0x0F;
  if (low < 10) return FieldKey::Digit(low);
  static const FieldKey::Kind kinds[] = {FieldKey::SPACE, FieldKey::LEFT, FieldKey::RIGHT, FieldKey::HOME,
                                         FieldKey::END};
  static const FieldKey::Kind last[] = {FieldKey::UP, FieldKey::DOWN, FieldKey::OTHER};
  const FieldKey::Kind kind = low < 15 ? kinds[low - 10] : last[(b >> 4) % 3];
  return FieldKey::Of(kind, (b & 0x20) != 0, (b & 0x40) != 0, (b & 0x80) != 0);
}

// A part of a field's text: blanks or underscores (`pad`), then at least
// one digit.
bool IsPart(const wxString& text, size_t from, size_t length, wxUniChar pad) {
  size_t i = from;
  while (i < from + length && text[i] == pad) ++i;
  if (i == from + length) return false;
  for (; i < from + length; ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

void CheckDateKeys(const uint8_t* data, size_t size) {
  pelk::DateField field;
  field.SetDate(2003, 5, 17);
  for (size_t i = 0; i < size; ++i) {
    field.Key(KeyOfByte(data[i]));
    const wxString& t = field.GetText();
    if (t.length() != 10 || t[4] != '.' || t[7] != '.' || !IsPart(t, 0, 4, '_') || !IsPart(t, 5, 2, '_') ||
        !IsPart(t, 8, 2, '_'))
      Fail("the date text lost its layout");
    int y, m, d;
    field.GetDate(y, m, d);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) Fail("a date value out of its range");
    if (field.GetPart() < 0 || field.GetPart() > 2) Fail("no current date part");
  }
  field.Format();
  int y, m, d;
  field.GetDate(y, m, d);
  if (field.GetText() != wxString::Format("%04d.%02d.%02d", y, m, d)) Fail("a left date field shows other values");
}

void CheckTimeKeys(const uint8_t* data, size_t size) {
  pelk::TimeField field;
  if (size > 0 && data[0] & 1) field.SetTime(23, 59, 0);  // else keys find no text yet
  for (size_t i = 0; i < size; ++i) {
    field.Key(KeyOfByte(data[i]));
    const wxString& t = field.GetText();
    if (t.length() != 8 || t[2] != ':' || t[5] != ':' || !IsPart(t, 0, 2, ' ') || !IsPart(t, 3, 2, ' ') ||
        !IsPart(t, 6, 2, ' '))
      Fail("the time text lost its layout");
    int h, m, s;
    field.GetTime(h, m, s);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) Fail("a time value out of its range");
  }
}

void CheckJdText(const wxString& text) {
  const double v = pelk::ReadLeadingNumber(text);
  const double stepped = pelk::StepJdField(text, 1.0);
  if (!std::isfinite(v) || !std::isfinite(stepped)) Fail("a JD text read as no number");
  if (pelk::FormatJdField(stepped).length() > 400) Fail("a stepped JD without end");
}

void CheckStarField(const wxString& text, const uint8_t* data, size_t size) {
  static wxDbStars* stars = nullptr;
  if (!stars) {
    stars = new wxDbStars;
    for (const char* name : {"R CYG", "RT CYG", "ABCDEFGHIJKL", "SS CYG"}) {
      const TStar_data s = pelk_fuzz::Star(name, "2035+50", "M", 'F');
      stars->Insert(&s);
    }
  }
  const long from = size > 0 ? data[0] % 16 : 0, to = size > 1 ? data[1] % 16 : 0;
  const wxUniChar key = size > 2 ? wxUniChar((unsigned)data[2]) : wxUniChar((unsigned)'r');
  const pelk::StarFieldText typed = pelk::TypeIntoStarField({text, from, to}, to, key, nullptr, stars);
  if (typed.from < 0 || typed.from > typed.to || typed.to > (long)typed.text.length())
    Fail("a star field selection beyond its text");
  if (typed.text.length() > text.length() + 12) Fail("a star field grew by more than a name");
  pelk::StarDesignation(*stars, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelk_fuzz::Setup();
  const wxString text = Text(data, size);
  CheckMagnitude(text);
  CheckStoredField(data, size);
  CheckHarvard(text);
  CheckStarName(text);
  CheckProfile(text);
  const int tenths = size >= 2 ? (data[0] | data[1] << 8) % 300 : 0;
  CheckCharts(text, tenths);
  CheckDateKeys(data, size);
  CheckTimeKeys(data, size);
  CheckJdText(text);
  CheckStarField(text, data, size);
  return 0;
}
