#pragma once

#include <cstddef>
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
  bool terminal;            // the output is a terminal
  std::size_t columns = 0;  // the terminal's width, where it is known
  // Why a write to `out` failed, in a few words; asked once it has.
  std::function<std::string()> whyOutputFailed = [] { return std::string("write error"); };
  bool outputClosed = false;  // standard output was closed when the program started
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

// The width the report is laid out for: a terminal's own, where it is known,
// but no less than 60 columns; 80 anywhere else.
std::size_t ReportWidth(const StatusStreams& streams);

// The whole status program over the words of its command line, without its
// own name; returns its exit status. It only reads.
int RunStatus(const std::vector<std::string>& args, StatusStreams& streams,
              const FolderFinder& find);
