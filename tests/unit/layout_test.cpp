// The report laid out for a console's width: lines broken at blanks, never
// inside a word, each going on two further in; a word wider than a line
// shortened with a mark; the game folder's line left whole.

#include "status/layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Layout, LongLinesBreakAtBlanksAndGoOnIndented) {
  const struct {
    std::string text;
    std::string laid;
  } cases[] = {
      {"Game folder: /a/very/long/path\nshort\n", "Game folder: /a/very/long/path\nshort\n"},
      {"x\none two three four\n", "x\none two\n  three\n  four\n"},
      {"x\n  - one two three\n", "x\n  - one\n    two\n    three\n"},
      {"x\n  a  bb  c\n", "x\n  a  bb  c\n"},
      {"x\n  a  bb  cc\n", "x\n  a  bb\n    cc\n"},
      {"x\nexactly10!\n", "x\nexactly10!\n"},
      {"x\n\xce\xa9\xce\xa9\xce\xa9 \xce\xa9\xce\xa9 \xce\xa9\xce\xa9\xce\xa9\xce\xa9\n",
       "x\n\xce\xa9\xce\xa9\xce\xa9 \xce\xa9\xce\xa9\n  \xce\xa9\xce\xa9\xce\xa9\xce\xa9\n"},
      {"x\none abcdefghijklmnop\n", "x\none\n  abcde...\n"},
      {"x\n\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9"
       "\n",
       "x\n\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9...\n"},
      {"x\nline   \n\n", "x\nline   \n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LaidOut(c.text, 10), c.laid);
  }
}

TEST(Layout, ColumnsCountCharactersNotBytes) {
  EXPECT_EQ(Columns(""), 0u);
  EXPECT_EQ(Columns("abc"), 3u);
  EXPECT_EQ(Columns("\xce\xa9\xe6\xb8\xb8\xf0\x9f\x8e\xae"), 3u);
}

}  // namespace
