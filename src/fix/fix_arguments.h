#pragma once

#include <string>
#include <vector>

// What the fixer's command line asks for.
struct FixRequest {
  enum Action { kMenu, kRegister, kReset, kTidy, kImport, kUndo, kHelp, kVersion, kBadUsage };
  Action action = kMenu;
  bool dryRun = false;
  std::string what;          // reset: the character or CVAR
  std::string file;          // import: the file of values
  std::string folder = ".";  // the game folder
  bool folderGiven = false;
  std::string problem;  // bad usage: what is wrong, in one line
};

// Reads the words of the command line, without the program's name. Options
// may stand anywhere; "--" ends them.
FixRequest ParseFixArguments(const std::vector<std::string>& args);

extern const char kFixUsage[];
