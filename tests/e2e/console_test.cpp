// The console the player looks at: the item colours on a terminal, and none
// where the output is no terminal; the terminal's own colours given back at
// the end, also when a signal ends the program; and the Windows program's
// console colours as Wine draws them on a terminal.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>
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

}  // namespace
