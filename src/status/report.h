#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "game/catalogue.h"
#include "status/findings.h"

// The report for a player, in this order: the game folder; the first-run
// marker and what it means for the editor's next start; what autoexec.cfg
// runs; each character with a script or a value in effect; the characters
// without a script; and what needs attention, given as `problems`, last, so
// that it stays on the screen. It is laid out for `width` columns.
void WriteReport(std::ostream& out, const Findings& findings, const Catalogue& catalogue,
                 const std::vector<std::string>& problems, std::size_t width);
