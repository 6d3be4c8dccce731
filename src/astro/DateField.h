// A date as the date field shows it, "2003.05.17" (year, month and day of
// four, two and two digits), and the rules by which it is typed part by
// part from the keyboard. An underscore at the start of a part marks the
// part as being typed ("2003._1.17": the month's first digit is in); a
// digit there marks it complete. The current part is the one the digits
// go to; it changes only with Space, the arrows, Home and End, so that a
// part is never left half typed by accident.
#pragma once

#include <wx/string.h>

#include "astro/PartField.h"

namespace pelk {

// The proleptic Gregorian rule: every fourth year has a February 29,
// except the centuries not divisible by 400 (2000 has one, 1900 and 2100
// have none).
bool IsLeapYear(int year);
// Days of `month` (1..12) in `year`. A month outside 1..12 (an unfinished
// month part) gets 31, the longest any month can be.
int DaysInMonth(int year, int month);

class DateField {
 public:
  enum Part { YEAR = 0, MONTH = 1, DAY = 2 };
  // Length of the text: "yyyy.mm.dd".
  enum { TEXT_LENGTH = 10 };

  // 0001.01.01, the year part current.
  DateField();

  // Stores the date and shows it formatted. Each value is kept within its
  // part's range (year 1..9999, month 1..12, day 1..31), so that the text
  // always has its layout; a day beyond the month's length is kept (a
  // change of month never corrects the day).
  void SetDate(int year, int month, int day);
  // The values last parsed from the text or set: a part still being typed
  // counts as 1. Not parsed again here.
  void GetDate(int& year, int& month, int& day) const;
  const wxString& GetText() const { return m_text; }

  int GetPart() const { return m_part; }
  // Makes `part` current, clamped to the year..day range.
  void SetPart(int part);
  // First character and length of the current part.
  long PartStart() const;
  int PartLength() const;
  // The part that a caret at `position` lies in: 0..4 the year, 5..7 the
  // month, 8 and beyond the day.
  static int PartAt(long position);

  // One key. Digits fill the current part; Space moves to the next part
  // (the day wraps to the year); Right, Left, Home and End move within
  // year..day and are refused with Shift, Ctrl or Alt; Up and Down step the
  // current part's value with wrap-around (Up refused with any modifier,
  // Down with Shift or Ctrl; Alt+Down asks for the calendar). Leaving a
  // part that is still being typed rewrites the whole text from the values
  // (the part becomes 01, or 0001). Every other key is refused.
  FieldChange Key(const FieldKey& key);

  // Rewrites the text from the stored values, as when the field is left:
  // an unfinished part shows the value it counts as.
  void Format();

 private:
  FieldChange Digit(int digit);
  FieldChange MoveTo(int part);
  FieldChange Step(int delta);
  // Reads the three values from the text; a part being typed reads 0 and
  // every 0 is stored as 1.
  void Parse();
  // A part read from the text as the parse does: 0 while being typed.
  int ReadPart(int part) const;
  // The digits typed so far in a part (underscores count as nothing):
  // the number the arrows step from.
  int TypedValue(int part) const;
  // The length of the month the text shows, by the year the text shows.
  int TextMonthLength() const;
  bool Incomplete(int part) const;

  wxString m_text;
  int m_part = YEAR;
  int m_year = 1;
  int m_month = 1;
  int m_day = 1;
};

}  // namespace pelk
