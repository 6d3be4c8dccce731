#include "report/Mail.h"

#include <vector>
#include <wx/process.h>
#include <wx/utils.h>

#include "config/Message.h"
#include "config/TextIds.h"
#include "report/MailCommand.h"

namespace {

// Watches the mail command, which may run as long as the mail program it
// starts, and tells the user when it ended in failure. It deletes itself
// when the command ends.
class MailProcess : public wxProcess {
 public:
  void OnTerminate(int, int status) override {
    if (status != 0) TellNotStarted();
    delete this;
  }
  static void TellNotStarted() { ShowMessage(kTextMailNotStarted, kTextSendingMail, wxOK | wxICON_WARNING, nullptr); }
};

}  // namespace

int wxMail::Send(const wxString& name, const wxString& address, const wxString& subject, const wxString& body,
                 const wxString& attachment, const wxString& senderName, const wxString& senderAddress) {
  (void)senderName;
  (void)senderAddress;
  const wxString command = pelk::FindOnPath(pelk::kMailCommand);
  if (command.empty()) {
    ShowMessage(kTextMailDisabled, kTextSendingMail, wxOK, nullptr);
    return 1;
  }
  pelk::ReportMail mail;
  mail.name = name;
  mail.address = address;
  mail.subject = subject;
  mail.body = body;
  mail.attachment = attachment;
  std::vector<wxString> args = pelk::MailArguments(mail);
  args.insert(args.begin(), command);
  std::vector<const wchar_t*> argv;
  for (const wxString& a : args) argv.push_back(a.wc_str());
  argv.push_back(nullptr);
  MailProcess* process = new MailProcess;
  if (wxExecute(argv.data(), wxEXEC_ASYNC, process) == 0) {
    // Never started: no end will come to delete it.
    delete process;
    MailProcess::TellNotStarted();
  }
  return 1;
}
