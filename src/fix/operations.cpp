/*
 * Turns each command into FileEdits: each edit here names a file and either replaces it whole,
 * appends lines through added, or runs a LineRule that keeps, drops or mends each line from its
 * LineFacts. Stateless rules are shared by all of a command's edits; TidyRule surveys a file
 * before deciding, so each script gets its own.
 */
#include "fix/operations.h"

#include <algorithm>
#include <memory>

#include "game/file_names.h"
#include "game/formats.h"

namespace {

class MendRule : public LineRule {
 public:
  Verdict Decide(std::uint64_t, const LineFacts& facts) const override {
    return facts.glued >= 0 ? Verdict::kMend : Verdict::kKeep;
  }
};

class ResetRule : public LineRule {
 public:
  explicit ResetRule(std::vector<int> cvars) : cvars_(std::move(cvars)) {}
  Verdict Decide(std::uint64_t, const LineFacts& facts) const override {
    const bool named = facts.kind == ScriptLine::kAssignment &&
                       std::find(cvars_.begin(), cvars_.end(), facts.cvar) != cvars_.end();
    return named ? Verdict::kDrop : Verdict::kKeep;
  }

 private:
  std::vector<int> cvars_;
};

// The game keeps the last value a script assigns: the lines it learns of
// first are where each CVAR is assigned last, and the first header.
class TidyRule : public LineRule {
 public:
  void Survey(std::uint64_t line, const LineFacts& facts) override {
    if (facts.kind == ScriptLine::kAssignment) {
      last_[static_cast<std::size_t>(facts.cvar)] = line;
    } else if (facts.header && firstHeader_ == 0) {
      firstHeader_ = line;
    }
  }
  Verdict Decide(std::uint64_t line, const LineFacts& facts) const override {
    const bool overridden = facts.kind == ScriptLine::kAssignment &&
                            last_[static_cast<std::size_t>(facts.cvar)] != line;
    const bool repeated = facts.header && line != firstHeader_;
    return overridden || repeated ? Verdict::kDrop : Verdict::kKeep;
  }

 private:
  std::vector<std::uint64_t> last_ = std::vector<std::uint64_t>(kCvarCount, 0);
  std::uint64_t firstHeader_ = 0;
};

FileEdit ScriptEdit(std::size_t script, std::shared_ptr<LineRule> rule) {
  FileEdit edit;
  edit.name = scriptname(g_Roster[script]);
  // The script number lets the line context recognise the script's own header.
  edit.script = static_cast<int>(script);
  edit.rule = std::move(rule);
  return edit;
}

FileEdit AutoexecEdit(const GameFacts& facts) {
  FileEdit edit;
  edit.name = std::string(kAutoexecName);
  // Without an autoexec.cfg, the editor's whole exec block is written.
  if (facts.autoexec == ReadState::kMissing) {
    edit.whole = ExecBlock();
    return edit;
  }
  std::vector<std::string> lines;
  for (std::size_t script = 0; script < g_Roster.size(); ++script) {
    // Scripts already run, or run once a broken line is mended, need no added line.
    if (!facts.runs[script] && !facts.mended[script]) {
      lines.push_back(ExecLine(scriptname(g_Roster[script])));
    }
  }
  // The lines are captured by value, so the callback does not depend on this function's vector.
  edit.added = [lines](const std::function<void(std::string_view)>& put) {
    for (const std::string& line : lines) {
      put(line);
    }
    return true;
  };
  return edit;
}

bool IsBrokenIn(const GameFacts& facts, const std::string& file) {
  return std::find(facts.broken.begin(), facts.broken.end(), file) != facts.broken.end();
}

}  // namespace

std::vector<FileEdit> RegisterEdits(const GameFacts& facts, MarkerWord marker) {
  std::vector<FileEdit> edits{AutoexecEdit(facts)};
  const auto mend = std::make_shared<MendRule>();
  // autoexec.cfg keeps a single edit: when it also holds broken lines, its append edit takes the
  // mend rule and the loop skips it.
  if (IsBrokenIn(facts, edits.front().name)) {
    edits.front().rule = mend;
  }
  for (const std::string& file : facts.broken) {
    if (file != edits.front().name) {
      FileEdit edit;
      edit.name = file;
      edit.rule = mend;
      edits.push_back(std::move(edit));
    }
  }
  // The marker is rewritten only when it does not already say no.
  if (marker != MarkerWord::kNo) {
    FileEdit edit;
    edit.name = std::string(kMarkerName);
    edit.whole = std::string(kMarkerDone);
    edits.push_back(std::move(edit));
  }
  return edits;
}

std::vector<FileEdit> ResetEdits(const std::vector<int>& cvars) {
  const auto rule = std::make_shared<ResetRule>(cvars);
  std::vector<FileEdit> edits;
  for (std::size_t script = 0; script < g_Roster.size(); ++script) {
    edits.push_back(ScriptEdit(script, rule));
  }
  return edits;
}

std::vector<FileEdit> TidyEdits() {
  std::vector<FileEdit> edits;
  for (std::size_t script = 0; script < g_Roster.size(); ++script) {
    edits.push_back(ScriptEdit(script, std::make_shared<TidyRule>()));
  }
  return edits;
}
