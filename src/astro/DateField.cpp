/*
 * Keeps the field's text and its three values in step: Key sends each key to Digit, MoveTo or
 * Step, which edit m_text in place and then Parse it back into m_year, m_month and m_day. Format
 * rewrites the text from those values when a half-typed part is left or a value is stepped. Every
 * index into m_text assumes the ten-character layout that the constructor's SetDate produces.
 */
#include "astro/DateField.h"

#include <algorithm>

namespace pelk {

namespace {

// Where each part starts in "yyyy.mm.dd".
const long kPartStart[3] = {0, 5, 8};
const int kPartLength[3] = {4, 2, 2};
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsDigitChar(wxUniChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 31;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kMonthDays[month - 1];
}

DateField::DateField() { SetDate(1, 1, 1); }

void DateField::SetDate(int year, int month, int day) {
  m_year = std::clamp(year, 1, 9999);
  m_month = std::clamp(month, 1, 12);
  m_day = std::clamp(day, 1, 31);
  Format();
}

void DateField::GetDate(int& year, int& month, int& day) const {
  year = m_year;
  month = m_month;
  day = m_day;
}

void DateField::SetPart(int part) { m_part = std::clamp(part, (int)YEAR, (int)DAY); }

long DateField::PartStart() const { return kPartStart[m_part]; }

int DateField::PartLength() const { return kPartLength[m_part]; }

int DateField::PartAt(long position) {
  if (position < 0) position = 0;
  // Shifting by two after the first two positions puts each dot with the part on its left: 4, the
  // first dot, gives 2/3 = 0, the year; 5 gives 1, the month; 8 gives 2, the day.
  const long part = (position > 1 ? position - 2 : position) / 3;
  return (int)std::min(part, (long)DAY);
}

void DateField::Format() { m_text = wxString::Format("%04d.%02d.%02d", m_year, m_month, m_day); }

bool DateField::Incomplete(int part) const { return m_text[kPartStart[part]] == '_'; }

int DateField::ReadPart(int part) const {
  if (Incomplete(part)) return 0;
  int value = 0;
  for (long i = kPartStart[part]; i < kPartStart[part] + kPartLength[part]; ++i) {
    const wxUniChar c = m_text[i];
    if (!IsDigitChar(c)) break;
    value = value * 10 + (int)(c.GetValue() - '0');
  }
  return value;
}

int DateField::TypedValue(int part) const {
  int value = 0;
  for (long i = kPartStart[part]; i < kPartStart[part] + kPartLength[part]; ++i) {
    const wxUniChar c = m_text[i];
    // Unlike ReadPart this counts an unfinished part's digits: '__52' steps from 52, so Up gives
    // 53.
    if (IsDigitChar(c)) value = value * 10 + (int)(c.GetValue() - '0');
  }
  return value;
}

void DateField::Parse() {
  // A part being typed reads 0 and so counts as 1 until it is complete.
  m_year = std::max(ReadPart(YEAR), 1);
  m_month = std::max(ReadPart(MONTH), 1);
  m_day = std::max(ReadPart(DAY), 1);
}

int DateField::TextMonthLength() const { return DaysInMonth(ReadPart(YEAR), ReadPart(MONTH)); }

FieldChange DateField::Key(const FieldKey& key) {
  switch (key.kind) {
    case FieldKey::DIGIT:
      return Digit(key.digit);
    case FieldKey::SPACE:
      return MoveTo((m_part + 1) % 3);
    case FieldKey::RIGHT:
      return key.AnyModifier() ? FieldChange::NONE : MoveTo(std::min(m_part + 1, (int)DAY));
    case FieldKey::LEFT:
      return key.AnyModifier() ? FieldChange::NONE : MoveTo(std::max(m_part - 1, (int)YEAR));
    case FieldKey::HOME:
      return key.AnyModifier() ? FieldChange::NONE : MoveTo(YEAR);
    case FieldKey::END:
      return key.AnyModifier() ? FieldChange::NONE : MoveTo(DAY);
    case FieldKey::UP:
      return key.AnyModifier() ? FieldChange::NONE : Step(+1);
    case FieldKey::DOWN:
      if (key.shift || key.ctrl) return FieldChange::NONE;
      return key.alt ? FieldChange::CALENDAR : Step(-1);
    case FieldKey::OTHER:
      break;
  }
  return FieldChange::NONE;
}

FieldChange DateField::Digit(int digit) {
  if (digit < 0 || digit > 9) return FieldChange::NONE;
  const long s = PartStart();
  const int length = PartLength();
  const wxUniChar typed = wxUniChar('0' + digit);
  if (!Incomplete(m_part)) {
    // A new value starts: only a digit that can begin one.
    if (m_part == MONTH && digit > 1) return FieldChange::NONE;
    // The month is read from the text, so February allows a first day digit up to 2, and any other
    // month, or one still being typed (reading 0), allows up to 3.
    if (m_part == DAY && digit > (ReadPart(MONTH) == 2 ? 2 : 3)) return FieldChange::NONE;
    // The digit goes to the part's last place behind underscores: a 7 in the month gives '_7'.
    m_text.replace((size_t)s, (size_t)length, wxString('_', (size_t)length - 1) + typed);
  } else {
    const wxUniChar second = m_text[s + 1];
    // "00" is no month and no day (and 0000 no year).
    if (second == '0' && digit == 0) return FieldChange::NONE;
    if (m_part == MONTH && second == '1' && digit > 2) return FieldChange::NONE;
    if (m_part == DAY) {
      const int days = TextMonthLength();
      // Uses the month length the text shows: in a 30-day month only 0 follows a 3, so 31 is
      // refused; in February 2003 (28 days) a 2 takes only 0 to 8. A year still being typed reads
      // 0, which counts as leap.
      if (second == wxUniChar('0' + days / 10) && digit > days % 10) return FieldChange::NONE;
    }
    // Shifts the part left and appends the digit: month '_1' then 2 gives '12', complete; the year
    // takes four digits, '___2' becoming '__20'.
    m_text.replace((size_t)s, (size_t)length, m_text.Mid((size_t)s + 1, (size_t)length - 1) + typed);
  }
  Parse();
  return FieldChange::TEXT;
}

FieldChange DateField::MoveTo(int part) {
  if (part == m_part) return FieldChange::NONE;
  const bool unfinished = Incomplete(m_part);
  m_part = part;
  if (!unfinished) return FieldChange::PART;
  // The unfinished part is parsed as 1, so its typed digit is dropped: a month left as '_5'
  // becomes '01'.
  Parse();
  Format();
  return FieldChange::TEXT;
}

FieldChange DateField::Step(int delta) {
  // Steps from the typed digits and wraps within the part's range: month 12 Up gives 1; day 1 Down
  // in February 2003 gives 28.
  int value = TypedValue(m_part) + delta;
  switch (m_part) {
    case YEAR:
      if (value > 9999) value = 1;
      if (value < 1) value = 9999;
      break;
    case MONTH:
      if (value > 12) value = 1;
      if (value < 1) value = 12;
      break;
    default: {
      const int days = TextMonthLength();
      if (value > days) value = 1;
      if (value < 1) value = days;
      break;
    }
  }
  // The value fills the whole part, zero-padded to its width (year 53 gives '0053'), which also
  // ends an unfinished part; Format then lays out the rest from the parsed values.
  m_text.replace((size_t)PartStart(), (size_t)PartLength(), wxString::Format("%0*d", PartLength(), value));
  Parse();
  Format();
  return FieldChange::TEXT;
}

}  // namespace pelk
