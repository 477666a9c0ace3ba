// The real kdx-cvar-fix on folders the real editor wrote: each command, the
// exact bytes after it and after its undo; its command line; the guard it
// shares with the editor; and that no kill, full disk, read-only file or
// planted link can make it lose a line.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "fix_texts.h"
#include "other_user.h"
#include "program_under_test.h"
#include "scratch_dir.h"
#include "texts.h"

namespace {

namespace fs = std::filesystem;
using namespace fix_texts;
using Files = std::map<std::string, std::string>;

// A first run, then Raik's HYP start HP twice over two visits, his ki cost,
// and Talvin's start HP.
const std::string kSession = "12 2 7 500 3 -25 13 5 12 2 7 600 13 5 1 7 42 13 17\n";

// The folder's absolute path as the program shows it: under Wine, on the
// drive that stands for the root.
std::string Shown(const std::string& path) {
  std::string shown = fs::canonical(path).string();
  if (Fix().windows) {
    std::replace(shown.begin(), shown.end(), '/', '\\');
    shown = "Z:" + shown;
  }
  return shown;
}

class FixEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    game = dir.file("KDX");
    fs::create_directory(game);
  }
  std::string Path(const std::string& name) const { return game + "/" + name; }
  void Put(const std::string& name, const std::string& text) const { WriteFile(Path(name), text); }
  std::string Text(const std::string& name) const { return ReadFile(Path(name)); }
  void RunSession() const {
    Put("firstruncheck.voxa", "yes");
    ASSERT_EQ(RunToEnd(Editor(), {game}, kSession).status, 0);
  }
  // The fixer started in the game folder.
  Ended Run(const std::vector<std::string>& args) const {
    return RunToEnd(Fix(), {game, {}, args});
  }
  std::string Lines(const std::string& text) const { return Fix().Lines(text); }

  ScratchDir dir;
  std::string game;
};

TEST_F(FixEndToEnd, EachCommandThenEachUndoBackToTheStart) {
  RunSession();
  WriteFile(dir.file("friend.cfg"), Lines("class_nerith_start_hp 900\nclass_raik_ki_cost +07\n"));
  std::vector<Files> states{Snapshot(game)};
  const struct {
    std::vector<std::string> args;
    std::string said;
    std::string raik;  // raik_cvars.cfg after it
  } steps[] = {
      {{"tidy"},
       "raik_cvars.cfg: 2 lines removed\n",
       "// Raik CVARs...\nclass_hypraik_ki_cost -25\nclass_hypraik_start_hp 600\n"},
      {{"import", "../friend.cfg"},
       "raik_cvars.cfg: 2 lines added\nnerith_cvars.cfg: made, 2 lines added\n",
       "// Raik CVARs...\nclass_hypraik_ki_cost -25\nclass_hypraik_start_hp 600\n"
       "// Raik CVARs...\nclass_raik_ki_cost 7\n"},
      {{"reset", "class_hypraik_start_hp"},
       "raik_cvars.cfg: 1 line removed\n",
       "// Raik CVARs...\nclass_hypraik_ki_cost -25\n// Raik CVARs...\nclass_raik_ki_cost 7\n"},
      {{"reset", "Raik"},
       "raik_cvars.cfg: 2 lines removed\n",
       "// Raik CVARs...\n// Raik CVARs...\n"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.args.front());
    const Ended run = Run(step.args);
    EXPECT_EQ(run.console, step.said + kUndoHint);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Text("raik_cvars.cfg"), Lines(step.raik));
    states.push_back(Snapshot(game));
  }
  EXPECT_EQ(Text("nerith_cvars.cfg"), Lines("// Nerith CVARs...\nclass_nerith_start_hp 900\n"));
  for (std::size_t back = states.size() - 1; back > 0; --back) {
    const Ended undo = Run({"undo"});
    EXPECT_EQ(undo.status, 0) << undo.errors;
    Files now = Snapshot(game);
    Files then = states[back - 1];
    now.erase("kdx-cvar-fix-backups");
    then.erase("kdx-cvar-fix-backups");
    EXPECT_EQ(now, then) << back;
  }
  EXPECT_EQ(Snapshot(game), states.front());
  EXPECT_EQ(Run({"undo"}).errors, kNothingToUndo);
}

