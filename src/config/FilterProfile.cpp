/*
 * Converts a FilterSelection to and from a profile string of "|"-separated fields, and turns its
 * star part into the observation index's filter text. Named profiles are kept as entries of the
 * "Profiles" group of the global config. FormatProfile always writes a string that ParseProfile
 * accepts: it replaces an out-of-range interval or group with its default, writes JDs as
 * right-aligned fields with one decimal, and drops "|" from text fields. ParseProfile walks the
 * split fields with a cursor and copies its result to the caller only when every field passes. The
 * named-profile functions do nothing without a config or a name.
 */
#include "config/FilterProfile.h"

#include "config/MyConfig.h"

namespace pelk {

namespace {

const char kFieldEnd = '|';
const char kProfileGroup[] = "Profiles";
const char kTypeEnd = ';';

// The types each group stands for, as the index reads them ("~" keeps
// every type but these).
const char* const kGroupFilters[TYPE_GROUP_COUNT] = {
    "",
    "E;EA;EB;EW;ELL;",
    "~E;EA;EB;EW;ELL;",
    ("AM;CV;FU;GCAS;I;IA;IB;IN;INA;INB;INS;INSA;INSB;INST;INT;IS;ISA;ISB;IST;N;NA;NB;NC;NL;NR;RCB;SDOR;SN;UG;UGSS;"
     "UGSU;UGZ;ZAND;ZANDE;"),
    "L;LB;LC;M;RV;RVA;RVB;SR;SRA;SRB;SRC;SRD;",
};

// JDs a profile may name; beyond them no calendar date is meant.
const double kLargestJd = 10000000.0;
const int kJdWidth = 9;

// A small number field: digits only, at most `largest`; -1 otherwise.
int SmallNumber(const wxString& field, int largest) {
  // An empty field, which also stands for a missing one, gives -1 and so fails every caller's
  // range check.
  if (field.empty()) return -1;
  int n = 0;
  for (wxUniChar c : field) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + ((int)c.GetValue() - '0');
    // Checking after each digit keeps n from overflowing. "12" with largest 5 stops at 12 and
    // gives -1, while "005" gives 5.
    if (n > largest) return -1;
  }
  return n;
}

// A JD field as "%9.1f" writes it: blanks around digits with one point at
// most. False for anything else, and for a JD beyond the calendar's.
bool ReadJd(const wxString& field, double& jd) {
  wxString text = field;
  // The blanks that FormatJd pads with are allowed at either end.
  text.Trim(true).Trim(false);
  bool digit = false, point = false;
  for (wxUniChar c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  double v = 0;
  // A lone "." has no digit and is refused; "10000000.1" fails the range check.
  if (!digit || !text.ToCDouble(&v) || !(v >= 0 && v <= kLargestJd)) return false;
  jd = v;
  return true;
}

wxString FormatJd(double jd) {
  // NaN, negative zero and the like are no bound at all.
  if (!(jd > 0 && jd <= kLargestJd)) jd = 0;
  // Uses the C locale, so the point is never a comma. 2460000.5 is already 9 characters wide,
  // while 0 becomes "0.0" with six blanks in front.
  wxString text = wxString::FromCDouble(jd, 1);
  if (text.length() < (size_t)kJdWidth) text.Prepend(wxString(' ', kJdWidth - text.length()));
  return text;
}

// A text field of the profile: a "|" would end it early.
wxString TextField(const wxString& text) {
  wxString field = text;
  field.Replace(wxString(kFieldEnd), wxString());
  return field;
}

wxString NumberField(int n) { return wxString::Format("%d", n) + kFieldEnd; }

}  // namespace

wxString TypeGroupFilter(int group) {
  return group >= 0 && group < TYPE_GROUP_COUNT ? wxString(kGroupFilters[group]) : wxString();
}

wxString FilterText(const FilterSelection& selection) {
  switch (selection.starMode) {
    case STAR_BY_NAME:
      return "=" + selection.starName;
    case STAR_BY_GROUP:
      return TypeGroupFilter(selection.group);
    case STAR_BY_TYPES:
      return selection.types;
    default:
      return wxString();
  }
}

wxString FormatProfile(const FilterSelection& selection) {
  wxString profile;
  // Any other date mode, including unset, is written as an interval.
  if (selection.dateMode == DATE_BETWEEN) {
    profile = NumberField(DATE_BETWEEN) + FormatJd(selection.dateFrom) + kFieldEnd +
              FormatJd(selection.dateTo) + kFieldEnd;
  } else {
    const int interval =
        selection.interval >= 0 && selection.interval < INTERVAL_COUNT ? selection.interval : INTERVAL_ALL;
    profile = NumberField(DATE_BY_INTERVAL) + NumberField(interval);
  }
  if (selection.starMode == STAR_BY_NAME) {
    profile += NumberField(STAR_BY_NAME) + TextField(selection.starName) + kFieldEnd;
  } else if (selection.starMode == STAR_BY_TYPES) {
    profile += NumberField(STAR_BY_TYPES) + TextField(selection.types) + kFieldEnd;
  } else {
    const int group = selection.group >= 0 && selection.group < TYPE_GROUP_COUNT ? selection.group : TYPE_GROUP_ALL;
    profile += NumberField(STAR_BY_GROUP) + NumberField(group);
  }
  return profile;
}

bool ParseProfile(const wxString& profile, FilterSelection& selection) {
  // SplitList adds no empty field after a final "|", so "0|5|1|0|" and "0|5|1|0" both give four
  // fields. An empty profile gives none.
  const wxArrayString fields = wxMyConfig::SplitList(profile);
  size_t next = 0;
  // The next field; empty past the end, which the checks below refuse
  // wherever a field is needed.
  auto field = [&](bool& present) {
    present = next < fields.size();
    return present ? fields[next++] : wxString();
  };
  bool present = false;
  // The checks work on a copy, so `selection` stays as it was whenever false is returned.
  FilterSelection s = selection;

  // 1. The dates.
  s.dateMode = SmallNumber(field(present), DATE_BETWEEN);
  if (s.dateMode == DATE_BY_INTERVAL) {
    s.interval = SmallNumber(field(present), INTERVAL_COUNT - 1);
    if (s.interval < 0) return false;
  } else if (s.dateMode == DATE_BETWEEN) {
    if (!ReadJd(field(present), s.dateFrom) || !ReadJd(field(present), s.dateTo)) return false;
  } else {
    return false;
  }

  // 2. The stars.
  s.starMode = SmallNumber(field(present), STAR_BY_TYPES);
  if (s.starMode == STAR_BY_GROUP) {
    s.group = SmallNumber(field(present), TYPE_GROUP_COUNT - 1);
    if (s.group < 0) return false;
  } else if (s.starMode == STAR_BY_TYPES) {
    // The name and the types are taken as they are, even when empty. Only `present` shows whether
    // the field existed.
    s.types = field(present);
  } else if (s.starMode == STAR_BY_NAME) {
    s.starName = field(present);
  } else {
    return false;
  }
  // `present` catches a missing text field that no value check could see. A leftover field such as
  // "x" in "0|5|1|0|x" makes next differ from the field count.
  if (!present || next != fields.size()) return false;
  selection = s;
  return true;
}

wxArrayString SplitTypes(const wxString& types) {
  wxArrayString names;
  wxString name;
  for (wxUniChar c : types) {
    // Consecutive ";" yield no empty name, so "M;;SR" gives M and SR.
    if (c == kTypeEnd) {
      if (!name.empty()) names.Add(name);
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.Add(name);
  return names;
}

wxString JoinTypes(const wxArrayString& names) {
  wxString types;
  for (const wxString& name : names) types += name + kTypeEnd;
  return types;
}

namespace {
wxString ProfileKey(const wxString& name) { return wxString("/") + kProfileGroup + "/" + name; }
}  // namespace

wxString ProfileName(const wxString& typed) {
  wxString name = typed;
  name.Trim(true).Trim(false);
  // A "/" in the key would make the config create a subgroup.
  name.Replace("/", "_");
  return name;
}

wxArrayString ProfileNames() {
  wxArrayString names;
  if (!config) return names;
  // SetPath changes the shared config's current group, so the old path is put back for other
  // callers.
  const wxString old = config->GetPath();
  config->SetPath(wxString("/") + kProfileGroup);
  wxString name;
  long cookie = 0;
  // GetFirstEntry lists entries only, so any subgroups of "Profiles" are not named.
  for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
    names.Add(name);
  config->SetPath(old);
  return names;
}

wxString ReadNamedProfile(const wxString& name) {
  if (!config || name.empty()) return wxString();
  return config->Read(ProfileKey(name), wxString());
}

void WriteNamedProfile(const wxString& name, const wxString& profile) {
  if (!config || name.empty()) return;
  config->Write(ProfileKey(name), profile);
}

void DeleteNamedProfile(const wxString& name) {
  if (!config || name.empty()) return;
  config->DeleteEntry(ProfileKey(name), false);
}

}  // namespace pelk
