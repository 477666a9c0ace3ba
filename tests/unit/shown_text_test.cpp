// Text from files as the report shows it: nothing in it may act on the
// player's terminal, and a long line is shortened.

#include "console/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShownText, BytesThatCouldActOnTheTerminalShowAsHex) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"bind k kill", "bind k kill"},
      {"a\tb", "a b"},
      // Characters that change how text looks, unseen: a byte-order mark, a
      // zero-width space and joiner, the direction marks and controls.
      {"\xef\xbb\xbfno", "\\uFEFFno"},
      {"a\xe2\x80\x8b\xe2\x80\x8d\xe2\x80\x8fz", "a\\u200B\\u200D\\u200Fz"},
      {"\xe2\x80\xaa"
       "evil\xe2\x80\xae.cfg",
       "\\u202Aevil\\u202E.cfg"},
      {"\xe2\x81\xa6\xe2\x81\xa9 \xe2\x80\xa9\xe2\x80\xaf",
       "\\u2066\\u2069 \xe2\x80\xa9\xe2\x80\xaf"},
      {"\x1b[2J\x1b]0;owned\a", "\\x1B[2J\\x1B]0;owned\\x07"},
      {std::string("\0\r\x7f", 3), "\\x00\\x0D\\x7F"},
      {"\xc3\x9c\xce\xa9 \xe6\xb8\xb8 \xf0\x9f\x8e\xae",
       "\xc3\x9c\xce\xa9 \xe6\xb8\xb8 \xf0\x9f\x8e\xae"},
      // C1 controls such as CSI, written in UTF-8.
      {"\xc2\x9b"
       "2J \xc2\x85",
       "\\xC2\\x9B2J \\xC2\\x85"},
      {"\xc2\xa0", "\xc2\xa0"},
      // Bytes that do not form UTF-8: stray, cut short, overlong, a
      // surrogate, beyond U+10FFFF.
      {"\xff\xfe", "\\xFF\\xFE"},
      {"\x9b", "\\x9B"},
      {"a\xce", "a\\xCE"},
      {"\xe6\xb8 x", "\\xE6\\xB8 x"},
      {"\xc0\xaf\xe0\x80\xaf", "\\xC0\\xAF\\xE0\\x80\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(Shown(c.text), c.shown);
  }
}

TEST(ShownText, LongTextIsShortenedBetweenCharacters) {
  const std::string sixty(60, 'a');
  const std::string omega = "\xce\xa9";
  std::string escapes;
  for (int i = 0; i < 60; ++i) {
    escapes += "\\x1B";
  }
  const struct {
    std::string text;
    bool more;
    std::string shown;
  } cases[] = {
      {sixty, false, sixty},
      {sixty, true, sixty + "..."},
      {sixty + "b", false, sixty + "..."},
      {std::string(59, 'a') + omega, false, std::string(59, 'a') + "..."},
      {std::string(58, 'a') + omega + "b", false, std::string(58, 'a') + omega + "..."},
      // Sixty bytes of the text, however long they are shown.
      {std::string(61, '\x1b'), false, escapes + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(ShownShort(c.text, c.more), c.shown);
  }
}

}  // namespace
