// Magnitudes as the observer types them and as an estimate stores them.
//
// The stored text has fixed positions: the fainter-than flag ("<" or a
// blank), the whole magnitudes right-aligned in two characters, a point, one
// or two decimals, and the uncertainty flag (":" or a blank): "  9.8 ",
// "<12.5 ", " 11.25:". It has at most 7 characters, so it fits the
// estimate's 8-byte field with its terminator, and characters 1, 2 and 4
// read together are the magnitude in tenths.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <wx/string.h>

namespace pelk {

// The star was fainter than the magnitude given.
const char kFainterMark = '<';
// The estimate is uncertain.
const char kUncertainMark = ':';
// Longest stored magnitude text, without its terminator.
enum { STORED_MAGNITUDE_MAX = 7 };

// The typed magnitude as its stored text. Typed forms: "112" or "11.2",
// with "<" or "(" in front for fainter than, or ":" after it for an
// uncertain estimate (not both); without a point the last digit is the
// tenths ("95" is 9.5), or from 300 on the last two are the hundredths
// ("1125" is 11.25). False, with `stored` untouched, for anything that is
// not a magnitude from 0 up to 30 with one or two decimals; "12." is taken
// as 12.0. `stored` may be `typed` itself.
bool FormatMagnitude(const wxString& typed, wxString& stored);

// What the magnitude field shows when a stored estimate is modified: the
// compact form without blanks and point ("112", "<125", "980") that
// FormatMagnitude turns back into the same stored text. The point stays
// where the digits alone would read as another magnitude ("2.45" would be
// 24.5 as "245").
wxString MagnitudeEditText(const wxString& stored);

// The typed magnitude in tenths, for the automatic choice of scope and
// chart: "112", "11.2" and "<11.2:" give 112, "11.25" gives 112, "1125"
// gives 112. 0 when it is empty, holds anything but digits and one point
// between an optional "<" and an optional ":", or is 30 or more.
int TypedMagnitudeTenths(const wxString& typed);

// A stored magnitude text read by its fixed positions; a damaged text
// gives whatever digits stand where the digits belong.
struct StoredMagnitude {
  bool fainter = false;  // "<" in position 0
  int whole = 0;         // positions 1 and 2: 12 for "<12.5 "
  int decimal = 0;       // position 4, the tenths digit: 5 for "<12.5 "
  int tenths = 0;        // positions 1, 2 and 4 as one number: 125 for "<12.5 "
};
// Reads the field's bytes up to its terminator or its end (`size`).
StoredMagnitude ReadStoredMagnitude(const char* field, size_t size);

// The magnitude of a stored magnitude text in tenths: its characters 1, 2
// and 4 (from 0) read as one decimal number, so 98 for "  9.8 " and 125 for
// "<12.5:" or " 12.50". Only characters before the terminator count; 0 when
// there is no number.
int MagnitudeTenths(const char* magnitude, size_t size);

// The characters of `text` (`length` of them) at the given positions, read
// as one decimal number with leading blanks allowed; 0 when there is none.
int DigitsAt(const char* text, size_t length, std::initializer_list<size_t> positions);

}  // namespace pelk
