// reset, tidy and import on folders the editor's logic wrote, with LF and
// CR LF line ends: the exact bytes after, what the game applies after, and
// undo giving back the exact bytes before.

#include <gtest/gtest.h>

#include <string>

#include "editor_folder.h"
#include "fix_run.h"
#include "fix_texts.h"
#include "texts.h"

namespace {

using namespace fix_texts;

// Raik: two visits, class_hypraik_start_hp set twice; Talvin: one value.
// The marker says "yes", so autoexec.cfg holds the block.
const std::string kSession = "12 2 7 500 3 -25 13 5 12 2 7 600 13 1 5 100 13 5 1 7 42 13 17\n";
// This is the raik_cvars.cfg that kSession leaves: one header per visit. The second visit's 600
// comes later than the first visit's 500, so 600 is the value that counts.
const std::string kRaikBefore =
    "// Raik CVARs...\n"
    "class_hypraik_start_hp 500\n"
    "class_hypraik_ki_cost -25\n"
    "// Raik CVARs...\n"
    "class_hypraik_start_hp 600\n"
    "class_raik_pl_bonus 100\n";

// The parameter is the line end the folder's files use, so every expected text is built through
// Lines.
class FixOperations : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    RunEditorOn(folder, kSession, "yes");
    // The conversion happens after the session, which makes every file CR LF. Setting lineEnd as
    // well gives the lines the fixer writes itself the same ends, so the byte comparisons hold for
    // both parameters.
    if (std::string(GetParam()) == "\r\n") {
      WithCrLf(folder);
      folder.lineEnd = "\r\n";
    }
    // The snapshot is taken after any conversion, so undo is checked against the bytes this
    // parameter really started with.
    start = folder.State();
  }
  // `text` with the line ends of this folder.
  std::string Lines(const std::string& text) const { return texts::WithLineEnds(text, GetParam()); }
  // Undo must give back every file in the folder, not just the ones a test looked at.
  void ExpectUndoneToTheStart() {
    const FixRun undo = RunFixOn(folder, {"undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(folder.State(), start);
  }

  MemoryChanges folder;
  std::map<std::string, std::string> start;
};

INSTANTIATE_TEST_SUITE_P(LineEnds, FixOperations, testing::Values("\n", "\r\n"));

TEST_P(FixOperations, SessionWroteWhatTheCasesExpect) {
  EXPECT_EQ(folder.Text("raik_cvars.cfg"), Lines(kRaikBefore));
}

TEST_P(FixOperations, ResetOfACharacterKeepsItsHeaders) {
  // The 4 lines are both start_hp lines, ki_cost and pl_bonus. Both headers stay, and
  // talvin_cvars.cfg keeps its bytes.
  const FixRun run = RunFixOn(folder, {"reset", "raik"});
  EXPECT_EQ(run.out, "raik_cvars.cfg: 4 lines removed\n" + kUndoHint);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.Text("raik_cvars.cfg"), Lines("// Raik CVARs...\n// Raik CVARs...\n"));
  EXPECT_EQ(folder.Text("talvin_cvars.cfg"), start.at("talvin_cvars.cfg"));
  ExpectUndoneToTheStart();
}

TEST_P(FixOperations, ResetOfACvarTakesEveryLineOfItAndSaysWhereElseItIsSet) {
  // This line is put in front of the exec block, so raik_cvars.cfg's 600 overrides it. Once both
  // raik lines are gone, its 1 is the value in effect, and the fixer reports it as still set in
  // autoexec.cfg.
  folder.files["autoexec.cfg"] = Lines("class_hypraik_start_hp 1\n") + folder.files["autoexec.cfg"];
  const FixRun run = RunFixOn(folder, {"reset", "class_hypraik_start_hp"});
  EXPECT_EQ(run.out, "raik_cvars.cfg: 2 lines removed\n" + kUndoHint +
                         AlsoSet("class_hypraik_start_hp", 1, "autoexec.cfg"));
  EXPECT_EQ(folder.Text("raik_cvars.cfg"),
            Lines("// Raik CVARs...\nclass_hypraik_ki_cost -25\n// Raik CVARs...\n"
                  "class_raik_pl_bonus 100\n"));
  EXPECT_EQ(ValuesOf(folder),
            "class_talvin_start_hp 42\nclass_raik_pl_bonus 100\n"
            "class_hypraik_ki_cost -25\nclass_hypraik_start_hp 1\n");
}

TEST_P(FixOperations, TidyKeepsTheLastOfEachAndTheFirstHeader) {
  const std::string values = ValuesOf(folder);
  // Tidy drops the earlier start_hp 500 and the second header, 2 lines in all. The 600 stays where
  // it was, so the applied values don't change, and a second tidy finds nothing to do.
  const FixRun run = RunFixOn(folder, {"tidy"});
  EXPECT_EQ(run.out, "raik_cvars.cfg: 2 lines removed\n" + kUndoHint);
  EXPECT_EQ(folder.Text("raik_cvars.cfg"),
            Lines("// Raik CVARs...\nclass_hypraik_ki_cost -25\nclass_hypraik_start_hp 600\n"
                  "class_raik_pl_bonus 100\n"));
  EXPECT_EQ(ValuesOf(folder), values);
  EXPECT_EQ(RunFixOn(folder, {"tidy"}).out, kNothingToTidy);
  ExpectUndoneToTheStart();
}

