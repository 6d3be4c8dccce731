#include "config/MyConfig.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include "base/AtomicFile.h"
#include "base/Latin1.h"
#include "base/WholeFile.h"
#include "config/UserPrompt.h"
#include "config/Settings.h"

wxMyConfig* config = nullptr;
wxString g_observer;

namespace {

// The text of the configuration file as the toolkit's parser gets it.
// Built while the store is constructed; the parser skips a line it does
// not understand, and its warnings (a duplicated entry, a stray note) must
// not turn into message boxes.
class ConfigSource {
 public:
  explicit ConfigSource(const std::string& bytes)
      : m_logWas(wxLog::EnableLogging(false)), m_in(bytes.data(), bytes.size()) {}
  ~ConfigSource() { wxLog::EnableLogging(m_logWas); }
  wxInputStream& Stream() { return m_in; }

 private:
  bool m_logWas;
  wxMemoryInputStream m_in;
};

// The file's text made fit for the toolkit's parser. A line that would be
// an entry without a name ("=value") is the one kind of line the parser
// does not skip but fails on: it becomes a comment, kept in the file. The
// blanks before it are those the parser skips.
wxString ParserText(const wxString& text) {
  wxString out;
  out.reserve(text.length() + 16);
  bool lineStart = true;
  for (size_t i = 0; i < text.length(); ++i) {
    const wxUniChar c = text[i];
    if (lineStart) {
      size_t j = i;
      while (j < text.length() && text[j] != '\n' && text[j] != '\r' && wxIsspace(text[j])) ++j;
      if (j < text.length() && text[j] == '=') out += '#';
      lineStart = false;
    }
    out += c;
    if (c == '\n' || c == '\r') lineStart = true;
  }
  return out;
}

wxString HomeConfigPath() {
  wxString home = wxGetHomeDir();
  if (!home.EndsWith("/")) home += "/";
  return home + ".pelk";
}

bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

wxMyConfig::FileContent wxMyConfig::ReadConfigFile(const wxString& path) {
  FileContent file;
  int err = 0;
  if (!pelk::ReadWholeFile(std::string(path.fn_str()), file.bytes, &err)) {
    // A missing file is a first run; anything else is a file we must not
    // lose (no permission, a folder, a read error).
    file.bytes.clear();
    file.unreadable = err != ENOENT && err != ENOTDIR;
    return file;
  }
  // No text file holds a NUL byte: this is something else (a binary, a
  // file in UTF-16), and no line of it may be taken for a setting.
  if (file.bytes.find('\0') != std::string::npos) {
    file.unreadable = true;
    return file;
  }
  // The toolkit writes UTF-8; a file edited by hand may be Latin-1. The
  // choice is made here, so that the toolkit never guesses UTF-16 from two
  // bytes at the start. The parser is given UTF-8.
  if (file.bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) file.bytes.erase(0, 3);
  const wxString text = pelk::IsValidUtf8(file.bytes.data(), file.bytes.size())
                            ? wxString::FromUTF8(file.bytes.data(), file.bytes.size())
                            : pelk::FromLatin1(file.bytes);
  file.bytes = ParserText(text).ToStdString(wxConvUTF8);
  return file;
}

wxMyConfig::wxMyConfig(const wxString& appName) : wxMyConfig(appName, HomeConfigPath(), ReadConfigFile(HomeConfigPath())) {}

wxMyConfig::wxMyConfig(const wxString& appName, const wxString& path, FileContent file)
    : wxFileConfig(ConfigSource(file.unreadable ? std::string() : file.bytes).Stream(), wxConvUTF8),
      m_localPath(path),
      m_unreadable(file.unreadable) {
  if (m_unreadable) m_unreadableBytes.swap(file.bytes);
  SetAppName(appName);
  SetVendorName("Krod");
  // The toolkit's own flush deletes the old file before renaming the new
  // one; this store writes only through SaveFile.
  DisableAutoSave();
  ResetLanguage();
}

wxMyConfig::~wxMyConfig() {
  if (!m_discard) SaveFile();
  delete m_help;
  m_help = nullptr;
}

bool wxMyConfig::Flush(bool) { return true; }

bool wxMyConfig::SaveFile() {
  if (m_unreadable) {
    if (!KeepUnreadableFile()) return false;
    m_unreadable = false;
    m_unreadableBytes.clear();
  }
  wxMemoryOutputStream out;
  if (!Save(out)) return false;
  size_t size = out.GetLength();
  std::string bytes(size, '\0');
  if (size) out.CopyTo(&bytes[0], size);
  return pelk::AtomicWriteFile(std::string(m_localPath.fn_str()), bytes.data(), bytes.size());
}

wxString wxMyConfig::UnreadableCopyPath() const {
  const wxString base = m_localPath + ".unreadable";
  if (!PathExists(std::string(base.fn_str()))) return base;
  // An earlier unreadable file is kept too: the next free number.
  for (int i = 1; i < 1000; ++i) {
    wxString candidate = wxString::Format("%s.%d", base, i);
    if (!PathExists(std::string(candidate.fn_str()))) return candidate;
  }
  return wxString();
}

bool wxMyConfig::KeepUnreadableFile() {
  const std::string path(m_localPath.fn_str());
  struct stat st;
  // Gone since the start: there is nothing left to lose.
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  const wxString copy = UnreadableCopyPath();
  if (copy.empty()) return false;
  const std::string copyPath(copy.fn_str());
  // The file itself moves aside, whatever it holds, whoever owns it and
  // whatever its mode; the settings then go into a new file of the user's.
  if (!S_ISLNK(st.st_mode)) return rename(path.c_str(), copyPath.c_str()) == 0;
  // A symbolic link stays and is written through; the file it names gets a
  // second name, or, where that cannot be (another file system), the copy
  // of the bytes read at start.
  if (linkat(AT_FDCWD, path.c_str(), AT_FDCWD, copyPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (m_unreadableBytes.empty()) return false;
  return pelk::AtomicWriteFile(copyPath, m_unreadableBytes.data(), m_unreadableBytes.size());
}

void wxMyConfig::TellIfFileUnreadable() {
  if (!m_unreadable || m_toldUnreadable) return;
  m_toldUnreadable = true;
  // Fixed English: the text table has no message for this.
  AskUserText(wxString::Format("Pelk cannot read its settings file\n%s\n\nIt starts without the settings. "
                               "The file is not lost: before the new settings are saved, it is kept as\n%s",
                               m_localPath, UnreadableCopyPath()),
              57344, wxOK | wxICON_WARNING);
}

// ---------------------------------------------------------------- folders

int wxMyConfig::FolderKind(const wxString& kindName) {
  static const char* const names[] = {"", "Program", "DataPath", "Report", "Charts",
                                      "Catalog", "Work", "System", "OS"};
  for (int i = 1; i < 9; ++i)
    if (kindName == names[i]) return i;
  return FOLDER_NONE;
}

wxString wxMyConfig::GetFolder(const wxString& name, int kind) const {
  wxString folder;
  switch (kind) {
    case FOLDER_PROGRAM:
      folder = pelk::IsWrittenProgramFile(name) ? m_programFolders.written : m_programFolders.shipped;
      break;
    case FOLDER_DATAPATH: folder = Read(pelk::settings::DataPath.Key(), wxString()); break;
    case FOLDER_REPORT: folder = Read(pelk::settings::ReportPath.Key(), wxString()); break;
    case FOLDER_WORK: folder = wxGetCwd(); break;
    case FOLDER_OS: folder = wxGetOSDirectory(); break;
    default: break;
  }
  if (!folder.EndsWith("/")) folder += "/";
  return folder + name;
}

wxString wxMyConfig::GetFolder(const wxString& name, const wxString& kindName) const {
  return GetFolder(name, FolderKind(kindName));
}

void wxMyConfig::SetFolder(const wxString& path, int kind) {
  switch (kind) {
    case FOLDER_PROGRAM:
      m_programFolders = path.empty() ? pelk::ProgramFolders() : pelk::ResolveProgramFolders(path, pelk::UserDataFolder());
      break;
    case FOLDER_DATAPATH: Write(pelk::settings::DataPath.Key(), path); break;
    case FOLDER_REPORT: Write(pelk::settings::ReportPath.Key(), path); break;
    case FOLDER_CHARTS: Write("Directories/Charts", path); break;
    case FOLDER_CATALOG: Write("Directories/Catalog", path); break;
    case FOLDER_WORK: wxSetWorkingDirectory(path); break;
    default: break;
  }
}

void wxMyConfig::SetFolder(const wxString& path, const wxString& kindName) {
  SetFolder(path, FolderKind(kindName));
}

int wxMyConfig::ColumnWidth(const wxString& stored, int defaultWidth) {
  long width = pelk::DecimalValue(stored);
  // A negative width would ask the list to size the column itself; treat it
  // like a missing one.
  if (width <= 0 || width > 200) return defaultWidth > 0 ? defaultWidth : 100;
  return (int)width;
}

// ------------------------------------------------------------ text table

int wxMyConfig::ResetLanguage() {
  if (!m_table) {
    m_table.reset(new (std::nothrow) TLang_data[LANG_COUNT]);
    if (!m_table) return -1;
  }
  for (int i = 0; i < LANG_COUNT; ++i) {
    m_table[i].id = default_language[i].id;
    pelk::CopyField(m_table[i].text, sizeof m_table[i].text, default_language[i].text);
  }
  return 0;
}

TLang_data* wxMyConfig::Find(int id) {
  if (!m_table && ResetLanguage() != 0) return nullptr;
  for (int i = 0; i < LANG_COUNT; ++i)
    if (m_table[i].id == id) return &m_table[i];
  return nullptr;
}

const char* wxMyConfig::get(int id) {
  TLang_data* e = Find(id);
  return e ? e->text : nullptr;
}

wxString wxMyConfig::GetText(int id) {
  const char* t = get(id);
  return t ? wxString::FromUTF8(t, strnlen(t, sizeof(TLang_data::text))) : wxString();
}

wxArrayString wxMyConfig::SplitList(const wxString& listText) {
  wxArrayString out;
  size_t pos = 0;
  while (pos < listText.length()) {
    size_t bar = listText.find('|', pos);
    if (bar == wxString::npos) {
      out.Add(listText.substr(pos));
      break;
    }
    out.Add(listText.substr(pos, bar - pos));
    pos = bar + 1;
  }
  return out;
}

wxArrayString wxMyConfig::GetList(int id) { return SplitList(GetText(id)); }

namespace {

// The first `count` characters of UTF-8 bytes (cut before the lead byte of
// the next one, so that no character is split).
std::string FirstUtf8Characters(const std::string& bytes, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (((unsigned char)bytes[i] & 0xC0) != 0x80 && seen++ == count) return bytes.substr(0, i);
  }
  return bytes;
}

}  // namespace

void wxMyConfig::ApplyLanguageLine(const std::string& line, bool utf8) {
  size_t p = 0;
  const size_t n = line.size();
  while (p < n && (line[p] == ' ' || line[p] == '\t')) ++p;
  if (p >= n || line[p] != '{') return;
  size_t comma = line.find(',', p + 1);
  if (comma == std::string::npos) return;

  // The id: leading blanks, an optional sign, then digits up to the first
  // character that is none.
  size_t q = p + 1;
  while (q < comma && (line[q] == ' ' || line[q] == '\t')) ++q;
  bool negative = false;
  if (q < comma && (line[q] == '+' || line[q] == '-')) negative = line[q++] == '-';
  long long id = 0;
  while (q < comma && isdigit((unsigned char)line[q])) {
    if (id < 100000000000LL) id = id * 10 + (line[q] - '0');
    ++q;
  }
  if (negative || id <= 0 || id > 0x7fffffffLL) return;
  TLang_data* entry = Find((int)id);
  if (!entry) return;

  q = comma + 1;
  while (q < n && (line[q] == ' ' || line[q] == '\t')) ++q;
  if (q >= n || line[q] != '"') return;
  ++q;
  size_t end = q;
  while (end < n && !(line[end] == '"' && line[end - 1] != '\\')) ++end;
  // The text, cut to its first 1023 characters; a NUL byte ends it, as it
  // would end the text in its slot.
  const size_t kMaxCharacters = sizeof(entry->text) - 1;
  std::string raw = line.substr(q, end - q);
  raw.resize(strnlen(raw.c_str(), raw.size()));
  if (utf8) {
    raw = FirstUtf8Characters(raw, kMaxCharacters);
    // Bytes that are no UTF-8 would be no text at all: the line is refused
    // and the English text stays, as for any other malformed line.
    if (!pelk::IsValidUtf8(raw.data(), raw.size())) return;
  } else if (raw.size() > kMaxCharacters) {
    raw.resize(kMaxCharacters);
  }

  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '\\' && i + 1 < raw.size()) {
      char e = raw[i + 1];
      if (e == 'n') { text += '\n'; ++i; continue; }
      if (e == 't') { text += '\b'; ++i; continue; }
      if (e == '"') { text += '"'; ++i; continue; }
      if (e == '\\') { text += '\\'; ++i; continue; }
    }
    text += c;
  }
  // The table holds UTF-8. A text that needs more than its slot's 1023
  // bytes is cut after the last character that fits whole.
  if (!utf8) text = pelk::Latin1ToUtf8(text);
  text.resize(pelk::Utf8PrefixLength(text, sizeof(entry->text) - 1));

