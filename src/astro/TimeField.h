// A time of day as the time field shows it, "22:05:00" (hours, minutes and
// seconds of two digits each), and the rules by which it is typed part by
// part. A blank at the start of a part marks the part as being typed
// (" 2:05:00": the hour's first digit is in).
#pragma once

#include <wx/string.h>

#include "astro/PartField.h"

namespace pelk {

class TimeField {
 public:
  enum Part { HOUR = 0, MINUTE = 1, SECOND = 2 };
  // Length of the text: "hh:mm:ss".
  enum { TEXT_LENGTH = 8 };

  // The text is empty and the values 0 until the first SetTime.
  TimeField() = default;

  // Stores the time and shows it formatted. Each value is kept within its
  // range (hour 0..23, minute and second 0..59), so that the text always
  // has its layout.
  void SetTime(int hour, int minute, int second);
  // The values last parsed or set.
  void GetTime(int& hour, int& minute, int& second) const;
  const wxString& GetText() const { return m_text; }

  int GetPart() const { return m_part; }
  // Makes `part` current, clamped to the hour..second range.
  void SetPart(int part);
  long PartStart() const { return 3L * m_part; }
  // The part a caret at `position` lies in (position / 3, at most the
  // seconds).
  static int PartAt(long position);

  // One key. Digits fill the current part; Space moves to the next part
  // (the seconds wrap to the hour); Right, Left, Home and End move within
  // hour..second; Up and Down step the current part with wrap-around
  // (23 -> 0, 59 -> 0 and back). None of them looks at the modifiers.
  // Leaving a part that is still being typed rewrites the text from the
  // values. Every other key is refused. A key that finds no text yet (no
  // time was ever set) first shows 00:00:00, the values the field holds.
  FieldChange Key(const FieldKey& key);

  // Rewrites the text from the stored values, as when the field is left.
  void Format();

 private:
  FieldChange Digit(int digit);
  FieldChange MoveTo(int part);
  FieldChange Step(int delta);
  // Reads the three values from the text (a leading blank is skipped).
  void Parse();
  int ReadPart(int part) const;
  bool Incomplete(int part) const { return m_text[(size_t)(3 * part)] == ' '; }

  wxString m_text;
  int m_part = HOUR;
  int m_hour = 0;
  int m_minute = 0;
  int m_second = 0;
};

}  // namespace pelk
