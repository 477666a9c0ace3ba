/*
 * Gives standard output a colour writer only where it is a terminal that wants colour, and none
 * otherwise.
 */
#include "console/colour.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

bool terminalwantscolour() {
  if (!isatty(STDOUT_FILENO)) {
    return false;
  }
  const char* nocolour = std::getenv("NO_COLOR");
  // A NO_COLOR set to the empty string leaves colour on.
  if (nocolour != nullptr && *nocolour != '\0') {
    return false;
  }
  const char* term = std::getenv("TERM");
  // An unset TERM counts as wanting colour.
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

void writesgr(std::ostream& out, ConsoleColour colour) {
  out << ansicolour(colour);
}

}  // namespace

ColourWriter ProcessColours() {
  return terminalwantscolour() ? writesgr : nullptr;
}
