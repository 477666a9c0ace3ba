// The start of the real editor: what the first-run marker makes of the game
// folder, the package as a player unpacks it, and the guard that lets only
// one copy run.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "other_user.h"
#include "program_under_test.h"
#include "scratch_dir.h"
#include "texts.h"

namespace {

using texts::kGenerating;
using texts::kLaterRun;
using texts::kRefusal;
const std::string kFirstStart = texts::kFirstRun + kGenerating;

class EditorStartUp : public testing::Test {
 protected:
  // Starts the editor in the game folder and leaves it with Exit at the first
  // menu; checks the status and that the console shows `head`, the banner and
  // the menu.
  void StartAndExpect(const std::string& head) {
    const Ended run = RunToEnd(Editor(), {dir.path()}, "17\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, head + texts::kBanner + texts::Selection());
  }
  void PutMarker(const std::string& text) { WriteFile(Path("firstruncheck.voxa"), text); }
  std::string Marker() const { return ReadFile(Path("firstruncheck.voxa")); }
  std::string Autoexec() const { return ReadFile(Path("autoexec.cfg")); }
  std::string Path(const std::string& name) const { return dir.file(name); }

  ScratchDir dir;
};

TEST_F(EditorStartUp, FirstStartOverTheFolderItFinds) {
  const struct {
    const char* what;
    const char* marker;    // nullptr: no marker
    const char* autoexec;  // nullptr: no autoexec.cfg; else its lines as "\n"
    std::string head;
    bool generates;
  } cases[] = {
      {"marker yes, no autoexec.cfg", "yes", nullptr, kFirstStart, true},
      {"marker yes, lines ending in a line end", "yes\n", "bind x jump\n", kFirstStart, true},
      {"marker yes, last line without line end", "yes", "bind x jump\nbind c duck", kFirstStart,
       true},
      {"no marker at all", nullptr, nullptr, texts::kUnreadableMarker + kGenerating, true},
      {"marker no", "no", "bind x jump\n", kLaterRun, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("firstruncheck.voxa"));
    std::filesystem::remove(Path("autoexec.cfg"));
    if (c.marker != nullptr) {
      PutMarker(c.marker);
    }
    const std::string before = c.autoexec != nullptr ? Editor().Lines(c.autoexec) : "";
    if (c.autoexec != nullptr) {
      WriteFile(Path("autoexec.cfg"), before);
    }
    StartAndExpect(c.head);
    EXPECT_EQ(Marker(), c.generates ? "no" : c.marker);
    EXPECT_EQ(Autoexec(), c.generates ? before + Editor().Lines(texts::kExecBlock) : before);
  }
}

TEST_F(EditorStartUp, SecondStartChangesNothing) {
  PutMarker("yes");
  StartAndExpect(kFirstStart);
  const auto afterFirst = Snapshot(dir.path());
  EXPECT_EQ(afterFirst.at("firstruncheck.voxa"), "no");
  EXPECT_EQ(afterFirst.at("autoexec.cfg"), Editor().Lines(texts::kExecBlock));
  StartAndExpect(kLaterRun);
  EXPECT_EQ(Snapshot(dir.path()), afterFirst);
}

// A package as a player unpacks it into the game folder. The stages that
// build the packages unpack each into a folder of its own, name it in
// KDX_PACKAGE_DIR and the program in it in KDX_EDITOR: the marker the package
// ships must make the first start there a first run.
TEST(EditorPackage, FirstStartInTheUnpackedFolderIsAFirstRun) {
  const char* unpacked = std::getenv("KDX_PACKAGE_DIR");
  if (unpacked == nullptr || *unpacked == '\0') {
    GTEST_SKIP() << "no unpacked package named in KDX_PACKAGE_DIR";
  }
  const std::string dir = unpacked;
  const Ended run = RunToEnd(Editor(), {dir}, "17\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kFirstStart + texts::kBanner + texts::Selection());
  EXPECT_EQ(ReadFile(dir + "/autoexec.cfg"), Editor().Lines(texts::kExecBlock));
  EXPECT_EQ(ReadFile(dir + "/firstruncheck.voxa"), "no");
}

using Instance = std::unique_ptr<Running>;

bool HasEnded(const Running& editor) {
  return waitpid(editor.pid(), nullptr, WNOHANG) != 0;
}

// A game folder whose marker says `marker`.
struct GameFolder {
  explicit GameFolder(const std::string& marker = "no") {
    WriteFile(dir.file("firstruncheck.voxa"), marker);
  }
  const std::string& path() const { return dir.path(); }
  ScratchDir dir;
};

class EditorGuard : public testing::Test {
 protected:
  static Instance Start(const std::string& dir, const Env& env = {},
                        const Program& program = Editor()) {
    return std::make_unique<Running>(program, ::Start{dir, env});
  }
  // Waits until the editor has shown its selection menu.
  static Instance Runs(Instance editor) {
    EXPECT_TRUE(editor->WaitForLines(texts::kSelect)) << editor->Console();
    EXPECT_NE(editor->Console().find(texts::kBanner), std::string::npos) << editor->Console();
    return editor;
  }
  // Waits until the editor has refused to run.
  static Instance Refused(Instance editor) {
    editor->WaitForLines("\n");
    EXPECT_EQ(editor->Console(), kRefusal);
    return editor;
  }
  static Instance StartRunning(const std::string& dir, const Env& env = {}) {
    return Runs(Start(dir, env));
  }
  static Instance StartRefused(const std::string& dir, const Env& env = {}) {
    return Refused(Start(dir, env));
  }
  // Ends a running editor with Exit.
  static void Exit(Running& editor) {
    editor.Send("17\n");
    EXPECT_EQ(editor.Finish(), 0);
  }
  // Lets a refused editor, still waiting, end; it must have said nothing more.
  static void Release(Running& editor) {
    EXPECT_FALSE(HasEnded(editor)) << "a refused start has to wait for a line";
    editor.Send("\n");
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Console(), kRefusal);
    EXPECT_EQ(editor.Errors(), "");
  }

  GameFolder first;
  GameFolder other;
};

TEST_F(EditorGuard, SecondStartIsRefusedAndWaitsForALine) {
  const Instance running = StartRunning(first.path());
  GameFolder untouched("yes");
  WriteFile(untouched.dir.file("autoexec.cfg"), "bind x jump");
  const auto before = Snapshot(untouched.path());
  const Instance refused = StartRefused(untouched.path());
  // Starts whose input is already there, or at its end: the wait takes one
  // line and no menu follows.
  const char* inputs[] = {"", "\n", "17\n", "1\n13\n17\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(testing::PrintToString(input));
    const Ended run = RunToEnd(Editor(), {untouched.path()}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, kRefusal);
    EXPECT_EQ(run.errors, "");
  }
  // The first instance goes on as if nothing had happened.
  running->Send("0\n");
  EXPECT_TRUE(running->WaitForLines(texts::kInvalid + texts::Selection()));
  Release(*refused);
  EXPECT_EQ(Snapshot(untouched.path()), before);
  Exit(*running);
}

// Every instance holds the claim until it ends, however it ends, and the
// claim goes with the last of them.
TEST_F(EditorGuard, ClaimLastsAsLongAsAnyHolder) {
  enum class End { kExit, kKill };
  const struct {
    End first;
    std::optional<End> refused;  // none: no refused instance waits
  } cases[] = {
      {End::kExit, std::nullopt}, {End::kKill, std::nullopt}, {End::kExit, End::kExit},
      {End::kKill, End::kExit},   {End::kExit, End::kKill},   {End::kKill, End::kKill},
  };
  const auto end = [](Running& editor, End how, bool refused) {
    if (how == End::kKill) {
      editor.Kill(SIGKILL);
      EXPECT_EQ(editor.Finish(), -1);
    } else if (refused) {
      Release(editor);
    } else {
      Exit(editor);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "first killed: " << (c.first == End::kKill) << ", refused one: "
                 << (!c.refused                 ? "none"
                     : *c.refused == End::kKill ? "killed"
                                                : "released"));
    const Instance running = StartRunning(first.path());
    const Instance refused = c.refused ? StartRefused(other.path()) : nullptr;
    end(*running, c.first, false);
    if (refused) {
      EXPECT_EQ(RunToEnd(Editor(), {other.path()}).console, kRefusal);
      end(*refused, *c.refused, true);
    }
    Exit(*StartRunning(first.path()));
  }
}

TEST_F(EditorGuard, OfEightStartsAtOnceExactlyOneRuns) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    GameFolder shared("yes");
    std::vector<Instance> editors;
    for (int i = 0; i < 8; ++i) {
      editors.push_back(Start(shared.path()));
    }
    int running = 0;
    for (const Instance& editor : editors) {
      ASSERT_TRUE(editor->WaitForLines("\n")) << editor->Console();
      if (editor->Console() != kRefusal) {
        ++running;
        EXPECT_TRUE(editor->WaitForLines(texts::kSelect)) << editor->Console();
      }
    }
    EXPECT_EQ(running, 1);
    for (const Instance& editor : editors) {
      if (editor->Console() == kRefusal) {
        Release(*editor);
      } else {
        Exit(*editor);
      }
    }
    // Only the one that ran has generated: one block, and the marker done.
    EXPECT_EQ(ReadFile(shared.dir.file("autoexec.cfg")), Editor().Lines(texts::kExecBlock));
    EXPECT_EQ(ReadFile(shared.dir.file("firstruncheck.voxa")), "no");
  }
}

