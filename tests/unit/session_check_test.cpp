// The fuzzer's seed corpus, replayed as whole sessions, and the checks the
// fuzzer relies on, shown to reject what they are there to catch.

#include <gtest/gtest.h>

#include <filesystem>

#include "scratch_dir.h"
#include "session_check.h"

namespace {

// The twelfth roster entry. The tests below take as valid its header comment and its variables
// with no prefix and with the hyp, hyp2 and hyp3 prefixes.
const RosterEntry& raik = g_Roster[11];

TEST(SessionCorpus, EverySeedLeavesValidScriptsAndOutput) {
  int seeds = 0;
  // Each corpus file is read whole and replayed as one session. An empty string from SessionFault
  // means every check passed.
  for (const auto& file : std::filesystem::directory_iterator(KDX_FUZZ_CORPUS)) {
    EXPECT_EQ(SessionFault(ReadFile(file.path().string())), "") << file.path();
    ++seeds;
  }
  // The count keeps an empty or misnamed corpus folder from passing with no checks run.
  EXPECT_GT(seeds, 0) << "no seeds in " << KDX_FUZZ_CORPUS;
}

TEST(SessionCheck, ScriptLinesOfTheCharacterPass) {
  // These lines cover both ends of the 32-bit signed range, 2147483647 and -2147483648, along with
  // zero and a negative value.
  const char* lines[] = {
      "// Raik CVARs...",
      "class_raik_dash_speed_end 0",
      "class_hypraik_start_hp 500",
      "class_hyp2raik_ki_cost -25",
      "class_hyp3raik_trans_pl 2147483647",
      "class_raik_swoop_speed_start -2147483648",
  };
  for (const char* line : lines) {
    EXPECT_EQ(ScriptLineFault(raik, line), "") << line;
  }
}

TEST(SessionCheck, ForeignOrMalformedScriptLinesFail) {
  // The line must match exactly. It takes one space, digits with at most a leading minus, and no
  // leading zero. A minus on zero fails, as does anything after the number, even a carriage
  // return. The value must fit in 32 bits, so 2147483648, one past the top, fails. Another
  // character's variables and the hyp4 prefix fail too.
  const char* lines[] = {
      "",
      "// Talvin CVARs...",
      "//  Raik CVARs...",
      "class_talvin_start_hp 1",
      "class_hyp4raik_start_hp 1",
      "class_raik_start_hp",
      "class_raik_start_hp ",
      "class_raik_start_hp  1",
      "class_raik_start_hp 1 ",
      "class_raik_start_hp +1",
      "class_raik_start_hp 007",
      "class_raik_start_hp -0",
      "class_raik_start_hp -",
      "class_raik_start_hp 1x",
      "class_raik_start_hp 1\r",
      "class_raik_start_hp 2147483648",
      "class_raik_start_hp -2147483649",
      "class_raik_start_hp 99999999999",
  };
  for (const char* line : lines) {
    EXPECT_NE(ScriptLineFault(raik, line), "") << '"' << line << '"';
  }
}

TEST(SessionCheck, WholeScriptNeedsItsHeaderFirstAndEveryLineEnd) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"// Raik CVARs...\n", true},
      {"// Raik CVARs...\nclass_raik_ki_cost 1\n// Raik CVARs...\n", true},
      {"", false},
      {"class_raik_ki_cost 1\n// Raik CVARs...\n", false},
      {"// Raik CVARs...\nclass_raik_ki_cost 1", false},
      {"// Raik CVARs...\n\n", false},
      {"// Raik CVARs...\nclass_raik_ki_cost 01\n", false},
  };
  for (const auto& c : cases) {
    // The first line must be the header, and every line, the last included, must end in "\n". The
    // header may come again later, but an empty line fails the script.
    EXPECT_EQ(ScriptFault(raik, c.text).empty(), c.valid) << '"' << c.text << '"';
  }
}

TEST(SessionCheck, OutputHoldsOnlyPrintableTextBellAndLineEnds) {
  // The bell and "~" pass. Escape, carriage return, tab, NUL, DEL and bytes above 0x7F, here a
  // two-byte UTF-8 letter, each fail.
  EXPECT_EQ(OutputFault("Select: \aError: x!\n~ \n"), "");
  const std::string bad[] = {"\x1b[31;40m",          "\r\n", "\t",
                             std::string("a\0b", 3), "\x7f", "\xc3\xa9"};
  for (const std::string& text : bad) {
    EXPECT_NE(OutputFault(text), "") << text;
  }
}

}  // namespace
