/*
 * Converts between the JD field's text and numbers: ReadLeadingNumber finds how far a number runs
 * and parses that much, and StepJdField rounds the result to tenths before adding a step.
 */
#include "astro/JdField.h"

#include <cmath>

namespace pelk {

wxString FormatJdField(double jd) { return wxString::Format("%9.1f", jd); }

double ReadLeadingNumber(const wxString& text) {
  size_t i = 0;
  const size_t n = text.length();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < n; ++i) {
    const wxUniChar c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  double value = 0;
  // ToCDouble needs the whole substring to be a number and reads a point whatever the locale.
  if (!digits || !text.Mid(start, i - start).ToCDouble(&value) || !std::isfinite(value)) return 0;
  return value;
}

double StepJdField(const wxString& text, double delta) {
  const double v = ReadLeadingNumber(text);
  return delta + std::trunc((v + 0.05) * 10) / 10;
}

}  // namespace pelk
