#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The folder the program keeps its files in, the game's folder, with files
// named without a directory. Every call opens its file, does its one thing
// and closes it again. In the program it is the working folder on disk; tests
// give one in memory.
class GameFolder {
 public:
  virtual ~GameFolder() = default;

  // Appends `text` to the file, creating it if it is missing. When any part
  // of the text cannot be written, the file goes back to the length it had,
  // so that no torn line is left for the next one to be glued to. Returns
  // whether the whole text reached the file.
  virtual bool Append(std::string_view name, std::string_view text) = 0;

  // Replaces the file's content with `text`, creating the file if it is
  // missing. Returns whether the whole text reached the file.
  virtual bool Replace(std::string_view name, std::string_view text) = 0;

  // The file's first word: white space is skipped, then the word runs to the
  // next white space or the end, and reading stops after `limit` characters
  // of it. Empty when the file cannot be read or holds no word.
  virtual std::string FirstWord(std::string_view name, std::size_t limit) = 0;
};
