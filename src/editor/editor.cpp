/*
 * Runs one character's editor: the entry's header line goes to its script first, then either the
 * single form's CVAR page or a forms menu leading to each form's page. Each CVAR chosen asks for
 * an integer and appends that assignment. The end of input returns kInputEnded through every menu
 * loop, so all of them stop together.
 */
#include "editor/editor.h"

#include <string>
#include <vector>

#include "console/readint.h"
#include "editor/writers.h"
#include "game/roster_menus.h"

namespace {

// Asks again after an invalid answer, because readint has already dropped the rest of that line.
// Only a value or the end of input leaves the loop.
Flow EnterCvarValue(Session& session, const RosterEntry& entry, const std::string& name) {
  for (;;) {
    session.con.out << "Input value for CVAR: ";
    const IntRead value = readint(session.con);
    if (value.status == ReadStatus::kEnded) {
      return Flow::kInputEnded;
    }
    if (value.status == ReadStatus::kValue) {
      appendcvar(session, entry, name, value.value);
      return Flow::kGoOn;
    }
  }
}

// The page shows the very names that its items write.
Flow EditForm(Session& session, const RosterEntry& entry, const FormEntry& form) {
  const std::vector<std::string> names = CvarNames(form);
  return MenuLoop(session.con, "\nCVARs:", ItemsWithBack(names), names,
                  [&](const std::string& name) { return EnterCvarValue(session, entry, name); });
}

}  // namespace

Flow EditCharacter(Session& session, const RosterEntry& entry) {
  appendheader(session, entry);
  // With one form, the forms menu is skipped, so Back on its CVAR page leaves the editor at once.
  if (entry.forms.size() == 1) {
    return EditForm(session, entry, entry.forms.front());
  }
  return MenuLoop(session.con, "\nForms:", FormItems(entry), entry.forms,
                  [&](const FormEntry& form) { return EditForm(session, entry, form); });
}
