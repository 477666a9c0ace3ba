#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fix/line_facts.h"

// What becomes of one line when its file is written anew.
enum class Verdict {
  kKeep,
  kDrop,
  kMend,  // a line end goes in right after the script's name
};

// Says what becomes of each line of a file. A rule may look at every line
// first (Survey), then decides line by line.
class LineRule {
 public:
  virtual ~LineRule() = default;
  virtual void Survey(std::uint64_t /*line*/, const LineFacts& /*facts*/) {}
  virtual Verdict Decide(std::uint64_t line, const LineFacts& facts) const = 0;
};

// Lines a change adds at the end of a file, without their line ends, handed
// to `put` one by one.
using LineSource = std::function<bool(const std::function<void(std::string_view line)>& put)>;

// One file a change writes anew.
struct FileEdit {
  std::string name;                  // as the game folder has it
  int script = -1;                   // the character script it is, if it is one
  std::shared_ptr<LineRule> rule;    // none: every line stays
  LineSource added;                  // none: nothing is added
  std::optional<std::string> whole;  // or all of its new content, "\n" for a line end
};

// What a change did, or would do, to one file.
struct FileOutcome {
  std::uint64_t dropped = 0;
  std::uint64_t mended = 0;
  std::uint64_t added = 0;
  bool made = false;      // there was no such file before
  bool replaced = false;  // it holds a whole new content, which differs

  bool Changed() const { return dropped + mended + added > 0 || made || replaced; }
};
