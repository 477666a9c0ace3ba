// The fixer started without a command: its commands as a menu in the
// editor's style and colours, the editor's character, forms and CVAR menus
// to pick what to reset, and an end at Exit or at the end of the input.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editor_folder.h"
#include "fix/fix_program.h"
#include "fix_texts.h"
#include "memory_changes.h"
#include "scripted_console.h"
#include "texts.h"

namespace {

using texts::Tagged;

// What one menu run leaves behind: everything written to the scripted console, and the status
// RunFix returned.
struct MenuRun {
  std::string out;
  int status;
};

class FixMenu : public testing::Test {
 protected:
  void SetUp() override {
    // Every test starts from the folder that one editor session writes with the marker at "yes".
    // Going by the expectations below, raik_cvars.cfg then holds one header with
    // class_hypraik_start_hp 500, class_hypraik_ki_cost -25 and class_raik_pl_bonus 100, and
    // talvin_cvars.cfg holds class_talvin_start_hp 42.
    RunEditorOn(folder, "12 2 7 500 3 -25 13 1 5 100 13 5 1 7 42 13 17\n", "yes");
  }
  // RunFix gets no arguments, so it goes to the menu and reads `input` from the scripted console.
  // The folder lookup always reports the game folder as found at /games/KDX, backed by `folder`.
  // The editor check returns false when `editorRuns` is set.
  MenuRun Run(const std::string& input, bool editorRuns = false) {
    ScriptedConsole console(input);
    MemoryChanges outside;
    std::ostringstream err;
    FixEnvironment env{console.out,
                       err,
                       [this](const std::string&) {
                         return FixFolder{{FolderPath::kFound, "/games/KDX"}, &folder, &folder};
                       },
                       outside,
                       [editorRuns] { return !editorRuns; },
                       &console.con,
                       ""};
    const int status = RunFix({}, env);
    // Every menu run must leave the error stream empty; anything printed there fails the calling
    // test.
    EXPECT_EQ(err.str(), "");
    return {console.out.str(), status};
  }
  static std::string Commands() {
    return texts::Menu("\nWhat to put right:", fix_texts::kMenuItems, Tagged);
  }
  // The editor's selection menu with only its last item relabelled, which is all that sets the
  // fixer's character menu apart from it.
  static std::string Characters() {
    std::vector<texts::Item> items = texts::kSelectionItems;
    items.back().text = "Back to last page...";
    return texts::Menu("\nCharacters:", items, Tagged);
  }

  MemoryChanges folder;
};

const std::string kBanner = "kdx-cvar-fix 1.0.1.0\nGame folder: /games/KDX\n";

TEST_F(FixMenu, ResetsAVariablePickedThroughTheEditorsMenus) {
  // The picks lead through the commands, the characters, the Raik forms and the hypraik page, in
  // the order the expected output shows. Only the one class_hypraik_start_hp line goes, and then
  // the commands menu is shown again.
  const MenuRun run = Run("3 12 2 7 6\n");
  EXPECT_EQ(run.out, kBanner + Commands() + Characters() + texts::Forms(texts::kRaikForms, Tagged) +
                         texts::Page("hypraik", Tagged) + "raik_cvars.cfg: 1 line removed\n" +
                         fix_texts::kMenuUndoHint + Commands());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.Text("raik_cvars.cfg"),
            "// Raik CVARs...\nclass_hypraik_ki_cost -25\nclass_raik_pl_bonus 100\n");
}

TEST_F(FixMenu, EachWayThroughTheMenus) {
  const std::string raik =
      "// Raik CVARs...\nclass_hypraik_start_hp 500\n"
      "class_hypraik_ki_cost -25\nclass_raik_pl_bonus 100\n";
  // Each input ends the menu in its own way. In the last case raik_cvars.cfg stays whole even
  // though "2 12" resets Raik in the first case, so that run ended at the 6, before the trailing
  // "2 12" could act.
  const struct {
    const char* input;
    std::string raik;
    std::string talvin;
  } cases[] = {
      {"2 12\n", "// Raik CVARs...\n", "// Talvin CVARs...\nclass_talvin_start_hp 42\n"},
      {"3 1 7\n", raik, "// Talvin CVARs...\n"},
      {"2 17 3 12 5 3 12 2 13 3 1 13 6\n", raik, "// Talvin CVARs...\nclass_talvin_start_hp 42\n"},
      {"4 2 12 5 5\n", raik, "// Talvin CVARs...\nclass_talvin_start_hp 42\n"},
      {"0\n99\nx\n6\n2 12\n", raik, "// Talvin CVARs...\nclass_talvin_start_hp 42\n"},
  };
  const MemoryChanges start = folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    // The folder is restored before each case, so no case sees another case's resets.
    folder = start;
    const MenuRun run = Run(c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(folder.Text("raik_cvars.cfg"), c.raik);
    EXPECT_EQ(folder.Text("talvin_cvars.cfg"), c.talvin);
  }
}

TEST_F(FixMenu, OpensOnlyWhileTheEditorIsClosed) {
  const MemoryChanges start = folder;
  // With the editor reported as running, the fixer prints only the banner and the message, exits
  // with 2, and changes no file.
  const MenuRun run = Run("4\n", true);
  EXPECT_EQ(run.out,
            kBanner + "The editor is running, or another kdx-cvar-fix is: close it first.\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(folder.files, start.files);
}

}  // namespace
