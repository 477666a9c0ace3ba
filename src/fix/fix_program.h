#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/folder_changes.h"
#include "files/folder_path.h"
#include "files/game_folder.h"

// A game folder the fixer is pointed at, as found: on disk in the program,
// in memory in tests.
struct FixFolder {
  FolderPath where;
  GameFolder* game = nullptr;        // to follow the game's start
  FolderChanges* changes = nullptr;  // to change its files
};

// What the fixer works with besides its command line.
struct FixEnvironment {
  std::ostream& out;
  std::ostream& err;
  std::function<FixFolder(const std::string& name)> find;
  FolderChanges& outside;  // where a file to import is read, by the name given
  // Takes the editor's single-instance claim, held until the program ends;
  // false when the editor, or another fixer, holds it.
  std::function<bool()> claim;
  Console* console = nullptr;  // for the menu, when started without a command
  // How a change is taken back, when not by the command line.
  std::string undoHint;
  // Standard output was closed when the program started, and why a write
  // to `out` failed, asked once it has.
  bool outputClosed = false;
  std::function<std::string()> whyOutputFailed = [] { return std::string("write error"); };
  bool changed = false;  // a change was made
};

// Exit statuses.
inline constexpr int kFixDone = 0;
inline constexpr int kFixNothingChanged = 1;
inline constexpr int kFixFailed = 2;

struct FixRequest;

// One command over a folder that was found.
int RunFixCommand(const FixRequest& request, FixEnvironment& env, const FixFolder& folder);

// The whole fixer over the words of its command line, without its own
// name; returns its exit status.
int RunFix(const std::vector<std::string>& args, FixEnvironment& env);
