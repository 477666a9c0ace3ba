#pragma once

// The fixer's logic run whole over a folder in memory, as its command line
// would run it.

#include <sstream>
#include <string>
#include <vector>

#include "fix/fix_program.h"
#include "memory_changes.h"

struct FixRun {
  std::string out;
  std::string err;
  int status;
  std::string asked;  // the folder name the program looked for
};

// Runs it with `args` on `folder`, found as "/games/KDX"; `outside` holds
// the files named outside the game folder, such as a file to import. The
// editor's claim is free unless `editorRuns`.
inline FixRun RunFixOn(MemoryChanges& folder, const std::vector<std::string>& args,
                       MemoryChanges* outside = nullptr, bool editorRuns = false) {
  std::ostringstream out;
  std::ostringstream err;
  MemoryChanges none;
  std::string asked;
  FixEnvironment env{out,
                     err,
                     [&](const std::string& name) {
                       asked = name;
                       return FixFolder{{FolderPath::kFound, "/games/KDX"}, &folder, &folder};
                     },
                     outside != nullptr ? *outside : none,
                     [editorRuns] { return !editorRuns; },
                     nullptr,
                     ""};
  const int status = RunFix(args, env);
  return {out.str(), err.str(), status, asked};
}
