// The observation filter's selection: profile strings read and written,
// stored strings that are refused, and the filter text of the index.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "TempHome.h"
#include "config/FilterProfile.h"
#include "config/MyConfig.h"

using pelk::FilterSelection;

namespace {

// A selection as a test names it: only the fields it sets.
FilterSelection Dates(int interval) {
  // Only the date part is set here; every other field keeps what the default FilterSelection gives
  // it, and ExpectSame compares those defaults as well.
  FilterSelection s;
  s.dateMode = pelk::DATE_BY_INTERVAL;
  s.interval = interval;
  return s;
}
// A call such as Dates(0, 2452671.0) or Dates(-3, 1e300) also lands here, because only this
// overload takes two arguments and the int converts to double.
FilterSelection Dates(double from, double to) {
  FilterSelection s;
  s.dateMode = pelk::DATE_BETWEEN;
  s.dateFrom = from;
  s.dateTo = to;
  return s;
}
// Each star helper takes the selection by value and returns a changed copy, so it chains onto a
// Dates result, as in ByName(Dates(5), "SS CYG").
FilterSelection ByName(FilterSelection s, const char* name) {
  s.starMode = pelk::STAR_BY_NAME;
  s.starName = name;
  return s;
}
FilterSelection ByGroup(FilterSelection s, int group) {
  s.starMode = pelk::STAR_BY_GROUP;
  s.group = group;
  return s;
}
FilterSelection ByTypes(FilterSelection s, const char* types) {
  s.starMode = pelk::STAR_BY_TYPES;
  s.types = types;
  return s;
}

// Compares all eight fields one by one. The two JDs use EXPECT_DOUBLE_EQ, so a value parsed from
// "2452640.0" matches the literal 2452640.0 within rounding.
void ExpectSame(const FilterSelection& got, const FilterSelection& want, const wxString& what) {
  EXPECT_EQ(got.dateMode, want.dateMode) << what;
  EXPECT_EQ(got.interval, want.interval) << what;
  EXPECT_DOUBLE_EQ(got.dateFrom, want.dateFrom) << what;
  EXPECT_DOUBLE_EQ(got.dateTo, want.dateTo) << what;
  EXPECT_EQ(got.starMode, want.starMode) << what;
  EXPECT_EQ(got.starName, want.starName) << what;
  EXPECT_EQ(got.group, want.group) << what;
  EXPECT_EQ(got.types, want.types) << what;
}

// A profile reads as date mode | either the interval or the from and to JDs | star mode | name,
// group or types |. The cases show star mode 0 giving "=name", 1 giving the group's type list
// (group 2 with a leading "~"), and 2 giving the types unchanged.
TEST(FilterProfile, StoredStringsAndTheSelectionsTheyName) {
  struct Case {
    const char* profile;
    FilterSelection selection;
    const char* filterText;
    const char* why;
  } cases[] = {
      {"0|1|1|3|", ByGroup(Dates(1), 3),
       ("AM;CV;FU;GCAS;I;IA;IB;IN;INA;INB;INS;INSA;INSB;INST;INT;IS;ISA;ISB;IST;N;NA;NB;NC;NL;NR;RCB;SDOR;SN;UG;UGSS;"
        "UGSU;UGZ;ZAND;ZANDE;"),
       "current month, the eruptive and cataclysmic group"},
      {"1|2452640.0|2452671.0|0|SS CYG|", ByName(Dates(2452640.0, 2452671.0), "SS CYG"), "=SS CYG",
       "between two dates, one star"},
      {"0|5|2|M;SR;|", ByTypes(Dates(5), "M;SR;"), "M;SR;", "all observations of two types"},
      {"1|2452640.0|2452671.0|2|EA;EW;|", ByTypes(Dates(2452640.0, 2452671.0), "EA;EW;"), "EA;EW;",
       "between dates, by types"},
      {"0|5|1|2|", ByGroup(Dates(5), 2), "~E;EA;EB;EW;ELL;", "every type but the eclipsing ones"},
      {"0|5|1|0|", ByGroup(Dates(5), 0), "", "all types: every observation"},
      {"0|5|0||", ByName(Dates(5), ""), "=", "an empty name matches no observation"},
      {"0|5|2||", ByTypes(Dates(5), ""), "", "no type selected: every observation"},
      {"0|5|2|~M;SR;|", ByTypes(Dates(5), "~M;SR;"), "~M;SR;", "the types field is taken unchanged"},
      {"0|5|2|M;SR;", ByTypes(Dates(5), "M;SR;"), "M;SR;", "the last field may lack its \"|\""},
      {"1|      0.0|2452671|1|4|", ByGroup(Dates(0, 2452671.0), 4), "L;LB;LC;M;RV;RVA;RVB;SR;SRA;SRB;SRC;SRD;",
       "a JD padded as \"%9.1f\" pads it, one without decimals"},
  };
  // got starts as a default selection, so the fields the string does not name must come out at
  // their defaults. An example is dateFrom and dateTo under date mode 0.
  for (const Case& c : cases) {
    FilterSelection got;
    ASSERT_TRUE(pelk::ParseProfile(c.profile, got)) << c.profile << ": " << c.why;
    ExpectSame(got, c.selection, wxString(c.profile) + ": " + c.why);
    EXPECT_EQ(pelk::FilterText(got), c.filterText) << c.profile << ": " << c.why;
  }
}

// The start differs from "0|1|1|3|" in every field. Parsing changes only dateMode, interval,
// starMode and group, to 0, 1, 1 and 3. The between dates and the name "R LEO" are left as they
// were.
TEST(FilterProfile, ReadingSetsOnlyTheFieldsTheStringNames) {
  FilterSelection s = ByName(Dates(2452640.0, 2452671.0), "R LEO");
  s.interval = 3;
  s.group = 4;
  ASSERT_TRUE(pelk::ParseProfile("0|1|1|3|", s));
  FilterSelection want = ByGroup(Dates(1), 3);
  want.dateFrom = 2452640.0;
  want.dateTo = 2452671.0;
  want.starName = "R LEO";
  ExpectSame(s, want, "the dates between and the name stay");
}

// A stored string is edited by hand, or damaged: what cannot be read
// leaves the selection as it was, never half read.
TEST(FilterProfile, StringsThatAreRefused) {
  // The profile is a wxString so that the last case can be built with an explicit length of 9,
  // which keeps the embedded zero byte.
  struct Case {
    wxString profile;
    const char* why;
  } cases[] = {
      {"", "empty: nothing changes"},
      {"|", "no mode"},
      {"2|1|1|3|", "no date mode 2"},
      {"-1|1|1|3|", "no negative date mode"},
      {" 0|1|1|3|", "a blank before the mode"},
      {"0x|1|1|3|", "a mode that is no number"},
      {"0|6|1|3|", "no interval 6"},
      {"0|99999999999999999999|1|3|", "an interval beyond any int"},
      {"0|1|3|0|", "no star mode 3"},
      {"0|1|1|5|", "no group 5"},
      {"0|1|1||", "an empty group"},
      {"0|1|1|", "the group missing"},
      {"0|1|0|", "the name missing"},
      {"0|1|2|", "the types missing"},
      {"0|1|", "the star part missing"},
      {"0|", "everything after the date mode missing"},
      {"0|1|1|3|4|", "one field too many"},
      {"0|1|0|SS CYG|x", "something after the last field"},
      {"1|2452640.0|0|SS CYG|", "the end date missing"},
      {"1|abc|2452671.0|1|0|", "a date that is no number"},
      {"1|nan|2452671.0|1|0|", "not a number"},
      {"1|inf|2452671.0|1|0|", "infinity"},
      {"1|2.4e6|2452671.0|1|0|", "an exponent"},
      {"1|-5.0|2452671.0|1|0|", "a negative JD"},
      {"1|2452640,0|2452671.0|1|0|", "a decimal comma"},
      {"1|2452640.0.0|2452671.0|1|0|", "two points"},
      {"1|.|2452671.0|1|0|", "a point alone"},
      {"1|99999999999.0|2452671.0|1|0|", "a JD no calendar date has"},
      {wxString("0|1|1|3\0|", 9), "a zero byte in a number"},
  };
  // Each case starts from the same selection and must leave it unchanged after false. A refusal
  // late in the string, such as a fifth field, must not keep fields that were read before it.
  for (const Case& c : cases) {
    FilterSelection s = ByName(Dates(2452640.0, 2452671.0), "R LEO");
    EXPECT_FALSE(pelk::ParseProfile(c.profile, s)) << "'" << c.profile << "': " << c.why;
    ExpectSame(s, ByName(Dates(2452640.0, 2452671.0), "R LEO"), c.profile + ": " + c.why);
  }
}

// FormatProfile writes a default selection as "0|5|1|0|", which is interval 5, star by group and
// group 0. An out-of-range interval or group is written as those same defaults. A NaN, a negative
// JD or 1e300 is written as 0.0 in "%9.1f", and 12.34 becomes "     12.3".
TEST(FilterProfile, SelectionsAndTheStringsWritten) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    FilterSelection selection;
    const char* profile;
    const char* why;
  } cases[] = {
      {ByGroup(Dates(1), 3), "0|1|1|3|", "by interval and group"},
      {ByName(Dates(2452640.0, 2452671.0), "SS CYG"), "1|2452640.0|2452671.0|0|SS CYG|", "between dates, by name"},
      {ByTypes(Dates(5), "M;SR;"), "0|5|2|M;SR;|", "by types"},
      {FilterSelection(), "0|5|1|0|", "nothing set: as a fresh dialog shows it"},
      {ByGroup(Dates(-1), 7), "0|5|1|0|", "numbers out of range: as a fresh dialog shows them"},
      {ByGroup(Dates(12.34, 2452671.04), 0), "1|     12.3|2452671.0|1|0|", "JDs in \"%9.1f\""},
      {ByGroup(Dates(-0.0, nan), 0), "1|      0.0|      0.0|1|0|", "no usable JD is no bound"},
      {ByGroup(Dates(-3, 1e300), 0), "1|      0.0|      0.0|1|0|", "no usable JD is no bound"},
      {ByName(Dates(5), "A|B"), "0|5|0|AB|", "a \"|\" would end the name"},
      {ByTypes(Dates(5), "M;|SR;"), "0|5|2|M;SR;|", "a \"|\" would end the types"},
  };
  // ASSERT_TRUE returns from the test body, so one failed read-back skips the remaining cases.
  for (const Case& c : cases) {
    const wxString profile = pelk::FormatProfile(c.selection);
    EXPECT_EQ(profile, c.profile) << c.why;
    // What is written reads back as itself.
    FilterSelection read;
    ASSERT_TRUE(pelk::ParseProfile(profile, read)) << c.why;
    EXPECT_EQ(pelk::FormatProfile(read), profile) << c.why;
  }
}

