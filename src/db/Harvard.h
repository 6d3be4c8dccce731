// Harvard designations of variable stars: the star's position as four
// digits, a sign and two digits ("0942+11", "2138-43"), with an optional
// upper-case letter for a second star in the same place ("2308+36A").
#pragma once

#include <wx/string.h>

namespace pelk {

// Longest stored designation: "1234-56A".
enum { HARVARD_MAX = 8 };

// The typed designation in its stored form. Accepted: 1234+56, 123456,
// 1234-56, 123456- and each with a letter after it (1234+56A, 123456A,
// 1234-56A, 123456-A; a small letter is stored as a capital); "123456"
// stands for "1234+56" and "123456-" for "1234-56". Blanks around it do not
// count. False, with `stored` untouched, for any other text. `stored` may
// be `typed` itself.
bool FormatHarvard(const wxString& typed, wxString& stored);

}  // namespace pelk