TEST_F(EditorGuard, WithoutRuntimeDirOnlyTheSameUserIsRefused) {
  if (Editor().windows) {
    GTEST_SKIP() << "the Windows build keeps no lock file, and its mutex is per log-on";
  }
  if (const std::string why = OtherUser::Unavailable(Editor()); !why.empty()) {
    GTEST_SKIP() << why;
  }
  ScratchDir tmp;
  OpenToAll(tmp.path());
  const Env env = {"XDG_RUNTIME_DIR", "TMPDIR=" + tmp.path()};
  GameFolder theirs;
  OpenToAll(theirs.path());
  const OtherUser user;
  const Program theirEditor = user.Run(Editor());

  const Instance mine = StartRunning(first.path(), env);
  const Instance theirsRunning = Runs(Start(theirs.path(), env, theirEditor));
  const Instance theirsRefused = Refused(Start(theirs.path(), env, theirEditor));
  const Instance mineRefused = StartRefused(other.path(), env);
  Release(*mineRefused);
  Release(*theirsRefused);
  Exit(*theirsRunning);
  Exit(*mine);
}

TEST_F(EditorGuard, RuntimeDirServesOnlyWhenPrivate) {
  if (Editor().windows) {
    GTEST_SKIP() << "the Windows build keeps no lock file";
  }
  enum class Kind { kDirectory, kFile, kRelative };
  const struct {
    const char* what;
    Kind kind;
    unsigned mode;
    bool used;
  } cases[] = {
      {"private directory", Kind::kDirectory, 0700, true},
      {"open to all", Kind::kDirectory, 0755, false},
      {"open to the group", Kind::kDirectory, 0770, false},
      {"others may pass", Kind::kDirectory, 0701, false},
      {"a file, not a directory", Kind::kFile, 0700, false},
      // "." would be the game folder, itself private to the user.
      {"a relative path", Kind::kRelative, 0700, false},
  };
  const std::map<std::string, std::string> markerOnly = {{"firstruncheck.voxa", "no"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir place;
    const std::string runtime = c.kind == Kind::kRelative ? "." : place.file("run");
    if (c.kind == Kind::kDirectory) {
      std::filesystem::create_directory(runtime);
    } else if (c.kind == Kind::kFile) {
      WriteFile(runtime, "");
    }
    std::filesystem::permissions(c.kind == Kind::kRelative ? first.path() : runtime,
                                 std::filesystem::perms(c.mode));
    std::filesystem::create_directory(place.file("tmp-a"));
    std::filesystem::create_directory(place.file("tmp-b"));
    const Env a = {"XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + place.file("tmp-a")};
    const Env b = {"XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + place.file("tmp-b")};

    const Instance running = StartRunning(first.path(), a);
    if (c.used) {
      Release(*StartRefused(other.path(), b));
    } else {
      Exit(*StartRunning(other.path(), b));
    }
    // Wherever the claim went, a start that looks in the same place is refused.
    Release(*StartRefused(other.path(), a));
    Exit(*running);
    EXPECT_TRUE(c.kind != Kind::kDirectory || c.used || std::filesystem::is_empty(runtime));
    EXPECT_EQ(Snapshot(first.path()), markerOnly);
    EXPECT_EQ(Snapshot(other.path()), markerOnly);
  }
}

}  // namespace
