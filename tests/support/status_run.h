#pragma once

// The status program's logic run whole over a folder in memory, as its
// command line would run it.

#include <sstream>
#include <string>
#include <vector>

#include "memory_folder.h"
#include "status/status_program.h"

struct StatusRun {
  std::string out;
  std::string err;
  int status;
  std::string asked;  // the folder name the program looked for
};

// Runs it with `args`; the folder it looks for is found, as `path`, to be
// `folder`, or stands as `where` says.
inline StatusRun RunStatusOn(MemoryFolder& folder, const std::vector<std::string>& args = {},
                             bool terminal = false,
                             FolderPath where = {FolderPath::kFound, "/games/KDX"}) {
  std::ostringstream out;
  std::ostringstream err;
  StatusStreams streams{out, err, terminal};
  std::string asked;
  const FolderFinder find = [&](const std::string& name) {
    asked = name;
    return FoundFolder{where, &folder};
  };
  const int status = RunStatus(args, streams, find);
  return {out.str(), err.str(), status, asked};
}
