// The console the player looks at: the item colours on a terminal, and none
// where the output is no terminal; the Windows program's console colours as
// Wine draws them on a terminal; and the console given back however the
// program stops. On a terminal: a signal that ends it, stops it or continues
// it, typed or sent, in the foreground and in the background, and while the
// terminal's output is stopped. In a Windows console, under Wine: the
// attribute the console had before.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_under_test.h"
#include "scratch_dir.h"
#include "texts.h"

namespace {

// Osmer, Form 1, an invalid choice, item 7 = 5, Back, Back, Exit.
const char kInput[] = "13\n1\n0\n7\n5\n13\n3\n17\n";

std::string Expected(texts::ColourMark mark) {
  const std::string forms = texts::Forms(texts::kOsmerForms, mark);
  const std::string page = texts::Page("osmer", mark);
  return texts::kStartUp + texts::Selection(mark) + forms + page + texts::kInvalid + page +
         texts::kValuePrompt + page + forms + texts::Selection(mark);
}

class ConsoleColours : public testing::Test {
 protected:
  void SetUp() override { WriteFile(dir.file("firstruncheck.voxa"), "no"); }

  // The editor on a terminal of its own, with `env`.
  Start OnTerminal(const Env& env) const {
    Start start{dir.path(), env};
    start.terminal = Terminal{};
    return start;
  }

  ScratchDir dir;
};

TEST_F(ConsoleColours, TerminalShowsItemColoursUnlessTurnedOff) {
  if (Editor().windows) {
    GTEST_SKIP() << "a Windows build colours its console, not a terminal";
  }
  const struct {
    Env env;
    bool coloured;
  } cases[] = {
      {{"TERM=xterm", "NO_COLOR"}, true},  {{"TERM", "NO_COLOR"}, true},
      {{"TERM=xterm", "NO_COLOR="}, true}, {{"TERM=xterm", "NO_COLOR=1"}, false},
      {{"TERM=dumb", "NO_COLOR"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.env[0] << " " << c.env[1]);
    Running editor(Editor(), OnTerminal(c.env));
    editor.Send(kInput);
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Output(),
              c.coloured ? Expected(texts::Sgr) + texts::kResetColour : Expected(texts::Unmarked));
    EXPECT_EQ(ReadFile(dir.file("osmer_cvars.cfg")), "// Osmer CVARs...\nclass_osmer_start_hp 5\n");
    std::filesystem::remove(dir.file("osmer_cvars.cfg"));
  }
}

TEST_F(ConsoleColours, PipeGetsPlainText) {
  const Ended run = RunToEnd(Editor(), {dir.path(), {"TERM=xterm", "NO_COLOR"}}, kInput);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.console, Expected(texts::Unmarked));
}

// A signal that ends the editor on a terminal leaves the terminal in its own
// colours, and the editor still dies of that signal, so its parent knows.
// Where no colour was written, nothing is reset.
TEST_F(ConsoleColours, SignalOnATerminalGivesItsColoursBack) {
  if (Editor().windows) {
    GTEST_SKIP() << "Windows has no such signals";
  }
  const struct {
    int signal;
    const char* nocolour;
    std::string shown;
  } cases[] = {
      {SIGINT, "NO_COLOR", texts::Selection(texts::Sgr) + texts::kResetColour},
      {SIGTERM, "NO_COLOR", texts::Selection(texts::Sgr) + texts::kResetColour},
      {SIGHUP, "NO_COLOR", texts::Selection(texts::Sgr) + texts::kResetColour},
      {SIGINT, "NO_COLOR=1", texts::Selection()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << strsignal(c.signal) << ", " << c.nocolour);
    Running editor(Editor(), OnTerminal({"TERM=xterm", c.nocolour}));
    ASSERT_TRUE(editor.WaitFor(texts::kSelect));
    editor.Kill(c.signal);
    EXPECT_EQ(editor.Finish(), -1);
    EXPECT_EQ(editor.EndingSignal(), c.signal);
    EXPECT_EQ(editor.Output(), texts::kStartUp + c.shown);
  }
}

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

std::string WineColour(int colour) {
  return kWineColour[colour];
}

