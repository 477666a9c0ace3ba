#pragma once

#include <cstddef>
#include <string_view>

// No name the game knows is longer: a line with a longer first or second
// word means nothing to it.
inline constexpr std::size_t kLongestWord = 4096;

// One line of a script as the game reads it: words split at white space
// (blank, tab, CR, vertical tab, form feed), of which only the first two
// count. It takes the line's parts as they come and keeps the first two words
// and the first bytes of the line, whatever the line's length.
class LineWords {
 public:
  // The bytes of a line kept for showing it.
  static constexpr std::size_t kKeptBytes = 256;

  // More of the line.
  void Add(std::string_view part);
  // Makes it ready for the next line.
  void Clear();

  bool Empty() const { return first_.size == 0; }
  bool HasSecond() const { return second_.size != 0; }
  // The first or the second word is longer than kLongestWord.
  bool TooLong() const { return first_.size > kLongestWord || second_.size > kLongestWord; }
  std::string_view First() const { return first_.View(); }
  std::string_view Second() const { return second_.View(); }
  // The line's first bytes, and whether it goes on beyond them.
  std::string_view Start() const { return {start_, startSize_}; }
  bool Cut() const { return cut_; }

 private:
  // A word as far as it is kept; its size goes one beyond kLongestWord for
  // one that is longer.
  struct Word {
    char bytes[kLongestWord];
    std::size_t size = 0;
    std::string_view View() const { return {bytes, size > kLongestWord ? kLongestWord : size}; }
    void Append(std::string_view more);
  };
  enum Stage { kBeforeFirst, kInFirst, kBeforeSecond, kInSecond, kDone };

  void Keep(std::string_view part);
  std::string_view SkipBlanks(std::string_view part);
  std::string_view TakeWord(std::string_view part, Word& word);

  Stage stage_ = kBeforeFirst;
  Word first_;
  Word second_;
  char start_[kKeptBytes];
  std::size_t startSize_ = 0;
  bool cut_ = false;
};
