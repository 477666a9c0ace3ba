#include "editor/program.h"

#include <string>
#include <vector>

#include "console/menu.h"
#include "editor/editor.h"
#include "editor/first_run.h"
#include "game/roster_menus.h"
#include "version.h"

namespace {

// The roster as a menu, each choice handed to its editor, until Exit.
void SelectCharacters(Session& session) {
  MenuLoop(session.con, "Characters:", CharacterItems("Exit"), g_Roster,
           [&](const RosterEntry& entry) { return EditCharacter(session, entry); });
}

}  // namespace

void RunEditor(Session& session) {
  // An unreadable marker counts as a first run, so a program copied alone
  // into the game folder still registers its scripts.
  int firstRun = 1;
  Config(session, &firstRun);
  FirstRunStep(session, firstRun);
  session.con.out << "Welcome to Tavrik's KDX CVAR Editor v" << kVersion << "!" << std::endl;
  session.con.out << "Please select a character from below...\n\n";
  SelectCharacters(session);
}
