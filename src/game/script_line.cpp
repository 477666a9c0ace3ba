#include "game/script_line.h"

namespace {

ScriptLine Of(ScriptLine::Kind kind, int cvar = -1, std::string_view target = {}) {
  ScriptLine line;
  line.kind = kind;
  line.cvar = cvar;
  line.target = target;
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
    return Of(ScriptLine::kAssignment, cvar);
  }
  if (words.First() == "exec") {
    return Of(ScriptLine::kExec, -1, words.Second());
  }
  return Of(ScriptLine::kOther);
}

// No CVAR name holds white space, so a name that the catalogue knows before
// the first blank is the line's first word, and anything but white space
// after that blank holds its second.
bool ClassifyAssignment(std::string_view line, const Catalogue& catalogue, ScriptLine* result) {
  while (!line.empty() && IsWhite(line.back())) {
    line.remove_suffix(1);
  }
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank > catalogue.LongestCvar()) {
    return false;
  }
  const std::string_view rest = line.substr(blank + 1);
  const int cvar =
      rest.empty() || rest.size() > kLongestWord ? -1 : catalogue.FindCvar(line.substr(0, blank));
  if (cvar < 0) {
    return false;
  }
  *result = Of(ScriptLine::kAssignment, cvar);
  return true;
}

bool IsHeaderLine(const LineWords& words, const Catalogue& catalogue, int script) {
  if (words.Cut()) {
    return false;
  }
  std::string_view line = words.Start();
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  return line == catalogue.Header(script);
}
