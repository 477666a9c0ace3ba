// The status program's advice, tried as a player would take it: a folder
// the real editor wrote, broken the way players break it; the report's item
// for it; the fix that item gives, done by the test (by hand, by starting
// the real editor, or by the real kdx-cvar-fix); and the report after it,
// which has nothing more to say about it, while every value and line of the
// player's is still there.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "other_user.h"
#include "program_under_test.h"
#include "report_items.h"
#include "scratch_dir.h"
#include "status_texts.h"
#include "texts.h"

namespace {

namespace fs = std::filesystem;
using namespace status_texts;

// A first run, then values for Raik and for Nerith.
const std::string kSession = "12 2 7 500\n3 -25\n13 5\n16 1 7 90\n13 4 17\n";
const std::string kValues =
    "class_hypraik_ki_cost -25\n"
    "class_hypraik_start_hp 500\n"
    "class_nerith_start_hp 90\n";

// A game folder after the editor's session.
class Game {
 public:
  Game() {
    fs::permissions(dir_.path(), fs::perms(0755));
    Put("firstruncheck.voxa", "yes");
    EXPECT_EQ(RunToEnd(Editor(), {dir_.path()}, kSession).status, 0);
  }
  std::string Path(const std::string& name) const { return dir_.file(name); }
  void Put(const std::string& name, const std::string& text) const { WriteFile(Path(name), text); }
  void Append(const std::string& name, const std::string& text) const {
    Put(name, Text(name) + text);
  }
  std::string Text(const std::string& name) const { return ReadFile(Path(name)); }
  // `from` in the file, the first time, replaced by `to`.
  void Edit(const std::string& name, const std::string& from, const std::string& to) const {
    std::string text = Text(name);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Put(name, text.replace(at, from.size(), to));
  }
  void StartEditor() const { EXPECT_EQ(RunToEnd(Editor(), {dir_.path()}, "17\n").status, 0); }
  void RunFixer(const std::string& command) const {
    EXPECT_EQ(RunToEnd(Fix(), {dir_.path(), {}, {command}}).status, 0);
  }
  Ended Status(const Program& program, const std::vector<std::string>& args = {}) const {
    return RunToEnd(program, {dir_.path(), {}, args});
  }

 private:
  ScratchDir dir_;
};

using Change = std::function<void(Game&)>;

struct Case {
  const char* what;
  Change breaks;
  std::vector<std::string> items;  // what needs attention then
  Change fix;                      // the fix that the first item gives
  std::vector<std::string> after;  // what still needs attention after it; when
                                   // nothing, the session's values are in effect
  std::vector<std::string> lines;  // "file|line": a line of the player's, kept
  std::string unavailable = "";    // why the case cannot run here
  bool otherUser = false;          // the report is the other user's
};

// Every line of `file` as written, CR LF as LF.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  if (!c.unavailable.empty()) {
    std::printf("  skipped: %s (%s)\n", c.what, c.unavailable.c_str());
    return;
  }
  Game game;
  c.breaks(game);
  const OtherUser user;
  const Program status = c.otherUser ? user.Run(Status()) : Status();
  const Ended before = game.Status(status);
  EXPECT_EQ(AttentionItems(before.console), c.items) << before.console;
  EXPECT_EQ(before.status, c.items.empty() ? 0 : 1);
  c.fix(game);
  const Ended after = game.Status(status);
  EXPECT_EQ(AttentionItems(after.console), c.after) << after.console;
  if (c.after.empty()) {
    EXPECT_EQ(game.Status(status, {"--values"}).console, kValues);
  }
  for (const std::string& kept : c.lines) {
    const std::string file = kept.substr(0, kept.find('|'));
    const std::vector<std::string> lines = LinesOf(game.Text(file));
    EXPECT_NE(std::find(lines.begin(), lines.end(), kept.substr(file.size() + 1)), lines.end())
        << kept;
  }
}

std::string Unix() {
  return Status().windows ? "Windows has no FIFOs, modes or links of this kind" : "";
}

std::string Root() {
  return !Unix().empty() ? Unix() : OtherUser::Unavailable(Status());
}

