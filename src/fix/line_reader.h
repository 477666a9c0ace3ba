#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/folder_changes.h"

// A line is held whole up to this many bytes; a longer one is handed on in
// parts as it comes, so that memory stays the same whatever the lines.
inline constexpr std::size_t kHeldLine = 64 * 1024;

// Takes the lines of a file with what ends them, numbered from 1.
class LineHandler {
 public:
  virtual ~LineHandler() = default;
  // The start of a line: all of it when `ends`, else its first kHeldLine
  // bytes, the line being longer. A line
  // ends at a line feed, which the text leaves out (`terminated`), or at the
  // end of the file. A CR before the line feed is part of the text.
  virtual void Begin(std::uint64_t number, std::string_view text, bool ends, bool terminated) = 0;
  // More of a line too long to be held, the rest of it when `ends`.
  virtual void More(std::string_view text, bool ends, bool terminated) = 0;
};

// Splits the bytes of a file into lines for a handler.
class LineReader : public ByteSink {
 public:
  explicit LineReader(LineHandler& handler) : handler_(handler) {}

  void Bytes(std::string_view bytes) override;
  // The file has ended: a last line without a line feed is handed on.
  void End();

 private:
  void LineEnds(std::string_view text);
  void LineGoesOn(std::string_view text);
  void BeginLong();

  LineHandler& handler_;
  std::string held_;   // the start of a line whose end is still to come
  bool long_ = false;  // that line is being handed on in parts
  std::uint64_t number_ = 0;
};
