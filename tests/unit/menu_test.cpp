/*
 * Tests for the numbered menu and the loop around it, driven by a ScriptedConsole that supplies
 * scripted input and captures all output in console.out. runmenu writes a header, one line per
 * item with its colour tag, and a prompt, then reads a number and writes the whole menu again
 * after each refused entry. The expected output is therefore one showing, as texts::Refused
 * repeats it. MenuLoop calls the menu over and over and hands each choice but the last item to a
 * callback, until that item is chosen or the input ends.
 */
#include "console/menu.h"

#include <gtest/gtest.h>

#include "scripted_console.h"
#include "texts.h"

namespace {

// Each item is its label, its colour and whether it ends a group. Only the last one ends a group
// here, so a blank line follows it alone.
const std::vector<MenuItem> kTwoForms = {
    {"Form 1", 1, false},
    {"Form 2", 2, false},
    {"Back to last page...", 3, true},
};

// The test relies on this text being exactly what runmenu writes for kTwoForms under the header
// "\nForms:"; change one and the other must follow.
const std::string kTwoFormsText = texts::Forms(texts::kOsmerForms, texts::Tagged);

struct MenuCase {
  const char* input;
  int choice;
  // Refused builds the expected output from showings - 1 refusals, so 1 means no entry was
  // refused.
  int showings;  // how often the whole menu is written
};

TEST(RunMenu, WritesTheMenuAndReturnsAValidChoice) {
  // Only numbers from 1 to 3 are accepted. Blank lines are skipped with no new showing, while 0,
  // -1, 4, "x" and an int32 overflow each cost one. "0 0 0 2\n" shows the menu 4 times: every
  // number read counts, not every line. At the end of input runmenu gives kNoChoice, after as many
  // showings as refusals came before.
  const MenuCase cases[] = {
      {"2\n", 2, 1},
      {"+3\n", 3, 1},
      {"003\n", 3, 1},
      {"\n  \n1\n", 1, 1},
      {"0\n3\n", 3, 2},
      {"-1\n3\n", 3, 2},
      {"4\n1\n", 1, 2},
      {"x\n2\n", 2, 2},
      {"2147483647\n1\n", 1, 2},
      {"2147483648\n1\n", 1, 2},
      {"0 0 0 2\n", 2, 4},
      {"", kNoChoice, 1},
      {"0\n", kNoChoice, 2},
      {"abc", kNoChoice, 2},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "input: \"" << c.input << "\"");
    ScriptedConsole console(c.input);
    EXPECT_EQ(runmenu(console.con, "\nForms:", kTwoForms), c.choice);
    EXPECT_EQ(console.out.str(), texts::Refused(kTwoFormsText, c.showings - 1));
  }
}

TEST(RunMenu, ClosesEveryGroupWithABlankLine) {
  // Items "b" and "Exit" both end a group, so each is followed by a blank line; "a" is not. The
  // prompt "<7>Select: " comes last.
  const std::vector<MenuItem> items = {{"a", 1, false}, {"b", 2, true}, {"Exit", 3, true}};
  ScriptedConsole console("1\n");
  runmenu(console.con, "Header:", items);
  EXPECT_EQ(console.out.str(), "Header:\n<1>1. a\n<2>2. b\n\n<3>3. Exit\n\n<7>Select: ");
}

TEST(RunMenu, NumbersPastNineKeepTheirDigits) {
  // Eleven items in colours 1 to 11, only the last one ending a group. This checks that 10 and 11
  // are written in full and that "11" selects the eleventh.
  std::vector<MenuItem> items;
  for (int i = 1; i <= 11; ++i) {
    items.push_back({"v", static_cast<ConsoleColour>(i), i == 11});
  }
  ScriptedConsole console("11\n");
  EXPECT_EQ(runmenu(console.con, "H", items), 11);
  EXPECT_NE(console.out.str().find("<9>9. v\n<10>10. v\n<11>11. v\n\n"), std::string::npos);
}

// The loop hands every choice but the last item to its caller, as the entry
// it stands for, and shows the menu again after each.
TEST(MenuLoop, HandsOnEntriesUntilTheLastItemOrTheEndOfInput) {
  // In the second case 1 hands "a", 2 hands "b", the refused 0 hands nothing, 1 hands "a" again
  // and 3, the last item, ends the loop with kGoOn. Ending on the last item gives kGoOn; ending
  // because input ran out gives kInputEnded.
  const struct {
    const char* input;
    Flow ending;
    const char* handed;
  } cases[] = {
      {"3\n", Flow::kGoOn, ""},
      {"1\n2\n0\n1\n3\n", Flow::kGoOn, "aba"},
      {"2\n", Flow::kInputEnded, "b"},
      {"", Flow::kInputEnded, ""},
  };
  const std::vector<std::string> entries = {"a", "b"};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "input: \"" << c.input << "\"");
    ScriptedConsole console(c.input);
    std::string handed;
    const Flow ending =
        MenuLoop(console.con, "\nForms:", kTwoForms, entries, [&](const std::string& entry) {
          handed += entry;
          return Flow::kGoOn;
        });
    EXPECT_EQ(ending, c.ending);
    EXPECT_EQ(handed, c.handed);
  }
}

// The end of the input met while a choice is being acted on ends the loop at
// once, with no menu after it.
TEST(MenuLoop, EndOfInputInsideAChoiceEndsTheLoop) {
  ScriptedConsole console("1\n1\n");
  int calls = 0;
  // In this form the callback gets the item's index, not an entry. Returning kInputEnded stops the
  // loop before the second "1" is read, and the output holds exactly one showing.
  const Flow ending = MenuLoop(console.con, "\nForms:", kTwoForms, [&](std::size_t index) {
    EXPECT_EQ(index, 0u);
    ++calls;
    return Flow::kInputEnded;
  });
  EXPECT_EQ(ending, Flow::kInputEnded);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(console.out.str(), kTwoFormsText);
}

}  // namespace
