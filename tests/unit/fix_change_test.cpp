// A change can never lose a line: killed at any step, every file is whole,
// as before or as after, and undo brings the start back; a failure part-way
// leaves every file as it was; and undo never drops a line written after.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor_folder.h"
#include "fix_run.h"
#include "fix_texts.h"

namespace {

using namespace fix_texts;
using State = std::map<std::string, std::string>;

class FixChange : public testing::Test {
 protected:
  void SetUp() override {
    RunEditorOn(folder, RandomSession(7, 30), "yes");
    RunEditorOn(folder, RandomSession(8, 30));
    RunEditorOn(folder, "12 2 7 500 7 600 13 5 17\n");
    start = folder.State();
    MemoryChanges tidied = folder;
    RunFixOn(tidied, {"tidy"});
    for (const auto& [name, text] : tidied.files) {
      if (name.find('/') == std::string::npos) {
        after[name] = text;
      }
    }
  }

  // Every file of the game folder is as it was at the start or as the
  // whole change leaves it.
  void ExpectEachFileWhole() const {
    for (const auto& [name, text] : start) {
      EXPECT_TRUE(folder.Text(name) == text || folder.Text(name) == after.at(name)) << name;
    }
  }

  MemoryChanges folder;
  State start;
  State after;
};

TEST_F(FixChange, KilledAtAnyStepEveryFileIsWholeAndUndoBringsTheStartBack) {
  const MemoryChanges fresh = folder;
  bool finished = false;
  for (std::int64_t steps = 0; !finished; ++steps) {
    SCOPED_TRACE(steps);
    folder = fresh;
    folder.stepsLeft = steps;
    try {
      RunFixOn(folder, {"tidy"});
      finished = true;
    } catch (const Killed&) {
    }
    folder.stepsLeft = -1;
    ExpectEachFileWhole();
    const FixRun undo = RunFixOn(folder, {"undo"});
    EXPECT_TRUE(undo.status == 0 || undo.err == kNothingToUndo) << undo.err;
    EXPECT_EQ(folder.State(), start);
  }
}

TEST_F(FixChange, UndoKilledAtAnyStepIsFinishedByTheNext) {
  ASSERT_EQ(RunFixOn(folder, {"tidy"}).status, 0);
  const MemoryChanges tidied = folder;
  bool finished = false;
  for (std::int64_t steps = 0; !finished; ++steps) {
    SCOPED_TRACE(steps);
    folder = tidied;
    folder.stepsLeft = steps;
    try {
      RunFixOn(folder, {"undo"});
      finished = true;
    } catch (const Killed&) {
    }
    folder.stepsLeft = -1;
    ExpectEachFileWhole();
    if (!finished) {
      const FixRun again = RunFixOn(folder, {"undo"});
      EXPECT_TRUE(again.status == 0 || again.err == kNothingToUndo) << again.err;
    }
    EXPECT_EQ(folder.State(), start);
  }
}

TEST_F(FixChange, FailureOnTheWayLeavesEveryFileAsItWas) {
  const struct {
    const char* name;
    void (*fail)(MemoryChanges&);
    std::string said;
  } cases[] = {
      {"the disk fills up", [](MemoryChanges& f) { f.spaceLeft = 2000; },
       Error("a copy of merok_cvars.cfg cannot be kept in kdx-cvar-fix-backups: the disk is "
             "full. Nothing was changed.")},
      {"a script cannot be replaced",
       [](MemoryChanges& f) { f.failingMoves.insert("raik_cvars.cfg"); },
       Error("raik_cvars.cfg cannot be replaced: the disk says no. Nothing was changed.")},
      {"the backups' folder cannot be made",
       [](MemoryChanges& f) { f.failingCreates.insert("kdx-cvar-fix-backups"); },
       Error("the folder kdx-cvar-fix-backups cannot be made: the disk says no. Nothing was "
             "changed.")},
      {"a script is read-only", [](MemoryChanges& f) { f.readOnly.insert("raik_cvars.cfg"); },
       Error("raik_cvars.cfg is read-only. Nothing was changed.")},
      {"a script is another user's link",
       [](MemoryChanges& f) { f.foreign.insert("raik_cvars.cfg"); },
       Error("raik_cvars.cfg cannot be read: it is a link that another user owns. Nothing was "
             "changed.")},
  };
  const MemoryChanges fresh = folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder = fresh;
    c.fail(folder);
    const FixRun run = RunFixOn(folder, {"tidy"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    if (!c.said.empty()) {
      EXPECT_EQ(run.err, c.said);
    }
    EXPECT_EQ(folder.State(), start);
  }
}

// What needs no change needs no room: a full disk is no failure of it.
TEST_F(FixChange, NothingToDoOnAFullDiskIsNothingToDo) {
  ASSERT_EQ(RunFixOn(folder, {"tidy"}).status, 0);
  const State tidied = folder.State();
  folder.spaceLeft = 0;
  const FixRun run = RunFixOn(folder, {"tidy"});
  EXPECT_EQ(run.out, kNothingToTidy);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.State(), tidied);
}

// An undo stopped by a file that cannot take its place says why, and the
// next one finishes it.
TEST_F(FixChange, UndoThatFailsPartWayIsFinishedByTheNext) {
  ASSERT_EQ(RunFixOn(folder, {"tidy"}).status, 0);
  folder.failingMoves.insert("raik_cvars.cfg");
  const FixRun failed = RunFixOn(folder, {"undo"});
  EXPECT_EQ(failed.err, Error("raik_cvars.cfg cannot be put back: the disk says no. Run "
                              "kdx-cvar-fix undo again to finish."));
  EXPECT_EQ(failed.status, 2);
  ExpectEachFileWhole();
  folder.failingMoves.clear();
  EXPECT_EQ(RunFixOn(folder, {"undo"}).status, 0);
  EXPECT_EQ(folder.State(), start);
}

// Where a file cannot take its place and those before it cannot be put
// back either, the failure says so, and the change is left for undo.
TEST_F(FixChange, FilesThatCannotAllBePutBackAreLeftForUndo) {
  folder.movesLeft = 2;  // the record and the first script take their places, then none
  const FixRun run = RunFixOn(folder, {"tidy"});
  EXPECT_EQ(run.err, Error("warden4_cvars.cfg cannot be replaced: the disk says no, and the files "
                           "changed before it could not all be put back. kdx-cvar-fix undo puts "
                           "them back."));
  EXPECT_EQ(run.status, 2);
  ExpectEachFileWhole();
  folder.movesLeft = -1;
  EXPECT_EQ(RunFixOn(folder, {"undo"}).status, 0);
  EXPECT_EQ(folder.State(), start);
}

TEST_F(FixChange, NothingChangesWhileTheEditorRuns) {
  const FixRun run = RunFixOn(folder, {"tidy"}, nullptr, true);
  EXPECT_EQ(run.err, kEditorRuns);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(folder.State(), start);
}

TEST_F(FixChange, DryRunSaysWhatWouldChangeAndChangesNothing) {
  const FixRun real = [this] {
    MemoryChanges copy = folder;
    return RunFixOn(copy, {"tidy"});
  }();
  const FixRun dry = RunFixOn(folder, {"--dry-run", "tidy"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_NE(dry.out.find(" would be removed\n"), std::string::npos) << dry.out;
  EXPECT_EQ(dry.out.substr(dry.out.size() - kDryRun.size()), kDryRun);
  EXPECT_EQ(real.out.substr(real.out.size() - kUndoHint.size()), kUndoHint);
  EXPECT_EQ(folder.State(), start);
  // It takes no claim: the editor may run meanwhile.
  EXPECT_EQ(RunFixOn(folder, {"--dry-run", "tidy"}, nullptr, true).status, 0);
}

// The file a link of the player's own leads to is written anew beside
// itself, with the mode it had; the link stays a link.
TEST_F(FixChange, OwnLinkStaysAndItsFileKeepsItsMode) {
  folder.files["saves/raik.cfg"] = folder.files["raik_cvars.cfg"];
  folder.files.erase("raik_cvars.cfg");
  folder.links["raik_cvars.cfg"] = "saves/raik.cfg";
  folder.modes["saves/raik.cfg"] = 0600;
  ASSERT_EQ(RunFixOn(folder, {"tidy"}).status, 0);
  EXPECT_EQ(folder.Text("saves/raik.cfg"), after.at("raik_cvars.cfg"));
  EXPECT_FALSE(folder.Has("raik_cvars.cfg"));
  EXPECT_EQ(folder.modes["saves/raik.cfg"], 0600u);
}

// Undo refuses to drop what the editor appended after the change.
TEST_F(FixChange, UndoRefusesWhenAFileChangedSince) {
  ASSERT_EQ(RunFixOn(folder, {"tidy"}).status, 0);
  folder.files["raik_cvars.cfg"] += "class_raik_ki_cost 5\n";
  const State changed = folder.State();
  const FixRun undo = RunFixOn(folder, {"undo"});
  EXPECT_EQ(undo.err, Error("raik_cvars.cfg has changed since \"kdx-cvar-fix tidy\" changed it, "
                            "and undo would lose what was written after. Nothing was changed. "
                            "Its copy of raik_cvars.cfg as it was before that change is "
                            "kdx-cvar-fix-backups/000001/12."));
  EXPECT_EQ(undo.status, 1);
  EXPECT_EQ(folder.State(), changed);
}

// A record that cannot be read stops undo, which says where the copies are;
// once that change's folder is gone, undo takes back the change before it.
TEST_F(FixChange, DamagedRecordIsSaidWithWhereItsCopiesAre) {
  ASSERT_EQ(RunFixOn(folder, {"reset", "Talvin"}).status, 0);
  ASSERT_EQ(RunFixOn(folder, {"reset", "Raik"}).status, 0);
  folder.files["kdx-cvar-fix-backups/000002/change.txt"] = "kdx-cvar-fix change\ncommand re";
  const FixRun undo = RunFixOn(folder, {"undo"});
  EXPECT_EQ(undo.err,
            Error("the record of the newest change, kdx-cvar-fix-backups/000002/change.txt, "
                  "cannot be read, so undo cannot tell what that change changed. Nothing was "
                  "changed. Its copies of the files as they were before it are in "
                  "kdx-cvar-fix-backups/000002, numbered: put back by hand what you need of "
                  "them, then remove that folder to undo the changes before it."));
  EXPECT_EQ(undo.status, 2);
  folder.files["raik_cvars.cfg"] = folder.files["kdx-cvar-fix-backups/000002/12"];
  for (const char* name : {"change.txt", "12"}) {
    folder.files.erase(std::string("kdx-cvar-fix-backups/000002/") + name);
  }
  folder.folders.erase("kdx-cvar-fix-backups/000002");
  EXPECT_EQ(RunFixOn(folder, {"undo"}).status, 0);
  EXPECT_EQ(folder.State(), start);
}

// A file the change made has no copy from before: undo says so.
TEST(FixUndo, RefusesForAFileItMadeThatChangedSince) {
  MemoryChanges folder;
  MemoryChanges outside;
  RunEditorOn(folder, "17\n", "yes");
  outside.files["v.cfg"] = "class_raik_ki_cost 4\n";
  ASSERT_EQ(RunFixOn(folder, {"import", "v.cfg"}, &outside).status, 0);
  folder.files["raik_cvars.cfg"] += "class_raik_ki_cost 5\n";
  const FixRun undo = RunFixOn(folder, {"undo"});
  EXPECT_EQ(undo.err, Error("raik_cvars.cfg has changed since \"kdx-cvar-fix import v.cfg\" "
                            "changed it, and undo would lose what was written after. Nothing was "
                            "changed. That change had made raik_cvars.cfg: there is no copy of it "
                            "from before."));
  EXPECT_EQ(undo.status, 1);
}

// Each undo goes one change further back, as far as the last ten.
TEST(FixUndo, GoesBackOneChangeAtATimeAsFarAsTen) {
  MemoryChanges folder;
  MemoryChanges outside;
  RunEditorOn(folder, "17\n", "yes");
  std::vector<State> states{folder.GameFiles()};
  for (int change = 1; change <= 12; ++change) {
    outside.files["v.cfg"] = "class_raik_ki_cost " + std::to_string(change) + "\n";
    ASSERT_EQ(RunFixOn(folder, {"import", "v.cfg"}, &outside).status, 0);
    states.push_back(folder.GameFiles());
  }
  for (int back = 11; back >= 2; --back) {
    const FixRun undo = RunFixOn(folder, {"undo"});
    EXPECT_EQ(undo.out.substr(0, undo.out.find('\n') + 1),
              PutBack("raik_cvars.cfg", "import v.cfg"));
    EXPECT_EQ(folder.GameFiles(), states[static_cast<std::size_t>(back)]) << back;
  }
  EXPECT_EQ(RunFixOn(folder, {"undo"}).err, kNothingToUndo);
}

}  // namespace
