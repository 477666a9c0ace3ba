#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/folder_path.h"
#include "files/game_folder.h"

// Where the status program writes.
struct StatusStreams {
  std::ostream& out;
  std::ostream& err;
  bool terminal;  // the output is a terminal
};

// A game folder the program is pointed at, as found: on disk in the
// program, in memory in tests.
struct FoundFolder {
  FolderPath where;
  GameFolder* folder;  // the folder to read, once found
};
using FolderFinder = std::function<FoundFolder(const std::string& name)>;

// Exit statuses.
inline constexpr int kAllWell = 0;
inline constexpr int kNeedsAttention = 1;
inline constexpr int kBadUsage = 2;

// The whole status program over the words of its command line, without its
// own name; returns its exit status. It only reads.
int RunStatus(const std::vector<std::string>& args, StatusStreams& streams,
              const FolderFinder& find);
