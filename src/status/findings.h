#pragma once

#include <string>

#include "game/game_start.h"
#include "status/marker.h"

// What the status program learns about a game folder.
struct Findings {
  std::string folder;  // its absolute path
  Marker marker;
  GameStart start;
};
