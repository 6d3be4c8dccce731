// The diagnostic file "pelk.rpt" in the program folder: rewritten at every
// start with a description of the system and of the program's data files;
// configuration changes are appended to it later. While it is open its
// content is gathered in memory; Close replaces the file whole, through
// the atomic writer, so that a failed write leaves the old file as it was.
#pragma once

#include <string>
#include <wx/string.h>

// Entry flags of Report.
enum {
  RPT_NOMSG = 2,    // no message box (the program always sets it)
  RPT_ERROR = 4,    // "error" instead of "info"
  RPT_ONELINE = 8,  // one-line layout
};

class wxRpt {
 public:
  wxRpt() = default;
  virtual ~wxRpt() { Close(); }

  // 0 when the file cannot be written (its folder is missing or not
  // writable), or, for appending, exists but cannot be read.
  int Open(const wxString& name);
  // Writes what was gathered; the result is 1 even when the write failed.
  int Close();
  int ReportSystem();
  int ReportFile(int kind, const wxString& name, const wxString& description);
  int WriteFileSizeAndDate(const wxString& path);
  // `text` is a format that receives the system's last error code and its
  // message, in this order; "%%" gives "%". Data from the user must be
  // passed through pelk::EscapePercent first.
  int Report(int flags, const wxString& title, const wxString& text,
             const wxString& location1 = wxString(), const wxString& location2 = wxString());

  bool IsOpened() const { return m_open; }

  // The longest entry text written, after the error code and message are
  // put in; longer texts are cut.
  static const size_t kMaxEntryText = 155;

 private:
  int ReportCode(int flags, const wxString& title, const wxString& text, int code);
  void Write(const wxString& text);

  bool m_open = false;
  // The whole new content of the file while it is open.
  std::string m_content;
  wxString m_name;
};

extern wxRpt g_rpt;

namespace pelk {
// Fills the error code and message into an entry text: the first directive
// takes the code when it is an integer one, the second the message when it
// is a string one; "%%" gives "%"; anything else stays as it is.
wxString FormatReportText(const wxString& text, int code, const wxString& message);
// The zone line of the system section: the zone's name and the offsets from
// UT that local times are converted with, for the date `today` (a day
// number) and over its year.
wxString ZoneSection(long today);
}  // namespace pelk
