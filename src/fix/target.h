#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue.h"

// What `reset` is given: a character, by its number in the editor's menu,
// its script's name or its name as the menu shows it (with or without the
// Buddy mark), or one CVAR by its name. Letter case is ignored.
struct Target {
  int character = -1;  // its place in the roster, from 0
  int cvar = -1;       // a CVAR, numbered as the catalogue numbers it

  bool Found() const { return character >= 0 || cvar >= 0; }
};

Target FindTarget(std::string_view what, const Catalogue& catalogue);

// The names nearest to an unknown one, as the player may have meant them,
// the nearest first; none when nothing is near.
std::vector<std::string> ClosestNames(std::string_view what, const Catalogue& catalogue);

// The CVARs a target stands for.
std::vector<int> TargetCvars(const Target& target, const Catalogue& catalogue);
