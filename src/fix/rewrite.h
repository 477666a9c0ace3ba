#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "files/folder_changes.h"
#include "fix/file_edit.h"
#include "fix/fingerprint.h"
#include "fix/line_facts.h"

// A file written anew from the old one, line by line, as its FileEdit says.
// It is read twice: first to learn what the rule needs to know of every
// line, then to write the new file and a copy of the old one at once.

// The facts of the lines too long to be held, by number, found by the first
// reading: the second must decide on such a line before it has read it.
using LongLines = std::vector<std::pair<std::uint64_t, LineFacts>>;

// The first reading: every line to the rule's Survey.
ReadState SurveyFile(FolderChanges& folder, std::string_view real, const FileEdit& edit,
                     const LineContext& context, LongLines* longLines);

// Where the second reading writes: the new file and the copy of the old one;
// either may be null, as in a dry run.
struct RewriteTargets {
  NewFile* next = nullptr;
  NewFile* copy = nullptr;
};

struct Rewritten {
  FileOutcome outcome;
  Fingerprint before;   // of the old file, when there was one
  Fingerprint after;    // of the new one
  bool failed = false;  // a read or a write failed
};

// The second reading. `real` is where the old file's bytes are, if it is
// there (`exists`); `lineEnd` is the platform's.
Rewritten RewriteFile(FolderChanges& folder, std::string_view real, bool exists,
                      const FileEdit& edit, const LineContext& context, const LongLines& longLines,
                      RewriteTargets targets, std::string_view lineEnd);
