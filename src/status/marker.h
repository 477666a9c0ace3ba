#pragma once

#include <string>

#include "files/game_folder.h"

// The first-run marker as the report tells of it: what the editor's next
// start makes of it, and why.
struct Marker {
  enum Meaning { kYes, kNo, kNoWord, kOtherWord, kMissing, kUnreadable };
  // How the file was saved, where that keeps its word from reading right.
  enum Saved {
    kPlain,
    kByteOrderMark,  // UTF-8 with a byte-order mark before the word
    kUtf16,          // UTF-16, which Windows calls "Unicode"
    kCtrlZ,          // a Ctrl-Z in or before the word
  };
  Meaning meaning;
  std::string word;                      // the first word, as far as the report shows it
  EntryState entry = EntryState::kFile;  // unreadable: what is there
  Saved saved = kPlain;
};

// Read as the editor of this platform reads it, and then as its bytes are.
Marker ReadMarker(GameFolder& folder);

// What the marker holds, as the report says it: "\"no\"", "missing", ...
std::string MarkerState(const Marker& marker);

// Whether the editor's next start takes it for a first run: appends its
// block and puts "no" into it.
bool FirstRunPending(const Marker& marker);