// The values in effect in one folder, as kdx-cvar-status --values prints
// them into a file, taken into another registered folder that has none, are
// the values in effect there.
TEST_F(FixEndToEnd, ValuesOfOneFolderImportedAreThoseOfAnother) {
  RunSession();
  const Ended values = RunToEnd(Status(), {game, {}, {"--values"}});
  ASSERT_EQ(values.status, 0);
  WriteFile(dir.file("values.cfg"), Lines(values.console));
  const std::string other = dir.file("other");
  fs::create_directory(other);
  WriteFile(other + "/firstruncheck.voxa", "yes");
  ASSERT_EQ(RunToEnd(Editor(), {other}, "17\n").status, 0);
  EXPECT_EQ(RunToEnd(Fix(), {other, {}, {"import", "../values.cfg"}}).status, 0);
  EXPECT_EQ(RunToEnd(Status(), {other, {}, {"--values"}}).console, values.console);
}

// A command glued to the last exec line: register mends it, says so, and
// the marker stays as it is.
TEST_F(FixEndToEnd, RegisterMendsWhatWasAppendedWithoutALineEnd) {
  RunSession();
  const std::string block = Text("autoexec.cfg");
  Put("autoexec.cfg", block + Lines("bind j jump\n"));
  const Ended run = Run({"register"});
  EXPECT_EQ(run.console, "autoexec.cfg: 1 broken exec line mended\n" + kUndoHint);
  EXPECT_EQ(Text("autoexec.cfg"), block + Lines("\nbind j jump\n"));
  EXPECT_EQ(Run({"register"}).console, kNothingToRegister);
  EXPECT_EQ(Text("firstruncheck.voxa"), "no");
}

TEST_F(FixEndToEnd, CommandLine) {
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {{"--help"}, kUsage, "", 0},
      {{"-h"}, kUsage, "", 0},
      {{"--version"}, kVersion, "", 0},
      {{"--frobnicate"}, "", BadUsage("unknown option \"--frobnicate\""), 2},
      {{"repair"}, "", BadUsage("unknown command \"repair\""), 2},
      {{"reset"}, "", BadUsage("reset needs WHAT"), 2},
      {{"tidy", "a", "b"}, "", BadUsage("one folder at most, and \"b\" is a second one"), 2},
      {{"tidy", "nowhere"}, "", Error("there is no folder \"nowhere\""), 2},
      {{"reset", "rayk"},
       "",
       Error("no character and no CVAR is called \"rayk\". Did you mean Raik?"),
       1},
      {{"undo"}, "", kNothingToUndo, 1},
      {{"tidy"}, kNothingToTidy, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Ended run = Run(c.args);
    EXPECT_EQ(run.console, c.out);
    EXPECT_EQ(run.errors, c.err);
    EXPECT_EQ(run.status, c.status);
  }
  EXPECT_EQ(Snapshot(game), Files{});
}

// The two share one claim: neither changes a file while the other runs.
TEST_F(FixEndToEnd, EditorAndFixerNeverRunTogether) {
  RunSession();
  const Files before = Snapshot(game);
  {
    Running editor(Editor(), {game});
    ASSERT_TRUE(editor.WaitForLines(texts::kSelect)) << editor.Console();
    const Ended refused = Run({"tidy"});
    EXPECT_EQ(refused.errors, kEditorRuns);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(Snapshot(game), before);
    editor.Send("17\n");
    EXPECT_EQ(editor.Finish(), 0);
  }
  Running menu(Fix(), {game});
  ASSERT_TRUE(menu.WaitForLines(texts::kSelect)) << menu.Console();
  const Ended editor = RunToEnd(Editor(), {game}, "\n");
  EXPECT_EQ(editor.console, texts::kRefusal);
  EXPECT_EQ(Snapshot(game), before);
  menu.Send("6\n");
  EXPECT_EQ(menu.Finish(), 0);
}

