#include "config/Rpt.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/utils.h>

#include "astro/AstroTime.h"
#include "base/AtomicFile.h"
#include "base/WholeFile.h"
#include "base/Latin1.h"
#include "config/MyConfig.h"

wxRpt g_rpt;

namespace {

// Whether `path` could be created or replaced: its folder exists and may be
// written, and it is no folder itself.
bool CanWrite(const wxString& path) {
  const std::string p(path.fn_str());
  struct stat st;
  if (stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
  const size_t slash = p.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

// The old content of the file for appending: empty when there is none;
// false when it is there but cannot be read.
bool ReadOld(const wxString& path, std::string& out) {
  int error = 0;
  if (pelk::ReadWholeFile(std::string(path.fn_str()), out, &error)) return true;
  out.clear();
  return error == ENOENT;
}

// The classic 24-character date form followed by a line end
// ("Sat May 17 21:34:05 2003\n").
wxString ClassicDate(time_t t) {
  struct tm tmv;
  if (!localtime_r(&t, &tmv)) return "?\n";
  char buf[64];
  if (!asctime_r(&tmv, buf)) return "?\n";
  return wxString(buf);
}

// An offset from UT in minutes east as "+05:45".
wxString OffsetText(int minutes) {
  const int a = minutes < 0 ? -minutes : minutes;
  return wxString::Format("%c%02d:%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
}

// The day number of today's local date.
long LocalToday() {
  const time_t t = time(nullptr);
  struct tm tmv;
  if (!localtime_r(&t, &tmv)) return wxAstroTime::DayNumber(2000, 1, 1);
  return wxAstroTime::DayNumber(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday);
}

}  // namespace

namespace pelk {

wxString ZoneSection(long today) {
  int year = 0;
  wxAstroTime::jd2ymd(today, &year, nullptr, nullptr);
  // Every offset the year's dates use, standard and summer apart, in the
  // order they come.
  wxString standard, summer;
  for (long jdn = wxAstroTime::DayNumber(year, 1, 1); jdn < wxAstroTime::DayNumber(year + 1, 1, 1); ++jdn) {
    int dst = 0;
    const wxString text = OffsetText(wxAstroTime::ZoneOffsetMinutes(jdn, &dst));
    wxString& list = dst ? summer : standard;
    if (!list.Contains(text)) list += (list.empty() ? "" : ", ") + text;
  }
  return wxString::Format("\tzone name = %s\tUT offset = %s (%d: standard time %s, daylight saving time %s)\n",
                          wxAstroTime::ZoneName(), OffsetText(wxAstroTime::ZoneOffsetMinutes(today, nullptr)), year,
                          standard.empty() ? wxString("none") : standard, summer.empty() ? wxString("none") : summer);
}

wxString FormatReportText(const wxString& text, int code, const wxString& message) {
  wxString out;
  int next = 0;  // 0: the code is next, 1: the message, 2: nothing left
  for (size_t i = 0; i < text.length(); ++i) {
    wxUniChar c = text[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 < text.length() && text[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // A directive: flags, width, precision, length, conversion.
    size_t j = i + 1;
    while (j < text.length() && wxString("-+ #0123456789.lh").Find(text[j]) != wxNOT_FOUND) ++j;
    wxUniChar conv = j < text.length() ? text[j] : wxUniChar(0);
    // Flags, width and precision are kept (a short width only: the entry is
    // cut to its bound anyway); the length modifier is ours to choose.
    wxString directive = text.Mid(i, j - i);
    directive.Replace("l", "");
    directive.Replace("h", "");
    bool modest = directive.length() <= 6;
    if (next == 0 && modest && (conv == 'd' || conv == 'i')) {
      out += wxString::Format(directive + "d", code);
      next = 1;
      i = j;
    } else if (next == 1 && modest && conv == 's') {
      out += wxString::Format(directive + "s", message);
      next = 2;
      i = j;
    } else {
      out += c;  // not one we fill: copied as it stands
    }
  }
  return out;
}

}  // namespace pelk

void wxRpt::Write(const wxString& text) {
  if (!m_open) return;
  m_content += pelk::ToLatin1(text);
}

int wxRpt::Open(const wxString& name) {
  if (m_open) return 1;
  // Whatever the file operations leave in errno, an entry's error code is
  // the caller's.
  const int savedErrno = errno;
  int result = 0;
  if (!name.empty()) {
    m_name = name;
    // Rewritten from nothing; the file itself is replaced only at Close.
    if (CanWrite(m_name)) {
      m_content.clear();
      result = 1;
    }
  } else if (!m_name.empty() && CanWrite(m_name)) {
    // Appending: the new content is the old one and what follows. A file
    // that is there but cannot be read is not written over.
    std::string old;
    if (ReadOld(m_name, old)) {
      m_content.swap(old);
      result = 1;
    }
  }
  if (result) {
    m_open = true;
    if (m_content.empty()) Write("Report File\n\n");
  }
  errno = savedErrno;
  return result;
}

int wxRpt::Close() {
  if (!m_open) return 1;
  const int savedErrno = errno;
  m_open = false;
  // A file that cannot be written keeps its old content: nothing better can
  // be done for a diagnostic file, and nobody is to be bothered with it.
  pelk::AtomicWriteFile(std::string(m_name.fn_str()), m_content.data(), m_content.size());
  m_content.clear();
  m_content.shrink_to_fit();
  errno = savedErrno;
  return 1;
}

int wxRpt::ReportSystem() {
  if (!m_open) return 0;
  const char* locale = setlocale(LC_ALL, nullptr);
  tzset();
  wxString text = wxGetOsDescription();
  text += wxString::Format("\n\tlanguage = %s\n", locale ? locale : "");
  text += wxString::Format("\tcurrent time = %s\ttime zone = %s (%s)\n", ClassicDate(time(nullptr)),
                           tzname[0] ? tzname[0] : "",
                           daylight ? (tzname[1] ? tzname[1] : "") : "dst not set");
  text += pelk::ZoneSection(LocalToday());
  Write(text);
  return 1;
}

int wxRpt::WriteFileSizeAndDate(const wxString& path) {
  struct stat st;
  if (stat(path.fn_str(), &st) != 0) {
    int code = errno;
    Write("file don't exist");
    errno = code;
    return 0;
  }
  FILE* f = fopen(path.fn_str(), "rb");
  if (!f) {
    int code = errno;
    Write("file cannot be opened");
    errno = code;
    return 0;
  }
  fclose(f);
  Write(wxString::Format("\tsize = %ld bytes\n\tfile date = %s", (long)st.st_size, ClassicDate(st.st_mtime)));
  return 1;
}

int wxRpt::ReportFile(int kind, const wxString& name, const wxString& description) {
  if (!m_open) return 0;
  wxString path = config ? config->GetFolder(name, kind) : name;
  Write(wxString::Format("\n%s (%s)\n", description, path));
  errno = 0;
  if (!WriteFileSizeAndDate(path)) {
    ReportCode(RPT_NOMSG | RPT_ERROR | RPT_ONELINE, "no file info available", "(%d) %s", errno);
    return 0;
  }
  return 1;
}

int wxRpt::Report(int flags, const wxString& title, const wxString& text, const wxString&,
                  const wxString&) {
  return ReportCode(flags, title, text, errno);
}

int wxRpt::ReportCode(int flags, const wxString& title, const wxString& text, int code) {
  wxString message = wxString(strerror(code));
  wxString filled = pelk::FormatReportText(text, code, message);
  if (filled.length() > kMaxEntryText) filled.Truncate(kMaxEntryText);
  const char* kind = (flags & RPT_ERROR) ? "error" : "info";
  const wxString location;  // entries carry no location

  bool reopened = false;
  if (!m_open) {
    if (!Open(wxString())) return 1;
    reopened = true;
  }
  if (flags & RPT_ONELINE)
    Write(wxString::Format("\t%s %s: %s - %s\n", kind, location, title, filled));
  else
    Write(wxString::Format("\n%s\n\t%s %s: %s\n", title, kind, location, filled));
  if (reopened) Close();
  return 1;
}
