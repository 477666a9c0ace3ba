// The Windows build on a pseudo-terminal, under Wine: the program colours its
// console through the console API, and Wine's console draws those colours on
// the terminal as escape sequences. This proves, from the outside, the colour
// every line of the selection menu is given.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <string>
#include <vector>

#include "editor/roster.h"
#include "editor_process.h"
#include "test_support.h"

namespace {

// The editor with a pseudo-terminal as its standard input, output and error.
// The terminal neither echoes the input nor turns "\n" into "\r\n", so that
// what is read back is exactly what Wine's console wrote.
class TerminalEditor {
 public:
  TerminalEditor(const std::string& dir, const std::vector<std::string>& env) {
    int terminal = -1;
    if (openpty(&master_, &terminal, nullptr, nullptr, nullptr) != 0) {
      return;
    }
    termios mode{};
    tcgetattr(terminal, &mode);
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    tcsetattr(terminal, TCSANOW, &mode);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      login_tty(terminal);
      ExecEditor(dir, env);
    }
    close(terminal);
  }
  ~TerminalEditor() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) {
      close(master_);
    }
  }
  TerminalEditor(const TerminalEditor&) = delete;
  TerminalEditor& operator=(const TerminalEditor&) = delete;

  // Reads what the terminal shows until `done` holds for it, the terminal is
  // closed or nothing more comes within the time.
  template <typename Done>
  void ReadUntil(Done done) {
    char buf[4096];
    while (pid_ > 0 && !done(output)) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 60'000) <= 0) {
        return;
      }
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) {
        return;  // EIO: the editor's side of the terminal is closed
      }
      output.append(buf, static_cast<std::size_t>(n));
    }
  }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// How Wine's console draws each console colour: the SGR foreground, bright
// for the intensity bit, and 7, its default, as a plain reset. Black, the
// default background, is never drawn.
const char* const kWineColour[16] = {
    "",         "\x1b[34m", "\x1b[32m", "\x1b[36m", "\x1b[31m", "\x1b[35m", "\x1b[33m", "\x1b[m",
    "\x1b[90m", "\x1b[94m", "\x1b[92m", "\x1b[96m", "\x1b[91m", "\x1b[95m", "\x1b[93m", "\x1b[97m"};

// What Wine's console wrote, with the cursor hidden and shown around every
// update left out, a blank drawn as "erase to the end of the line, then move
// right n" written as n blanks, and CR LF as LF.
std::string Screen(const std::string& raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size();) {
    if (raw.compare(i, 6, "\x1b[?25l") == 0 || raw.compare(i, 6, "\x1b[?25h") == 0) {
      i += 6;
    } else if (raw.compare(i, 5, "\x1b[K\x1b[") == 0) {
      std::size_t end = i + 5;
      while (end < raw.size() && raw[end] >= '0' && raw[end] <= '9') {
        ++end;
      }
      if (end == i + 5 || end == raw.size() || raw[end] != 'C') {
        text += raw[i++];
        continue;
      }
      text.append(std::stoul(raw.substr(i + 5, end - i - 5)), ' ');
      i = end + 1;
    } else if (raw.compare(i, 2, "\r\n") == 0) {
      text += '\n';
      i += 2;
    } else {
      text += raw[i++];
    }
  }
  return text;
}

// The start-up lines and the first selection menu, as far as its prompt:
// items 1 to 15 in colours 1 to 15, Nerith in 2, Exit in 3, the prompt in 7.
std::string FirstMenu() {
  std::string text =
      "Config() executed normally...\nFirst run?: no\nThe program has executed normally...\n"
      "Welcome to Tavrik's KDX CVAR Editor v1.0.1.0!\nPlease select a character from "
      "below...\n\nCharacters:\n";
  for (int n = 1; n <= 16; ++n) {
    const int colour = n <= 15 ? n : 2;
    text += kWineColour[colour] + std::to_string(n) + ". " + std::string(g_Roster[n - 1].label);
    text += n == 16 ? "\n\n" : "\n";
  }
  return text + kWineColour[3] + "17. Exit\n\n" + kWineColour[7] + "Select: ";
}

TEST(EndToEndWindows, ConsoleColoursEveryLineOfTheSelectionMenu) {
  if (!TargetIsWindows()) {
    GTEST_SKIP() << "only a Windows build colours through the console API";
  }
  ScratchDir dir;
  WriteFile(dir.file("firstruncheck.voxa"), "no");
  TerminalEditor editor(dir.path(), {"TERM=xterm"});
  editor.ReadUntil(
      [](const std::string& raw) { return Screen(raw).find("Select: ") != std::string::npos; });
  const std::string screen = Screen(editor.output);
  const std::size_t prompt = screen.find("Select: ");
  ASSERT_NE(prompt, std::string::npos) << "no prompt on the terminal:\n" << screen;
  EXPECT_EQ(screen.substr(0, prompt + 8), FirstMenu());
}

}  // namespace
