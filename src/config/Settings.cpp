/*
 * Reads and writes the program's settings through the global `config` store, turning each kind of
 * value to and from text. It also edits the "Users" value, a run of three-letter observer codes
 * whose entries are matched only at multiples of 3.
 */
#include "config/Settings.h"

#include "config/MyConfig.h"

namespace pelk {

wxString TextSetting::Get() const { return config ? config->Read(m_key, wxString(m_default)) : wxString(m_default); }

void TextSetting::Set(const wxString& value) const {
  if (config) config->Write(m_key, value);
}

bool BoolSetting::Get() const {
  if (!config) return m_default;
  return config->Read(m_key, wxString(m_default ? "Yes" : "No")) == "Yes";
}

void BoolSetting::Set(bool on) const {
  if (config) config->Write(m_key, wxString(on ? "Yes" : "No"));
}

// Only a missing key gives the default; any stored text, even an empty one, goes to DecimalValue.
long IntSetting::Get() const {
  if (!config) return m_default;
  wxString stored;
  if (!config->Read(m_key, &stored)) return m_default;
  return DecimalValue(stored);
}

void IntSetting::Set(long value) const {
  if (config) config->Write(m_key, wxString::Format("%ld", value));
}

// For the code "ABC" and the setting Email, the key is "User/ABC/Email".
wxString ObserverSetting::Key(const wxString& code) const { return "User/" + code + "/" + m_name; }

wxString ObserverSetting::Get(const wxString& code) const {
  return config ? config->Read(Key(code), wxString(m_default)) : wxString(m_default);
}

void ObserverSetting::Set(const wxString& code, const wxString& value) const {
  if (config) config->Write(Key(code), value);
}

wxString AavsoObserverCode(const wxString& initials) {
  wxString code = settings::AavsoCode.Get(initials);
  // A code that is blank after trimming falls back to the initials themselves.
  code.Trim(true).Trim(false);
  return code.empty() ? initials : code;
}

namespace {
// Position of the entry `code` in `users`, or npos.
size_t CodeAt(const wxString& users, const wxString& code) {
  // The bound i + 3 <= length skips a trailing piece shorter than 3, so "ABCDE" is compared only
  // at 0.
  for (size_t i = 0; i + 3 <= users.length(); i += 3)
    if (users.compare(i, 3, code) == 0) return i;
  return wxString::npos;
}
}  // namespace

wxArrayString ObserverCodes(const wxString& users) {
  wxArrayString codes;
  // Unlike CodeAt, a trailing piece shorter than 3 is kept: "ABCDE" gives ABC and DE.
  for (size_t i = 0; i < users.length(); i += 3) codes.Add(users.Mid(i, 3));
  return codes;
}

bool HasObserverCode(const wxString& users, const wxString& code) {
  return code.length() == 3 && CodeAt(users, code) != wxString::npos;
}

wxString WithoutObserverCode(const wxString& users, const wxString& code) {
  const size_t at = code.length() == 3 ? CodeAt(users, code) : wxString::npos;
  // Only the first matching entry is removed; an absent code, or one not three long, leaves
  // `users` as it is.
  return at == wxString::npos ? users : users.Left(at) + users.Mid(at + 3);
}

wxString ReplaceObserverCode(const wxString& users, const wxString& from, const wxString& to) {
  const size_t at = from.length() == 3 ? CodeAt(users, from) : wxString::npos;
  // `to` is inserted as given, so later entries stay at multiples of 3 only when it has three
  // characters.
  return at == wxString::npos ? users : users.Left(at) + to + users.Mid(at + 3);
}

}  // namespace pelk
