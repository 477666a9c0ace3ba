/*
 * Drives EditCharacter with typed input through a ScriptedConsole, and checks both the exact
 * console output (form menus, pages, value prompts) and the text the visit leaves in the
 * character's script. Within one test, every visit works on the same MemoryFolder, so scripts
 * build up from one visit to the next. Every visit appends the character's header line once. Each
 * accepted value then adds one "name value" line. A refused choice or value writes nothing, end of
 * input ends the visit with kInputEnded, and a failed write is reported while the visit goes on.
 */
#include "editor/editor.h"

#include <gtest/gtest.h>

#include <memory>

#include "scripted_console.h"
#include "texts.h"

namespace {

using texts::kInvalid;
using texts::kValuePrompt;

// Expected text of one form's page, built with texts::Tagged like the form menus below, so it
// matches the editor's output byte for byte.
std::string Page(const std::string& token) {
  return texts::Page(token, texts::Tagged);
}

const std::string kRaikForms = texts::Forms(texts::kRaikForms, texts::Tagged);
const std::string kOsmerForms = texts::Forms(texts::kOsmerForms, texts::Tagged);

class EditorTest : public testing::Test {
 protected:
  // Runs one visit to roster entry `number` on `input`, in the same folder
  // as the visits before it.
  Flow Visit(int number, const std::string& input) {
    // A new console for every visit, so Output() holds only this visit's text, while the folder is
    // kept.
    console = std::make_unique<ScriptedConsole>(input);
    Session session{console->con, folder};
    // Roster entries are numbered from 1, so entry 12 is g_Roster[11].
    return EditCharacter(session, g_Roster[static_cast<std::size_t>(number - 1)]);
  }
  std::string Output() const { return console->out.str(); }
  std::string Script(const std::string& name) const { return folder.Text(name); }

  MemoryFolder folder;
  std::unique_ptr<ScriptedConsole> console;
};

TEST_F(EditorTest, TypicalRequestAppendsHeaderAndValue) {
  // "2" opens Raik's second form (hypraik), "7" picks start_hp, "500" is its value, "13" goes back
  // to the form menu and "5" leaves it.
  EXPECT_EQ(Visit(12, "2\n7\n500\n13\n5\n"), Flow::kGoOn);
  EXPECT_EQ(Output(), kRaikForms + Page("hypraik") + kValuePrompt + Page("hypraik") + kRaikForms);
  EXPECT_EQ(Script("raik_cvars.cfg"), "// Raik CVARs...\nclass_hypraik_start_hp 500\n");
}

TEST_F(EditorTest, SingleFormEntryOpensOnItsPage) {
  EXPECT_EQ(Visit(1, "13\n"), Flow::kGoOn);
  EXPECT_EQ(Output(), Page("talvin"));
  EXPECT_EQ(Script("talvin_cvars.cfg"), "// Talvin CVARs...\n");
}

TEST_F(EditorTest, EveryVisitAppendsOneHeader) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Visit(10, "13\n"), Flow::kGoOn);
  }
  EXPECT_EQ(Script("orlek_cvars.cfg"), "// Orlek CVARs...\n// Orlek CVARs...\n// Orlek CVARs...\n");
  // Both of Raik's first two pages are opened and closed, and still only one header is written.
  EXPECT_EQ(Visit(12, "1\n13\n2\n13\n5\n"), Flow::kGoOn);
  EXPECT_EQ(Script("raik_cvars.cfg"), "// Raik CVARs...\n");
}

TEST_F(EditorTest, InvalidChoicesWriteNothing) {
  // Osmer has two forms, so 3 leaves its menu: "0", "-1" and "4" are refused there, and "14" and
  // "0" are refused on the page.
  EXPECT_EQ(Visit(13, "0\n-1\n4\n1\n14\n0\n13\n3\n"), Flow::kGoOn);
  EXPECT_EQ(Output(),
            texts::Refused(kOsmerForms, 3) + texts::Refused(Page("osmer"), 2) + kOsmerForms);
  EXPECT_EQ(Script("osmer_cvars.cfg"), "// Osmer CVARs...\n");
}

