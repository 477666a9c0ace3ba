#pragma once

#include <string>
#include <vector>

#include "game/catalogue.h"
#include "status/findings.h"

// The problems that keep values from reaching the game, or soon will, each
// with its cause and what puts it right; none when all is well. A problem is
// a paragraph, and may go on in lines of its own, such as lines to add to a
// file. No two contradict, and none repeats another:
// - the walk stopped at a bound, so that the rest of the report is
//   incomplete, and nothing is said that the part not read could change;
// - the marker, autoexec.cfg or a character script there but unreadable;
// - a broken exec line, where no other line runs its script;
// - character scripts that autoexec.cfg does not run: the lines to add where
//   it holds part of the editor's block, or else a start of the editor;
// - a marker that would make the editor's next start add a second block;
// - a folder with none of the game's files and no marker.
std::vector<std::string> NeedsAttention(const Findings& findings, const Catalogue& catalogue);
