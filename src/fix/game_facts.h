#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/game_folder.h"
#include "game/catalogue.h"
#include "game/roster.h"

// What the changes need to know of the game's start, as the status program
// reads it: which character scripts it runs, which files that run hold a
// broken exec line, and where a line that runs last sets each CVAR outside
// the character scripts.
struct GameFacts {
  bool complete = true;  // the whole start was read: no bound was reached
  ReadState autoexec = ReadState::kMissing;
  std::array<bool, g_Roster.size()> runs{};
  std::vector<std::string> broken;             // the files with a broken exec line that runs
  std::array<bool, g_Roster.size()> mended{};  // the scripts such lines name

  struct Place {
    std::string file;
    std::uint64_t line;
  };
  std::vector<std::optional<Place>> elsewhere;  // by CVAR
};

GameFacts LearnGameFacts(GameFolder& folder, const Catalogue& catalogue);
