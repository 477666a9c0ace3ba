#include "console/console.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "console/descriptor_buffer.h"

namespace {

DescriptorBuffer g_InputBuffer(STDIN_FILENO);
DescriptorBuffer g_OutputBuffer(STDOUT_FILENO);
std::istream g_Input(&g_InputBuffer);
std::ostream g_Output(&g_OutputBuffer);

constexpr char kResetColour[] = "\x1b[0m";

// The colour the program last set, and the sequence of every colour, made
// before any handler can need one: a handler may only read them.
volatile std::sig_atomic_t g_Colour = 7;
std::string g_Sgr[16];

// Whatever is still buffered goes out before the program ends.
void FlushOutput() {
  g_Output.flush();
}

void ResetColour() {
  g_Output << kResetColour << std::flush;
}

// Writes `text` from a signal handler, and only if that neither waits nor
// stops the program: while the terminal's output is stopped (Ctrl-S) the
// text is dropped, and so it is while the program is not in the terminal's
// foreground, where it would colour the shell, or with `tostop` stop the
// program. A terminal that is not the program's controlling one has no
// foreground for it to be out of.
void WriteIfReady(const std::string& text) {
  const pid_t foreground = tcgetpgrp(STDOUT_FILENO);
  if (foreground == -1 ? errno != ENOTTY : foreground != getpgrp()) {
    return;
  }
  pollfd ready{STDOUT_FILENO, POLLOUT, 0};
  if (poll(&ready, 1, 0) == 1 && (ready.revents & POLLOUT) != 0) {
    (void)!write(STDOUT_FILENO, text.data(), text.size());
  }
}

// Gives the terminal its own colours back, then dies of the same signal, as
// it would have without this handler, so that the parent sees why.
void ResetAndDie(int signal) {
  WriteIfReady(kResetColour);
  std::raise(signal);  // the handler was reset to the default on entry
}

volatile std::sig_atomic_t g_Continued = 0;

// Continued, in the foreground: the text that follows, the echo of what the
// user types first, is in the program's colour again.
void Recolour(int) {
  const int saved = errno;
  g_Continued = 1;
  WriteIfReady(g_Sgr[g_Colour]);
  errno = saved;
}

// Gives the terminal its own colours back, then stops as the default action
// would. Where that is discarded, as in an orphaned process group, the
// program goes on, and so does its colour.
void ResetAndStop(int signal) {
  const int saved = errno;
  WriteIfReady(kResetColour);
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  g_Continued = 0;
  std::raise(signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stops here, until SIGCONT
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(signal, &ours, nullptr);
  if (g_Continued == 0) {
    Recolour(SIGCONT);
  }
  errno = saved;
}

// Installs `handler` for `signal`, unless the program was started to ignore
// it, as under nohup: then it stays so. While a handler runs, SIGTTOU is
// held back, so that not even a write in the moment the program is put into
// the background can stop it.
void HandleSignal(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTTOU);
  struct sigaction before {};
  if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
    sigaction(signal, &action, nullptr);
  }
}

// The terminal's colours are ours to give back once we have changed them:
// at the end of the program, when a signal ends it, and while it is stopped.
void ResetColourWhenEnding() {
  for (ConsoleColour colour = 0; colour < 16; ++colour) {
    g_Sgr[colour] = AnsiColour(colour);
  }
  std::atexit(ResetColour);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    HandleSignal(signal, ResetAndDie, SA_RESETHAND);
  }
  HandleSignal(SIGTSTP, ResetAndStop, SA_RESTART);
  HandleSignal(SIGCONT, Recolour, SA_RESTART);
}

void WriteSgr(std::ostream& out, ConsoleColour colour) {
  g_Colour = colour & 15;
  static const bool armed = (ResetColourWhenEnding(), true);
  (void)armed;
  out << g_Sgr[colour & 15];
}

bool TerminalWantsColour() {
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
  std::atexit(FlushOutput);
  return Console{g_Input, g_Output, TerminalWantsColour() ? WriteSgr : nullptr};
}
