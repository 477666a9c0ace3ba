#include "console/console.h"
#include "console/error.h"
#include "editor/program.h"
#include "files/working_folder.h"
#include "process/process_setup.h"
#include "process/single_instance.h"

// Built after the standard streams, before main starts, in this order: the
// guard opens a file, and the process must be ready for that.
ProcessSetup g_ProcessSetup;
CLimitSingleInstance g_SingleInstanceObj;

namespace {

// Says why this copy stops and waits for Enter, so the message stays on the
// screen of a console that closes with the program.
void RefuseSecondInstance(Console& con) {
  showerror(con, "Error: multiple instances detected!");
  con.out << std::endl;
  const std::streamsize ready = con.in.rdbuf()->in_avail();
  con.in.ignore(ready > 0 ? ready + 1 : 1);
}

}  // namespace

int main() {
  Console con = StandardConsole();
  if (g_SingleInstanceObj.IsAnotherInstanceRunning()) {
    RefuseSecondInstance(con);
    return 0;
  }
  WorkingFolder folder;
  Session session{con, folder};
  RunEditor(session);
  return 0;
}
