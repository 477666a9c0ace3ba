#pragma once

#include <cctype>
#include <cstddef>
#include <string>

// Puts into `word` the first word of a text that `readsome(buffer, size)`
// hands out a piece at a time, returning how many bytes it put in the buffer,
// 0 at the end and less on an error. Leading white space is skipped, and the
// word ends at white space, at the end, or after `limit` characters, so that
// a text that never ends cannot hold the reader up. Returns false when a
// read failed.
template <typename ReadSome>
bool ReadFirstWord(ReadSome readsome, std::size_t limit, std::string* word) {
  bool failed = false;
  char buffer[4096];
  const char* next = buffer;
  const char* end = buffer;
  const auto nextChar = [&]() -> int {
    if (next == end) {
      const auto got = readsome(buffer, sizeof buffer);
      if (got <= 0) {
        failed = failed || got < 0;
        return -1;
      }
      next = buffer;
      end = buffer + got;
    }
    return static_cast<unsigned char>(*next++);
  };
  int c = nextChar();
  while (c >= 0 && std::isspace(c) != 0) {
    c = nextChar();
  }
  word->clear();
  for (; c >= 0 && std::isspace(c) == 0 && word->size() < limit; c = nextChar()) {
    *word += static_cast<char>(c);
  }
  return !failed;
}