  // Several texts are used as formats: a translation whose directives
  // differ from the built-in text's could read or write arbitrary memory.
  // Such a line is refused and the built-in text stays. Only a report
  // template has %NAME% fields; in any other text "%E%s" is two directives
  // for printf, however much it looks like a field.
  const TLangDefault& builtin = default_language[entry - m_table.get()];
  const bool fields = pelk::HasTemplateFields(builtin.text);
  if (pelk::FormatDirectives(text.c_str(), fields) != pelk::FormatDirectives(builtin.text, fields)) return;

  pelk::CopyField(entry->text, sizeof entry->text, text.c_str());
}

int wxMyConfig::LoadLanguage(const wxString& fileName) {
  wxString path = GetFolder(fileName, FOLDER_PROGRAM);
  if (fileName.empty() || !wxFileName::FileExists(path)) return -1;
  std::string data;
  if (!pelk::ReadWholeFile(std::string(path.fn_str()), data)) return -1;
  if (ResetLanguage() != 0) return -1;

  // A file that begins with the UTF-8 byte-order mark is UTF-8 (that is how
  // a language with letters outside Latin-1 is written); any other file is
  // ISO-8859-1, as language files always were.
  static const char kBom[] = "\xEF\xBB\xBF";
  const bool utf8 = data.compare(0, 3, kBom) == 0;
  // LF, CR LF and CR all end a line; the last line counts without one.
  size_t pos = utf8 ? 3 : 0;
  while (pos < data.size()) {
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = data.size();
    ApplyLanguageLine(data.substr(pos, end - pos), utf8);
    if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
    pos = end + 1;
  }
  return 0;
}

