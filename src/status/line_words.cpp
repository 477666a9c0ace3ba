/*
 * Splits a script line into its first two words while its bytes arrive in parts. Add keeps the
 * line's first bytes, then runs a stage machine that alternates SkipBlanks and TakeWord. A word
 * spanning two parts grows across calls, because the stage stays inside it until a blank is seen.
 * Clear must be called between lines.
 */
#include "status/line_words.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<bool, 256> blanks() {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '\t', '\r', '\v', '\f'}) {
    table[c] = true;
  }
  return table;
}

constexpr std::array<bool, 256> kBlank = blanks();

bool isblank(char c) {
  return kBlank[static_cast<unsigned char>(c)];
}

}  // namespace

void LineWords::Word::Append(std::string_view more) {
  // Once a word is past the limit, its size stays at kLongestWord + 1 and later parts are dropped.
  if (size > kLongestWord) {
    return;
  }
  const std::size_t room = kLongestWord - size;
  if (room > 0 && !more.empty()) {
    std::memcpy(bytes + size, more.data(), more.size() < room ? more.size() : room);
  }
  // With size 4090 and a 10-byte part, room is 6, so six bytes are copied and size becomes 4097,
  // marking the word too long.
  size = more.size() <= room ? size + more.size() : kLongestWord + 1;
}

void LineWords::Add(std::string_view part) {
  Keep(part);
  // After kDone the rest of the line is not scanned, only kept by Keep.
  while (!part.empty() && stage_ != kDone) {
    if (stage_ == kBeforeFirst || stage_ == kBeforeSecond) {
      part = SkipBlanks(part);
    } else {
      part = TakeWord(part, stage_ == kInFirst ? first_ : second_);
    }
  }
}

void LineWords::Clear() {
  stage_ = kBeforeFirst;
  first_.size = 0;
  second_.size = 0;
  startSize_ = 0;
  cut_ = false;
}

void LineWords::Keep(std::string_view part) {
  const std::size_t room = kKeptBytes - startSize_;
  const std::size_t kept = part.size() < room ? part.size() : room;
  if (kept > 0) {
    std::memcpy(start_ + startSize_, part.data(), kept);
  }
  startSize_ += kept;
  cut_ = cut_ || kept < part.size();
}

std::string_view LineWords::SkipBlanks(std::string_view part) {
  std::size_t at = 0;
  while (at < part.size() && isblank(part[at])) {
    ++at;
  }
  if (at < part.size()) {
    // A part of only blanks leaves the stage unchanged, so the next part goes on skipping.
    stage_ = static_cast<Stage>(stage_ + 1);
  }
  return part.substr(at);
}

std::string_view LineWords::TakeWord(std::string_view part, Word& word) {
  std::size_t at = 0;
  while (at < part.size() && !isblank(part[at])) {
    ++at;
  }
  word.Append(part.substr(0, at));
  if (at < part.size()) {
    // Only a blank ends a word. A part that ends inside it leaves the stage, so the next part
    // continues the word.
    stage_ = static_cast<Stage>(stage_ + 1);
  }
  return part.substr(at);
}
