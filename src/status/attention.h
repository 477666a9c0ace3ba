#pragma once

#include <string>
#include <vector>

#include "game/catalogue.h"
#include "status/findings.h"

// The problems that keep values from reaching the game, or will soon, each
// with what to do about it; none when all is well. Exactly these count: the
// marker saying "yes", or missing or unreadable; autoexec.cfg missing or
// leaving out a character script; the marker, autoexec.cfg or a character
// script there but unreadable; a folder with neither autoexec.cfg nor any
// character script.
std::vector<std::string> NeedsAttention(const Findings& findings, const Catalogue& catalogue);
