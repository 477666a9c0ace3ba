/*
 * Tests the editor's writers against a ScriptedSession, whose folder keeps each file's text in a
 * map and whose output stream gathers what the user is told. Each test starts a fresh fixture,
 * calls the writers through its session and then compares file text and output exactly. Header and
 * value lines, the exec block and the marker are covered, and so are writes that fail.
 */
#include "editor/writers.h"

#include <gtest/gtest.h>

#include "scripted_console.h"
#include "texts.h"

namespace {

class WritersTest : public testing::Test {
 protected:
  std::string Script() const { return run.folder.Text("raik_cvars.cfg"); }

  // The roster entry whose header the cases expect as "// Raik CVARs...".
  const RosterEntry& raik = g_Roster[11];

  ScriptedSession run;
  // Must stay declared after run: members are built in declaration order, so binding earlier would
  // refer to a run not yet constructed.
  Session& session = run.session;
};

TEST_F(WritersTest, AppendsHeaderAndAssignmentLines) {
  EXPECT_TRUE(appendheader(session, raik));
  EXPECT_TRUE(appendcvar(session, raik, "class_hypraik_start_hp", 500));
  EXPECT_TRUE(appendcvar(session, raik, "class_hypraik_ki_cost", -25));
  EXPECT_TRUE(appendheader(session, raik));
  EXPECT_EQ(Script(),
            "// Raik CVARs...\nclass_hypraik_start_hp 500\nclass_hypraik_ki_cost -25\n"
            "// Raik CVARs...\n");
  // Successful writes tell the user nothing.
  EXPECT_EQ(run.out.str(), "");
}

TEST_F(WritersTest, WritesValuesInPlainDecimal) {
  // The lowest value is written as -2147483647 - 1, since 2147483648 alone does not fit an int32.
  const std::int32_t values[] = {0, -1, 7, 2147483647, -2147483647 - 1};
  for (std::int32_t value : values) {
    appendcvar(session, raik, "class_raik_ki_cost", value);
  }
  EXPECT_EQ(Script(),
            "class_raik_ki_cost 0\nclass_raik_ki_cost -1\nclass_raik_ki_cost 7\n"
            "class_raik_ki_cost 2147483647\nclass_raik_ki_cost -2147483648\n");
}

TEST_F(WritersTest, ExecBlockFollowsWhateverTheFileHeld) {
  // No file, a file ending in a line end, and one without: the block is added straight after, with
  // no line end put in between.
  const char* before[] = {nullptr, "bind x jump\n", "bind x jump"};
  for (const char* text : before) {
    SCOPED_TRACE(text == nullptr ? "(none)" : text);
    run.folder.files.clear();
    if (text != nullptr) {
      run.folder.files["autoexec.cfg"] = text;
    }
    EXPECT_TRUE(appendexecblock(session));
    EXPECT_TRUE(appendexecblock(session));
    EXPECT_EQ(run.folder.Text("autoexec.cfg"),
              (text != nullptr ? text : "") + texts::kExecBlock + texts::kExecBlock);
  }
}

TEST_F(WritersTest, MarkerIsReplacedByTwoBytes) {
  run.folder.files["firstruncheck.voxa"] = "yes\nand a great deal more\n";
  EXPECT_TRUE(writemarker(session));
  EXPECT_EQ(run.folder.Text("firstruncheck.voxa"), "no");
}

TEST_F(WritersTest, FailedWritesAreReportedAndLeaveTheFile) {
  for (const char* name : {"raik_cvars.cfg", "autoexec.cfg", "firstruncheck.voxa"}) {
    run.folder.files[name] = "before";
    run.folder.Fail(name);
  }
  EXPECT_FALSE(appendheader(session, raik));
  EXPECT_FALSE(appendcvar(session, raik, "class_raik_ki_cost", 1));
  EXPECT_FALSE(appendexecblock(session));
  EXPECT_FALSE(writemarker(session));
  // One error per failed call, so the header and the value each report raik_cvars.cfg.
  EXPECT_EQ(run.out.str(),
            texts::WriteError("raik_cvars.cfg") + texts::WriteError("raik_cvars.cfg") +
                texts::WriteError("autoexec.cfg") + texts::WriteError("firstruncheck.voxa"));
  for (const auto& [name, text] : run.folder.files) {
    EXPECT_EQ(text, "before") << name;
  }
}

}  // namespace
