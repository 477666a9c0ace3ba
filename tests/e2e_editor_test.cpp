#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "editor_process.h"
#include "test_support.h"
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
using texts::kInvalid;
using texts::kStartUp;
using texts::kValuePrompt;
using texts::Page;
using texts::Refused;
const std::string kSelection = texts::Selection();
const std::string kRaikForms = texts::Forms(texts::kRaikForms);
const std::string kOsmerForms = texts::Forms(texts::kOsmerForms);
const std::string kRaikError = texts::WriteError("raik_cvars.cfg");

std::string Repeated(const std::string& text, std::size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

// One run's input and what it should leave: the standard output after the
// start-up lines and the one character script it touches (nullptr: none).
struct RunCase {
  const char* input;
  std::string console;
  const char* script;
  const char* scriptText;
};

class EndToEndEditor : public testing::Test {
 protected:
  void SetUp() override { WriteFile(dir.file("firstruncheck.voxa"), "no"); }

  EditorRun Run(const std::string& input, const std::vector<std::string>& args = {}) {
    return RunEditorProcess(dir.path(), input, {}, args);
  }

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
    const EditorRun run = Run(c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, kStartUp + c.console);
    if (c.script == nullptr) {
      EXPECT_EQ(Files(), std::set<std::string>{"firstruncheck.voxa"});
    } else {
      EXPECT_EQ(ReadFile(dir.file(c.script)), FileText(c.scriptText));
      std::filesystem::remove(dir.file(c.script));
    }
  }

  ScratchDir dir;
};

// However the answers are typed, and whatever the command line holds, the
// user sees the same bytes and the script gains the same two lines.
TEST_F(EndToEndEditor, TypicalRequest) {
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
    const EditorRun run = RunEditorProcess(folder.path(), c.input, {}, c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, kTypicalTranscript);
    EXPECT_EQ(ReadFile(folder.file("raik_cvars.cfg")),
              FileText("// Raik CVARs...\nclass_hypraik_start_hp 500\n"));
    EXPECT_EQ(ReadFile(folder.file("firstruncheck.voxa")), "no");
  }
}

TEST_F(EndToEndEditor, BackLeadsOneLevelUp) {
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

TEST_F(EndToEndEditor, RefusedChoicesShowTheMenuAgain) {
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
TEST_F(EndToEndEditor, EndOfInputEndsTheRun) {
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

// A script that cannot take a line: the error comes where the write happened,
// the next menu follows, and once the obstacle is gone the next line is
// written whole at the start of a fresh file.
TEST_F(EndToEndEditor, FailedWritesAreReportedAndTheRunGoesOn) {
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
    EditorProcess editor(dir.path());
    std::string expected = kStartUp + kSelection + kRaikError + kRaikForms;
    editor.Send("12\n");
    ASSERT_TRUE(editor.WaitForOutput(expected));
    expected += Page("hypraik") + kValuePrompt + kRaikError + Page("hypraik");
    editor.Send("2\n7\n500\n");
    ASSERT_TRUE(editor.WaitForOutput(expected));
    EXPECT_EQ(editor.Console(), expected);

    std::filesystem::remove(script);
    editor.Send("3\n-25\n13\n5\n17\n");
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Console(),
              expected + kValuePrompt + Page("hypraik") + kRaikForms + kSelection);
    EXPECT_EQ(editor.Errors(), "");
    EXPECT_EQ(ReadFile(script), FileText("class_hypraik_ki_cost -25\n"));
    std::filesystem::remove(script);
  }
}

std::string Garbage(std::size_t size) {
  std::mt19937 random(20240611);
  std::string bytes(size, '\0');
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random() & 0xff); });
  return bytes;
}

// Input that no user means: whatever it holds, the run ends with status 0
// and says nothing on standard error.
TEST_F(EndToEndEditor, HostileInputEndsTheRunInOrder) {
  const std::size_t kMillions = 8'000'000;
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"random bytes", Garbage(1 << 20)},
      {"millions of digits at a menu", Repeated("9", kMillions) + "\n17\n"},
      {"millions of digits as a value", "1 7 " + Repeated("8", kMillions) + "\n"},
      {"millions of bytes on a line without end", Repeated("x", kMillions)},
      {"millions of nul bytes", std::string(kMillions, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EditorRun run = Run(c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console.compare(0, kStartUp.size() + kSelection.size(), kStartUp + kSelection),
              0);
  }
}

// Leading zeros are allowed in any number: millions of them still make one
// choice, here Exit.
TEST_F(EndToEndEditor, MillionsOfLeadingZerosAreStillOneChoice) {
  const EditorRun run = Run(Repeated("0", 8'000'000) + "17\n12\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kStartUp + kSelection);
  EXPECT_EQ(Files(), std::set<std::string>{"firstruncheck.voxa"});
}

// One line of input for a memory case: `head`, then `count` copies of
// `chunk` fed a piece at a time, so that the test never holds it whole, and
// a line end; `shown` is what the editor shows once it has read it, and
// `rest` ends the run from there.
struct LongLine {
  const char* name;
  std::string head;
  std::string chunk;
  std::size_t count;
  std::string shown;
  std::string rest;
};

// The editor's peak memory once it has read the line, read while it waits for
// more input.
long PeakAfter(const std::string& dir, const LongLine& line) {
  EditorProcess editor(dir);
  editor.Send(line.head);
  for (std::size_t i = 0; i < line.count; ++i) {
    editor.Send(line.chunk);
  }
  editor.Send("\n");
  EXPECT_TRUE(editor.WaitForOutput(kStartUp + kSelection + line.shown)) << editor.Console();
  const long peak = editor.PeakMemoryKiB();
  editor.Send(line.rest);
  EXPECT_EQ(editor.Finish(), 0);
  return peak;
}

// Every long line is measured against a run that reads a blank one.
TEST_F(EndToEndEditor, LongInputLinesDoNotGrowMemory) {
  const std::size_t chunks = 512;  // 32 MiB on one line
  const std::string digits(64 * 1024, '9');
  const long baseline = PeakAfter(dir.path(), {"a blank line", "", "", 0, "", "17\n"});
  const LongLine cases[] = {
      {"digits at a menu", "", digits, chunks, kInvalid + kSelection, "17\n"},
      {"digits as a value", "1 7 ", digits, chunks, Page("talvin") + kValuePrompt + kValuePrompt,
       "5 13 17\n"},
      {"letters at a menu", "", std::string(64 * 1024, 'x'), chunks, kInvalid + kSelection, "17\n"},
  };
  ASSERT_GT(baseline, 0);
  for (const LongLine& c : cases) {
    SCOPED_TRACE(c.name);
    const long peak = PeakAfter(dir.path(), c);
    RecordProperty(c.name, std::to_string(peak) + " KiB against " + std::to_string(baseline));
    EXPECT_LT(peak - baseline, 1024) << "peak " << peak << " KiB, baseline " << baseline << " KiB";
  }
}

}  // namespace
