#pragma once

#include <ostream>

#include "game/catalogue.h"
#include "game/game_start.h"

// The values in effect as a script of their own: one line each, the CVAR
// name, a blank and the value, in the order of the roster, then of its forms,
// then of the suffixes. The values go out as they are, except on a terminal,
// where they are shown as the report shows text from files.
void WriteValues(std::ostream& out, const GameStart& start, const Catalogue& catalogue,
                 bool terminal);
