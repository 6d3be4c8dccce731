#include "db/Harvard.h"

namespace pelk {

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(wxUniChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
wxUniChar UpperAscii(wxUniChar c) { return (c >= 'a' && c <= 'z') ? wxUniChar(c.GetValue() - 'a' + 'A') : c; }

// "1234+56" or "1234-56".
bool IsPlainDesignation(const wxString& text) {
  if (text.length() != 7) return false;
  for (size_t i = 0; i < 7; ++i) {
    const bool ok = i == 4 ? (text[i] == '+' || text[i] == '-') : IsDigit(text[i]);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool FormatHarvard(const wxString& typed, wxString& stored) {
  wxString text = typed;
  text.Trim(true).Trim(false);
  if (text.length() < 6 || text.length() > HARVARD_MAX) return false;

  // The letter of a second star in the same place is set aside.
  wxString letter;
  if (IsAsciiLetter(text.Last())) {
    letter = UpperAscii(text.Last());
    text.RemoveLast();
  }
  // The short forms: a northern position without its sign, a southern one
  // with the sign at the end.
  if (text.length() == 6)
    text.insert(4, "+");
  else if (text.length() == 7 && text.Last() == '-')
    text = text.substr(0, 4) + "-" + text.substr(4, 2);
  if (!IsPlainDesignation(text)) return false;
  stored = text + letter;
  return true;
}

}  // namespace pelk
