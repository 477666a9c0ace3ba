#include "console/console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <streambuf>

#include <poll.h>
#include <unistd.h>

namespace {

// A standard descriptor as a stream buffer, used in one direction. A
// descriptor left non-blocking by whoever started the program is waited on:
// "nothing yet" is neither the end of the input nor a failed write.
class StandardBuffer : public std::streambuf {
 public:
  explicit StandardBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }

 protected:
  int_type underflow() override {
    for (;;) {
      const ssize_t got = read(fd_, buffer_, sizeof buffer_);
      if (got > 0) {
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
      }
      if (got == 0 || !waitagain(POLLIN)) {
        return traits_type::eof();
      }
    }
  }

  int_type overflow(int_type c) override {
    if (sync() != 0) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

  // What cannot be written is dropped, and the stream fails from then on.
  int sync() override {
    const char* next = pbase();
    bool failed = false;
    while (next < pptr() && !failed) {
      const ssize_t put = write(fd_, next, static_cast<std::size_t>(pptr() - next));
      if (put > 0) {
        next += put;
      } else {
        failed = !waitagain(POLLOUT);
      }
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return failed ? -1 : 0;
  }

 private:
  // After a call that did nothing: whether to try again, once the descriptor
  // is ready if it was only not ready yet.
  bool waitagain(short events) const {
    if (errno == EINTR) {
      return true;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      return false;
    }
    pollfd ready{fd_, events, 0};
    return poll(&ready, 1, -1) >= 0 || errno == EINTR;
  }

  int fd_;
  char buffer_[65536];
};

StandardBuffer g_InputBuffer(STDIN_FILENO);
StandardBuffer g_OutputBuffer(STDOUT_FILENO);
std::istream g_Input(&g_InputBuffer);
std::ostream g_Output(&g_OutputBuffer);

constexpr char kResetColour[] = "\x1b[0m";

// Whatever is still buffered goes out before the program ends.
void flushoutput() {
  g_Output.flush();
}

void resetcolour() {
  g_Output << kResetColour << std::flush;
}

// Gives the terminal its own colours back, then dies of the same signal, as
// it would have without this handler, so that the parent sees why.
void resetanddie(int signal) {
  (void)!write(STDOUT_FILENO, kResetColour, sizeof kResetColour - 1);
  std::raise(signal);  // the handler was reset to the default on entry
}

// The terminal's colours are ours to give back once we have changed them:
// at the end of the program, and when a signal ends it.
void resetcolourwhenending() {
  std::atexit(resetcolour);
  struct sigaction action {};
  action.sa_handler = resetanddie;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    // A signal the program was started to ignore, as under nohup, stays so.
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
      sigaction(signal, &action, nullptr);
    }
  }
}

void writesgr(std::ostream& out, ConsoleColour colour) {
  static const bool armed = (resetcolourwhenending(), true);
  (void)armed;
  out << ansicolour(colour);
}

bool terminalwantscolour() {
  if (!isatty(STDOUT_FILENO)) {
    return false;
  }
  const char* nocolour = std::getenv("NO_COLOR");
  if (nocolour != nullptr && *nocolour != '\0') {
    return false;
  }
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

}  // namespace

Console StandardConsole() {
  std::atexit(flushoutput);
  return Console{g_Input, g_Output, terminalwantscolour() ? writesgr : nullptr};
}