TEST(StatusAdvice, ExecLinesAndTheMarker) {
  const std::string glued = "exec nerith_cvars.cfgbind k kill";
  const Case cases[] = {
      {"a command appended to the last exec line",
       [](Game& g) { g.Append("autoexec.cfg", "bind k kill\n"); },
       {Broken("autoexec.cfg", "18", glued, "nerith_cvars.cfg")},
       [](Game& g) { g.Edit("autoexec.cfg", "nerith_cvars.cfgbind", "nerith_cvars.cfg\nbind"); },
       {},
       {"autoexec.cfg|bind k kill", "autoexec.cfg|exec nerith_cvars.cfg"}},
      {"an exec line deleted by hand",
       [](Game& g) { g.Edit("autoexec.cfg", Editor().Lines("exec raik_cvars.cfg\n"), ""); },
       {AddLines(NotRun("raik_cvars.cfg"), "\nexec raik_cvars.cfg", true)},
       [](Game& g) { g.Append("autoexec.cfg", "\nexec raik_cvars.cfg\n"); },
       {},
       {"autoexec.cfg|exec nerith_cvars.cfg"}},
      {"autoexec.cfg replaced by an update",
       [](Game& g) { g.Put("autoexec.cfg", "bind x jump\r\nbind c duck"); },
       {PutYes(kRunsNoScript)},
       [](Game& g) {
         g.Put("firstruncheck.voxa", "yes");
         g.StartEditor();
       },
       {},
       {"autoexec.cfg|bind x jump", "autoexec.cfg|bind c duck"}},
      {"the marker replaced by an update",
       [](Game& g) { g.Put("firstruncheck.voxa", "yes\r\n"); },
       {SecondBlock(" says \"yes\"", true)},
       [](Game& g) { g.Put("firstruncheck.voxa", "no"); },
       {},
       {}},
      {"the marker saved with a byte-order mark",
       [](Game& g) { g.Put("firstruncheck.voxa", "\xEF\xBB\xBFno"); },
       {SecondBlock(" holds \"no\" after a byte-order mark, neither \"yes\" nor \"no\"", true,
                    "putting \"no\" into firstruncheck.voxa, saved without a byte-order mark (in "
                    "Notepad: UTF-8, not UTF-8 with BOM),")},
       [](Game& g) { g.Put("firstruncheck.voxa", "no"); },
       {},
       {}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// The fix each item names first, kdx-cvar-fix register, taken instead of the
// one by hand: the same end, and every line of the player's kept.
TEST(StatusAdvice, TheFixersCommandPutsItRight) {
  const std::string glued = "exec nerith_cvars.cfgbind k kill";
  const Change registers = [](Game& g) { g.RunFixer("register"); };
  const Case cases[] = {
      {"a command appended to the last exec line",
       [](Game& g) { g.Append("autoexec.cfg", "bind k kill\n"); },
       {Broken("autoexec.cfg", "18", glued, "nerith_cvars.cfg")},
       registers,
       {},
       {"autoexec.cfg|bind k kill", "autoexec.cfg|exec nerith_cvars.cfg"}},
      {"an exec line deleted by hand",
       [](Game& g) { g.Edit("autoexec.cfg", Editor().Lines("exec raik_cvars.cfg\n"), ""); },
       {AddLines(NotRun("raik_cvars.cfg"), "\nexec raik_cvars.cfg", true)},
       registers,
       {},
       {"autoexec.cfg|exec nerith_cvars.cfg"}},
      {"autoexec.cfg replaced by an update",
       [](Game& g) { g.Put("autoexec.cfg", "bind x jump\r\nbind c duck"); },
       {PutYes(kRunsNoScript)},
       registers,
       {},
       {"autoexec.cfg|bind x jump", "autoexec.cfg|bind c duck"}},
      {"autoexec.cfg gone",
       [](Game& g) { fs::remove(g.Path("autoexec.cfg")); },
       {MakeAutoexec(kAutoexecIsMissing)},
       registers,
       {},
       {}},
      {"the marker saved with a byte-order mark",
       [](Game& g) { g.Put("firstruncheck.voxa", "\xEF\xBB\xBFno"); },
       {SecondBlock(" holds \"no\" after a byte-order mark, neither \"yes\" nor \"no\"", true,
                    "putting \"no\" into firstruncheck.voxa, saved without a byte-order mark (in "
                    "Notepad: UTF-8, not UTF-8 with BOM),")},
       registers,
       {},
       {}},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// Something in a file's place that cannot be read, each cause with its own
// fix. A folder in autoexec.cfg's place or the marker's leaves, once it is
// moved away, a missing file, which is another item.
TEST(StatusAdvice, WhatCannotBeRead) {
  const std::string raik = "raik_cvars.cfg";
  const auto moveAway = [](const std::string& name) {
    return [name](Game& g) { fs::rename(g.Path(name), g.Path(name + ".old")); };
  };
  const Case cases[] = {
      {"a folder in place of autoexec.cfg",
       [](Game& g) {
         fs::rename(g.Path("autoexec.cfg"), g.Path("kept.cfg"));
         fs::create_directory(g.Path("autoexec.cfg"));
       },
       {"autoexec.cfg" + kIsAFolder + kNoScriptRuns + kFolderFix},
       moveAway("autoexec.cfg"),
       {MakeAutoexec(kAutoexecIsMissing)},
       {"raik_cvars.cfg|class_hypraik_start_hp 500"}},
      {"a folder in place of the marker",
       [](Game& g) {
         fs::remove(g.Path("firstruncheck.voxa"));
         fs::create_directory(g.Path("firstruncheck.voxa"));
       },
       {"firstruncheck.voxa" + kIsAFolder + kMarkerCannotBeRead + kFolderFix},
       moveAway("firstruncheck.voxa"),
       {SecondBlock(" is missing", true)},
       {}},
      {"a script without read permission",
       [](Game& g) {
         ASSERT_EQ(chown(g.Path("raik_cvars.cfg").c_str(), OtherUser::kId, OtherUser::kId), 0);
         ASSERT_EQ(chmod(g.Path("raik_cvars.cfg").c_str(), 0200), 0);
       },
       {NoPermission(raik) + kNoValuesApplied + PermissionFix(raik)},
       [](Game& g) { ASSERT_EQ(chmod(g.Path("raik_cvars.cfg").c_str(), 0600), 0); },
       {},
       {"raik_cvars.cfg|class_hypraik_start_hp 500"},
       Root(),
       true},
      {"a FIFO in place of a script",
       [](Game& g) {
         fs::rename(g.Path("raik_cvars.cfg"), g.Path("raik.keep"));
         ASSERT_EQ(mkfifo(g.Path("raik_cvars.cfg").c_str(), 0644), 0);
       },
       {raik + kIsSpecial + kNoValuesApplied + SpecialFix(raik)},
       [](Game& g) {
         fs::remove(g.Path("raik_cvars.cfg"));
         fs::rename(g.Path("raik.keep"), g.Path("raik_cvars.cfg"));
       },
       {},
       {},
       Unix()},
      {"another user's link in place of a script",
       [](Game& g) {
         fs::rename(g.Path("raik_cvars.cfg"), g.Path("raik.real"));
         fs::create_symlink("raik.real", g.Path("raik_cvars.cfg"));
         ASSERT_EQ(lchown(g.Path("raik_cvars.cfg").c_str(), OtherUser::kId, OtherUser::kId), 0);
       },
       {raik + kIsForeignLink + ", so this report shows none of its values. " + kLinkFix},
       [](Game& g) {
         fs::remove(g.Path("raik_cvars.cfg"));
         fs::copy_file(g.Path("raik.real"), g.Path("raik_cvars.cfg"));
       },
       {},
       {"raik_cvars.cfg|class_hypraik_ki_cost -25"},
       Root()},
  };
  for (const Case& c : cases) {
    Check(c);
  }
}

// A fresh install holds the marker and nothing else: one item, and the one
// start of the editor it asks for is all it takes.
TEST(StatusAdvice, FreshInstallNeedsOneStartOfTheEditor) {
  ScratchDir dir;
  WriteFile(dir.file("firstruncheck.voxa"), "yes");
  const Ended before = RunToEnd(Status(), {dir.path()});
  EXPECT_EQ(AttentionItems(before.console),
            std::vector<std::string>{StartTheEditor(kAutoexecIsMissing, " says \"yes\"")});
  EXPECT_EQ(RunToEnd(Editor(), {dir.path()}, "17\n").status, 0);
  const Ended after = RunToEnd(Status(), {dir.path()});
  EXPECT_EQ(AttentionItems(after.console), std::vector<std::string>{}) << after.console;
  EXPECT_EQ(after.status, 0);
}

}  // namespace