// Under Wine on a terminal, Wine's console draws the colours the program sets
// through the console API as escape sequences: this proves, from the outside,
// the colour every line of the selection menu is given.
TEST_F(ConsoleColours, WindowsConsoleColoursEveryLineOfTheSelectionMenu) {
  if (!Editor().windows) {
    GTEST_SKIP() << "only a Windows build colours through the console API";
  }
  Running editor(Editor(), OnTerminal({"TERM=xterm"}));
  editor.WaitUntil(
      [](const std::string& raw) { return Screen(raw).find(texts::kSelect) != std::string::npos; });
  const std::string screen = Screen(editor.Output());
  const std::size_t prompt = screen.find(texts::kSelect);
  ASSERT_NE(prompt, std::string::npos) << "no prompt on the terminal:\n" << screen;
  EXPECT_EQ(screen.substr(0, prompt + texts::kSelect.size()),
            texts::kStartUp + texts::Selection(WineColour));
}

using std::chrono::seconds;

// Typed on a terminal with its usual settings.
constexpr char kCtrlBackslash[] = "\x1c";
constexpr char kCtrlC[] = "\x03";
constexpr char kCtrlS[] = "\x13";
constexpr char kCtrlZ[] = "\x1a";

// How long a program that should end or stop at once gets before a case
// gives up on it. A program that waits does so for good, so any bound shows
// that; this one is generous for a loaded machine.
constexpr seconds kPromptly(10);

// The state of a process as /proc shows it: 'T' stopped, 'Z' ended but not
// yet reaped by its parent; 0 once it is gone.
char StateOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name = line.rfind(')');
  return name == std::string::npos || name + 2 >= line.size() ? 0 : line[name + 2];
}

// The child of `parent`, found in /proc; -1 if it has none.
pid_t ChildOf(pid_t parent) {
  DIR* proc = opendir("/proc");
  pid_t child = -1;
  while (dirent* entry = proc != nullptr ? readdir(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
      continue;
    }
    std::istringstream after(line.substr(line.rfind(')') + 1));
    char state;
    pid_t ppid = 0;
    if (after >> state >> ppid && ppid == parent) {
      child = static_cast<pid_t>(std::atol(entry->d_name));
    }
  }
  if (proc != nullptr) {
    closedir(proc);
  }
  return child;
}

