// Where the status program's output goes, and when it cannot get there: a
// full device, a file-size limit, standard output closed from the start, a
// reader gone away; and a terminal of its own width.
// Nothing claims success that did not happen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "scratch_dir.h"
#include "status_texts.h"
#include "texts.h"

namespace {

using namespace status_texts;

class StatusOutput : public testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir.file("firstruncheck.voxa"), "yes");
    ASSERT_EQ(RunToEnd(Editor(), {dir.path()}, "12 2 7 500\n13 5 17\n").status, 0);
  }
  // The program started through `sh -c <script>`, which runs it as "$@".
  Ended Through(const std::string& script, const std::vector<std::string>& args) const {
    Start start{dir.path(), {}, args};
    start.through = {"sh", "-c", script, "sh"};
    return RunToEnd(Status(), start);
  }

  ScratchDir dir;
};

// Each mode, and what it prints, as the message names it.
struct Mode {
  std::vector<std::string> args;
  std::string what;
};
const Mode kModes[] = {
    {{}, "the report"},
    {{"--values"}, "the values"},
    {{"--help"}, "the help"},
    {{"--version"}, "the version"},
};

TEST_F(StatusOutput, FullDeviceIsSaidAndEndsWithTwo) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.what);
    const Ended run = Through("exec \"$@\" >/dev/full", mode.args);
    EXPECT_EQ(run.errors, CannotWrite(mode.what, "No space left on device"));
    EXPECT_EQ(run.status, 2);
  }
}

// The limit cuts the output short; the program is not killed by it, and
// says so.
TEST_F(StatusOutput, FileSizeLimitIsSaidNotDiedOf) {
  if (Status().windows) {
    GTEST_SKIP() << "Windows has no file-size limit";
  }
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.what);
    const Ended run = Through("exec prlimit --fsize=20 -- \"$@\" >out.txt", mode.args);
    EXPECT_EQ(run.errors, CannotWrite(mode.what, "File too large"));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(dir.file("out.txt")).size(), 20u);
  }
}

// Closed from the start, also where there is nothing to print: values of a
// folder that sets none.
TEST_F(StatusOutput, ClosedOutputIsSaidEvenWithNothingToPrint) {
  std::filesystem::create_directory(dir.file("empty"));
  std::vector<Mode> modes(std::begin(kModes), std::end(kModes));
  modes.push_back({{"--values", "empty"}, "the values"});
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.what);
    const Ended run = Through("exec \"$@\" >&-", mode.args);
    EXPECT_EQ(run.errors, CannotWrite(mode.what, "it is closed"));
    EXPECT_EQ(run.status, 2);
  }
}

// The reader is gone before the program writes: the write fails, and the
// program says so rather than dying of it.
TEST_F(StatusOutput, ReaderGoneAwayIsSaid) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.what);
    const Ended run = Through("(sleep 0.3; \"$@\"; echo \"ended $?\" >&2) | true", mode.args);
    EXPECT_EQ(run.errors, CannotWrite(mode.what, "Broken pipe") + "ended 2\n");
  }
}

std::size_t Columns(const std::string& line) {
  return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// On a terminal the report takes the terminal's width, but no less than 60
// columns; every line but the game folder's fits, and no word is cut: the
// words are those of the report laid out for 80 columns off the terminal.
TEST_F(StatusOutput, ReportFitsItsTerminalWithNoWordCut) {
  if (Status().windows) {
    GTEST_SKIP() << "Wine's console keeps a width of its own";
  }
  WriteFile(dir.file("autoexec.cfg"),
            ReadFile(dir.file("autoexec.cfg")) + "bind k kill\nexec a_file_of_the_players.cfg\n");
  WriteFile(dir.file("zog_cvars.cfg"), "class_palezog_start_hp 12345678901234567890\n");
  const std::vector<std::string> piped = Words(RunToEnd(Status(), {dir.path()}).console);
  for (unsigned short columns : {80, 132, 40}) {
    SCOPED_TRACE(columns);
    Start start{dir.path()};
    start.terminal = Terminal{};
    start.terminal->columns = columns;
    const Ended run = RunToEnd(Status(), start);
    std::istringstream lines(run.console);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
      EXPECT_LE(Columns(line), std::max<std::size_t>(columns, 60)) << line;
    }
    EXPECT_EQ(Words(run.console), piped);
  }
}

}  // namespace
