// A session with the real editor, as a player has it: the menus and what
// moves between them, the values typed and how they reach the script, and
// what a script that cannot be written does to the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "program_under_test.h"
#include "scratch_dir.h"
#include "texts.h"

namespace {

// The typical request, 12 2 7 500, then Back, Back and Exit, as the user sees
// it on a pipe: every byte, written out once.
const char kTypicalTranscript[] =
    "Config() executed normally...\n"
    "First run?: no\n"
    "The program has executed normally...\n"
    "Welcome to Tavrik's KDX CVAR Editor v1.0.1.0!\n"
    "Please select a character from below...\n"
    "\n"
    "Characters:\n"
    "1. Talvin (Buddy)\n"
    "2. Warden 4 (Buddy)\n"
    "3. Merok (Buddy)\n"
    "4. Vorne (Buddy)\n"
    "5. Dastrel (Buddy)\n"
    "6. Warden 5\n"
    "7. Husk\n"
    "8. Zog\n"
    "9. Kolvar\n"
    "10. Captain Orlek\n"
    "11. Tenro\n"
    "12. Raik\n"
    "13. Osmer\n"
    "14. Yarrel\n"
    "15. Drovan\n"
    "16. Nerith\n"
    "\n"
    "17. Exit\n"
    "\n"
    "Select: \n"
    "Forms:\n"
    "1. Normal\n"
    "2. HYP\n"
    "3. HYP2\n"
    "4. HYP3\n"
    "5. Back to last page...\n"
    "\n"
    "Select: \n"
    "CVARs:\n"
    "1. class_hypraik_dash_speed_end\n"
    "2. class_hypraik_dash_speed_start\n"
    "3. class_hypraik_ki_cost\n"
    "4. class_hypraik_ki_efficiency\n"
    "5. class_hypraik_pl_bonus\n"
    "6. class_hypraik_stamina_efficiency\n"
    "7. class_hypraik_start_hp\n"
    "8. class_hypraik_start_pl\n"
    "9. class_hypraik_start_speed\n"
    "10. class_hypraik_swoop_speed_end\n"
    "11. class_hypraik_swoop_speed_start\n"
    "12. class_hypraik_trans_pl\n"
    "13. Back to last page...\n"
    "\n"
    "Select: Input value for CVAR: \n"
    "CVARs:\n"
    "1. class_hypraik_dash_speed_end\n"
    "2. class_hypraik_dash_speed_start\n"
    "3. class_hypraik_ki_cost\n"
    "4. class_hypraik_ki_efficiency\n"
    "5. class_hypraik_pl_bonus\n"
    "6. class_hypraik_stamina_efficiency\n"
    "7. class_hypraik_start_hp\n"
    "8. class_hypraik_start_pl\n"
    "9. class_hypraik_start_speed\n"
    "10. class_hypraik_swoop_speed_end\n"
    "11. class_hypraik_swoop_speed_start\n"
    "12. class_hypraik_trans_pl\n"
    "13. Back to last page...\n"
    "\n"
    "Select: \n"
    "Forms:\n"
    "1. Normal\n"
    "2. HYP\n"
    "3. HYP2\n"
    "4. HYP3\n"
    "5. Back to last page...\n"
    "\n"
    "Select: "
    "Characters:\n"
    "1. Talvin (Buddy)\n"
    "2. Warden 4 (Buddy)\n"
    "3. Merok (Buddy)\n"
    "4. Vorne (Buddy)\n"
    "5. Dastrel (Buddy)\n"
    "6. Warden 5\n"
    "7. Husk\n"
    "8. Zog\n"
    "9. Kolvar\n"
    "10. Captain Orlek\n"
    "11. Tenro\n"
    "12. Raik\n"
    "13. Osmer\n"
    "14. Yarrel\n"
    "15. Drovan\n"
    "16. Nerith\n"
    "\n"
    "17. Exit\n"
    "\n"
    "Select: ";

// The same texts in pieces, for the cases that only move between menus.
using texts::kStartUp;
using texts::kValuePrompt;
using texts::Page;
using texts::Refused;
using texts::Repeated;
const std::string kSelection = texts::Selection();
const std::string kRaikForms = texts::Forms(texts::kRaikForms);
const std::string kOsmerForms = texts::Forms(texts::kOsmerForms);
const std::string kRaikError = texts::WriteError("raik_cvars.cfg");

// One run's input and what it should leave: the standard output after the
// start-up lines and the one character script it touches (nullptr: none).
struct RunCase {
  const char* input;
  std::string console;
  const char* script;
  const char* scriptText;
};

class EditorSession : public testing::Test {
 protected:
  void SetUp() override { WriteFile(dir.file("firstruncheck.voxa"), "no"); }

