#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// The status program's console, as each platform has it.

// Standard output. On a Windows console UTF-8 text shows as such.
std::ostream& StatusOutput();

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
// player can read the report before the window closes. Started from a
// console, or with its output redirected, it does not wait.
void PauseIfOwnConsole();
