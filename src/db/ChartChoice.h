// Which of a star's charts suits an estimate of a given magnitude.
#pragma once

#include <wx/arrstr.h>

namespace pelk {

// The chart item of a chart that is not an AAVSO one.
extern const char kNonAavsoChart[];  // "NON-AAVSO"

// The chart to select among `charts` (in the order the chart choice lists
// them) for a star of `tenths` tenths of a magnitude: of the AAVSO charts
// whose scale letter (the second character, A to G) reaches beyond the
// star, the one of the earliest letter, the first among equals; otherwise
// "NON-AAVSO" when it is listed; otherwise the first chart. The index of
// that chart, or -1 for an empty list.
int ChooseChart(const wxArrayString& charts, int tenths);

}  // namespace pelk
