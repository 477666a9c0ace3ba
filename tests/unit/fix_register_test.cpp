// kdx-cvar-fix register over the broken folders the status program tells
// of: the exact bytes after, nothing more to do the second time, and undo
// giving back the exact bytes before.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fix_run.h"
#include "fix_texts.h"
#include "texts.h"

namespace {

using namespace fix_texts;

// The block a first run appends, without the exec line of `left`.
std::string BlockWithout(const std::string& left) {
  std::string block = texts::kExecBlock;
  const std::string line = "\nexec " + left;
  // Erasing "\nexec " plus the name takes out that exec line together with the line end before it.
  // The result therefore still ends, as kExecBlock does, with no line end after its last line.
  return block.erase(block.find(line), line.size());
}

// `before` is the whole folder. `after` lists only the files that change; every other file must
// keep its bytes. `said` is the output that comes before the undo hint.
struct RegisterCase {
  const char* name;
  std::map<std::string, std::string> before;
  std::map<std::string, std::string> after;  // the files that change
  std::string said;
};

const std::string kBlock = texts::kExecBlock;

std::vector<RegisterCase> Cases() {
  // kBlock ends without a line end, so a command written after it joins its last exec line, and
  // mending only puts a line end between them. In the .bak case, "exec raik_cvars.cfg.bak" names a
  // file that exists, so it isn't read as a glued raik exec, and raik's line is still added. The
  // patch case keeps the game's CR LF text and appends only the exec lines from talvin's on, 16
  // lines, in CR LF.
  return {
      {"a fresh install: the marker, nothing else",
       {{"firstruncheck.voxa", "yes"}},
       {{"autoexec.cfg", kBlock}, {"firstruncheck.voxa", "no"}},
       "autoexec.cfg: made\nfirstruncheck.voxa: replaced\n"},
      {"a command glued to the last exec line",
       {{"firstruncheck.voxa", "no"}, {"autoexec.cfg", kBlock + "bind j jump\n"}},
       {{"autoexec.cfg", kBlock + "\nbind j jump\n"}},
       "autoexec.cfg: 1 broken exec line mended\n"},
      {"a glued line in a file of CR LF lines",
       {{"firstruncheck.voxa", "no"},
        {"autoexec.cfg", texts::WithLineEnds(kBlock + "bind j jump\n", "\r\n")}},
       {{"autoexec.cfg", texts::WithLineEnds(kBlock + "\nbind j jump\n", "\r\n")}},
       "autoexec.cfg: 1 broken exec line mended\n"},
      {"a script left out of the block, the last line unterminated",
       {{"firstruncheck.voxa", "no"},
        {"autoexec.cfg", "bind x y\n" + BlockWithout("raik_cvars.cfg")}},
       {{"autoexec.cfg",
         "bind x y\n" + BlockWithout("raik_cvars.cfg") + "\nexec raik_cvars.cfg\n"}},
       "autoexec.cfg: 1 line added\n"},
      {"a name that a file has whole is not broken",
       {{"firstruncheck.voxa", "no"},
        {"raik_cvars.cfg.bak", "class_raik_ki_cost 1\n"},
        {"autoexec.cfg", BlockWithout("raik_cvars.cfg") + "\nexec raik_cvars.cfg.bak\n"}},
       {{"autoexec.cfg",
         BlockWithout("raik_cvars.cfg") + "\nexec raik_cvars.cfg.bak\nexec raik_cvars.cfg\n"}},
       "autoexec.cfg: 1 line added\n"},
      {"a patch replaced autoexec.cfg; the marker says yes",
       {{"firstruncheck.voxa", "yes\n"},
        {"autoexec.cfg", "// the game's own\r\nbind w +forward\r\n"}},
       {{"autoexec.cfg",
         "// the game's own\r\nbind w +forward\r\n" +
             texts::WithLineEnds(kBlock.substr(kBlock.find("exec talvin")) + "\n", "\r\n")},
        {"firstruncheck.voxa", "no"}},
       "autoexec.cfg: 16 lines added\nfirstruncheck.voxa: replaced\n"},
  };
}

TEST(FixRegister, PutsEachBrokenFolderRightOnceAndUndoGivesItBack) {
  for (const RegisterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    MemoryChanges folder;
    for (const auto& [name, text] : c.before) {
      folder.files[name] = text;
    }
    const auto before = folder.State();
    const FixRun run = RunFixOn(folder, {"register"});
    EXPECT_EQ(run.out, c.said + kUndoHint);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    for (const auto& [name, text] : c.after) {
      EXPECT_EQ(folder.Text(name), text) << name;
    }
    // Files that are in `before` but not in `after` must keep their bytes.
    for (const auto& [name, text] : c.before) {
      if (c.after.count(name) == 0) {
        EXPECT_EQ(folder.Text(name), text) << name;
      }
    }
    // A second register must find nothing to do, which shows the first one left no broken line
    // behind.
    const FixRun again = RunFixOn(folder, {"register"});
    EXPECT_EQ(again.out, kNothingToRegister);
    EXPECT_EQ(again.status, 0);
    const FixRun undo = RunFixOn(folder, {"undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    // Undo has to bring back the exact state from before register, so any file that register made
    // is gone again.
    EXPECT_EQ(folder.State(), before);
  }
}

// On Windows a file made anew has CR LF line ends, as the editor's has.
TEST(FixRegister, MadeBlockHasThePlatformsLineEnds) {
  MemoryChanges folder;
  folder.lineEnd = "\r\n";
  folder.files["firstruncheck.voxa"] = "yes";
  EXPECT_EQ(RunFixOn(folder, {"register"}).status, 0);
  EXPECT_EQ(folder.Text("autoexec.cfg"), texts::WithLineEnds(kBlock, "\r\n"));
  // The marker is written as "no" with no line end, even in a CR LF folder.
  EXPECT_EQ(folder.Text("firstruncheck.voxa"), "no");
}

}  // namespace
