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
// line, then to write the new file.

// What the first reading learnt of the lines, for the second. A line too
// long to be held must be decided on before the second reading has read it,
// so its facts are kept whole, as are those of a broken exec line, which
// say where it is mended. Of the others, the first few million are kept in
// two bytes each, so that the second reading need not tell them again; it
// tells those beyond for itself.
class SurveyedLines {
 public:
  void Add(std::uint64_t number, const LineFacts& facts, bool whole);
  // The facts of line `number` if they were kept; null if not.
  const LineFacts* Find(std::uint64_t number) const;

 private:
  static constexpr std::size_t kMostPacked = std::size_t{4} << 20;

  std::vector<std::uint16_t> packed_;  // by number, from 1
  std::vector<std::pair<std::uint64_t, LineFacts>> whole_;
  mutable LineFacts unpacked_;
};

// The first reading: every line to the rule's Survey.
ReadState SurveyFile(FolderChanges& folder, std::string_view real, const FileEdit& edit,
                     const LineContext& context, SurveyedLines* lines);

struct Rewritten {
  FileOutcome outcome;
  Fingerprint before;      // of the old file, when there was one
  Fingerprint after;       // of the new one
  bool unread = false;     // the old file, or the lines to add, could not be read whole
  bool unwritten = false;  // a write to `next` failed; the outcome is still whole
};

// The second reading. `real` is where the old file's bytes are, if it is
// there (`exists`); the new ones go to `next`, unless it is null, as in a dry
// run; `lineEnd` is the platform's.
Rewritten RewriteFile(FolderChanges& folder, std::string_view real, bool exists,
                      const FileEdit& edit, const LineContext& context, const SurveyedLines& lines,
                      NewFile* next, std::string_view lineEnd);
