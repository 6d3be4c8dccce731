// The mail component: hands a finished report to the user's own mail
// program through the desktop's xdg-email command. Where the desktop has
// no such command, it says that mail cannot be sent from here.
#pragma once

#include <wx/string.h>

class wxMail {
 public:
  // Opens a new mail in the user's mail program: destination `address`
  // (its name `name`), `subject`, `body`, and `attachment` attached unless
  // it is empty. The mail program sends it as its own user: the sender's
  // name and address are its own. Returns 1 at once, whatever the mail
  // program does; should it fail to start, the user is told later.
  static int Send(const wxString& name, const wxString& address, const wxString& subject, const wxString& body,
                  const wxString& attachment, const wxString& senderName, const wxString& senderAddress);
};