// Whether `holds` comes true within `timeout`, asked again every 10 ms.
bool Eventually(const std::function<bool()>& holds, seconds timeout = kPromptly) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The terminal that a process has as its standard output, opened by the
// case itself; the case must close it before waiting for the terminal's end.
int TerminalOf(pid_t pid) {
  return open(("/proc/" + std::to_string(pid) + "/fd/1").c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
}

// Whether the terminal's output is stopped, as by Ctrl-S: it takes nothing.
bool OutputStopped(int terminal) {
  pollfd ready{terminal, POLLOUT, 0};
  return poll(&ready, 1, 0) == 0;
}

class TerminalSignals : public testing::Test {
 protected:
  void SetUp() override {
    if (Editor().windows) {
      GTEST_SKIP() << "a Windows program gets no POSIX signals; its console has a case of its own";
    }
    WriteFile(dir.file("firstruncheck.voxa"), "no");
  }

  // The editor on a terminal, in colour, started through `through`.
  Start OnTerminal(const std::vector<std::string>& through = {}) const {
    Start start(dir.path(), {"TERM=xterm", "NO_COLOR"});
    start.through = through;
    start.terminal = Terminal{};
    return start;
  }

  // The editor as a job of a shell that controls jobs, `script` being what
  // the shell runs, "$@" the editor. The shell leads the terminal's session
  // and is the job's parent, so a stop is not discarded as it would be for
  // a session leader's own group.
  Start AsJob(const std::string& script) const {
    return OnTerminal({"sh", "-c", "set -m; " + script, "sh"});
  }

  const std::string firstMenu = texts::kStartUp + texts::Selection(texts::Sgr);
  ScratchDir dir;
};

// Ctrl-\ ends the program as it would have without colours: by SIGQUIT,
// once the terminal has its own colours back. No core is left behind.
TEST_F(TerminalSignals, CtrlBackslashResetsThenDiesOfSigquit) {
  Running editor(Editor(), OnTerminal({"prlimit", "--core=0", "--"}));
  ASSERT_TRUE(editor.WaitForLines(firstMenu));
  editor.Send(kCtrlBackslash);
  EXPECT_EQ(editor.Finish(kPromptly), -1);
  EXPECT_EQ(editor.EndingSignal(), SIGQUIT);
  EXPECT_EQ(editor.Output(), firstMenu + texts::kResetColour);
}

// With the terminal's output stopped, the reset would wait for Ctrl-Q: it
// is left out, and SIGTERM ends the program at once.
TEST_F(TerminalSignals, StoppedOutputDoesNotHoldUpTheEnd) {
  Running editor(Editor(), OnTerminal());
  ASSERT_TRUE(editor.WaitForLines(firstMenu));
  const int terminal = TerminalOf(editor.pid());
  ASSERT_GE(terminal, 0);
  editor.Send(kCtrlS);
  const bool stopped = Eventually([&] { return OutputStopped(terminal); });
  close(terminal);
  ASSERT_TRUE(stopped) << "Ctrl-S did not stop the terminal's output";
  editor.Kill(SIGTERM);
  EXPECT_EQ(editor.Finish(kPromptly), -1);
  EXPECT_EQ(editor.EndingSignal(), SIGTERM) << "still running, its reset waiting for the terminal";
  EXPECT_EQ(editor.Output(), firstMenu);
}

// Ctrl-Z: the terminal gets its own colours back before the shell's lines,
// and the program stops. `bg`: it goes on in the background, writing nothing
// there, until it reads from the terminal and is stopped again. `fg`: the
// colour it was in comes back before anything typed is echoed. Exit then
// ends it as usual.
TEST_F(TerminalSignals, CtrlZResetsAndStopsThenFgBringsTheColourBack) {
  Running shell(Editor(), AsJob("\"$@\"; echo stopped; read x; bg >/dev/null; wait; echo waited; "
                                "read x; fg >/dev/null; echo \"ended $?\""));
  ASSERT_TRUE(shell.WaitForLines(firstMenu));
  const pid_t editor = ChildOf(shell.pid());
  ASSERT_GT(editor, 0);
  shell.Send(kCtrlZ);
  ASSERT_TRUE(shell.WaitFor("stopped\n", 1, kPromptly));
  EXPECT_EQ(StateOf(editor), 'T');
  shell.Send("\n");
  ASSERT_TRUE(shell.WaitFor("waited\n", 1, kPromptly));
  EXPECT_EQ(StateOf(editor), 'T');
  shell.Send("\n");
  ASSERT_TRUE(shell.WaitFor("waited\n" + texts::Sgr(7), 1, kPromptly));
  shell.Send("17\n");
  EXPECT_EQ(shell.Finish(kPromptly), 0);
  EXPECT_EQ(shell.Output(), firstMenu + texts::kResetColour + "stopped\nwaited\n" + texts::Sgr(7) +
                                texts::kResetColour + "ended 0\n");
}

// Where no shell could resume it, the program leading a session of its own,
// the system discards the stop: the program goes on, in its colour again.
TEST_F(TerminalSignals, CtrlZThatCannotStopLeavesTheColourOn) {
  Running editor(Editor(), OnTerminal());
  ASSERT_TRUE(editor.WaitForLines(firstMenu));
  editor.Send(std::string(kCtrlZ) + "17\n");
  EXPECT_EQ(editor.Finish(kPromptly), 0);
  EXPECT_EQ(editor.Output(), firstMenu + texts::kResetColour + texts::Sgr(7) + texts::kResetColour);
}

// In the background, with `tostop` set, a write to the terminal would stop
// the program: a signal that ends it writes nothing there, and it ends.
TEST_F(TerminalSignals, EndingInTheBackgroundWritesNothingAndNeverStops) {
  ASSERT_EQ(mkfifo(dir.file("input").c_str(), 0600), 0);
  Running shell(Editor(), AsJob("\"$@\" <input & wait $! 2>/dev/null; echo \"ended $?\""));
  const int input = open(dir.file("input").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(input, 0);
  ASSERT_TRUE(shell.WaitForLines(firstMenu));
  const pid_t editor = ChildOf(shell.pid());
  const int terminal = TerminalOf(editor);
  ASSERT_GE(terminal, 0);
  termios modes{};
  ASSERT_EQ(tcgetattr(terminal, &modes), 0);
  modes.c_lflag |= TOSTOP;
  ASSERT_EQ(tcsetattr(terminal, TCSANOW, &modes), 0);
  close(terminal);
  kill(editor, SIGTERM);
  EXPECT_TRUE(shell.WaitFor("ended", 1, kPromptly));
  EXPECT_EQ(shell.Finish(kPromptly), 0);
  close(input);
  EXPECT_EQ(shell.Output(), firstMenu + "ended " + std::to_string(128 + SIGTERM) + "\n");
}

// A program started with these signals ignored, as by nohup or a shell
// without job control, keeps them ignored: the keys do nothing, and Exit
// ends it as usual.
TEST_F(TerminalSignals, SignalsIgnoredAtTheStartStayIgnored) {
  Running editor(Editor(), OnTerminal({"sh", "-c", "trap '' INT QUIT TSTP; exec \"$@\"", "sh"}));
  ASSERT_TRUE(editor.WaitForLines(firstMenu));
  editor.Send(std::string(kCtrlC) + kCtrlBackslash + kCtrlZ + "17\n");
  EXPECT_EQ(editor.Finish(kPromptly), 0);
  EXPECT_EQ(editor.Output(), firstMenu + texts::kResetColour);
}

// What Wine's console draws on a terminal, as text: every escape sequence
// left out but a move to the right, which it draws blanks with, and CR LF as
// LF.
std::string Visible(const std::string& raw) {
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw.compare(i, 2, "\x1b[") == 0) {
      std::size_t end = i + 2;
      while (end < raw.size() && (std::isdigit(static_cast<unsigned char>(raw[end])) != 0 ||
                                  raw[end] == ';' || raw[end] == '?')) {
        ++end;
      }
      if (end < raw.size() && raw[end] == 'C') {
        text.append(end > i + 2 ? std::stoul(raw.substr(i + 2, end - i - 2)) : 1, ' ');
      }
      i = end;
    } else if (raw[i] != '\r') {
      text += raw[i];
    }
  }
  return text;
}

