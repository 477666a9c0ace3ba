#include <algorithm>
#include <cstring>

#include "game/formats.h"
#include "game/script_line.h"
#include "game/walk.h"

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
  const int cvar = QuickAssignment(line, walk_.catalogue(), &rest);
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
  const ScriptLine line = ClassifyLine(words_, walk_.catalogue());
  switch (line.kind) {
    case ScriptLine::kBlank:
      return;
    case ScriptLine::kComment:
      return Comment();
    case ScriptLine::kAssignment:
      return Assign(line.cvar, line.second);
    case ScriptLine::kExec:
      return Exec(line.second);
    case ScriptLine::kOther:
      return Other();
  }
}

// An exec line: one of the editor's block in autoexec.cfg, and one that runs
// its file where this file runs.
void FileReading::Exec(std::string_view target) {
  if (ownsBlock_ && walk_.catalogue().FindScript(target) >= 0) {
    walk_.HoldsBlock();
  }
  if (runs_) {
    walk_.Exec({target, path_, line_, words_.Start()});
  }
}

// A comment line the editor writes: a visit's header in a character script,
// the block's in autoexec.cfg.
void FileReading::Comment() {
  if (ownsBlock_ && CommentIs(words_, kExecBlockComment)) {
    walk_.HoldsBlock();
  }
  if (facts_ != nullptr && CommentIs(words_, walk_.catalogue().Header(script_))) {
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
