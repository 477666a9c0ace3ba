#include <algorithm>
#include <cstring>

#include "game/formats.h"
#include "game/walk.h"

namespace {

// Most lines are as the editor writes them: a CVAR name, a blank and a
// value. For such a line the name is what comes before the first blank, if
// the catalogue knows it: no name holds white space, so it is then the first
// word the game reads. Anything but white space after it holds the second
// word, the value, which is taken from there only when asked for. Returns
// the CVAR such a line assigns, with what follows its name in `rest`; -1 for
// any other line, which goes the long way.
int QuickCvar(const Catalogue& catalogue, std::string_view line, std::string_view* rest) {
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

}  // namespace

FileReading::~FileReading() {
  if (kept_ != nullptr) {
    walk_.Release(kept_);
  }
}

// The lines of a block, each taken as a whole but for the first, which may
// end a line begun in parts.
void FileReading::WholeLines(std::string_view lines) {
  if (parted_) {
    const std::size_t end = lines.find('\n');
    Part(lines.substr(0, end), true);
    lines.remove_prefix(end + 1);
  }
  const char* const end = lines.data() + lines.size();
  for (const char* line = lines.data(); line < end;) {
    const auto* lf = static_cast<const char*>(std::memchr(line, '\n', end - line));
    Line({line, static_cast<std::size_t>(lf - line)});
    line = lf + 1;
  }
}

// A whole line, as the most of them come.
void FileReading::Line(std::string_view line) {
  ++line_;
  if (!walk_.Take(line.size() + 1, path_, line_)) {
    return;
  }
  std::string_view rest;
  const int cvar = QuickCvar(walk_.catalogue(), line, &rest);
  if (cvar >= 0) {
    return Assign(cvar, rest);
  }
  words_.Add(line, true);
  Interpret();
  words_.Clear();
}

void FileReading::Part(std::string_view text, bool lineEnds) {
  if (!parted_ && lineEnds) {
    return Line(text);
  }
  line_ += parted_ ? 0 : 1;
  if (!walk_.Take(text.size() + (lineEnds ? 1 : 0), path_, line_)) {
    return;
  }
  words_.Add(text, lineEnds);
  parted_ = !lineEnds;
  if (lineEnds) {
    Interpret();
    words_.Clear();
  }
}

void FileReading::Interpret() {
  if (words_.Empty()) {
    return;
  }
  if (words_.TooLong()) {
    return Other();
  }
  if (words_.First().substr(0, 2) == "//") {
    return Comment();
  }
  if (!words_.HasSecond() || !Command()) {
    Other();
  }
}

// A line that assigns a CVAR or runs a file; false for any other.
bool FileReading::Command() {
  const int cvar = walk_.catalogue().FindCvar(words_.First());
  if (cvar >= 0) {
    Assign(cvar, words_.Second());
    return true;
  }
  if (words_.First() != "exec") {
    return false;
  }
  if (ownsBlock_ && walk_.catalogue().FindScript(words_.Second()) >= 0) {
    walk_.HoldsBlock();
  }
  if (runs_) {
    walk_.Exec({words_.Second(), path_, line_, words_.Start()});
  }
  return true;
}

// A comment line the editor writes: a visit's header in a character script,
// the block's in autoexec.cfg; exactly so, with either line end.
void FileReading::Comment() {
  if ((facts_ == nullptr && !ownsBlock_) || words_.Cut()) {
    return;
  }
  std::string_view line = words_.Start();
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  if (ownsBlock_ && line == kExecBlockComment) {
    walk_.HoldsBlock();
  }
  if (facts_ != nullptr && line == walk_.catalogue().Header(script_)) {
    ++facts_->visits;
  }
}

void FileReading::Assign(int cvar, std::string_view value) {
  if (kept_ == nullptr) {
    kept_ = walk_.Keep(path_);
  }
  walk_.Assign(cvar, value, {kept_, line_}, runs_);
}

// The line as shown: a CR before its line feed belongs to the line end.
void FileReading::Other() {
  if (facts_ == nullptr) {
    return;
  }
  if (facts_->firstOthers.size() < kFirstFew) {
    std::string_view start = words_.Start();
    if (!words_.Cut() && !start.empty() && start.back() == '\r') {
      start.remove_suffix(1);
    }
    facts_->firstOthers.push_back({line_, std::string(start), words_.Cut()});
  }
  ++facts_->others;
}
