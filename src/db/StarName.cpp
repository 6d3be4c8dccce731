#include "db/StarName.h"

namespace pelk {

wxString NormaliseStarName(const wxString& typed) {
  // Every run of blanks becomes one, so that "R   LEO" is found as "R LEO"
  // like "R  LEO" is.
  wxString name;
  bool blank = false;
  for (wxUniChar c : typed) {
    if (c == ' ') {
      blank = !name.empty();
      continue;
    }
    if (blank) name += ' ';
    blank = false;
    name += c;
  }
  // A name cut within its last word must not end in the blank before it.
  if (name.length() > STAR_NAME_MAX) name.erase(STAR_NAME_MAX);
  while (!name.empty() && name.Last() == ' ') name.RemoveLast();
  return name;
}

wxString StarTableName(const wxString& typed) {
  wxString name = NormaliseStarName(typed);
  for (wxString::iterator it = name.begin(); it != name.end(); ++it) {
    const wxUniChar c = *it;
    if (c >= 'a' && c <= 'z') *it = wxUniChar(c.GetValue() - 'a' + 'A');
  }
  return name;
}

}  // namespace pelk