  // The names in the folder, so that a case can tell nothing else was made.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  void ExpectRun(const RunCase& c) {
    SCOPED_TRACE(testing::Message() << "input: \"" << c.input << "\"");
    const Ended run = RunToEnd(Editor(), {dir.path()}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, kStartUp + c.console);
    if (c.script == nullptr) {
      EXPECT_EQ(Files(), std::set<std::string>{"firstruncheck.voxa"});
    } else {
      EXPECT_EQ(ReadFile(dir.file(c.script)), Editor().Lines(c.scriptText));
      std::filesystem::remove(dir.file(c.script));
    }
  }

  ScratchDir dir;
};

// However the answers are typed, and whatever the command line holds, the
// user sees the same bytes and the script gains the same two lines.
TEST_F(EditorSession, TypicalRequest) {
  const struct {
    const char* input;
    std::vector<std::string> args;
  } cases[] = {
      {"12\n2\n7\n500\n13\n5\n17\n", {}},
      {"12 2 7 500 13 5 17\n", {}},
      {"\n  012\n+2\n\n\t7\n0500  \n13\n5\n17\n", {}},
      {"12\n2\n7\n500\n13\n5\n17\n", {"17", "--help", "-x", "raik_cvars.cfg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "input: \"" << c.input << "\", " << c.args.size() << " arguments");
    ScratchDir folder;
    WriteFile(folder.file("firstruncheck.voxa"), "no");
    const Ended run = RunToEnd(Editor(), {folder.path(), {}, c.args}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, kTypicalTranscript);
    EXPECT_EQ(ReadFile(folder.file("raik_cvars.cfg")),
              Editor().Lines("// Raik CVARs...\nclass_hypraik_start_hp 500\n"));
    EXPECT_EQ(ReadFile(folder.file("firstruncheck.voxa")), "no");
  }
}

TEST_F(EditorSession, BackLeadsOneLevelUp) {
  const RunCase cases[] = {
      // The page of a single-form entry is its top level.
      {"1\n13\n17\n", kSelection + Page("talvin") + kSelection, "talvin_cvars.cfg",
       "// Talvin CVARs...\n"},
      // The page of a multi-form entry goes back to its forms menu.
      {"12\n2\n13\n5\n17\n", kSelection + kRaikForms + Page("hypraik") + kRaikForms + kSelection,
       "raik_cvars.cfg", "// Raik CVARs...\n"},
      // Each new visit writes its own header.
      {"13\n3\n13\n1\n13\n3\n17\n",
       kSelection + kOsmerForms + kSelection + kOsmerForms + Page("osmer") + kOsmerForms +
           kSelection,
       "osmer_cvars.cfg", "// Osmer CVARs...\n// Osmer CVARs...\n"},
  };
  for (const RunCase& c : cases) {
    ExpectRun(c);
  }
}

TEST_F(EditorSession, RefusedChoicesShowTheMenuAgain) {
  const RunCase cases[] = {
      {"0\n18\n-1\nx\n4294967296\n-2147483649\n+-1\n-\n17\n", Refused(kSelection, 8), nullptr,
       nullptr},
      {"13\n0\n4\nabc\n3\n17\n", kSelection + Refused(kOsmerForms, 3) + kSelection,
       "osmer_cvars.cfg", "// Osmer CVARs...\n"},
      {"1\n14\n-5\n99999999999999999999\n13\n17\n",
       kSelection + Refused(Page("talvin"), 3) + kSelection, "talvin_cvars.cfg",
       "// Talvin CVARs...\n"},
      // The digit chooses; the letter after it is the next, failed, answer.
      {"3x\n13\n17\n", kSelection + Refused(Page("merok"), 1) + kSelection, "merok_cvars.cfg",
       "// Merok CVARs...\n"},
      // Old Mac line ends: a failed answer takes its line up to the lone CR
      // with it, and no further.
      {"abc\r12\r2\r7\r500\r13\r5\r17\r",
       Refused(kSelection, 1) + kRaikForms + Page("hypraik") + kValuePrompt + Page("hypraik") +
           kRaikForms + kSelection,
       "raik_cvars.cfg", "// Raik CVARs...\nclass_hypraik_start_hp 500\n"},
      // A value that is no number is asked for again and never written.
      {"1\n7\nabc\n2147483648\n99999999999999999999\n-9223372036854775809\n-12\n13\n17\n",
       kSelection + Page("talvin") + Repeated(kValuePrompt, 5) + Page("talvin") + kSelection,
       "talvin_cvars.cfg", "// Talvin CVARs...\nclass_talvin_start_hp -12\n"},
  };
  for (const RunCase& c : cases) {
    ExpectRun(c);
  }
}

// The input may end at any prompt: the run stops there, in order, and writes
// nothing after that prompt.
TEST_F(EditorSession, EndOfInputEndsTheRun) {
  const std::string raikPage = kSelection + kRaikForms + Page("hypraik");
  const RunCase cases[] = {
      {"", kSelection, nullptr, nullptr},
      {"0\n", Refused(kSelection, 1), nullptr, nullptr},
      {"12\n", kSelection + kRaikForms, "raik_cvars.cfg", "// Raik CVARs...\n"},
      {"12\n2\n", raikPage, "raik_cvars.cfg", "// Raik CVARs...\n"},
      {"12\n2\n7\n", raikPage + kValuePrompt, "raik_cvars.cfg", "// Raik CVARs...\n"},
      {"12\n2\n7\n  \n\n", raikPage + kValuePrompt, "raik_cvars.cfg", "// Raik CVARs...\n"},
      {"12\n2\n7\nabc\n", raikPage + kValuePrompt + kValuePrompt, "raik_cvars.cfg",
       "// Raik CVARs...\n"},
      {"12 2 7 -5", raikPage + kValuePrompt + Page("hypraik"), "raik_cvars.cfg",
       "// Raik CVARs...\nclass_hypraik_start_hp -5\n"},
  };
  for (const RunCase& c : cases) {
    ExpectRun(c);
  }
}

// A value goes from the prompt to the script through the build's own integer
// types, which are narrower on some platforms than on others: the extremes of
// the 32-bit range must come out whole in every build.
TEST_F(EditorSession, ValuesReachTheScriptInPlainDecimal) {
  const struct {
    const char* typed;
    const char* written;
  } cases[] = {
      {"2147483647", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"0002147483647", "2147483647"},
      {"-0002147483648", "-2147483648"},
      {"+007", "7"},
      {"-0", "0"},
      {"0", "0"},
      {"-1", "-1"},
  };
  std::string input = "1\n";
  std::string script = "// Talvin CVARs...\n";
  for (const auto& c : cases) {
    input += std::string("3\n") + c.typed + "\n";
    script += std::string("class_talvin_ki_cost ") + c.written + "\n";
  }
  const Ended run = RunToEnd(Editor(), {dir.path()}, input + "13\n17\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ReadFile(dir.file("talvin_cvars.cfg")), Editor().Lines(script));
}

// A script that cannot take a line: the error comes where the write happened,
// the next menu follows, and once the obstacle is gone the next line is
// written whole at the start of a fresh file.
TEST_F(EditorSession, FailedWritesAreReportedAndTheRunGoesOn) {
  const std::string script = dir.file("raik_cvars.cfg");
  const struct {
    const char* name;
    std::function<void()> block;
  } cases[] = {
      {"a directory", [&] { std::filesystem::create_directory(script); }},
      {"a link to a full device", [&] { std::filesystem::create_symlink("/dev/full", script); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.block();
    Running editor(Editor(), {dir.path()});
    std::string expected = kStartUp + kSelection + kRaikError + kRaikForms;
    editor.Send("12\n");
    ASSERT_TRUE(editor.WaitForLines(expected));
    expected += Page("hypraik") + kValuePrompt + kRaikError + Page("hypraik");
    editor.Send("2\n7\n500\n");
    ASSERT_TRUE(editor.WaitForLines(expected));
    EXPECT_EQ(editor.Console(), expected);

    std::filesystem::remove(script);
    editor.Send("3\n-25\n13\n5\n17\n");
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Console(),
              expected + kValuePrompt + Page("hypraik") + kRaikForms + kSelection);
    EXPECT_EQ(editor.Errors(), "");
    EXPECT_EQ(ReadFile(script), Editor().Lines("class_hypraik_ki_cost -25\n"));
    std::filesystem::remove(script);
  }
}

}  // namespace
