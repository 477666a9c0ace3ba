#pragma once

#include <string_view>

#include "game/catalogue.h"
#include "game/line_words.h"

// What one line of a script is to the game, by its first two words: nothing,
// a comment, the assignment of a character's CVAR, an exec line, or a
// command of some other kind.
struct ScriptLine {
  enum Kind { kBlank, kComment, kAssignment, kExec, kOther };
  Kind kind = kBlank;
  int cvar = -1;            // an assignment's CVAR, numbered as the catalogue numbers it
  std::string_view target;  // the name an exec line runs, as long as the words are kept
};

ScriptLine ClassifyLine(const LineWords& words, const Catalogue& catalogue);

// Most lines are as the editor writes them: a CVAR name, a blank and a
// value. Such a whole line, without its line feed, is told at once from its
// bytes, with the answer ClassifyLine gives; false for any other line, which
// goes the long way.
bool ClassifyAssignment(std::string_view line, const Catalogue& catalogue, ScriptLine* result);

// Whether a comment line is the header comment line the editor writes at a
// visit to `script`, with either line end.
bool IsHeaderLine(const LineWords& words, const Catalogue& catalogue, int script);
