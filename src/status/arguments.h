#pragma once

#include <string>
#include <vector>

// What the command line asks for.
struct Request {
  enum Action { kReport, kValues, kHelp, kVersion, kBadUsage };
  Action action = kReport;
  std::string folder = ".";  // the game folder, the working folder by default
  std::string problem;       // for bad usage: what is wrong, in one line
};

// Reads the command line's words, without the program's name. "--" ends the
// options, so that a folder may be called like one.
Request ParseArguments(const std::vector<std::string>& args);

extern const char kUsage[];
