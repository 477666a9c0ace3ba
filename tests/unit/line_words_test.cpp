// A script line split into words the way the game splits it, from parts cut
// anywhere, with the first two words kept however long the line.

#include "game/line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The four things a LineWords reports about one line, gathered into one value so that each case is
// checked by a single EXPECT_EQ; empty and tooLong come from Empty() and TooLong().
struct Words {
  bool empty;
  std::string first;
  std::string second;
  bool tooLong;
};

// EXPECT_EQ needs this to compare Words; all four fields must match.
bool operator==(const Words& a, const Words& b) {
  return a.empty == b.empty && a.first == b.first && a.second == b.second && a.tooLong == b.tooLong;
}

// Each word is printed as its length and at most its first 40 bytes, so a failure with words of
// kLongestWord bytes stays readable.
std::ostream& operator<<(std::ostream& out, const Words& w) {
  return out << (w.empty ? "(empty)" : "") << '[' << w.first.size() << ':' << w.first.substr(0, 40)
             << "] [" << w.second.size() << ':' << w.second.substr(0, 40) << ']'
             << (w.tooLong ? " too long" : "");
}

// The words of a line fed in `parts`, each part overwritten once it is
// handed on, as the reader's buffer is.
Words WordsOf(const std::vector<std::string>& parts) {
  // `part` plays the reader's buffer. Each part but the last is filled with '#' right after Add,
  // so any word that LineWords kept as a view into an earlier part, rather than as a copy, would
  // come out as '#' bytes and fail the case.
  LineWords words;
  std::string part;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    part = parts[i];
    // Only the last part ends the line; with a one-part vector the single Add both begins and ends
    // it.
    words.Add(part, i + 1 == parts.size());
    if (i + 1 < parts.size()) {
      part.assign(part.size(), '#');
    }
  }
  return {words.Empty(), std::string(words.First()), std::string(words.Second()), words.TooLong()};
}

TEST(LineWords, FirstTwoWordsAtWhiteSpaceFromPartsCutAnywhere) {
  // `longest` is exactly kLongestWord bytes. Cases add one 'w' to make a first or second word one
  // byte too long, which sets tooLong while the kept word is cut to kLongestWord. The last case
  // shows that a too-long third word leaves tooLong unset.
  const std::string longest(kLongestWord, 'w');
  const std::string blanks(10000, ' ');
  const struct {
    std::string line;
    Words words;
  } cases[] = {
      {"", {true, "", "", false}},
      {" \t\r\v\f", {true, "", "", false}},
      {"exec raik_cvars.cfg", {false, "exec", "raik_cvars.cfg", false}},
      {"\t exec\t\traik_cvars.cfg\r", {false, "exec", "raik_cvars.cfg", false}},
      {"class_raik_ki_cost 5 and more words", {false, "class_raik_ki_cost", "5", false}},
      {"a\vb\fc", {false, "a", "b", false}},
      {"bind", {false, "bind", "", false}},
      {"EXEC Raik_cvars.cfg", {false, "EXEC", "Raik_cvars.cfg", false}},
      {std::string("a\0b c", 5), {false, std::string("a\0b", 3), "c", false}},
      {"exec" + blanks + "raik_cvars.cfg", {false, "exec", "raik_cvars.cfg", false}},
      {longest + " " + longest, {false, longest, longest, false}},
      {longest + "w 5", {false, longest, "5", true}},
      {"exec " + longest + "w", {false, "exec", longest, true}},
      {"exec raik_cvars.cfg " + longest + "w", {false, "exec", "raik_cvars.cfg", false}},
  };
  // Each case is fed three ways: whole, one byte per part, and cut in two at every place. For
  // "bind" the cuts run 0 to 4, where cut 0 hands an empty first part. Lines of 100 bytes or more
  // skip the cuts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    EXPECT_EQ(WordsOf({c.line}), c.words);
    std::vector<std::string> bytes;
    for (char c : c.line) {
      bytes.emplace_back(1, c);
    }
    EXPECT_EQ(WordsOf(bytes), c.words);
    for (std::size_t cut = 0; cut <= c.line.size() && c.line.size() < 100; ++cut) {
      EXPECT_EQ(WordsOf({c.line.substr(0, cut), c.line.substr(cut)}), c.words) << "cut at " << cut;
    }
  }
}

// Start is copied as it is added: overwriting `part` after the first Add leaves "bind k " intact.
TEST(LineWords, KeepsTheStartOfTheLineForShowing) {
  LineWords words;
  std::string part = "bind k ";
  words.Add(part, false);
  part = "#######";
  words.Add("kill", true);
  EXPECT_EQ(words.Start(), "bind k kill");
  EXPECT_FALSE(words.Cut());
  words.Clear();
  // A line one byte past kKeptBytes, fed as 100 bytes and then the rest, keeps exactly kKeptBytes
  // and reports Cut.
  const std::string line(LineWords::kKeptBytes + 1, 'x');
  words.Add(line.substr(0, 100), false);
  words.Add(line.substr(100), true);
  EXPECT_EQ(words.Start(), line.substr(0, LineWords::kKeptBytes));
  EXPECT_TRUE(words.Cut());
  // Clear resets Start, Cut and the words, so the next line is read from scratch.
  words.Clear();
  words.Add("next", true);
  EXPECT_EQ(words.Start(), "next");
  EXPECT_FALSE(words.Cut());
  EXPECT_EQ(words.First(), "next");
}

}  // namespace