// A default selection and group -1 both give "", the text that matches every observation. A name
// gives "=" followed by it exactly.
TEST(FilterProfile, FilterTextOfTheStarPart) {
  struct Case {
    FilterSelection selection;
    const char* filterText;
    const char* why;
  } cases[] = {
      {FilterSelection(), "", "nothing set: every observation"},
      {ByGroup(Dates(5), 1), "E;EA;EB;EW;ELL;", "the eclipsing group"},
      {ByGroup(Dates(5), -1), "", "no group: every observation"},
      {ByName(Dates(5), "SS CYG"), "=SS CYG", "one star by its exact name"},
  };
  for (const Case& c : cases) EXPECT_EQ(pelk::FilterText(c.selection), c.filterText) << c.why;
}

// SplitTypes cuts at each ";" and drops empty pieces. JoinTypes puts a ";" after every name, the
// form the filter text and the types field use.
TEST(FilterProfile, TypeNamesOfAFilterText) {
  struct Case {
    const char* types;
    std::initializer_list<const char*> names;
    const char* why;
  } cases[] = {
      {"EA;EW;", {"EA", "EW"}, "each ends with \";\""},
      {"M;SR", {"M", "SR"}, "the last may lack its \";\""},
      {";;M;;", {"M"}, "empty names are none"},
      {"", {}, "no types"},
  };
  for (const Case& c : cases) {
    wxArrayString want;
    for (const char* n : c.names) want.Add(n);
    EXPECT_EQ(pelk::SplitTypes(c.types), want) << c.why;
  }
  wxArrayString names;
  names.Add("EA");
  names.Add("EW");
  EXPECT_EQ(pelk::JoinTypes(names), "EA;EW;");
}

}  // namespace

