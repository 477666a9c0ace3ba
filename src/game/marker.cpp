/*
 * Reads the first-run marker's first word from the game folder and tells what it means.
 */
#include "game/marker.h"

#include "game/file_names.h"

MarkerWord MeaningOf(std::string_view firstWord) {
  if (firstWord == "yes") {
    return MarkerWord::kYes;
  }
  return firstWord == "no" ? MarkerWord::kNo : MarkerWord::kNeither;
}

MarkerRead ReadMarkerWord(GameFolder& folder, std::size_t keep) {
  MarkerRead read{ReadState::kRead, ""};
  // Never fewer than four bytes, so that "yess" is not cut down to "yes".
  read.state = folder.FirstWord(
      kMarkerName, keep < kMarkerMeaningBytes ? kMarkerMeaningBytes : keep, &read.word);
  return read;
}