// Started without a command, it offers the commands as the editor offers
// its menus, and at the end of the input it stops.
TEST_F(FixEndToEnd, MenuTidiesAndEndsWithItsInput) {
  RunSession();
  const Ended run = RunToEnd(Fix(), {game}, "4\n");
  const std::string menu = texts::Menu("\nWhat to put right:", kMenuItems);
  EXPECT_EQ(run.console, "kdx-cvar-fix 1.0.1.0\nGame folder: " + Shown(game) + "\n" + menu +
                             "raik_cvars.cfg: 2 lines removed\n" + kMenuUndoHint + menu);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Text("raik_cvars.cfg"),
            Lines("// Raik CVARs...\nclass_hypraik_ki_cost -25\nclass_hypraik_start_hp 600\n"));
}

}  // namespace

namespace {

// Sixteen character scripts as the editor writes them, each of many visits
// that set the same few values again and again.
void WriteLargeScripts(const std::string& game, std::size_t bytesEach) {
  std::size_t character = 0;
  for (const texts::Character& c : texts::kCharacters) {
    std::string text;
    for (std::uint32_t n = 0; text.size() < bytesEach; ++n) {
      if (n % 50 == 0) {
        text += "// " + c.title + " CVARs...\n";
      }
      text += texts::CvarName(c.forms.front().token, n % 5 + 1) + " " +
              std::to_string(static_cast<std::int32_t>(n * 2654435761u + character)) + "\n";
    }
    WriteFile(game + "/" + c.script, Fix().Lines(text));
    ++character;
  }
}

Files WithoutBackups(Files files) {
  files.erase("kdx-cvar-fix-backups");
  return files;
}

// Killed at any moment of a tidy, every script is whole, as before or as
// after; the next run takes away what the killed one left, and undo brings
// the start back.
TEST_F(FixEndToEnd, KilledAtRandomMomentsNoLineIsLost) {
  WriteLargeScripts(game, (Fix().windows ? 256 : 2048) * 1024);
  const Files start = Snapshot(game);
  ScratchDir copy;
  for (const auto& [name, text] : start) {
    WriteFile(copy.file(name), text);
  }
  const auto began = std::chrono::steady_clock::now();
  ASSERT_EQ(RunToEnd(Fix(), {copy.path(), {}, {"tidy"}}).status, 0);
  const auto took = std::chrono::steady_clock::now() - began;
  const Files after = WithoutBackups(Snapshot(copy.path()));
  std::mt19937 random(20261213);
  std::uniform_int_distribution<long long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
  for (int round = 0; round < (Fix().windows ? 4 : 12); ++round) {
    SCOPED_TRACE(round);
    {
      Running fix(Fix(), {game, {}, {"tidy"}});
      std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
      fix.Kill(SIGKILL);
      fix.Finish();
    }
    for (const auto& [name, text] : start) {
      const std::string now = ReadFile(Path(name));
      EXPECT_TRUE(now == text || now == after.at(name)) << name;
    }
    const Ended undo = Run({"undo"});
    EXPECT_TRUE(undo.status == 0 || undo.errors == kNothingToUndo) << undo.errors;
    EXPECT_EQ(Snapshot(game), start);
  }
}

// A disk that fills up part-way, here a file-size limit below a script's
// size: the write fails, is said, and nothing changes.
TEST_F(FixEndToEnd, WriteThatFailsPartWayChangesNothing) {
  WriteLargeScripts(game, 64 * 1024);
  const Files start = Snapshot(game);
  Start start_(game, {}, {"tidy"});
  start_.through = {"sh", "-c", "trap '' XFSZ; exec \"$@\"", "sh", "prlimit", "--fsize=16384",
                    "--"};
  const Ended run = RunToEnd(Fix(), start_);
  EXPECT_EQ(run.status, 2);
  // Wine tells a size limit as a failing device.
  const std::string why = Fix().windows ? "" : "the file would be larger than this system allows";
  const std::string said = run.errors;
  EXPECT_EQ(said.rfind("kdx-cvar-fix: a copy of talvin_cvars.cfg cannot be kept in "
                       "kdx-cvar-fix-backups: " +
                           why,
                       0),
            0u)
      << said;
  EXPECT_EQ(said.substr(said.size() - 23), ". Nothing was changed.\n") << said;
  EXPECT_EQ(Snapshot(game), start);
}

// A full disk: a small file system of its own, where root may mount one.
TEST_F(FixEndToEnd, FullDiskChangesNothing) {
  if (mount("kdx-full", game.c_str(), "tmpfs", 0, "size=192k") != 0) {
    GTEST_SKIP() << "no small file system can be mounted here";
  }
  WriteLargeScripts(game, 6 * 1024);
  const Files start = Snapshot(game);
  const Ended run = Run({"tidy"});
  const Files after = Snapshot(game);
  umount(game.c_str());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find(": the disk is full. Nothing was changed.\n"), std::string::npos)
      << run.errors;
  EXPECT_TRUE(after == start);
}

