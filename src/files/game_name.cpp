/*
 * Splits file names into parts the way a Windows path is read, and compares or lowercases them by
 * ASCII letters only. NameParts returns views into its argument, so that string must outlive the
 * parts later passed to JoinParts.
 */
#include "files/game_name.h"

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsUp(std::string_view part) {
  return part.size() == 2 && part[0] == '.' && part[1] == '.';
}

}  // namespace

std::vector<std::string_view> NameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t begins = 0;
  // Running up to size() inclusive flushes the last part, which has no separator after it.
  for (std::size_t at = 0; at <= name.size(); ++at) {
    if (at < name.size() && name[at] != '/' && name[at] != '\\') {
      continue;
    }
    const std::string_view part = name.substr(begins, at - begins);
    begins = at + 1;
    // A ".." pops only a real part: "a/../b" gives "b", while "../../a" keeps all three parts.
    if (IsUp(part) && !parts.empty() && !IsUp(parts.back())) {
      parts.pop_back();
    } else if (!part.empty() && !(part.size() == 1 && part[0] == '.')) {
      parts.push_back(part);
    }
  }
  return parts;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

std::string InSmallLetters(std::string_view name) {
  std::string small(name);
  for (char& c : small) {
    c = Lower(c);
  }
  return small;
}

std::string JoinParts(const std::vector<std::string_view>& parts, std::size_t from) {
  std::string joined;
  for (std::size_t i = from; i < parts.size(); ++i) {
    joined += joined.empty() ? "" : "/";
    joined += parts[i];
  }
  return joined;
}
