// Every stored setting of the program, each named once with its key and
// its default. A flag is "Yes" or "No" in the file; anything but exactly
// "Yes" is off. Reading a setting before the store exists gives its
// default; writing one then is a no-op.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

namespace pelk {

class TextSetting {
 public:
  constexpr TextSetting(const char* key, const char* def) : m_key(key), m_default(def) {}
  wxString Get() const;
  void Set(const wxString& value) const;
  const char* Key() const { return m_key; }
  const char* Default() const { return m_default; }

 private:
  const char* m_key;
  const char* m_default;
};

class BoolSetting {
 public:
  constexpr BoolSetting(const char* key, bool def) : m_key(key), m_default(def) {}
  bool Get() const;
  void Set(bool on) const;
  const char* Key() const { return m_key; }
  bool Default() const { return m_default; }

 private:
  const char* m_key;
  bool m_default;
};

class IntSetting {
 public:
  constexpr IntSetting(const char* key, long def) : m_key(key), m_default(def) {}
  // The stored decimal number; text that is no number reads as 0, as
  // every stored number does.
  long Get() const;
  void Set(long value) const;
  const char* Key() const { return m_key; }
  long Default() const { return m_default; }

 private:
  const char* m_key;
  long m_default;
};

// Settings of one observer, under "User/<code>/".
class ObserverSetting {
 public:
  constexpr ObserverSetting(const char* name, const char* def) : m_name(name), m_default(def) {}
  wxString Get(const wxString& code) const;
  void Set(const wxString& code, const wxString& value) const;
  wxString Key(const wxString& code) const;

 private:
  const char* m_name;
  const char* m_default;
};

namespace settings {
inline constexpr TextSetting Users{"Users", ""};
inline constexpr TextSetting LastUsed{"User/LastUsed", ""};
inline constexpr TextSetting DataPath{"Directories/DataPath", ""};
inline constexpr TextSetting ReportPath{"Directories/Report", ""};
inline constexpr TextSetting ValidateFile{"Directories/ValidateFile", ""};
inline constexpr TextSetting ValidationFileDate{"Directories/ValidationFileDate", ""};
inline constexpr TextSetting LanguageFile{"LanguageFile", ""};
inline constexpr TextSetting ProgramRelease{"ProgramRelease", ""};

inline constexpr BoolSetting UseTooltips{"Features/UseTooltips", false};
inline constexpr BoolSetting UseCharts{"Features/UseCharts", false};
inline constexpr BoolSetting YearlyArchive{"Features/YearlyArchive", false};
inline constexpr BoolSetting AutoDateAdvance{"Features/AutoDateAdvance", false};
inline constexpr BoolSetting FastInput{"Features/FastInput", false};
inline constexpr IntSetting TimeSet{"Features/TimeSet", 0};
inline constexpr BoolSetting AutoScope{"Features/AutoScope", false};
inline constexpr BoolSetting AutoChart{"Features/AutoChart", false};
inline constexpr BoolSetting AskChart{"Features/AskChart", false};
inline constexpr BoolSetting AutoJD{"Features/AutoJD", false};
inline constexpr IntSetting JDDec{"Features/JDDec", 2};
inline constexpr BoolSetting Attachment{"Features/Attachment", true};
inline constexpr BoolSetting ReportHeader{"Features/ReportHeader", false};

inline constexpr IntSetting ReportDevice{"Report/Device", 0};
inline constexpr IntSetting ReportSpecFormat{"Report/SpecFormat", 0};
inline constexpr IntSetting ReportSpecNumber{"Report/SpecReportNumber", 0};
// Where the report dialog of 2.0.1 and 2.0.2 kept the same three values;
// the upgrade moves them.
inline constexpr TextSetting OldReportDevice{"ObsReport/Device", ""};
inline constexpr TextSetting OldReportSpecNumber{"ObsReport/SpecReportNumber", ""};
inline constexpr TextSetting OldReportSpecFormat{"ObsReport/SpecFormat", ""};
inline constexpr const char* OldReportGroup = "ObsReport";
inline constexpr IntSetting BrowserDateSelect{"ObsBrowser/DateSelect", 0};
inline constexpr TextSetting BrowserDateSelectSpec{"ObsBrowser/DateSelectSpec", ""};

inline constexpr ObserverSetting Name{"Name", ""};
inline constexpr ObserverSetting Address{"Address", ""};
inline constexpr ObserverSetting City{"City", ""};
inline constexpr ObserverSetting Zip{"Zip", ""};
inline constexpr ObserverSetting Country{"Country", ""};
inline constexpr ObserverSetting Email{"Email", ""};
inline constexpr ObserverSetting Longitude{"Longitude", ""};
inline constexpr ObserverSetting Latitude{"Latitude", ""};
inline constexpr ObserverSetting LastUsedScope{"LastUsedScope", "n/e"};
}  // namespace settings

// The "Users" value: the observers' three-letter codes one after another.
// An entry always starts at a multiple of 3, so "ZABCDEABC" holds ZAB, CDE
// and ABC, and never BCD.
wxArrayString ObserverCodes(const wxString& users);
bool HasObserverCode(const wxString& users, const wxString& code);
// `users` without the entry `code`.
wxString WithoutObserverCode(const wxString& users, const wxString& code);
// `users` with the entry `from` replaced by `to`.
wxString ReplaceObserverCode(const wxString& users, const wxString& from, const wxString& to);

}  // namespace pelk
