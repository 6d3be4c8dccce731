// The star field's rules: completing a name while it is typed, from the
// observer's own estimates first (the stars he or she watches) and then
// from the star table, and the designation of a name when the field is
// left.
#pragma once

#include <wx/string.h>

class wxDbObs;
class wxDbStars;

namespace pelk {

// Whether a typed character completes the name: a letter A to Z (either
// case), a digit or a blank. Every other key, any character beyond these
// (accented letters and everything outside the single-byte range
// included), gets the text field's ordinary handling.
bool IsStarNameKey(long character);

// The full stored name of the first star that begins with `prefix`,
// compared without regard to the case of A to Z: the first such estimate
// in the observer's file, else the first such star of the table. Empty
// when none does, and for a prefix longer than a stored name can be or
// holding a character no stored name can (outside ISO-8859-1). Either
// database may be null.
wxString CompleteStarName(const wxDbObs* observations, const wxDbStars* stars, const wxString& prefix);

// The star field's text with its selection (from == to: no selection,
// the caret at `from`).
struct StarFieldText {
  wxString text;
  long from = 0;
  long to = 0;
};

// One key typed into the star field (`key` passes IsStarNameKey). The
// selection, when there is one, is replaced by the key (after a completion
// it is the completed rest of the name); otherwise the key goes in at the
// caret. The whole text is then completed: with a completion the text is
// the stored name and the rest after the typed letters is selected; without
// one the text is what was typed and the caret goes to its end. Texts of
// any length are safe: one longer than a stored name is simply not
// completed.
StarFieldText TypeIntoStarField(const StarFieldText& field, long caret, wxUniChar key, const wxDbObs* observations,
                                const wxDbStars* stars);

// The Harvard designation of a typed name, looked up exactly as the star
// table keeps names (blanks trimmed and single, at most 10 characters, in
// capitals: "  r  leo" finds R LEO). Empty when the table does not hold it.
wxString StarDesignation(const wxDbStars& stars, const wxString& typed);

}  // namespace pelk
