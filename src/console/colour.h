#pragma once

#include <ostream>
#include <string>

// A console colour: the low four bits are the foreground on black
// (bit 0 blue, bit 1 green, bit 2 red, bit 3 intensity).
using ConsoleColour = unsigned short;

// Shows text written to `out` after the call in `colour`.
using ColourWriter = void (*)(std::ostream& out, ConsoleColour colour);

// The terminal escape sequence that shows `colour` on black. SGR counts red
// as 1 and blue as 4, the other way round from the console bits.
std::string AnsiColour(ConsoleColour colour);
