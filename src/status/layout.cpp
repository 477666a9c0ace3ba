/*
 * Lays the report out for a console width. LaidOut takes the text line by line and sends each long
 * line after the first to Broken. Broken splits it at blanks and feeds the words one by one to a
 * LaidLine, which starts an indented further line when the next word would pass the width. Columns
 * counts UTF-8 characters, not bytes.
 */
#include "status/layout.h"

namespace {

// A byte of the form 10xxxxxx continues a UTF-8 character and takes no column of its own.
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first characters of `word` and "...", in `room` columns.
std::string Shortened(std::string_view word, std::size_t room) {
  std::size_t end = 0;
  // Each round keeps one whole character and leaves three columns for "...": with room 6,
  // "abcdefgh" becomes "abc...".
  for (std::size_t kept = 0; end < word.size() && kept + 3 < room; ++kept) {
    do {
      ++end;
    } while (end < word.size() && IsContinuation(word[end]));
  }
  return std::string(word.substr(0, end)) + "...";
}

// A line as it is laid out, word by word.
class LaidLine {
 public:
  // Further lines are indented by the line's own leading blanks plus two, so a line starting "  -
  // x" goes on after four blanks.
  LaidLine(std::string_view line, std::size_t width)
      : width_(width), further_(line.find_first_not_of(' ') + 2, ' ') {}

  // The next word, after the blanks before it, on this line if it fits.
  void Add(std::string_view gap, std::string_view word) {
    // The first word never moves down, so a line's leading blanks and first word stay together.
    if (!out_.empty() && column_ + gap.size() + Columns(word) > width_) {
      out_ += "\n" + further_;
      column_ = further_.size();
    } else {
      out_ += gap;
      column_ += gap.size();
    }
    // Room is never below 4, so a shortened word keeps at least one character: at width 80 and
    // column 78, room is 4 and the line runs past the width.
    const std::size_t room = width_ > column_ + 4 ? width_ - column_ : 4;
    const std::string shown = Columns(word) > room ? Shortened(word, room) : std::string(word);
    out_ += shown;
    column_ += Columns(shown);
  }
  const std::string& Text() const { return out_; }

 private:
  std::size_t width_;
  std::string further_;  // the blanks that begin each further line
  std::string out_;
  std::size_t column_ = 0;
};

std::string Broken(std::string_view line, std::size_t width) {
  LaidLine laid(line, width);
  // Each step takes the blanks before a word as its gap. Blanks after the last word are dropped by
  // the break.
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t begins = line.find_first_not_of(' ', at);
    if (begins == std::string_view::npos) {
      break;
    }
    const std::size_t ends = std::min(line.find(' ', begins), line.size());
    laid.Add(line.substr(at, begins - at), line.substr(begins, ends - begins));
    at = ends;
  }
  return laid.Text();
}

}  // namespace

std::size_t Columns(std::string_view text) {
  std::size_t columns = 0;
  for (char c : text) {
    columns += IsContinuation(c) ? 0 : 1;
  }
  return columns;
}

std::string LaidOut(std::string_view text, std::size_t width) {
  std::string out;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    const bool trailing = line.find_first_not_of(' ') == std::string_view::npos;
    // The first line, blank lines and lines that fit pass unchanged.
    out += first || trailing || Columns(line) <= width ? std::string(line) : Broken(line, width);
    out += end < text.size() ? "\n" : "";
    // min keeps remove_prefix in range when the last line has no newline, where end equals the
    // size.
    text.remove_prefix(std::min(end + 1, text.size()));
    first = false;
  }
  return out;
}
