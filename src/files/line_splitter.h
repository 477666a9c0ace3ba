#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "files/game_folder.h"

// The size of the blocks a file is read in.
inline constexpr std::size_t kLineBlock = 64 * 1024;

namespace line_splitter {

// Hands `sink` every line that ends in buffer[0, filled), the first of them
// begun before `scanned`, where the lines not yet ended begin. Returns where
// the unfinished last line begins.
inline std::size_t PassLines(const char* buffer, std::size_t scanned, std::size_t filled,
                             LineSink& sink) {
  std::size_t end = filled;
  while (end > scanned && buffer[end - 1] != '\n') {
    --end;
  }
  if (end > scanned) {
    sink.WholeLines({buffer, end});
    return end;
  }
  return 0;
}

}  // namespace line_splitter

// Splits what `readsome(buffer, size)` hands out, a piece at a time (0 at the
// end, less on an error), into lines at line feeds for `sink`, in blocks of
// `block` bytes, until the sink is full. An unfinished line that fills more
// than half the buffer is handed out as a part, so that every read has room
// for half a block. Returns false on an error.
template <typename ReadSome>
bool SplitLines(ReadSome readsome, LineSink& sink, std::size_t block = kLineBlock) {
  const std::unique_ptr<char[]> buffer(new char[block]);
  std::size_t kept = 0;  // the start of a line whose end is yet to come
  bool parted = false;   // that line has been handed out in part already
  while (!sink.Full()) {
    const auto got = readsome(buffer.get() + kept, block - kept);
    if (got <= 0) {
      if (got == 0 && (kept > 0 || parted)) {
        sink.Part({buffer.get(), kept}, true);
      }
      return got == 0;
    }
    const std::size_t filled = kept + static_cast<std::size_t>(got);
    const std::size_t line = line_splitter::PassLines(buffer.get(), kept, filled, sink);
    parted = parted && line == 0;
    kept = filled - line;
    if (kept > block / 2) {
      sink.Part({buffer.get() + line, kept}, false);
      parted = true;
      kept = 0;
    } else {
      std::memmove(buffer.get(), buffer.get() + line, kept);
    }
  }
  return true;
}
