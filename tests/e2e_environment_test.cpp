// The real editor in the environments a launcher, a shell or the system may
// give it: a FIFO in place of a file, a reader that goes away, a file-size
// limit, closed or non-blocking standard streams, and signals on a terminal.
// It must neither hang nor die of them, lose no value, and give a terminal
// its colours back.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_process.h"
#include "test_support.h"
#include "texts.h"

namespace {

using texts::kValuePrompt;

const std::string kScript = "talvin_cvars.cfg";
const std::string kHeader = "// Talvin CVARs...\n";

// Values on Talvin's page, item by item round the page, each with the line
// it makes in the script.
struct Values {
  std::string input;
  std::vector<std::string> lines;
};

Values ValuesOnThePage(int count) {
  Values values;
  for (int i = 0; i < count; ++i) {
    const std::size_t item = static_cast<std::size_t>(i) % texts::kSuffixes.size();
    const std::string value = std::to_string(i * 7919 - 1'000'000);
    values.input += std::to_string(item + 1) + " " + value + "\n";
    values.lines.push_back("class_talvin_" + texts::kSuffixes[item] + " " + value + "\n");
  }
  return values;
}

class EndToEndEnvironment : public testing::Test {
 protected:
  void SetUp() override { WriteFile(dir.file("firstruncheck.voxa"), "no"); }

  // The editor's command, run through `sh -c <script>` first.
  Command Wrapped(const std::string& script, const Env& env = {}) const {
    Command command = EditorCommand(dir.path(), env);
    command.words.insert(command.words.begin(), {"sh", "-c", script, "sh"});
    return command;
  }

