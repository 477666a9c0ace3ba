// The Windows build on a pseudo-terminal, under Wine: the program colours its
// console through the console API, and Wine's console draws those colours on
// the terminal as escape sequences. This proves, from the outside, the colour
// every line of the selection menu is given.

#include <gtest/gtest.h>

#include <string>

#include "editor_process.h"
#include "test_support.h"
#include "texts.h"

namespace {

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

TEST(EndToEndWindows, ConsoleColoursEveryLineOfTheSelectionMenu) {
  if (!TargetIsWindows()) {
    GTEST_SKIP() << "only a Windows build colours through the console API";
  }
  ScratchDir dir;
  WriteFile(dir.file("firstruncheck.voxa"), "no");
  EditorProcess editor(dir.path(), {"TERM=xterm"}, Terminal{});
  editor.WaitUntil(
      [](const std::string& raw) { return Screen(raw).find(texts::kSelect) != std::string::npos; });
  const std::string screen = Screen(editor.Output());
  const std::size_t prompt = screen.find(texts::kSelect);
  ASSERT_NE(prompt, std::string::npos) << "no prompt on the terminal:\n" << screen;
  EXPECT_EQ(screen.substr(0, prompt + texts::kSelect.size()),
            texts::kStartUp + texts::Selection(WineColour));
}

}  // namespace
