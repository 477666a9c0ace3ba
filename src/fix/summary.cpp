/*
 * Turns the outcome of a change or an undo into text for the user: one line per file, built from
 * the counts in its FileOutcome, then either a dry-run notice or the given hint on how to take the
 * change back. Every phrase switches to a "would be" form when dryRun is set. QuotedWord and
 * FixCommand build the command line that runs the fixer again on the same folder.
 */
#include "fix/summary.h"

#include <vector>

namespace {

// The singular is used for exactly one only, so zero reads "0 lines".
std::string Count(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "raik_cvars.cfg: 14 lines removed, 2 lines added", or what would be.
std::string FileLine(const FileReport& file, bool dryRun) {
  const FileOutcome& outcome = file.outcome;
  // `be` carries its own spaces: "2 lines" + be + "removed" gives "2 lines removed", or "2 lines
  // would be removed" in a dry run.
  const std::string be = dryRun ? " would be " : " ";
  std::vector<std::string> parts;
  if (outcome.made) {
    parts.push_back(dryRun ? "would be made" : "made");
  }
  if (outcome.replaced) {
    parts.push_back(dryRun ? "would be replaced" : "replaced");
  }
  if (outcome.mended > 0) {
    parts.push_back(Count(outcome.mended, "broken exec line", "broken exec lines") + be + "mended");
  }
  if (outcome.dropped > 0) {
    parts.push_back(Count(outcome.dropped, "line", "lines") + be + "removed");
  }
  if (outcome.added > 0) {
    parts.push_back(Count(outcome.added, "line", "lines") + be + "added");
  }
  // With no parts the line is just the name and a colon; after the first part each is set off by a
  // comma, as in "a.cfg: made, 2 lines added".
  std::string line = file.name + ":";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    line += (i == 0 ? " " : ", ") + parts[i];
  }
  return line;
}

}  // namespace

std::string QuotedWord(const std::string& word) {
  // An empty word is quoted too, so that it still stands as a word, "".
  if (!word.empty() && word.find_first_of(" \t\"'$&;|<>()*?`\\") == std::string::npos) {
    return word;
  }
  std::string quoted = "\"";
  for (char c : word) {
    // Only a double quote is escaped, with a backslash; every other character, a backslash
    // included, is copied as it is.
    quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  }
  return quoted + "\"";
}

std::string FixCommand(const std::string& command, const std::string& folder, bool folderGiven) {
  // When no folder was given, the command carries none.
  return "kdx-cvar-fix " + command + (folderGiven ? " " + QuotedWord(folder) : "");
}

void WriteChangeSummary(std::ostream& out, const ChangeResult& result, bool dryRun,
                        const std::string& undoHint) {
  for (const FileReport& file : result.files) {
    out << FileLine(file, dryRun) << '\n';
  }
  // A dry run changed nothing, so there is nothing to undo and the hint is left out.
  if (dryRun) {
    out << "This was a dry run: nothing was changed.\n";
  } else {
    out << undoHint;
  }
}

void WriteUndoSummary(std::ostream& out, const UndoResult& result, bool dryRun,
                      const std::string& undo) {
  const std::string back = dryRun ? "would be put back" : "put back";
  const std::string removed = dryRun ? "would be removed" : "removed";
  for (const std::string& file : result.files) {
    out << file << ": " << back << " as it was before \"kdx-cvar-fix " << result.command << "\"\n";
  }
  for (const std::string& file : result.made) {
    out << file << ": " << removed << ", as \"kdx-cvar-fix " << result.command
        << "\" had made it\n";
  }
  if (dryRun) {
    out << "This was a dry run: nothing was changed.\n";
  } else if (result.left > 0) {
    out << Count(result.left, "earlier change", "earlier changes")
        << " can be undone too, one at a time: " << undo << '\n';
  }
}