TEST_P(FixOperations, ImportAppendsAsTheEditorDoes) {
  MemoryChanges outside;
  // The file holds a comment, a blank line, a value written as +007, and a CVAR of a character
  // with no script yet. Talvin gets a new header and 2 values appended (3 lines). nerith_cvars.cfg
  // is made holding a header and one value (2 lines), and +007 is written as 7.
  outside.files["friend.cfg"] = Lines(
      "// a friend's tuning\n\nclass_talvin_ki_cost +007\nclass_hypnerith_trans_pl -5\n"
      "class_talvin_pl_bonus 0\n");
  const FixRun run = RunFixOn(folder, {"import", "friend.cfg"}, &outside);
  EXPECT_EQ(run.out,
            "talvin_cvars.cfg: 3 lines added\nnerith_cvars.cfg: made, 2 lines added\n" + kUndoHint);
  EXPECT_EQ(folder.Text("talvin_cvars.cfg"),
            start.at("talvin_cvars.cfg") +
                Lines("// Talvin CVARs...\nclass_talvin_ki_cost 7\nclass_talvin_pl_bonus 0\n"));
  EXPECT_EQ(folder.Text("nerith_cvars.cfg"),
            Lines("// Nerith CVARs...\nclass_hypnerith_trans_pl -5\n"));
  ExpectUndoneToTheStart();
}

// Every bad line is listed with its number, and nothing is written.
TEST_P(FixOperations, ImportWithABadLineChangesNothing) {
  MemoryChanges outside;
  // The first line is valid. Each later line fails in its own way; 2147483648 is one more than the
  // largest int.
  outside.files["friend.cfg"] = Lines(
      "class_talvin_ki_cost 7\nbind j jump\nclass_raik_ki_cost 2147483648\n"
      "class_raik_ki_cost\nclass_raik_ki_cost 1 2\nclass_raik_ki_cost 12abc\n");
  const FixRun run = RunFixOn(folder, {"import", "friend.cfg"}, &outside);
  EXPECT_EQ(run.err,
            Error("friend.cfg holds lines that are not a CVAR and a whole number; nothing was "
                  "imported:") +
                "  line 2: \"bind j jump\": \"bind\" is not the name of a character's CVAR\n"
                "  line 3: \"class_raik_ki_cost 2147483648"
                "\": \"2147483648\" is not a whole number from -2147483648 to 2147483647\n"
                "  line 4: \"class_raik_ki_cost\": there is no value after the name\n"
                "  line 5: \"class_raik_ki_cost 1 2"
                "\": there is more than a name and a value\n"
                "  line 6: \"class_raik_ki_cost 12abc"
                "\": \"12abc\" is not a whole number from -2147483648 to 2147483647\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 1);
  // Status 1, nothing on standard output, and the folder unchanged byte for byte: one bad line
  // stops the whole import.
  EXPECT_EQ(folder.State(), start);
}

}  // namespace

namespace {

// Tidying changes no value the game applies, whatever the sessions wrote.
TEST(FixTidy, ValuesStayTheSameOverRandomSessions) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    MemoryChanges folder;
    // Each seed runs two random 12-step sessions on the same folder, so the scripts can hold
    // repeats and more than one visit for tidy to remove.
    RunEditorOn(folder, RandomSession(seed, 12), "yes");
    RunEditorOn(folder, RandomSession(seed + 1000, 12));
    const std::string values = ValuesOf(folder);
    ASSERT_EQ(RunFixOn(folder, {"tidy"}).status, 0);
    EXPECT_EQ(ValuesOf(folder), values);
    // A second tidy must find nothing, which shows that one tidy leaves no repeat it would still
    // remove.
    EXPECT_EQ(RunFixOn(folder, {"tidy"}).out, fix_texts::kNothingToTidy);
  }
}

// The values in effect in one folder, taken into another registered one
// with none, are the values in effect there.
TEST(FixImport, ValuesOfOneFolderAreTheValuesOfAnother) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    MemoryChanges from;
    RunEditorOn(from, RandomSession(seed, 15), "yes");
    MemoryChanges outside;
    outside.files["values.cfg"] = ValuesOf(from);
    MemoryChanges to;
    // The "17" session registers `to` without setting any value. The import file is
    // ValuesOf(from), the values in effect in `from`.
    RunEditorOn(to, "17\n", "yes");
    ASSERT_EQ(RunFixOn(to, {"import", "values.cfg"}, &outside).status, 0);
    EXPECT_EQ(ValuesOf(to), ValuesOf(from));
  }
}

}  // namespace
