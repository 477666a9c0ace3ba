// Text for a Windows console as UTF-16, a buffer at a time: a character cut
// by the end of a buffer waits for the rest, and bytes that form none show
// as U+FFFD.

#include "console/console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConsoleText, WholeCharactersBecomeUtf16) {
  const struct {
    std::string utf8;
    std::u16string wide;
    std::size_t taken;
  } cases[] = {
      {"", u"", 0},
      {"abc\n", u"abc\n", 4},
      {"\xc3\x9c\xce\xa9 \xe6\xb8\xb8", u"\u00dc\u03a9 \u6e38", 8},
      {"\xf0\x9f\x8e\xae!", u"\U0001F3AE!", 5},
      // Cut by the end of the buffer: left for the rest.
      {"a\xce", u"a", 1},
      {"a\xe6\xb8", u"a", 1},
      {"a\xf0\x9f\x8e", u"a", 1},
      // Bytes that can begin nothing, or begin a character that does not go
      // on as it should: no more waiting for them.
      {"a\xff", u"a\ufffd", 2},
      {"\xce"
       "b",
       u"\ufffd"
       "b",
       2},
      {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd", 3},
      {"\xc0\xaf", u"\ufffd\ufffd", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    std::u16string wide = u">";
    EXPECT_EQ(AppendUtf16(c.utf8, &wide), c.taken);
    EXPECT_EQ(wide, u">" + c.wide);
  }
}

// Text handed over in buffers cut anywhere comes out as it would whole.
TEST(ConsoleText, BufferCutAnywhereLosesNothing) {
  const std::string text = "Spiel \xce\xa9 \xe6\xb8\xb8 \xf0\x9f\x8e\xae end";
  std::u16string whole;
  AppendUtf16(text, &whole);
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    SCOPED_TRACE(cut);
    std::u16string wide;
    const std::size_t taken = AppendUtf16(text.substr(0, cut), &wide);
    AppendUtf16(text.substr(taken), &wide);
    EXPECT_EQ(wide, whole);
  }
}

}  // namespace
