// The real status program following the game's start on disk: names as the
// game, a Windows program, resolves them; a file reached under two names; a
// bound reached; and what the marker predicts of the real editor's next
// start.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "report_items.h"
#include "scratch_dir.h"
#include "status_texts.h"
#include "texts.h"

namespace {

namespace fs = std::filesystem;
using namespace status_texts;

class StatusWalk : public testing::Test {
 protected:
  void Put(const std::string& name, const std::string& text) const {
    WriteFile(dir.file(name), text);
  }
  Ended Run(const std::vector<std::string>& args = {}) const {
    return RunToEnd(Status(), {dir.path(), {}, args});
  }

  ScratchDir dir;
};

// The exec block of autoexec.cfg without Raik's line, and a value of Raik's
// that applies only if something else runs his script.
TEST_F(StatusWalk, NamesResolveAsTheGameResolvesThem) {
  Put("firstruncheck.voxa", "no");
  fs::create_directory(dir.file("cfg"));
  // Named from the game folder, as every exec name is, wherever the line.
  Put("cfg/binds.cfg", "class_talvin_ki_cost 3\r\nexec .\\Raik_Cvars.cfg\r\n");
  Put("raik_cvars.cfg", "// Raik CVARs...\nclass_raik_ki_cost 7\n");
  std::string autoexec = texts::kExecBlock;
  autoexec.replace(autoexec.find("exec raik_cvars.cfg\n"), 20, "");
  Put("autoexec.cfg", "exec CFG\\BINDS.CFG\nexec ./cfg//../RAIK_cvars.cfg\n" + autoexec);
  const Ended report = Run();
  EXPECT_EQ(AttentionItems(report.console), std::vector<std::string>{}) << report.console;
  EXPECT_NE(report.console.find(kRunsAll + "  raik_cvars.cfg runs 2 times.\n"), std::string::npos)
      << report.console;
  EXPECT_EQ(report.console.find("set but not applied"), std::string::npos) << report.console;
  EXPECT_EQ(Run({"--values"}).console, "class_talvin_ki_cost 3\nclass_raik_ki_cost 7\n");
}

// A file is what it is: entered under one name, another name of it does not
// enter it again, and a link of the player's to a script runs that script.
TEST_F(StatusWalk, FileUnderTwoNamesIsOneFile) {
  Put("firstruncheck.voxa", "no");
  Put("raik_cvars.cfg", "class_raik_ki_cost 7\nexec MINE.cfg\n");
  fs::create_hard_link(dir.file("raik_cvars.cfg"), dir.file("mine.cfg"));
  Put("autoexec.cfg", "exec mine.cfg\n");
  const Ended report = Run();
  EXPECT_NE(report.console.find("  Line 2 of mine.cfg runs MINE.cfg, which is already running: it "
                                "is not run\n    again.\n"),
            std::string::npos)
      << report.console;
  EXPECT_EQ(report.console.find("set but not applied"), std::string::npos) << report.console;
}

// Lines that run one file over and over reach the bound on runs: the walk
// stops there, and neither the report nor the values claim more.
TEST_F(StatusWalk, RunBoundReachedMakesTheReportIncomplete) {
  Put("firstruncheck.voxa", "no");
  Put("a.cfg", "class_raik_ki_cost 1\n");
  Put("raik_cvars.cfg", "class_raik_start_hp 2\n");
  Put("autoexec.cfg", texts::Repeated("exec a.cfg\n", 5000) + texts::kExecBlock);
  const Ended report = Run();
  EXPECT_EQ(AttentionItems(report.console),
            std::vector<std::string>{Stopped("4096", "autoexec.cfg", true)});
  EXPECT_EQ(report.console.find("set but not applied"), std::string::npos) << report.console;
  EXPECT_EQ(report.status, 1);
  const Ended values = Run({"--values"});
  EXPECT_EQ(values.console, "class_raik_ki_cost 1\n");
  EXPECT_EQ(values.errors, ValuesIncomplete("4096", "autoexec.cfg"));
  EXPECT_EQ(values.status, 1);
}

// A file larger than any start reads, here one line of zeros that takes no
// room on disk, reaches the bound on bytes in seconds.
TEST_F(StatusWalk, ByteBoundReachedMakesTheReportIncomplete) {
  if (Status().windows) {
    GTEST_SKIP() << "2 GiB read through Wine takes 10 s, and minutes where Wine runs under "
                    "emulation; the bound is the walk's, whose unit cases run under Wine";
  }
  Put("firstruncheck.voxa", "no");
  Put("autoexec.cfg", "exec big.cfg\n" + texts::kExecBlock);
  Put("big.cfg", "");
  fs::resize_file(dir.file("big.cfg"), (std::uintmax_t{2} << 30) + 1);
  const Ended report = Run();
  EXPECT_EQ(AttentionItems(report.console),
            std::vector<std::string>{Stopped("1", "big.cfg", false)})
      << report.console;
  const Ended values = Run({"--values"});
  EXPECT_EQ(values.errors, ValuesIncomplete("1", "big.cfg"));
}

// What the report says the marker makes of the editor's next start is what
// the real editor of the same platform makes of it.
TEST_F(StatusWalk, MarkerPredictsTheEditorsNextStart) {
  const std::string later = "The editor has registered the character scripts in autoexec.cfg.\n";
  const std::string first =
      "The editor's next start registers the character scripts in autoexec.cfg.\n";
  const std::string unread =
      "The editor takes it for \"yes\": its next start registers the scripts.\n";
  const std::string contents[] = {
      "yes",
      "no",
      "no\r\n",
      " \r\n yes \r\n",
      "\xEF\xBB\xBFno",
      "no\x1A",
      "no\x1A\x1Ano",
      "\x1Ano",
      "No",
      "",
      std::string("\xFF\xFEn\0o\0", 6),
      "yes\x1A",
      "noyes",
  };
  for (const std::string& marker : contents) {
    SCOPED_TRACE(testing::PrintToString(marker));
    Put("firstruncheck.voxa", marker);
    Put("autoexec.cfg", "");
    const std::string said = Run().console;
    const Ended editor = RunToEnd(Editor(), {dir.path()}, "17\n");
    const std::string start = editor.console.substr(0, editor.console.find("Welcome"));
    if (said.find(later) != std::string::npos) {
      EXPECT_EQ(start, texts::kLaterRun);
    } else if (said.find(first) != std::string::npos) {
      EXPECT_EQ(start, texts::kFirstRun + texts::kGenerating);
    } else {
      EXPECT_NE(said.find(unread), std::string::npos) << said;
      EXPECT_EQ(start, texts::kUnreadableMarker + texts::kGenerating);
    }
  }
}

}  // namespace
