#pragma once

// The console and the game folder the logic works on, as unit tests give
// them: string streams that record every colour change, and a folder in
// memory.

#include <sstream>
#include <string>

#include "console/console.h"
#include "memory_folder.h"
#include "session.h"

// Colour changes written into the text as "<n>", so that expected output
// shows which colour every piece of text is in.
inline void TagColour(std::ostream& out, ConsoleColour colour) {
  out << '<' << colour << '>';
}

// A console fed from a script, its output kept for comparison.
struct ScriptedConsole {
  explicit ScriptedConsole(const std::string& input = "") : in(input) {}

  std::istringstream in;
  std::ostringstream out;
  Console con{in, out, TagColour};
};

// The same console working on a game folder in memory.
struct ScriptedSession : ScriptedConsole {
  using ScriptedConsole::ScriptedConsole;

  MemoryFolder folder;
  Session session{con, folder};
};
