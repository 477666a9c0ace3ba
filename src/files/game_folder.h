#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What became of reading a file.
enum class ReadState {
  kRead,        // read to its end
  kMissing,     // there is no such file, or no file can have that name
  kUnreadable,  // something is there that cannot be read: a folder, a FIFO
                // or a device, a file without read permission, an I/O error
};

// Takes the lines of a file in order, each without its line feed. A line
// longer than the reader's buffer comes in several parts, one call each; the
// last part of every line says that the line ends there.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Part(std::string_view text, bool lineEnds) = 0;
};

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

  // Puts the file's first word into `word`: white space is skipped, then the
  // word runs to the next white space or the end, and reading stops after
  // `limit` characters of it. Empty when the file cannot be read or holds no
  // word. The file is read as the platform reads a text file.
  virtual ReadState FirstWord(std::string_view name, std::size_t limit, std::string* word) = 0;

  // Hands the file's lines to `sink`, reading it in large blocks, so that
  // memory stays the same whatever the file's size and the length of its
  // lines. A line ends at a line feed; the last one may lack it. Only a
  // regular file is read, and nothing here waits: a FIFO or a device is
  // unreadable.
  virtual ReadState ReadLines(std::string_view name, LineSink& sink) = 0;
};
