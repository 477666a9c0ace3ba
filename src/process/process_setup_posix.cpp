#include "process/process_setup.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file opened while a standard descriptor is closed takes its number: the
// lock file would receive the transcript, or be read as the user's answers.
// A closed one is opened on the null device instead; being the lowest free
// number, it gets exactly that one. Returns whether standard output was
// closed.
bool OpenStandardDescriptors() {
  bool outputClosed = false;
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      outputClosed = outputClosed || fd == STDOUT_FILENO;
      open("/dev/null", O_RDWR);
    }
  }
  return outputClosed;
}

}  // namespace

ProcessSetup::ProcessSetup() {
  outputClosed_ = OpenStandardDescriptors();
  // A reader that has gone away, or a file at the size limit, makes a failed
  // write that the program deals with, rather than its end with values still
  // to come.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}
