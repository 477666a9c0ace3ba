#pragma once

#include <cctype>
#include <cstddef>
#include <string>

// The first word of a text that `readsome(buffer, size)` hands out a piece at
// a time, returning how many bytes it put in the buffer and 0 or less at the
// end. Leading white space is skipped, and the word ends at white space, at
// the end, or after `limit` characters, so that a text that never ends cannot
// hold the reader up.
template <typename ReadSome>
std::string firstword(ReadSome readsome, std::size_t limit) {
  char buffer[4096];
  const char* next = buffer;
  const char* end = buffer;
  const auto nextchar = [&]() -> int {
    if (next == end) {
      const auto got = readsome(buffer, sizeof buffer);
      if (got <= 0) {
        return -1;
      }
      next = buffer;
      end = buffer + got;
    }
    return static_cast<unsigned char>(*next++);
  };
  int c = nextchar();
  while (c >= 0 && std::isspace(c) != 0) {
    c = nextchar();
  }
  std::string word;
  for (; c >= 0 && std::isspace(c) == 0 && word.size() < limit; c = nextchar()) {
    word += static_cast<char>(c);
  }
  return word;
}
