// A stand-in for a desktop command (the mail program's xdg-email, the
// browser's xdg-open): it writes its arguments, each ended by a NUL byte,
// beside itself and exits with the status given. For its lifetime PATH
// leads to it first.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <wx/app.h>
#include <wx/utils.h>

#include "TempHome.h"

namespace pelk_test {

class CommandStandIn {
 public:
  explicit CommandStandIn(const std::string& command, int status = 0)
      : m_bin(TestDir() + "/bin"), m_args(m_bin + "/" + command + ".args") {
    mkdir(m_bin.c_str(), 0700);
    WriteTestFile("bin/" + command, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + m_args +
                                        ".tmp\"\nmv \"" + m_args + ".tmp\" \"" + m_args + "\"\nexit " +
                                        std::to_string(status) + "\n");
    chmod((m_bin + "/" + command).c_str(), 0755);
    const char* old = getenv("PATH");
    m_oldPath = old ? old : "";
    setenv("PATH", (m_bin + ":/usr/bin:/bin").c_str(), 1);
  }
  ~CommandStandIn() { setenv("PATH", m_oldPath.c_str(), 1); }
  CommandStandIn(const CommandStandIn&) = delete;
  CommandStandIn& operator=(const CommandStandIn&) = delete;

  std::string Args() const { return m_args; }
  // The arguments it was started with, once it has run (and the program
  // has seen it end); empty when it did not run within a few seconds.
  std::vector<std::string> WaitForArgs() const {
    for (int i = 0; i < 250 && !FileExists(Args()); ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
    for (int i = 0; i < 10; ++i) {
      wxTheApp->Yield(true);
      wxMilliSleep(20);
    }
    std::vector<std::string> args;
    const std::string bytes = ReadFile(Args());
    for (size_t from = 0, end; (end = bytes.find('\0', from)) != std::string::npos; from = end + 1)
      args.push_back(bytes.substr(from, end - from));
    return args;
  }

 private:
  std::string m_bin;
  std::string m_args;
  std::string m_oldPath;
};

// The mail program's command.
class MailStandIn : public CommandStandIn {
 public:
  explicit MailStandIn(int status = 0) : CommandStandIn("xdg-email", status) {}
};

}  // namespace pelk_test
