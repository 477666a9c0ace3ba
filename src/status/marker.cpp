#include "status/marker.h"

#include "game/marker.h"
#include "status/shown_text.h"

namespace {

Marker::Meaning Meaning(const MarkerRead& read) {
  if (read.state != ReadState::kRead) {
    return read.state == ReadState::kMissing ? Marker::kMissing : Marker::kUnreadable;
  }
  switch (MeaningOf(read.word)) {
    case MarkerWord::kYes:
      return Marker::kYes;
    case MarkerWord::kNo:
      return Marker::kNo;
    case MarkerWord::kNeither:
      break;
  }
  return read.word.empty() ? Marker::kNoWord : Marker::kOtherWord;
}

}  // namespace

// A few bytes more than are shown, so that a word cut short shows as such.
Marker ReadMarker(GameFolder& folder) {
  MarkerRead read = ReadMarkerWord(folder, kShownBytes + 4);
  return {Meaning(read), std::move(read.word)};
}
