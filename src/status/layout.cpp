#include "status/layout.h"

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first characters of `word` and "...", in `room` columns.
std::string Shortened(std::string_view word, std::size_t room) {
  std::size_t end = 0;
  for (std::size_t kept = 0; end < word.size() && kept + 3 < room; ++kept) {
    do {
      ++end;
    } while (end < word.size() && IsContinuation(word[end]));
  }
  return std::string(word.substr(0, end)) + "...";
}

std::string Broken(std::string_view line, std::size_t width) {
  const std::size_t indent = line.find_first_not_of(' ');
  const std::string further(indent + 2, ' ');
  std::string out(line.substr(0, indent));
  std::size_t column = indent;
  bool first = true;
  for (std::size_t at = indent; at < line.size();) {
    const std::size_t begins = line.find_first_not_of(' ', at);
    if (begins == std::string_view::npos) {
      break;
    }
    const std::size_t ends = std::min(line.find(' ', begins), line.size());
    const std::string_view gap = line.substr(at, begins - at);
    std::string_view word = line.substr(begins, ends - begins);
    at = ends;
    if (!first && column + gap.size() + Columns(word) > width) {
      out += "\n" + further;
      column = further.size();
    } else {
      out += gap;
      column += gap.size();
    }
    first = false;
    const std::string shown = column + Columns(word) > width
                                  ? Shortened(word, width > column + 4 ? width - column : 4)
                                  : std::string(word);
    out += shown;
    column += Columns(shown);
  }
  return out;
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
    out += first || trailing || Columns(line) <= width ? std::string(line) : Broken(line, width);
    out += end < text.size() ? "\n" : "";
    text.remove_prefix(std::min(end + 1, text.size()));
    first = false;
  }
  return out;
}
