#include "report/MailCommand.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/tokenzr.h>

namespace pelk {

wxString FindOnPath(const wxString& program, const wxString& path) {
  if (program.empty()) return wxString();
  wxStringTokenizer folders(path, ":", wxTOKEN_RET_EMPTY_ALL);
  while (folders.HasMoreTokens()) {
    wxString folder = folders.GetNextToken();
    // An empty entry is the working folder, which is never searched here:
    // a report folder must not be able to plant a mail program.
    if (folder.empty() || !folder.StartsWith("/")) continue;
    if (!folder.EndsWith("/")) folder += "/";
    const wxString candidate = folder + program;
    struct stat st;
    const wxCharBuffer name = candidate.fn_str();
    if (stat(name, &st) == 0 && S_ISREG(st.st_mode) && access(name, X_OK) == 0) return candidate;
  }
  return wxString();
}

wxString FindOnPath(const wxString& program) {
  const char* path = getenv("PATH");
  return FindOnPath(program, path ? wxString(path) : wxString());
}

bool MailBodyFits(const ReportMail& mail) { return mail.body.utf8_str().length() <= kMailBodyLimit; }

std::vector<wxString> MailArguments(const ReportMail& mail) {
  std::vector<wxString> args{"--utf8", "--subject", mail.subject, "--body", mail.body};
  if (!mail.attachment.empty()) {
    args.push_back("--attach");
    args.push_back(mail.attachment);
  }
  // An address is never taken for an option of the command.
  if (!mail.address.empty() && !mail.address.StartsWith("-")) args.push_back(mail.address);
  return args;
}

}  // namespace pelk
