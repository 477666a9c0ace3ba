#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The lines the programs write into the game's scripts, each without its line
// end, and the one content of the first-run marker they write.

// The comment line at the head of every visit to a character's editor.
std::string HeaderLine(std::string_view title);

// A CVAR set to a value: the name, one blank, the value in plain decimal.
std::string AssignmentLine(std::string_view cvar, std::int32_t value);

// A line that makes the game run a script.
std::string ExecLine(std::string_view script);

// The comment line that opens the start-up block.
inline constexpr std::string_view kExecBlockComment = "// VOXA execution commands...";

// The start-up block: a line end (which ends an unterminated last line, or
// leaves an empty one), the comment line, and an exec line for each
// character script in roster order, the last one without a line end.
std::string ExecBlock();

// What the marker says once the block is in place.
inline constexpr std::string_view kMarkerDone = "no";
