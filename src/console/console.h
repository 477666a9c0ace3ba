#pragma once

#include <istream>
#include <ostream>

#include "console/colour.h"

// Where the program talks to its user: the standard streams and the process's
// console colours in the program, string streams and a recorder in tests.
struct Console {
  std::istream& in;
  std::ostream& out;
  ColourWriter colours = nullptr;  // none: the text goes out plain
};

// Makes `colour` the console's current text colour.
void setcolor(Console& con, ConsoleColour colour);
