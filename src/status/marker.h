#pragma once

#include <string>

#include "files/game_folder.h"

// The first-run marker as the report tells of it: what the editor's next
// start makes of it, and why.
struct Marker {
  enum Meaning { kYes, kNo, kNoWord, kOtherWord, kMissing, kUnreadable };
  Meaning meaning;
  std::string word;  // the first word, as far as the report shows it
};

Marker ReadMarker(GameFolder& folder);
