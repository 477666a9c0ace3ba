#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "game/catalogue.h"
#include "game/line_words.h"

// What one line of a script is to the game, by its first two words: nothing,
// a comment, the assignment of a character's CVAR, an exec line, or a
// command of some other kind. The walk through the game's start and the
// fixer's changes tell lines by these alone.
struct ScriptLine {
  enum Kind { kBlank, kComment, kAssignment, kExec, kOther };
  Kind kind = kBlank;
  int cvar = -1;            // an assignment's CVAR, numbered as the catalogue numbers it
  std::string_view second;  // the value assigned or the name run, as long as the words are kept
};

ScriptLine ClassifyLine(const LineWords& words, const Catalogue& catalogue);

// Most lines are as the editor writes them: a CVAR name, a blank and a
// value. For such a whole line, without its line feed, the name is what
// comes before the first blank, if the catalogue knows it: no name holds
// white space, so it is then the first word the game reads, and anything but
// white space after it holds the second word. Gives the CVAR, with what
// follows its name in `rest`, from which the value is taken only when asked
// for, as ClassifyLine would tell the line; -1 for any other line, which goes
// the long way. Inline: nearly every line of a large script comes here.
inline int QuickAssignment(std::string_view line, const Catalogue& catalogue,
                           std::string_view* rest) {
  while (!line.empty() && IsWhite(line.back())) {
    line.remove_suffix(1);
  }
  // No name is shorter than the shortest, so the blank is looked for from
  // there on, no further than a name can go.
  const std::size_t longest = std::min(line.size(), catalogue.LongestCvar() + 1);
  if (longest <= kShortestCvarName) {
    return -1;
  }
  const void* blank =
      std::memchr(line.data() + kShortestCvarName, ' ', longest - kShortestCvarName);
  if (blank == nullptr) {
    return -1;
  }
  const auto end = static_cast<std::size_t>(static_cast<const char*>(blank) - line.data());
  *rest = line.substr(end + 1);
  if (rest->empty() || rest->size() > kLongestWord) {
    return -1;
  }
  return catalogue.FindCvar(line.substr(0, end));
}

// Whether a comment line is exactly `text`, with either line end.
bool CommentIs(const LineWords& words, std::string_view text);
