// Splitting what a file holds into lines, whatever the sizes of the reads
// and of the lines.

#include "files/line_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The lines that the parts make, and the longest part.
struct Parts : LineSink {
  void Part(std::string_view text, bool lineEnds) override {
    longest = std::max(longest, text.size());
    line += text;
    if (lineEnds) {
      lines.push_back(line);
      line.clear();
    }
  }
  std::vector<std::string> lines;
  std::string line;  // a line begun and not ended
  std::size_t longest = 0;
};

// Hands out `text` no more than `piece` bytes at a time, as a pipe might.
struct Pieces {
  long operator()(char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, piece, text.size()});
    std::memcpy(buffer, text.data(), n);
    text.remove_prefix(n);
    return static_cast<long>(n);
  }
  std::string_view text;
  std::size_t piece;
};

TEST(LineSplitter, LinesEndAtLineFeedsAndTheLastMayLackOne) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"exec raik_cvars.cfg", {"exec raik_cvars.cfg"}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"a\rb\n\n c", {"a\rb", "", " c"}},
  };
  for (const auto& c : cases) {
    for (std::size_t piece : {1, 2, 3, 1000}) {
      SCOPED_TRACE(std::string(c.text) + ", read " + std::to_string(piece) + " at a time");
      Parts parts;
      EXPECT_TRUE(SplitLines(Pieces{c.text, piece}, parts, 8));
      EXPECT_EQ(parts.lines, c.lines);
      EXPECT_EQ(parts.line, "");
    }
  }
}

// A line longer than the buffer comes in parts no longer than the buffer,
// and ends once, also when the file ends right after a part.
TEST(LineSplitter, LongLinesComeInPartsOfAtMostABlock) {
  const std::size_t block = 16;
  for (std::size_t length : {8, 9, 15, 16, 17, 32, 33, 100}) {
    const std::string line(length, 'x');
    for (const std::string& text : {line, line + "\n", "a\n" + line + "\nb", line + "\n" + line}) {
      SCOPED_TRACE(text);
      Parts parts;
      EXPECT_TRUE(SplitLines(Pieces{text, 1000}, parts, block));
      std::vector<std::string> expected;
      for (std::size_t at = 0, end; at <= text.size(); at = end + 1) {
        end = std::min(text.find('\n', at), text.size());
        if (at < text.size()) {
          expected.push_back(text.substr(at, end - at));
        }
      }
      EXPECT_EQ(parts.lines, expected);
      EXPECT_LE(parts.longest, block);
    }
  }
}

TEST(LineSplitter, ErrorEndsTheReading) {
  Parts parts;
  int calls = 0;
  const auto failing = [&calls](char* buffer, std::size_t) -> long {
    if (calls++ > 0) {
      return -1;
    }
    std::memcpy(buffer, "a\nb", 3);
    return 3;
  };
  EXPECT_FALSE(SplitLines(failing, parts, 8));
  EXPECT_EQ(parts.lines, std::vector<std::string>{"a"});
}

}  // namespace
