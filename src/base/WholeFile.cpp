/*
 * Reads a file into a string in 64 KiB pieces until read returns zero, retrying reads a signal
 * interrupted and closing the descriptor on every path after open.
 */
#include "base/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace pelk {

bool ReadWholeFile(const std::string& path, std::string& out, int* errorCode) {
  // Cleared first, so after a failed read `out` may still hold the bytes read before the error.
  out.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errorCode) *errorCode = errno;
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (errorCode) *errorCode = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, (size_t)n);
  }
  close(fd);
  return true;
}

}  // namespace pelk
