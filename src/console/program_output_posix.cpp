#include "console/program_output.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>

namespace {

// Standard output as a stream buffer. A descriptor left non-blocking by
// whoever started the program is waited on; any other failure is kept, to
// be told, and fails the stream.
class OutputBuffer : public std::streambuf {
 public:
  OutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    const char* next = pbase();
    while (next < pptr() && error_ == 0) {
      const ssize_t put = write(STDOUT_FILENO, next, static_cast<std::size_t>(pptr() - next));
      if (put > 0) {
        next += put;
      } else if (!WaitAgain()) {
        error_ = put == 0 ? EIO : errno;
      }
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0 ? 0 : -1;
  }

 private:
  static bool WaitAgain() {
    if (errno == EINTR) {
      return true;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      return false;
    }
    pollfd ready{STDOUT_FILENO, POLLOUT, 0};
    return poll(&ready, 1, -1) >= 0 || errno == EINTR;
  }

  int error_ = 0;
  char buffer_[65536];
};

OutputBuffer g_Buffer;
std::ostream g_Output(&g_Buffer);

}  // namespace

std::ostream& ProgramOutput() {
  return g_Output;
}

std::string OutputFailure() {
  return std::strerror(g_Buffer.error());
}

// A closed output is found by the process's setup, which opens the null
// device in its place.
bool OutputWritable() {
  return true;
}

bool OutputIsTerminal() {
  return isatty(STDOUT_FILENO) != 0;
}

std::size_t TerminalColumns() {
  winsize size{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

void PauseIfOwnConsole() {}
