#pragma once

#include <ostream>
#include <string>

#include "fix/change.h"
#include "fix/undo.h"

// What a change did, or in a dry run would do, a line a file, then how to
// take it back.

// A word for a command line: quoted where a shell or the Windows command
// prompt would split it or take it for something else.
std::string QuotedWord(const std::string& word);

// How to run the fixer again on the same folder: the command with the
// folder as it was given, quoted where it must be.
std::string FixCommand(const std::string& command, const std::string& folder, bool folderGiven);

// `undoHint`: the line that says how to take the change back.
void WriteChangeSummary(std::ostream& out, const ChangeResult& result, bool dryRun,
                        const std::string& undoHint);

void WriteUndoSummary(std::ostream& out, const UndoResult& result, bool dryRun,
                      const std::string& undo);
