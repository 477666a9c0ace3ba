#include "editor/first_run.h"

#include <gtest/gtest.h>

#include "scripted_console.h"
#include "texts.h"

namespace {

using texts::kExecBlock;
using texts::kGenerating;

const std::string kYes = texts::kFirstRun;
const std::string kNo = "Config() executed normally...\nFirst run?: no\n";
const std::string kUnreadable = texts::kUnreadableMarker;
const char kMarker[] = "firstruncheck.voxa";
const char kAutoexec[] = "autoexec.cfg";

class FirstRunTest : public testing::Test {
 protected:
  // Config and the first-run step as start-up runs them; returns the output.
  std::string StartUp() {
    ScriptedConsole console;
    Session session{console.con, folder};
    int firstRun = 1;
    Config(session, &firstRun);
    FirstRunStep(session, firstRun);
    return console.out.str();
  }
  void PutMarker(const std::string& text) { folder.files[kMarker] = text; }

  MemoryFolder folder;
};

// What the marker's word means is the shared rule's to say (marker_test);
// here, what the editor says and sets for each meaning.
TEST_F(FirstRunTest, ConfigReportsTheMarkerAndSetsTheFlag) {
  const struct {
    const char* marker;  // nullptr: no marker at all
    const std::string& said;
    int flag;
  } cases[] = {
      {"yes\n", kYes, 1},
      {"no", kNo, 0},
      {nullptr, kUnreadable, 42},
      {"YES", kUnreadable, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker == nullptr ? "(none)" : c.marker);
    folder.files.clear();
    if (c.marker != nullptr) {
      PutMarker(c.marker);
    }
    ScriptedConsole console;
    Session session{console.con, folder};
    int flag = 42;
    const int returned = Config(session, &flag);
    EXPECT_EQ(console.out.str(), c.said);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(returned, c.flag);
    EXPECT_EQ(folder.Has(kMarker), c.marker != nullptr);
  }
}

TEST_F(FirstRunTest, FirstRunAppendsTheBlockThenMarksItDone) {
  PutMarker("yes\n");
  EXPECT_EQ(StartUp(), kYes + kGenerating);
  EXPECT_EQ(folder.Text(kMarker), "no");
  EXPECT_EQ(folder.Text(kAutoexec), kExecBlock);
  EXPECT_EQ(StartUp(), kNo + "The program has executed normally...\n");
  EXPECT_EQ(folder.Text(kAutoexec), kExecBlock);
}

TEST_F(FirstRunTest, UnreadableMarkerCountsAsAFirstRun) {
  const char* markers[] = {nullptr, "", "maybe"};
  for (const char* marker : markers) {
    SCOPED_TRACE(marker == nullptr ? "(none)" : marker);
    folder.files.clear();
    if (marker != nullptr) {
      PutMarker(marker);
    }
    EXPECT_EQ(StartUp(), kUnreadable + kGenerating);
    EXPECT_EQ(folder.Text(kMarker), "no");
    EXPECT_EQ(folder.Text(kAutoexec), kExecBlock);
  }
}

TEST_F(FirstRunTest, EarlierContentStaysInFrontOfTheBlock) {
  folder.files[kAutoexec] = "bind x jump";
  PutMarker("yes");
  StartUp();
  PutMarker("yes");
  StartUp();
  EXPECT_EQ(folder.Text(kAutoexec), "bind x jump" + kExecBlock + kExecBlock);
}

// The marker says "no" only once the block is in place, so a start that could
// not write it leaves the next start to try again.
TEST_F(FirstRunTest, BlockThatCannotBeWrittenIsTriedAgainNextStart) {
  PutMarker("yes\n");
  folder.Fail(kAutoexec);
  EXPECT_EQ(StartUp(), kYes + kGenerating + texts::WriteError(kAutoexec));
  EXPECT_EQ(folder.Text(kMarker), "yes\n");
  folder.Heal(kAutoexec);
  EXPECT_EQ(StartUp(), kYes + kGenerating);
  EXPECT_EQ(folder.Text(kMarker), "no");
  EXPECT_EQ(folder.Text(kAutoexec), kExecBlock);
}

// A marker that says "yes" and cannot be rewritten keeps the first run
// pending: every start appends another block and says why.
TEST_F(FirstRunTest, MarkerThatCannotBeRewrittenMeansABlockAtEveryStart) {
  PutMarker("yes");
  folder.Fail(kMarker);
  EXPECT_EQ(StartUp(), kYes + kGenerating + texts::WriteError(kMarker));
  EXPECT_EQ(StartUp(), kYes + kGenerating + texts::WriteError(kMarker));
  EXPECT_EQ(folder.Text(kMarker), "yes");
  EXPECT_EQ(folder.Text(kAutoexec), kExecBlock + kExecBlock);
}

}  // namespace
