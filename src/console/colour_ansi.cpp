/*
 * Turns a console colour into the escape sequence that shows it on black.
 */
#include "console/colour.h"

std::string AnsiColour(ConsoleColour colour) {
  const int red = (colour >> 2) & 1;
  const int green = (colour >> 1) & 1;
  const int blue = colour & 1;
  const int base = (colour & 8) ? 90 : 30;
  // Colour 12, intensity and red: 90 + 1 gives "\x1b[91;40m".
  const int foreground = base + red + 2 * green + 4 * blue;
  return "\x1b[" + std::to_string(foreground) + ";40m";
}
