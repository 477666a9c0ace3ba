#pragma once

// The items of a report's "Needs attention" section as the program found
// them, one paragraph each, put together again from the lines the report
// laid them out in: a line four blanks in goes on the paragraph, one six
// blanks in is a line of its own within it, such as a line to add to a file.

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> AttentionItems(const std::string& report) {
  std::vector<std::string> items;
  std::istringstream lines(
      report.substr(std::min(report.find("\nNeeds attention:\n"), report.size())));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (line.rfind("  - ", 0) == 0) {
      items.push_back(line.substr(4));
    } else if (!items.empty() && (indent == 4 || indent == 8)) {
      items.back() += " " + line.substr(indent);
    } else if (!items.empty() && indent == 6) {
      items.back() += "\n" + line.substr(indent);
    }
  }
  return items;
}
