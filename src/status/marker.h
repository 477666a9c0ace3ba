#pragma once

#include <string>

#include "files/game_folder.h"

inline constexpr char kMarkerFile[] = "firstruncheck.voxa";

// The first-run marker as the editor reads it: by its first word, compared
// exactly, with case.
struct Marker {
  enum Meaning { kYes, kNo, kNoWord, kOtherWord, kMissing, kUnreadable };
  Meaning meaning;
  std::string word;  // the first word, as far as kept
};

Marker ReadMarker(GameFolder& folder);
