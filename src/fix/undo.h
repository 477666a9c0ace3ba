#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "files/folder_changes.h"

// Taking back the newest change kept: every file it changed put back as it
// was, byte for byte, the files it made removed, and its backup dropped.

struct UndoResult {
  enum Kind {
    kUndone,        // done, or in a dry run would be done
    kNothing,       // no change is kept
    kChangedSince,  // a file was changed after the change: nothing is undone
    kFailed,        // a file could not be read or written: undo again goes on
    kDamaged,       // the newest change's record cannot be read: nothing is undone
  };
  Kind kind = kNothing;
  std::string command;             // what made the change
  std::vector<std::string> files;  // the files put back
  std::vector<std::string> made;   // the files the change had made, removed
  std::string problem;             // what stopped it; damaged: the change's folder
  std::string copy;                // changed since: the copy of it as it was, if it was
  std::size_t left = 0;            // the changes kept after it
};

UndoResult UndoLast(FolderChanges& folder, bool dryRun);
