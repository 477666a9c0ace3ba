/*
 * Splits a script line, handed over in parts, into its first two words and its first bytes. A
 * stage moves on each time blanks give way to a word or a word to blanks. Each Kept holds a view
 * into the current part and copies it into its own buffer only when Add is told the line goes on.
 */
#include "game/line_words.h"

#include <cstring>

// A part begins the bytes or goes on with those kept from an earlier one.
template <std::size_t kLimit>
void LineWords::Kept<kLimit>::Extend(std::string_view more) {
  // A size already one past the limit marks an overflow, and nothing more is kept.
  if (size > kLimit) {
    return;
  }
  const std::size_t taken = more.size() < kLimit - size ? more.size() : kLimit - size;
  if (size == 0) {
    view = more.substr(0, taken);
  } else if (taken > 0) {
    std::memcpy(bytes + size, more.data(), taken);
    view = {bytes, size + taken};
  }
  // With kLimit 256, size 250 and 10 more bytes, 6 are taken and size becomes 257, which marks
  // that the bytes go on.
  size = more.size() > kLimit - size ? kLimit + 1 : size + more.size();
}

template <std::size_t kLimit>
void LineWords::Kept<kLimit>::Keep() {
  // Copies only while the view still points into the caller's part.
  if (!view.empty() && view.data() != bytes) {
    std::memcpy(bytes, view.data(), view.size());
    view = {bytes, view.size()};
  }
}

void LineWords::Add(std::string_view part, bool lineEnds) {
  start_.Extend(part);
  // Each pass takes either blanks or one word's bytes; kDone stops it after the second word.
  while (!part.empty() && stage_ != kDone) {
    if (stage_ == kBeforeFirst || stage_ == kBeforeSecond) {
      part = SkipBlanks(part);
    } else {
      part = TakeWord(part, stage_ == kInFirst ? first_ : second_);
    }
  }
  if (!lineEnds) {
    first_.Keep();
    second_.Keep();
    start_.Keep();
  }
}

void LineWords::Clear() {
  stage_ = kBeforeFirst;
  first_.size = second_.size = start_.size = 0;
  first_.view = second_.view = start_.view = {};
}

std::string_view LineWords::SkipBlanks(std::string_view part) {
  std::size_t at = 0;
  while (at < part.size() && IsWhite(part[at])) {
    ++at;
  }
  if (at < part.size()) {
    stage_ = static_cast<Stage>(stage_ + 1);
  }
  return part.substr(at);
}

std::string_view LineWords::TakeWord(std::string_view part, Kept<kLongestWord>& word) {
  std::size_t at = 0;
  while (at < part.size() && !IsWhite(part[at])) {
    ++at;
  }
  word.Extend(part.substr(0, at));
  if (at < part.size()) {
    stage_ = static_cast<Stage>(stage_ + 1);
  }
  return part.substr(at);
}
