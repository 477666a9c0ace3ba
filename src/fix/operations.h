#pragma once

#include <string>
#include <vector>

#include "fix/change.h"
#include "fix/game_facts.h"
#include "game/catalogue.h"
#include "game/marker.h"

// What each command asks of the files, as the edits of one change.

// autoexec.cfg made to run every character script: broken exec lines
// mended where they lie, an exec line added for each script still not run
// (the editor's whole block where there is no autoexec.cfg), and the
// marker made to say "no", so that the editor's next start adds no block.
std::vector<FileEdit> RegisterEdits(const GameFacts& facts, MarkerWord marker);

// Every assignment line of the CVARs, numbered as the catalogue numbers
// them, taken out of the character scripts; every other line stays.
std::vector<FileEdit> ResetEdits(const std::vector<int>& cvars);

// In each character script, every assignment that a later one of the same
// CVAR overrides taken out, and every header comment line but the first.
std::vector<FileEdit> TidyEdits();