TEST_F(EditorTest, SameVariableTwiceAppendsTwoLinesInOrder) {
  // Several answers on one line are taken in turn, and every value is written, including a repeat
  // of the same item.
  EXPECT_EQ(Visit(12, "1 7 100 7 -25\n13\n5\n"), Flow::kGoOn);
  EXPECT_EQ(Script("raik_cvars.cfg"),
            "// Raik CVARs...\nclass_raik_start_hp 100\nclass_raik_start_hp -25\n");
}

TEST_F(EditorTest, FailedValueIsAskedForAgain) {
  // 2147483648 is one past the largest 32-bit int, and the 9 after it on that line is never taken,
  // so only -12 is written.
  EXPECT_EQ(Visit(1, "7\nabc\n\n2147483648 9\n-12\n13\n"), Flow::kGoOn);
  EXPECT_EQ(Output(), Page("talvin") + kValuePrompt + kValuePrompt + kValuePrompt + Page("talvin"));
  EXPECT_EQ(Script("talvin_cvars.cfg"), "// Talvin CVARs...\nclass_talvin_start_hp -12\n");
}

TEST_F(EditorTest, EndOfInputStopsTheVisit) {
  const struct {
    const char* input;
    const char* script;
  } cases[] = {
      {"", "// Raik CVARs...\n"},
      {"2\n", "// Raik CVARs...\n"},
      {"2\n7\n", "// Raik CVARs...\n"},
      {"2\n7\n  \n", "// Raik CVARs...\n"},
      {"2\n7\n5", "// Raik CVARs...\nclass_hypraik_start_hp 5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // Cleared so that each case's script starts from nothing.
    folder.files.clear();
    EXPECT_EQ(Visit(12, c.input), Flow::kInputEnded);
    EXPECT_EQ(Script("raik_cvars.cfg"), c.script);
  }
}

// A script that cannot be written is reported where the write happened, and
// the visit goes on with the next menu.
TEST_F(EditorTest, FailedWritesAreReportedAndTheVisitGoesOn) {
  // From here on, every write to raik_cvars.cfg fails: the error shows once for the header and
  // once for the value.
  folder.Fail("raik_cvars.cfg");
  const std::string error = texts::WriteError("raik_cvars.cfg");
  EXPECT_EQ(Visit(12, "2\n7\n500\n13\n5\n"), Flow::kGoOn);
  EXPECT_EQ(Output(), error + kRaikForms + Page("hypraik") + kValuePrompt + error +
                          Page("hypraik") + kRaikForms);
  EXPECT_FALSE(folder.Has("raik_cvars.cfg"));
}

// For every item of every page of every character, the page shows the name
// the listing gives, and the value goes to the listed script under that very
// name.
TEST_F(EditorTest, EveryItemWritesTheNameItShows) {
  for (std::size_t i = 0; i < texts::kCharacters.size(); ++i) {
    const texts::Character& listed = texts::kCharacters[i];
    std::vector<std::string> labels;
    for (const texts::Form& form : listed.forms) {
      labels.push_back(form.label);
    }
    // A character with one form has no form menu, so there is no menu text and no form pick.
    const bool multi = listed.forms.size() > 1;
    const std::string forms = multi ? texts::Forms(labels, texts::Tagged) : "";
    for (std::size_t k = 1; k <= listed.forms.size(); ++k) {
      const std::string& token = listed.forms[k - 1].token;
      for (std::size_t n = 1; n <= 12; ++n) {
        SCOPED_TRACE(texts::CvarName(token, n));
        folder.files.clear();
        // Item n gets the value n*11 (item 3 gives 33), so every expected line differs.
        const std::string value = std::to_string(n * 11);
        const std::string pick = multi ? std::to_string(k) + "\n" : "";
        // "13" closes the page, and one past the number of forms leaves the menu: Raik's four
        // forms give "13\n5".
        const std::string back = multi ? "13\n" + std::to_string(labels.size() + 1) : "13";
        ASSERT_EQ(Visit(static_cast<int>(i + 1),
                        pick + std::to_string(n) + "\n" + value + "\n" + back + "\n"),
                  Flow::kGoOn);
        EXPECT_EQ(Output(), forms + Page(token) + kValuePrompt + Page(token) + forms);
        EXPECT_EQ(Script(listed.script), "// " + listed.title + " CVARs...\n" +
                                             texts::CvarName(token, n) + " " + value + "\n");
      }
    }
  }
}

}  // namespace
