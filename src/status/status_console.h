#pragma once

#include <ostream>

// The status program's console, as each platform has it.

// Standard output. On a Windows console UTF-8 text shows as such.
std::ostream& StatusOutput();

// Whether standard output is a terminal or a console.
bool OutputIsTerminal();

// On Windows, when the program's console was made for it alone, as by a
// double-click, says "Press Enter to close." and waits for it, so that the
// player can read the report before the window closes. Started from a
// console, or with its output redirected, it does not wait.
void PauseIfOwnConsole();
