#include "game/formats.h"

#include "game/roster.h"

std::string HeaderLine(std::string_view title) {
  std::string line = "// ";
  line += title;
  line += " CVARs...";
  return line;
}

std::string AssignmentLine(std::string_view cvar, std::int32_t value) {
  std::string line(cvar);
  line += ' ';
  line += std::to_string(value);
  return line;
}

std::string ExecLine(std::string_view script) {
  std::string line = "exec ";
  line += script;
  return line;
}

// The last exec line has no line end: the block of a later first run ends it.
std::string ExecBlock() {
  std::string block = "\n";
  block += kExecBlockComment;
  for (const RosterEntry& entry : g_Roster) {
    block += '\n';
    block += ExecLine(scriptname(entry));
  }
  return block;
}
