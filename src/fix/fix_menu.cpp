#include "fix/fix_menu.h"

#include <string>
#include <vector>

#include "console/menu.h"
#include "fix/fix_arguments.h"
#include "game/roster_menus.h"
#include "version.h"

namespace {

constexpr ConsoleColour kExitColour = 3;

// Run's switch reads these items by their position, so reordering them means changing its cases
// too.
const std::vector<MenuItem> kCommands = {
    {"Register the character scripts in autoexec.cfg", 1, false},
    {"Reset a character", 2, false},
    {"Reset a variable", 3, false},
    {"Tidy the character scripts", 4, false},
    {"Undo the last change", 5, true},
    {"Exit", kExitColour, true},
};

class FixMenu {
 public:
  // err is also con_.out, so a refusal appears in the console next to the menu. undoHint replaces
  // the command-line undo command in the summary of each change.
  FixMenu(FixEnvironment& env, const FixFolder& folder)
      : con_(*env.console),
        env_{con_.out,
             con_.out,
             env.find,
             env.outside,
             env.claim,
             env.console,
             "To undo this change, choose 5: Undo the last change.\n"},
        folder_(folder) {}

  int Run();

 private:
  Flow Command(FixRequest::Action action, const std::string& what = "");
  Flow ResetCharacter();
  Flow ResetVariable();
  Flow PickVariable(const RosterEntry& entry);
  Flow PickOnPage(const FormEntry& form);

  Console& con_;
  FixEnvironment env_;
  const FixFolder& folder_;
};

// The folder is given by its absolute path, marked as given, so any undo command shown in a
// message names it in full. RunFixCommand's status is dropped, and the menu goes on.
Flow FixMenu::Command(FixRequest::Action action, const std::string& what) {
  FixRequest request;
  request.action = action;
  request.what = what;
  request.folder = folder_.where.absolute;
  request.folderGiven = true;
  RunFixCommand(request, env_, folder_);
  return Flow::kGoOn;
}

// Choosing a character resets it, and leads back to the commands.
Flow FixMenu::ResetCharacter() {
  return MenuOnce(con_, "\nCharacters:", CharacterItems("Back to last page..."),
                  [this](std::size_t index) {
                    // The roster label goes through the same name lookup in Reset as a typed
                    // character name.
                    return Command(FixRequest::kReset, std::string(g_Roster[index].label));
                  });
}

Flow FixMenu::ResetVariable() {
  return MenuOnce(con_, "\nCharacters:", CharacterItems("Back to last page..."),
                  [this](std::size_t index) { return PickVariable(g_Roster[index]); });
}

Flow FixMenu::PickVariable(const RosterEntry& entry) {
  // A character with a single form skips the form menu.
  if (entry.forms.size() == 1) {
    return PickOnPage(entry.forms.front());
  }
  return MenuOnce(con_, "\nForms:", FormItems(entry),
                  [&](std::size_t index) { return PickOnPage(entry.forms[index]); });
}

Flow FixMenu::PickOnPage(const FormEntry& form) {
  const std::vector<std::string> names = CvarNames(form);
  return MenuOnce(con_, "\nCVARs:", ItemsWithBack(names),
                  [&](std::size_t index) { return Command(FixRequest::kReset, names[index]); });
}

int FixMenu::Run() {
  con_.out << "kdx-cvar-fix " << kVersion << "\nGame folder: " << folder_.where.absolute << '\n';
  // Refuses before showing any menu, with exit status 2 (kFixFailed).
  if (!env_.claim()) {
    con_.out << "The editor is running, or another kdx-cvar-fix is: close it first.\n";
    return kFixFailed;
  }
  MenuLoop(con_, "\nWhat to put right:", kCommands, [&](std::size_t index) {
    switch (index) {
      case 0:
        return Command(FixRequest::kRegister);
      case 1:
        return ResetCharacter();
      case 2:
        return ResetVariable();
      case 3:
        return Command(FixRequest::kTidy);
      default:
        return Command(FixRequest::kUndo);
    }
  });
  // 0 whatever the single commands returned.
  return kFixDone;
}

}  // namespace

int RunFixMenu(FixEnvironment& env, const FixFolder& folder) {
  return FixMenu(env, folder).Run();
}
