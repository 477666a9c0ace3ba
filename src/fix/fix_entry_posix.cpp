/*
 * Runs the fixer on the arguments after the program's name; an empty argv gives none.
 */
#include "fix/fix_main.h"

int main(int argc, char** argv) {
  return FixMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
