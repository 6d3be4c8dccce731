// The Julian Date field as text: the JD with one decimal, read back from
// whatever was typed, and stepped by the arrow and page keys.
#pragma once

#include <wx/string.h>

namespace pelk {

// The field's text of a JD: "%9.1f" ("2452345.6").
wxString FormatJdField(double jd);

// The number a typed text begins with, read up to the first character that
// cannot continue it: "2452345.64" is 2452345.64, "2452345,6" is 2452345
// (a comma ends the number), " 12x" is 12. Blanks before it and a sign are
// allowed; no exponent. A text that does not begin with a number, or
// whose number is too large for a double, reads 0.
double ReadLeadingNumber(const wxString& text);

// The JD after one step of `delta` days from the field's text: the text's
// value is first brought to whole tenths, rounding from five hundredths
// up and truncating toward zero (2452345.64 is 2452345.6, 2452345.65 is
// 2452345.7), then `delta` is added.
double StepJdField(const wxString& text, double delta);

}  // namespace pelk
