// Handing a report to the user's own mail program through the desktop's
// `xdg-email` command: the command line is made here; the mail component
// starts it.
#pragma once

#include <vector>
#include <wx/string.h>

#include "report/ReportRun.h"

namespace pelk {

// The desktop's command that opens a new mail in the user's mail program.
inline constexpr const char* kMailCommand = "xdg-email";
// The longest body (UTF-8 bytes) handed on the command line: the mail
// program gets it once more as a mailto address in which a blank takes
// three bytes, and one argument may not exceed 128 KiB.
inline constexpr size_t kMailBodyLimit = 40000;

// The full path of the executable `program` in the first folder of `path`
// (a PATH value: folders separated by ":") that has one; empty when none
// has.
wxString FindOnPath(const wxString& program, const wxString& path);
// The same with the process's PATH.
wxString FindOnPath(const wxString& program);

// Whether the body of `mail` fits on the command line.
bool MailBodyFits(const ReportMail& mail);
// The arguments after the command: "--utf8", the subject, the body, the
// attachment when there is one, and the destination's address when there
// is one. The sender is the mail program's own: the command takes none.
std::vector<wxString> MailArguments(const ReportMail& mail);

}  // namespace pelk