TEST_F(FixEndToEnd, ReadOnlyScriptIsNotChanged) {
  RunSession();
  chmod(Path("raik_cvars.cfg").c_str(), 0444);
  const Files start = Snapshot(game);
  const Ended run = Run({"tidy"});
  EXPECT_EQ(run.errors, Error("raik_cvars.cfg is read-only. Nothing was changed."));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Snapshot(game), start);
}

// Another user's link in place of a script is followed neither to read nor
// to write: the change is refused, and the file it leads to stays.
TEST_F(FixEndToEnd, AnotherUsersLinkIsRefused) {
  if (const std::string why = OtherUser::Unavailable(Fix()); !why.empty()) {
    GTEST_SKIP() << why;
  }
  RunSession();
  const std::string target = dir.file("profile.cfg");
  WriteFile(target, "class_raik_ki_cost 1\nclass_raik_ki_cost 2\n");
  fs::remove(Path("raik_cvars.cfg"));
  fs::create_symlink(target, Path("raik_cvars.cfg"));
  ASSERT_EQ(lchown(Path("raik_cvars.cfg").c_str(), OtherUser::kId, OtherUser::kId), 0);
  const Ended run = Run({"tidy"});
  EXPECT_EQ(run.errors, Error("raik_cvars.cfg cannot be read: it is a link that another user owns. "
                              "Nothing was changed."));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(target), "class_raik_ki_cost 1\nclass_raik_ki_cost 2\n");
  EXPECT_TRUE(fs::is_symlink(Path("raik_cvars.cfg")));
}

}  // namespace

namespace {

// What reaches no one claims nothing: a closed output stops the fixer before
// it changes a file, and an output that fails after a change says that the
// change was made, and how to take it back.
TEST_F(FixEndToEnd, OutputThatCannotBeWrittenIsSaid) {
  RunSession();
  const Files start = Snapshot(game);
  Start closed(game, {}, {"tidy"});
  closed.through = {"sh", "-c", "exec \"$@\" >&-", "sh"};
  Ended run = RunToEnd(Fix(), closed);
  EXPECT_EQ(run.errors,
            Error("could not write to standard output: it is closed. Nothing was changed."));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Snapshot(game), start);

  Start full(game, {}, {"tidy"});
  full.through = {"sh", "-c", "exec \"$@\" >/dev/full", "sh"};
  run = RunToEnd(Fix(), full);
  EXPECT_EQ(run.errors,
            Error("could not write to standard output: No space left on device; the change was "
                  "made all the same, and kdx-cvar-fix undo takes it back"));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(Snapshot(game), start);
  // The undo named is the one for the folder named.
  full.args = {"tidy", "."};
  run = RunToEnd(Fix(), full);
  EXPECT_EQ(run.errors,
            Error("could not write to standard output: No space left on device; the change was "
                  "made all the same, and kdx-cvar-fix undo . takes it back"));
  EXPECT_EQ(Run({"undo", "."}).status, 0);
  EXPECT_EQ(Snapshot(game), start);

  full.args = {"--help"};
  run = RunToEnd(Fix(), full);
  EXPECT_EQ(run.errors, Error("could not write to standard output: No space left on device"));
  EXPECT_EQ(run.status, 2);
}

}  // namespace
