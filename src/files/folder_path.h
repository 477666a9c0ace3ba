#pragma once

#include <string>

// A folder named on the command line, as the program finds it on disk.
struct FolderPath {
  enum State { kFound, kMissing, kNotAFolder, kUnreadable };
  State state;
  std::string absolute;  // when found: its absolute path, in UTF-8
};

// Looks for the folder `name`, in UTF-8, relative to the working folder
// unless absolute. It must be a folder whose list of files can be read.
FolderPath FindFolder(const std::string& name);
