#include "db/Magnitude.h"

#include <cstring>

namespace pelk {

namespace {

// Magnitudes run from 0 up to, not including, 30.
const int kFaintestWhole = 29;
// Without a point, a number from this on ends in hundredths ("1125").
const long kHundredthsFrom = 300;
// The largest number typed without a point (29.99).
const long kLargestCompact = 2999;
// Digits kept of a longer number: enough to stay above every limit.
const long kSaturated = 100000;

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

bool AllDigits(const wxString& text) {
  for (wxUniChar c : text)
    if (!IsDigit(c)) return false;
  return true;
}

// The decimal value of a text of digits, held at kSaturated once it gets
// there, so no length of text can overflow it.
long DigitValue(const wxString& text) {
  long n = 0;
  for (wxUniChar c : text) {
    n = n * 10 + ((long)c.GetValue() - '0');
    if (n >= kSaturated) return kSaturated;
  }
  return n;
}

void TrimLeft(wxString& text) {
  size_t n = 0;
  while (n < text.length() && text[n] == ' ') ++n;
  text.erase(0, n);
}

void TrimRight(wxString& text) {
  size_t n = text.length();
  while (n > 0 && text[n - 1] == ' ') --n;
  text.erase(n);
}

bool StartsWith(const wxString& text, wxUniChar c) { return !text.empty() && text[0] == c; }
bool EndsWith(const wxString& text, wxUniChar c) { return !text.empty() && text.Last() == c; }

// The text without the characters of `drop`.
wxString Without(const wxString& text, const wxString& drop) {
  wxString out;
  for (wxUniChar c : text)
    if (drop.find(c) == wxString::npos) out += c;
  return out;
}

}  // namespace

bool FormatMagnitude(const wxString& typed, wxString& stored) {
  // 1. The marks: "<" or "(" in front, ":" at the end, never both.
  wxString text = typed;
  TrimLeft(text);
  const bool fainter = StartsWith(text, kFainterMark) || StartsWith(text, '(');
  if (fainter) {
    text.erase(0, 1);
    TrimLeft(text);
  }
  TrimRight(text);
  const bool uncertain = EndsWith(text, kUncertainMark);
  if (uncertain) {
    if (fainter) return false;
    text.RemoveLast();
    TrimRight(text);
  }
  if (text.empty()) return false;

  // 2. Without a point the last digit is the tenths, or from 300 on the
  //    last two are the hundredths.
  size_t point = text.find('.');
  if (point == wxString::npos) {
    if (!AllDigits(text)) return false;
    const long n = DigitValue(text);
    if (n > kLargestCompact) return false;
    const size_t decimals = n < kHundredthsFrom ? 1 : 2;
    if (text.length() < decimals) return false;
    point = text.length() - decimals;
    text.insert(point, ".");
  }

  // 3. One or two whole digits below 30, then one or two decimals. A point
  //    without decimals means none: "12." is 12.0.
  const wxString whole = text.substr(0, point);
  wxString decimals = text.substr(point + 1);
  if (!AllDigits(whole) || !AllDigits(decimals)) return false;
  if (DigitValue(whole) > kFaintestWhole) return false;
  if (point != 1 && point != 2) return false;
  if (decimals.empty()) decimals = "0";
  // A third decimal would not fit the estimate's field; a visual estimate
  // never has one.
  if (decimals.length() > 2) return false;

  // 4. The fixed positions.
  wxString out;
  out += fainter ? kFainterMark : ' ';
  if (point == 1) out += ' ';
  out += whole + "." + decimals;
  out += uncertain ? kUncertainMark : ' ';
  stored = out;
  return true;
}

wxString MagnitudeEditText(const wxString& stored) {
  const wxString pointed = Without(stored, " ");
  const wxString compact = Without(pointed, " .");
  // Below 3 with two decimals the digits alone are another magnitude
  // ("245" is 24.5, not 2.45): there the point stays.
  wxString fromPointed, fromCompact;
  if (!FormatMagnitude(pointed, fromPointed)) return compact;
  if (FormatMagnitude(compact, fromCompact) && fromCompact == fromPointed) return compact;
  return pointed;
}

int TypedMagnitudeTenths(const wxString& typed) {
  wxString text = typed;
  TrimLeft(text);
  TrimRight(text);
  if (StartsWith(text, kFainterMark)) text.erase(0, 1);
  if (EndsWith(text, kUncertainMark)) text.RemoveLast();
  for (wxUniChar c : text)
    if (!IsDigit(c) && c != '.') return 0;

  const size_t point = text.find('.');
  if (point != wxString::npos) {
    // With a point the digits are read where they stand: 2.45 is 24
    // tenths, 30.0 is beyond every magnitude.
    const long whole = DigitValue(text.substr(0, point));
    if (whole > kFaintestWhole) return 0;
    const bool tenth = point + 1 < text.length() && IsDigit(text[point + 1]);
    return (int)whole * 10 + (tenth ? (int)text[point + 1].GetValue() - '0' : 0);
  }
  const long n = DigitValue(text);
  if (n > kLargestCompact) return 0;
  return (int)(n < kHundredthsFrom ? n : n / 10);
}

int DigitsAt(const char* text, size_t length, std::initializer_list<size_t> positions) {
  int value = 0;
  bool digits = false;
  for (size_t pos : positions) {
    if (pos >= length) break;
    const char c = text[pos];
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    digits = true;
  }
  return value;
}

StoredMagnitude ReadStoredMagnitude(const char* field, size_t size) {
  StoredMagnitude m;
  if (!field) return m;
  const size_t length = strnlen(field, size);
  m.fainter = length > 0 && field[0] == kFainterMark;
  m.whole = DigitsAt(field, length, {1, 2});
  m.decimal = DigitsAt(field, length, {4});
  m.tenths = DigitsAt(field, length, {1, 2, 4});
  return m;
}

int MagnitudeTenths(const char* magnitude, size_t size) { return ReadStoredMagnitude(magnitude, size).tenths; }

}  // namespace pelk
