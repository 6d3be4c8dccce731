/*
 * Edits the 'hh:mm:ss' text in place, each part two characters at offsets 0, 3 and 6. Key lays the
 * text out if needed and dispatches to Digit, MoveTo or Step, and after each digit or step Parse
 * reads the three values back. Unlike the date field, no key is refused for a modifier, and a step
 * writes its part without Format.
 */
#include "astro/TimeField.h"

#include <algorithm>

namespace pelk {

void TimeField::SetTime(int hour, int minute, int second) {
  m_hour = std::clamp(hour, 0, 23);
  m_minute = std::clamp(minute, 0, 59);
  m_second = std::clamp(second, 0, 59);
  Format();
}

void TimeField::GetTime(int& hour, int& minute, int& second) const {
  hour = m_hour;
  minute = m_minute;
  second = m_second;
}

void TimeField::SetPart(int part) { m_part = std::clamp(part, (int)HOUR, (int)SECOND); }

int TimeField::PartAt(long position) {
  if (position < 0) position = 0;
  // Three characters per part, each colon counted with the part on its left: 0 to 2 give the hour,
  // 3 to 5 the minute, 6 and beyond the second.
  return (int)std::min(position / 3, (long)SECOND);
}

void TimeField::Format() { m_text = wxString::Format("%02d:%02d:%02d", m_hour, m_minute, m_second); }

int TimeField::ReadPart(int part) const {
  int value = 0;
  for (size_t i = (size_t)(3 * part); i < (size_t)(3 * part + 2); ++i) {
    const wxUniChar c = m_text[i];
    // Non-digits are skipped, so a part begun with a blank, ' 7', reads 7.
    if (c >= '0' && c <= '9') value = value * 10 + (int)(c.GetValue() - '0');
  }
  return value;
}

void TimeField::Parse() {
  m_hour = ReadPart(HOUR);
  m_minute = ReadPart(MINUTE);
  m_second = ReadPart(SECOND);
}

FieldChange TimeField::Key(const FieldKey& key) {
  // Until a time is set the text is empty: the keys work on the values
  // the field holds, shown.
  const bool laidOut = m_text.length() != TEXT_LENGTH;
  if (laidOut) Format();
  FieldChange change = FieldChange::NONE;
  switch (key.kind) {
    case FieldKey::DIGIT:
      change = Digit(key.digit);
      break;
    case FieldKey::SPACE:
      change = MoveTo((m_part + 1) % 3);
      break;
    case FieldKey::RIGHT:
      change = MoveTo(std::min(m_part + 1, (int)SECOND));
      break;
    case FieldKey::LEFT:
      change = MoveTo(std::max(m_part - 1, (int)HOUR));
      break;
    case FieldKey::HOME:
      change = MoveTo(HOUR);
      break;
    case FieldKey::END:
      change = MoveTo(SECOND);
      break;
    case FieldKey::UP:
      change = Step(+1);
      break;
    case FieldKey::DOWN:
      change = Step(-1);
      break;
    case FieldKey::OTHER:
      break;
  }
  // The values did not change when the text was only laid out: the part
  // is shown, nobody needs telling.
  if (laidOut && change == FieldChange::NONE) change = FieldChange::PART;
  return change;
}

FieldChange TimeField::Digit(int digit) {
  if (digit < 0 || digit > 9) return FieldChange::NONE;
  const size_t s = (size_t)PartStart();
  const wxUniChar typed = wxUniChar('0' + digit);
  if (!Incomplete(m_part)) {
    // A new value starts: only a digit that can begin an hour (0..2) or a
    // minute or second (0..5).
    if (digit > (m_part == HOUR ? 2 : 5)) return FieldChange::NONE;
    // A new value starts with a blank in the first place and the digit in the second: 1 in the
    // hour gives ' 1'.
    m_text[s] = ' ';
    m_text[s + 1] = typed;
  } else {
    if (m_text[s + 1] == '0' && digit == 0) return FieldChange::NONE;
    // m_text[1] holds the hour's first typed digit: after a 2 only 0 to 3 follow, so 24 is
    // refused. A lone 0 already reads 0, so 00 is never needed.
    if (m_part == HOUR && m_text[1] == '2' && digit > 3) return FieldChange::NONE;
    // The earlier digit shifts left: ' 1' then 9 gives '19'.
    m_text[s] = m_text[s + 1];
    m_text[s + 1] = typed;
  }
  Parse();
  return FieldChange::TEXT;
}

FieldChange TimeField::MoveTo(int part) {
  if (part == m_part) return FieldChange::NONE;
  const bool unfinished = Incomplete(m_part);
  m_part = part;
  if (!unfinished) return FieldChange::PART;
  // The values were parsed at each digit, so Format alone closes the part: ' 7' becomes '07'.
  Format();
  return FieldChange::TEXT;
}

FieldChange TimeField::Step(int delta) {
  const int top = m_part == HOUR ? 23 : 59;
  // Wraps within 0 to 23 or 0 to 59: hour 23 Up gives 00, minute 00 Down gives 59. The two digits
  // written replace any blank.
  int value = ReadPart(m_part) + delta;
  if (value > top) value = 0;
  if (value < 0) value = top;
  m_text.replace((size_t)PartStart(), 2, wxString::Format("%02d", value));
  Parse();
  return FieldChange::TEXT;
}

}  // namespace pelk
