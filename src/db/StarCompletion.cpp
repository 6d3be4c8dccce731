/*
 * Completes a star name from its typed beginning, looking first in the observer's file and then in
 * the star table, and fills the star field at each keystroke. TypeIntoStarField puts the key into
 * the field's text, asks CompleteStarName for a name and selects the part the user did not type.
 * StarDesignation looks up a typed name in the star table and returns its Harvard designation.
 */
#include "db/StarCompletion.h"

#include <algorithm>
#include <cstring>

#include "base/Latin1.h"
#include "db/DbObs.h"
#include "db/DbStars.h"
#include "db/StarName.h"

namespace pelk {

namespace {

// A stored name is at most this long (a star name that fills its field
// has no terminator).
const size_t kNameWidth = sizeof(TStar_data::name);
// One buffer size, kNameWidth + 1, serves lookups in both tables.
static_assert(sizeof(TObs_data::variable) == kNameWidth, "both tables keep names of the same width");

// The prefix as stored bytes, or false when no stored name can begin with
// it.
bool PrefixBytes(const wxString& prefix, char* bytes, size_t* length) {
  // An empty prefix, or one longer than the field, cannot match any stored name.
  if (prefix.empty() || prefix.length() > kNameWidth) return false;
  size_t n = 0;
  for (wxUniChar c : prefix) {
    // A NUL would end the name early; a character beyond Latin-1 is in no
    // stored name.
    if (c.GetValue() == 0 || c.GetValue() > 0xFF) return false;
    // Each character is kept as its Latin-1 byte.
    bytes[n++] = (char)c.GetValue();
  }
  *length = n;
  return true;
}

}  // namespace

bool IsStarNameKey(long character) {
  // Only ASCII letters, digits and space trigger completion.
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
         (character >= '0' && character <= '9') || character == ' ';
}

wxString CompleteStarName(const wxDbObs* observations, const wxDbStars* stars, const wxString& prefix) {
  // There is room for the full width plus a terminator.
  char key[kNameWidth + 1];
  size_t length = 0;
  if (!PrefixBytes(prefix, key, &length)) return wxString();
  key[length] = '\0';
  if (observations) {
    char name[kNameWidth + 1];
    // FindStar gets a copy; when it returns 0, that copy is the name returned.
    memcpy(name, key, length + 1);
    // Names from the observer's own file come before names from the star table.
    if (observations->FindStar(name) == 0) return FromLatin1(name, kNameWidth);
  }
  if (stars) {
    const int at = stars->GetIndex(key, 1);
    TStar_data star;
    // Get returns 1 on success.
    if (at >= 0 && stars->Get(at, &star) == 1) return FromLatin1(star.name, kNameWidth);
  }
  return wxString();
}

StarFieldText TypeIntoStarField(const StarFieldText& field, long caret, wxUniChar key, const wxDbObs* observations,
                                const wxDbStars* stars) {
  const long length = (long)field.text.length();
  // The selection's ends may come in either order and may lie outside the text; both are sorted
  // and clamped.
  const long from = std::clamp(std::min(field.from, field.to), 0L, length);
  const long to = std::clamp(std::max(field.from, field.to), 0L, length);
  wxString buffer = field.text;
  long at = std::clamp(caret, 0L, length);
  if (from < to) {
    // The typed key replaces the selected text, so the key goes in where the selection began.
    buffer.erase((size_t)from, (size_t)(to - from));
    at = from;
  }
  buffer.insert((size_t)at, wxString(key));
  // `typed` is the position just after the new character, and everything before it counts as
  // typed.
  const long typed = at + 1;

  StarFieldText result;
  // The whole buffer is the prefix, including any text after the caret.
  const wxString name = CompleteStarName(observations, stars, buffer);
  if (!name.empty()) {
    result.text = name;
    // Text "R" with caret 1 and key 'C' gives buffer "RC" and typed 2; a completion "RCXYZ" gives
    // a selection from 2 to 5, so the next key overwrites the suggested tail.
    result.from = std::min(typed, (long)name.length());
    result.to = (long)name.length();
  } else {
    result.text = buffer;
    // Without a completion, the caret goes to the end and nothing is selected.
    result.from = result.to = (long)buffer.length();
  }
  return result;
}

wxString StarDesignation(const wxDbStars& stars, const wxString& typed) {
  const wxString name = StarTableName(typed);
  // An empty name is not looked up.
  if (name.empty()) return wxString();
  TStar_data star;
  // The record is zeroed so that only its name is set for Find.
  memset(&star, 0, sizeof star);
  CopyField(star.name, sizeof star.name, name);
  if (stars.Find(&star, 0) != 0) return wxString();
  // Find returns 0 on a match; the Harvard field is read at its full width.
  return FromLatin1(star.harvard, sizeof star.harvard);
}

}  // namespace pelk
