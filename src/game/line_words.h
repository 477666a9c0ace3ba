#pragma once

#include <cstddef>
#include <string_view>

// No name the game knows is longer: a line with a longer first or second
// word means nothing to it.
inline constexpr std::size_t kLongestWord = 4096;

// White space, at which the game splits a line into words: blank, tab, CR,
// vertical tab, form feed. Each is a control or the blank, so that most bytes
// are told apart from it by one comparison.
inline bool IsWhite(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' &&
         (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\v' || byte == '\f');
}

// One line of a script as the game reads it: words split at white space, of
// which only the first two count. It takes the line's parts as they come, and keeps the first two
// words and the first bytes of the line, whatever the line's length. What it
// keeps points into the part it came in as long as that part is there, and
// is copied only when the line goes on in another part.
class LineWords {
 public:
  // The bytes of a line kept for showing it.
  static constexpr std::size_t kKeptBytes = 256;

  // More of the line, the last part of it when `lineEnds`. The words and
  // the start of the line may point into `part` until the next call.
  void Add(std::string_view part, bool lineEnds);
  // Makes it ready for the next line.
  void Clear();

  bool Empty() const { return first_.size == 0; }
  bool HasSecond() const { return second_.size != 0; }
  // The first or the second word is longer than kLongestWord.
  bool TooLong() const { return first_.size > kLongestWord || second_.size > kLongestWord; }
  std::string_view First() const { return first_.view; }
  std::string_view Second() const { return second_.view; }
  // The line's first bytes, and whether it goes on beyond them.
  std::string_view Start() const { return start_.view; }
  bool Cut() const { return start_.size > kKeptBytes; }

 private:
  // Bytes of the line as far as `kLimit`: a view into the part they came in,
  // or their copy once that part is gone. Their size goes one beyond the
  // limit when there are more.
  template <std::size_t kLimit>
  struct Kept {
    std::string_view view;
    std::size_t size = 0;
    char bytes[kLimit];

    void Extend(std::string_view more);
    void Keep();
  };
  enum Stage { kBeforeFirst, kInFirst, kBeforeSecond, kInSecond, kDone };

  std::string_view SkipBlanks(std::string_view part);
  std::string_view TakeWord(std::string_view part, Kept<kLongestWord>& word);

  Stage stage_ = kBeforeFirst;
  Kept<kLongestWord> first_;
  Kept<kLongestWord> second_;
  Kept<kKeptBytes> start_;
};
