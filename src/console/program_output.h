#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// Standard output as a program run from the command line writes to it, as
// each platform has it: failures kept to be told, a Windows console given
// text in any letters, and the window of a double-click kept open.

// Standard output. On a Windows console UTF-8 text shows as such.
std::ostream& ProgramOutput();

// Why the last write to standard output failed, in a few words.
std::string OutputFailure();

// Whether standard output takes what is written to it. Under Wine an output
// closed by the shell is a handle to something else, which refuses writes.
bool OutputWritable();

// Whether standard output is a terminal or a console.
bool OutputIsTerminal();

// The width of the terminal or console, in columns; 0 where it is unknown.
std::size_t TerminalColumns();

// On Windows, when the program's console was made for it alone, as by a
// double-click, says "Press Enter to close." and waits for it, so that the
// player can read what it said before the window closes. Started from a
// console, or with its output redirected, it does not wait.
void PauseIfOwnConsole();
