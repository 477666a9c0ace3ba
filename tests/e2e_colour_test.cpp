/*
 * Runs the editor end to end through Osmer's first form and checks that colour marks appear only
 * on a terminal whose environment allows them. Expected builds the whole transcript from texts
 * pieces for one kind of mark. Each case compares the output with it, using Sgr marks plus a
 * closing reset, or Unmarked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_process.h"
#include "test_support.h"
#include "texts.h"

namespace {

// Osmer, Form 1, an invalid choice, item 7 = 5, Back, Back, Exit.
const char kInput[] = "13\n1\n0\n7\n5\n13\n3\n17\n";

// Follows kInput: the 0 is refused and shows the page again, and 7 brings the value prompt.
std::string Expected(texts::ColourMark mark) {
  const std::string forms = texts::Forms(texts::kOsmerForms, mark);
  const std::string page = texts::Page("osmer", mark);
  return texts::kStartUp + texts::Selection(mark) + forms + page + texts::kInvalid + page +
         texts::kValuePrompt + page + forms + texts::Selection(mark);
}

class EndToEndColour : public testing::Test {
 protected:
  // A marker of "no" keeps the start-up on its later-run path.
  void SetUp() override { WriteFile(dir.file("firstruncheck.voxa"), "no"); }

  ScratchDir dir;
};

TEST_F(EndToEndColour, TerminalShowsItemColoursUnlessTurnedOff) {
  if (TargetIsWindows())
    GTEST_SKIP() << "a Windows build colours its console, not a terminal";
  // An empty NO_COLOR still colours; only a non-empty one or TERM=dumb turns colour off.
  const struct {
    std::vector<std::string> env;
    bool coloured;
  } cases[] = {
      {{"TERM=xterm", "NO_COLOR"}, true},  {{"TERM", "NO_COLOR"}, true},
      {{"TERM=xterm", "NO_COLOR="}, true}, {{"TERM=xterm", "NO_COLOR=1"}, false},
      {{"TERM=dumb", "NO_COLOR"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.env[0] << " " << c.env[1]);
    EditorProcess editor(dir.path(), c.env, Terminal{});
    editor.Send(kInput);
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Output(),
              c.coloured ? Expected(texts::Sgr) + texts::kResetColour : Expected(texts::Unmarked));
    EXPECT_EQ(ReadFile(dir.file("osmer_cvars.cfg")), "// Osmer CVARs...\nclass_osmer_start_hp 5\n");
    // Removed so the next case's check sees only its own header and line.
    std::filesystem::remove(dir.file("osmer_cvars.cfg"));
  }
}

TEST_F(EndToEndColour, PipeGetsPlainText) {
  const EditorRun run = RunEditorProcess(dir.path(), kInput, {"TERM=xterm", "NO_COLOR"});
  EXPECT_EQ(run.status, 0);
  // On a pipe, not a single escape byte may appear.
  EXPECT_EQ(run.console.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.console, Expected(texts::Unmarked));
}

}  // namespace
