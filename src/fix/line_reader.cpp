/*
 * Splits byte blocks into lines at each line feed for a LineHandler, numbering each line as its
 * Begin is sent. Lines up to kHeldLine bytes are held until complete and handed on whole; a longer
 * one begins with its first kHeldLine bytes and goes on through More as blocks arrive.
 */
#include "fix/line_reader.h"

#include <cstring>

void LineReader::Bytes(std::string_view bytes) {
  for (;;) {
    const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
    if (lf == nullptr) {
      return LineGoesOn(bytes);
    }
    const auto end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
    LineEnds(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
}

void LineReader::End() {
  // An unfinished long line is closed with an empty More; a file ending in a line feed holds
  // nothing here and adds no empty line.
  if (long_) {
    handler_.More("", true, false);
  } else if (!held_.empty()) {
    handler_.Begin(++number_, held_, true, false);
  }
  held_.clear();
  long_ = false;
}

// A line is long when it runs beyond kHeldLine bytes, wherever the blocks
// it came in were cut: its first kHeldLine bytes begin it.
void LineReader::LineEnds(std::string_view text) {
  if (long_) {
    handler_.More(text, true, true);
  } else if (held_.empty() && text.size() <= kHeldLine) {
    handler_.Begin(++number_, text, true, true);
  } else if (held_.size() + text.size() <= kHeldLine) {
    held_ += text;
    handler_.Begin(++number_, held_, true, true);
  } else {
    // Held 60 KiB plus 10 KiB ending here: Begin gets the first 64 KiB and More the last 6 KiB.
    held_ += text;
    BeginLong();
    handler_.More(std::string_view(held_).substr(kHeldLine), true, true);
  }
  held_.clear();
  long_ = false;
}

void LineReader::LineGoesOn(std::string_view text) {
  if (long_) {
    return handler_.More(text, false, false);
  }
  held_ += text;
  if (held_.size() > kHeldLine) {
    BeginLong();
    handler_.More(std::string_view(held_).substr(kHeldLine), false, false);
    held_.clear();
    long_ = true;
  }
}

void LineReader::BeginLong() {
  handler_.Begin(++number_, std::string_view(held_).substr(0, kHeldLine), false, false);
}
