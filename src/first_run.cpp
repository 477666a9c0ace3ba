#include "first_run.h"

#include <string>
#include <vector>

#include "console/error.h"
#include "editor/roster.h"
#include "files/writers.h"

namespace {

// Only "yes" and "no" mean anything, so a word is read no further than its
// fourth character: a longer one is neither, however long it runs.
constexpr std::size_t kLongestMeaning = 4;

std::vector<std::string> scriptnames() {
  std::vector<std::string> names;
  for (const RosterEntry& entry : g_Roster) {
    names.push_back(scriptname(entry));
  }
  return names;
}

}  // namespace

int Config(Session& session, int* firstRun) {
  const std::string word = session.folder.FirstWord(kMarkerName, kLongestMeaning);
  std::ostream& out = session.con.out;
  if (word == "yes") {
    *firstRun = 1;
    out << "First run?: yes" << std::endl;
  } else if (word == "no") {
    *firstRun = 0;
    out << "Config() executed normally...\n";
    out << "First run?: no" << std::endl;
  } else {
    showerror(session.con, "Error: unable to read value from firstruncheck.voxa!\n");
  }
  return *firstRun;
}

void FirstRunStep(Session& session, int firstRun) {
  if (firstRun < 1) {
    session.con.out << "The program has executed normally...\n";
    return;
  }
  session.con.out << "Generating autoexec.cfg...\n";
  // The marker says "no" only once the block is in place; otherwise the next
  // start tries again instead of leaving the scripts unregistered for good.
  if (appendexecblock(session, scriptnames())) {
    writemarker(session);
  }
}