// A Windows path of a file on Linux, as Wine's drive Z: shows it. It goes
// into a command line unquoted: Wine would escape the quotes for cmd.
std::string WindowsPath(const std::string& path) {
  std::string windows = "Z:" + std::filesystem::absolute(path).string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

// The Windows program sets the console's attribute itself. Whatever it found
// there at its start, white on blue here, it gives back at its end: after
// Exit in a console that cmd's `color 1f` has coloured, and after Ctrl-C,
// which Wine's cmd does not outlive, so there the program is started by the
// helper that reads the attribute, having set it first.
TEST(WindowsConsole, AttributeFoundAtTheStartIsGivenBack) {
  if (!Editor().windows) {
    GTEST_SKIP() << "only a Windows build has a console attribute";
  }
  const char* helper = std::getenv("KDX_CONSOLE_ATTRIBUTE");
  if (helper == nullptr || *helper == '\0') {
    GTEST_SKIP() << "KDX_CONSOLE_ATTRIBUTE names no kdx-console-attribute.exe to read the "
                    "console's attribute with";
  }
  const std::string editor = WindowsPath(Editor().path);
  const Program cmd{"cmd", Editor().launcher, true};
  const Program reader{helper, Editor().launcher, true};
  const struct {
    const char* name;
    const Program& program;
    std::vector<std::string> args;
    std::string typed;
  } cases[] = {
      {"Exit", cmd, {"/c", "color 1f & " + editor + " & " + WindowsPath(helper)}, "17\r"},
      {"Ctrl-C", reader, {"1f", editor}, kCtrlC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    WriteFile(dir.file("firstruncheck.voxa"), "no");
    Start start(dir.path(), {"TERM=xterm"}, c.args);
    start.terminal = Terminal{};
    Running console(c.program, start);
    ASSERT_TRUE(console.WaitUntil([](const std::string& raw) {
      return Visible(raw).find(texts::kSelect) != std::string::npos;
    })) << Visible(console.Output());
    // Until Wine's console reads the terminal raw, a CR typed reaches it
    // as an LF, which is no Enter there.
    const int terminal = TerminalOf(console.pid());
    ASSERT_GE(terminal, 0);
    const bool raw = Eventually([&] {
      termios modes{};
      return tcgetattr(terminal, &modes) == 0 && (modes.c_iflag & ICRNL) == 0;
    });
    close(terminal);
    ASSERT_TRUE(raw) << "Wine's console does not read the terminal raw";
    console.Send(c.typed);
    console.Finish();
    const std::string shown = Visible(console.Output());
    EXPECT_NE(shown.find("console attribute 0x1f\n"), std::string::npos) << shown;
  }
}

}  // namespace
