/*
 * Sets a console's colour through its writer, and does nothing without one.
 */
#include "console/console.h"

void setcolor(Console& con, ConsoleColour colour) {
  if (con.colours != nullptr) {
    con.colours(con.out, colour);
  }
}
