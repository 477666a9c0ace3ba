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

// The process's own console, set up once: its standard input and output,
// and the colours its output can show. There are none where the output
// cannot be coloured, such as a pipe or a file, or where the user asked for
// plain text.
Console StandardConsole();

// Makes `colour` the console's current text colour.
void setcolor(Console& con, ConsoleColour colour);
