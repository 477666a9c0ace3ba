#pragma once

#include <string_view>

// The files of the game folder that the programs know by name, besides the
// character scripts, which the roster names (`scriptname`).

// The game's start-up script: the game runs it at every start.
inline constexpr std::string_view kAutoexecName = "autoexec.cfg";

// The first-run marker: "yes" until the editor has registered the character
// scripts in autoexec.cfg, "no" after.
inline constexpr std::string_view kMarkerName = "firstruncheck.voxa";
