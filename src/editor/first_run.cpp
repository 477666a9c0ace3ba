#include "editor/first_run.h"

#include "console/error.h"
#include "editor/writers.h"
#include "game/marker.h"

int Config(Session& session, int* firstRun) {
  std::ostream& out = session.con.out;
  switch (MeaningOf(ReadMarkerWord(session.folder).word)) {
    case MarkerWord::kYes:
      *firstRun = 1;
      out << "First run?: yes" << std::endl;
      break;
    case MarkerWord::kNo:
      *firstRun = 0;
      out << "Config() executed normally...\n";
      out << "First run?: no" << std::endl;
      break;
    case MarkerWord::kNeither:
      showerror(session.con, "Error: unable to read value from firstruncheck.voxa!\n");
      break;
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
  if (appendexecblock(session)) {
    writemarker(session);
  }
}
