#include "status/status_console.h"

#include <unistd.h>

#include "console/console.h"

// The editor's standard output, which waits on an output left non-blocking.
std::ostream& StatusOutput() {
  static Console console = StandardConsole();
  return console.out;
}

bool OutputIsTerminal() {
  return isatty(STDOUT_FILENO) != 0;
}

void PauseIfOwnConsole() {}
