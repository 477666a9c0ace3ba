#pragma once

#include "console/console.h"
#include "files/game_folder.h"

// What the program works on: its user's console and the game folder. The
// program makes one of the standard streams and the working folder; tests
// make theirs of string streams and a folder in memory.
struct Session {
  Console& con;
  GameFolder& folder;
};
