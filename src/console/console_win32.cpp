#include <iostream>

#include "console/console.h"

#include <windows.h>

namespace {

void setattribute(std::ostream& out, ConsoleColour colour) {
  // The console colours text as it reaches the screen, so whatever is still
  // buffered must get there in the colour it was written in.
  out.flush();
  SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE), colour);
}

}  // namespace

// Where standard output is no console the call fails and changes nothing.
Console StandardConsole() {
  return Console{std::cin, std::cout, setattribute};
}
