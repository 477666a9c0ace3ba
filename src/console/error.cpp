/*
 * Rings the bell before the message on the console's output.
 */
#include "console/error.h"

void showerror(Console& con, std::string_view text) {
  con.out << '\a';
  con.out << text;
}