// Runs outside the anonymous namespace and works on the global config. Typed names become entries
// of the "/Profiles" group: blanks at both ends are trimmed, each "/" becomes "_", and other
// characters are kept.
TEST(FilterProfile, NamedProfilesKeptInTheirGroup) {
  pelk_test::ScopedConfig store;
  struct Case {
    const char* typed;
    const char* kept;  // the entry of "Profiles"
  } cases[] = {
      {"monthly", "monthly"},
      {"a/b", "a_b"},  // one entry, never a group of its own
      {"/x//y/", "_x__y_"},
      {"  spaced  ", "spaced"},
      {"[odd]=#;", "[odd]=#;"},
      {"\xc3\xa9jszaka", "\xc3\xa9jszaka"},  // UTF-8 "éjszaka"
  };
  // Every case is written under its kept name with the same profile, so the later reads can expect
  // "0|1|1|3|" for each.
  for (const Case& c : cases) {
    const wxString name = pelk::ProfileName(wxString::FromUTF8(c.typed));
    EXPECT_EQ(name, wxString::FromUTF8(c.kept)) << c.typed;
    pelk::WriteNamedProfile(name, "0|1|1|3|");
  }
  // A name of blanks alone trims to "", which is the result for a name that cannot be kept.
  EXPECT_EQ(pelk::ProfileName("   "), "");
  // The path is moved away from the root before listing, so that the check below can show
  // ProfileNames puts it back.
  config->SetPath("/Somewhere/Else");
  wxArrayString names = pelk::ProfileNames();
  EXPECT_EQ(config->GetPath(), "/Somewhere/Else") << "the current path is put back";
  config->SetPath("/");
  names.Sort();
  wxArrayString expected;
  for (const Case& c : cases) expected.Add(wxString::FromUTF8(c.kept));
  expected.Sort();
  EXPECT_EQ(names, expected);
  for (const Case& c : cases) EXPECT_EQ(pelk::ReadNamedProfile(wxString::FromUTF8(c.kept)), "0|1|1|3|") << c.kept;

  // The names come back from the configuration file as they went in.
  ASSERT_TRUE(config->SaveFile());
  // The saved file is read through a second wxMyConfig("Pelk") object. Its changes are discarded
  // and it is deleted, and the original pointer is restored so that the rest of the test works on
  // the first object.
  wxMyConfig* written = config;
  config = new wxMyConfig("Pelk");
  wxArrayString reread = pelk::ProfileNames();
  reread.Sort();
  EXPECT_EQ(reread, expected);
  for (const Case& c : cases) EXPECT_EQ(pelk::ReadNamedProfile(wxString::FromUTF8(c.kept)), "0|1|1|3|") << c.kept;
  config->DiscardChanges();
  delete config;
  config = written;

  // Saving again overwrites; deleting leaves the group, even empty.
  pelk::WriteNamedProfile("monthly", "0|5|2|M;SR;|");
  EXPECT_EQ(pelk::ReadNamedProfile("monthly"), "0|5|2|M;SR;|");
  // After every kept name is deleted, the list is empty but "/Profiles" still exists. Reading a
  // missing name gives "".
  for (const Case& c : cases) pelk::DeleteNamedProfile(wxString::FromUTF8(c.kept));
  EXPECT_TRUE(pelk::ProfileNames().empty());
  EXPECT_TRUE(config->HasGroup("/Profiles"));
  EXPECT_EQ(pelk::ReadNamedProfile("monthly"), "");
}