  ScratchDir dir;
};

// Nothing opens a file in a way that waits: each FIFO is a file that cannot
// be used, reported like any other, and the run ends as usual.
TEST_F(EndToEndEnvironment, FifoInPlaceOfAFileIsAFileThatCannotBeUsed) {
  if (TargetIsWindows()) {
    GTEST_SKIP() << "Windows has no FIFOs among its files";
  }
  const std::string selection = texts::Selection();
  const struct {
    std::string fifo;
    const char* marker;
    const char* input;
    std::string console;
    const char* markerAfter;
  } cases[] = {
      {kScript, "no", "1\n7\n5\n13\n17\n",
       texts::kStartUp + selection + texts::WriteError(kScript) + texts::Page("talvin") +
           kValuePrompt + texts::WriteError(kScript) + texts::Page("talvin") + selection,
       "no"},
      {"autoexec.cfg", "yes", "17\n",
       texts::kFirstRun + texts::kGenerating + texts::WriteError("autoexec.cfg") + texts::kBanner +
           selection,
       "yes"},
      {"firstruncheck.voxa", nullptr, "17\n",
       texts::kUnreadableMarker + texts::kGenerating + texts::WriteError("firstruncheck.voxa") +
           texts::kBanner + selection,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fifo);
    ScratchDir game;
    ASSERT_EQ(mkfifo(game.file(c.fifo).c_str(), 0600), 0);
    if (c.marker != nullptr) {
      WriteFile(game.file("firstruncheck.voxa"), c.marker);
    }
    const EditorRun run = RunEditorProcess(game.path(), c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, c.console);
    if (c.markerAfter != nullptr) {
      EXPECT_EQ(ReadFile(game.file("firstruncheck.voxa")), c.markerAfter);
    }
  }
}

// Output that nobody reads any more changes nothing else: every value still
// reaches the script, and the run ends as usual.
TEST_F(EndToEndEnvironment, ReaderOfTheOutputGoingAwayLosesNoValue) {
  const Values values = ValuesOnThePage(3000);
  ChildProcess editor(EditorCommand(dir.path()));
  ASSERT_TRUE(editor.WaitFor("Characters:"));
  editor.CloseOutput();
  editor.Send("1\n" + values.input + "13\n17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.EndingSignal(), 0);
  std::string expected = kHeader;
  for (const std::string& line : values.lines) {
    expected += line;
  }
  EXPECT_EQ(ReadFile(dir.file(kScript)), FileText(expected));
}

// Under a file-size limit the script takes whole lines as long as they fit;
// every line that does not is taken back whole and reported.
TEST_F(EndToEndEnvironment, FileSizeLimitCutsNoLine) {
  if (TargetIsWindows()) {
    GTEST_SKIP() << "Windows has no file-size limit";
  }
  constexpr std::size_t kLimit = 1024;
  const Values values = ValuesOnThePage(100);
  std::string expected = kHeader;
  std::string console = texts::kStartUp + texts::Selection() + texts::Page("talvin");
  for (const std::string& line : values.lines) {
    const bool fits = expected.size() + line.size() <= kLimit;
    expected += fits ? line : "";
    console += kValuePrompt + (fits ? "" : texts::WriteError(kScript)) + texts::Page("talvin");
  }
  ASSERT_LT(expected.size(), kHeader.size() + values.input.size()) << "the limit never bites";
  ChildProcess editor(Wrapped("exec prlimit --fsize=" + std::to_string(kLimit) + " -- \"$@\""));
  editor.Send("1\n" + values.input + "13\n17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.EndingSignal(), 0);
  EXPECT_EQ(editor.Output(), console + texts::Selection());
  EXPECT_EQ(ReadFile(dir.file(kScript)), expected);
}

// A standard stream that was closed is not taken by the first file the
// program opens, its lock file: the lock neither receives the transcript nor
// is read as the user's answers.
TEST_F(EndToEndEnvironment, ClosedStandardStreamsTakeNoFile) {
  if (TargetIsWindows()) {
    GTEST_SKIP() << "a Windows program's standard handles are Wine's to set up";
  }
  const std::string walk = "1 7 5\n13\n17\n";
  const struct {
    const char* closing;
    bool scriptWritten;
    std::string console;
  } cases[] = {
      {"<&-", false, texts::kStartUp + texts::Selection()},
      {">&-", true, ""},
      {"2>&-", true,
       texts::kStartUp + texts::Selection() + texts::Page("talvin") + kValuePrompt +
           texts::Page("talvin") + texts::Selection()},
      {"<&- >&-", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closing);
    ScratchDir runtime;  // private to this user, as a runtime folder must be
    const std::string lock = runtime.file("VOXAMutex");
    WriteFile(lock, walk);
    std::filesystem::remove(dir.file(kScript));
    ChildProcess editor(
        Wrapped(std::string("exec \"$@\" ") + c.closing, {"XDG_RUNTIME_DIR=" + runtime.path()}));
    editor.Send(walk);
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Output(), c.console);
    EXPECT_EQ(ReadFile(lock), walk);
    EXPECT_EQ(ReadFile(dir.file(kScript)),
              c.scriptWritten ? kHeader + "class_talvin_start_hp 5\n" : "");
  }
}

// A launcher may leave the input pipe non-blocking. Nothing in it yet is no
// end of the input: the editor waits, and takes what comes later.
TEST_F(EndToEndEnvironment, NonBlockingInputIsWaitedOn) {
  if (TargetIsWindows()) {
    GTEST_SKIP() << "non-blocking descriptors are met by Wine, not the program";
  }
  Command command = EditorCommand(dir.path());
  command.nonBlockingInput = true;
  ChildProcess editor(command);
  ASSERT_TRUE(editor.WaitFor(texts::kSelect));
  editor.Send("1\n7\n55\n13\n17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.Output(), texts::kStartUp + texts::Selection() + texts::Page("talvin") +
                                 kValuePrompt + texts::Page("talvin") + texts::Selection());
  EXPECT_EQ(ReadFile(dir.file(kScript)), kHeader + "class_talvin_start_hp 55\n");
}

// A signal that ends the editor on a terminal leaves the terminal in its own
// colours, and the editor still dies of that signal, so its parent knows.
// Where no colour was written, nothing is reset.
TEST_F(EndToEndEnvironment, SignalOnATerminalGivesItsColoursBack) {
  if (TargetIsWindows()) {
    GTEST_SKIP() << "Windows has no such signals, and leaves its console in its usual colour";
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
    EditorProcess editor(dir.path(), {"TERM=xterm", c.nocolour}, Terminal{});
    ASSERT_TRUE(editor.WaitFor(texts::kSelect));
    editor.Kill(c.signal);
    EXPECT_EQ(editor.Finish(), -1);
    EXPECT_EQ(editor.EndingSignal(), c.signal);
    EXPECT_EQ(editor.Output(), texts::kStartUp + c.shown);
  }
}

}  // namespace