int wxMyConfig::RestoreLanguage() {
  wxString name = Read(pelk::settings::LanguageFile.Key(), wxString());
  bool loaded = false;
  if (name != "English (default)") loaded = LoadLanguage(name) == 0;
  if (!loaded) {
    if (ResetLanguage() != 0) return -1;
    name = "English (default)";
  }
  Write(pelk::settings::LanguageFile.Key(), name);
  return 0;
}

int wxMyConfig::GetLanguageFiles(wxArrayString& names) {
  names.clear();
  wxString folder = GetFolder(wxString(), FOLDER_PROGRAM);
  bool hasEnglish = false;
  if (wxDir::Exists(folder)) {
    wxLogNull quiet;
    wxDir dir(folder);
    wxString file;
    if (dir.IsOpened()) {
      for (bool more = dir.GetFirst(&file, "*.lng", wxDIR_FILES); more; more = dir.GetNext(&file)) {
        names.Add(file);
        if (file == "english.lng") hasEnglish = true;
      }
    }
  }
  if (!hasEnglish) names.Add("default");
  return (int)names.size();
}

// ------------------------------------------------------------ formats

namespace pelk {

long DecimalValue(const wxString& text) {
  std::string s = ToLatin1(text);
  errno = 0;
  const char* p = s.c_str();
  char* end = nullptr;
  long v = strtol(p, &end, 10);
  if (end == p) return 0;
  return v;
}

namespace {

// The end of the template field that starts at `p` ("%OBSERVER%"), or null
// when none does.
const char* TemplateFieldEnd(const char* p) {
  const char* q = p + 1;
  while ((*q >= 'A' && *q <= 'Z') || *q == '_') ++q;
  return q > p + 1 && *q == '%' ? q + 1 : nullptr;
}

// No message needs a directive longer than this, from its "%" to its
// conversion letter.
const long kLongestDirective = 16;

// Skips the digits of a width or precision; more than three of them make
// the directive one that no text may have.
const char* SkipCount(const char* q, bool& tooLong) {
  const char* from = q;
  while (isdigit((unsigned char)*q)) ++q;
  if (q - from > 3) tooLong = true;
  return q;
}

}  // namespace

bool HasTemplateFields(const char* text) {
  if (!text) return false;
  for (const char* p = text; (p = strchr(p, '%')) != nullptr;) {
    if (TemplateFieldEnd(p)) return true;
    // "%%" is one character, never the start of a field.
    p += p[1] == '%' ? 2 : 1;
  }
  return false;
}

std::string FormatDirectives(const char* text, bool templateFields) {
  std::string kinds;
  if (!text) return kinds;
  const char* p = text;
  while ((p = strchr(p, '%')) != nullptr) {
    // A template field such as %OBSERVER% is filled by name, not by printf.
    if (templateFields) {
      if (const char* end = TemplateFieldEnd(p)) {
        p = end;
        continue;
      }
    }
    const char* q = p + 1;
    bool tooLong = false;
    std::string kind;
    if (*q == '%') {
      kinds += "%,";
      p = q + 1;
      continue;
    }
    // Argument position (n$).
    const char* d = q;
    while (isdigit((unsigned char)*d)) ++d;
    if (d > q && *d == '$') {
      kind += std::string(q, d + 1);
      q = d + 1;
    }
    while (*q && strchr("-+ #0'", *q)) ++q;
    if (*q == '*') {
      kinds += "*,";
      ++q;
      while (isdigit((unsigned char)*q) || *q == '$') ++q;
    } else {
      q = SkipCount(q, tooLong);
    }
    if (*q == '.') {
      ++q;
      if (*q == '*') {
        kinds += "*,";
        ++q;
        while (isdigit((unsigned char)*q) || *q == '$') ++q;
      } else {
        q = SkipCount(q, tooLong);
      }
    }
    std::string length;
    while (*q && strchr("hlLqjzt", *q)) length += *q++;
    if (length == "q") length = "ll";
    // The toolkit checks each directive against its argument and cannot
    // read one of thirty characters or more ("%####...#d"): it would
    // complain of every such message.
    if (q - p > kLongestDirective) tooLong = true;
    if (tooLong) kind += "#";
    char conv = *q;
    switch (conv) {
      case 'd': case 'i': kind += length + "d"; break;
      case 'o': case 'u': case 'x': case 'X': kind += length + "u"; break;
      case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A':
        kind += length + "f";
        break;
      case 'c': case 's': case 'p': case 'n': case 'C': case 'S':
        kind += length + conv;
        break;
      default:
        // Not a directive a printf would accept: kept as a kind of its own,
        // so that it only passes where the built-in text has the same.
        kind += "?";
        if (conv) kind += conv;
        break;
    }
    kinds += kind + ",";
    p = conv ? q + 1 : q;
  }
  return kinds;
}

wxString EscapePercent(const wxString& text) {
  wxString out(text);
  out.Replace("%", "%%");
  return out;
}

}  // namespace pelk
