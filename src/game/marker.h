#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/game_folder.h"

// The first-run marker as the editor reads it: its first word, compared
// exactly, with case. Only "yes" and "no" mean anything.
enum class MarkerWord {
  kYes,      // the first run is still to come
  kNo,       // the start-up block is in place
  kNeither,  // any other word, or none: the marker cannot be read
};

MarkerWord MeaningOf(std::string_view firstWord);

// The marker's first word, as far as `keep` bytes of it, read the way the
// editor reads it on this platform; `state` says whether there was a file
// to read.
struct MarkerRead {
  ReadState state;
  std::string word;
};

// A word is kept no further than its fourth byte when only its meaning
// matters: a longer one is neither "yes" nor "no", however long it runs.
inline constexpr std::size_t kMarkerMeaningBytes = 4;

MarkerRead ReadMarkerWord(GameFolder& folder, std::size_t keep = kMarkerMeaningBytes);
