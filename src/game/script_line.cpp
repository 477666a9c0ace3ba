#include "game/script_line.h"

namespace {

ScriptLine Of(ScriptLine::Kind kind, int cvar = -1, std::string_view second = {}) {
  ScriptLine line;
  line.kind = kind;
  line.cvar = cvar;
  line.second = second;
  return line;
}

}  // namespace

// A word longer than any name the game knows makes a line that means nothing
// to it; a line with one word only sets and runs nothing.
ScriptLine ClassifyLine(const LineWords& words, const Catalogue& catalogue) {
  if (words.Empty()) {
    return Of(ScriptLine::kBlank);
  }
  if (words.TooLong()) {
    return Of(ScriptLine::kOther);
  }
  if (words.First().substr(0, 2) == "//") {
    return Of(ScriptLine::kComment);
  }
  if (!words.HasSecond()) {
    return Of(ScriptLine::kOther);
  }
  const int cvar = catalogue.FindCvar(words.First());
  if (cvar >= 0) {
    return Of(ScriptLine::kAssignment, cvar, words.Second());
  }
  if (words.First() == "exec") {
    return Of(ScriptLine::kExec, -1, words.Second());
  }
  return Of(ScriptLine::kOther);
}

bool CommentIs(const LineWords& words, std::string_view text) {
  if (words.Cut()) {
    return false;
  }
  std::string_view line = words.Start();
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line == text;
}
