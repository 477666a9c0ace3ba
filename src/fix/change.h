#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/folder_changes.h"
#include "fix/file_edit.h"
#include "fix/line_facts.h"

// A change of a few files of the game folder, made so that no line can be
// lost: each file is written anew beside itself and flushed to the disk, a
// copy of each is kept with the change's record, and only then does each new
// file take its old one's place, in one step. Killed at any moment, every
// file is whole, as before or as after, and undo brings the change back.

struct FileReport {
  std::string name;
  FileOutcome outcome;
};

struct ChangeResult {
  enum Kind {
    kChanged,  // the files are as the change has them
    kNothing,  // nothing needed changing
    kRefused,  // a file cannot be changed: nothing was
    kFailed,   // a read or a write failed: nothing was changed
    kPartly,   // failed once some files had changed; undo puts them back
  };
  Kind kind = kNothing;
  std::vector<FileReport> files;  // the files that change
  std::string problem;            // refused or failed: what and why
};

struct ChangeRequest {
  std::string command;  // what the player asked for, as the record keeps it
  std::vector<FileEdit> edits;
};

// Makes the change, or only says what it would do (`dryRun`), reading the
// files but writing nothing. `context` gives the catalogue and how to tell
// a broken exec line; its script is set for each file.
ChangeResult MakeChange(FolderChanges& folder, const ChangeRequest& request,
                        const LineContext& context, bool dryRun);
