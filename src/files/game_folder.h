#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What became of reading a file.
enum class ReadState {
  kRead,        // read to its end, or as far as the reader wanted it
  kMissing,     // there is no such file, or no file can have that name
  kUnreadable,  // something is there that cannot be read; Resolve says what
};

// What stands at a name in the game folder, and so why it can or cannot be
// read.
enum class EntryState {
  kFile,          // a regular file that can be read
  kMissing,       // nothing: no such file, or no file can have that name
  kNoPermission,  // a file that the user may not read
  kFolder,        // a folder
  kSpecial,       // a FIFO, a device or a socket, which reading could wait on
  kForeignLink,   // a link that another user owns, which is not followed
  kIoError,       // a file that fails to read
};

// What a file is, whatever name it was reached by: on disk its device (or
// volume) and its number there.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileId& other) const {
    return volume == other.volume && index == other.index;
  }
  bool operator!=(const FileId& other) const { return !(*this == other); }
};

// A name as the game resolves it, the same on every platform, since the game
// is a Windows program also where it runs under Wine: "\" and "/" both
// separate folders; "." and ".." are taken as written, before anything is
// looked up; and where no entry has a name exactly, one whose name differs
// only in the case of ASCII letters is taken, the least in byte order where
// several do.
struct ResolvedName {
  EntryState state = EntryState::kMissing;
  // From the game folder, folders separated by "/", as the entries are
  // named on disk; "../" at its start leaves the game folder. Where nothing
  // is found, the rest goes on as written.
  std::string path;
  FileId id;  // unless missing
};

// Takes the lines of a file in order, each without its line feed. A line
// longer than the reader's buffer comes in several parts, one call each; the
// last part of every line says that the line ends there.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Part(std::string_view text, bool lineEnds) = 0;
  // Takes `lines`, whole lines each ending in a line feed, as a Part call for
  // each would, which is what it makes of them here. A sink that reads
  // millions of short lines takes them in one call.
  virtual void WholeLines(std::string_view lines) {
    while (!lines.empty()) {
      const std::size_t end = lines.find('\n');
      Part(lines.substr(0, end), true);
      lines.remove_prefix(end + 1);
    }
  }
  // Wants no more of the file: reading ends at the next block.
  virtual bool Full() const { return false; }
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

  // Puts the file's first `count` bytes, or all it has, into `bytes`, as
  // they are on disk.
  virtual ReadState FirstBytes(std::string_view name, std::size_t count, std::string* bytes) = 0;

  // Hands the file's lines to `sink`, reading it in large blocks, so that
  // memory stays the same whatever the file's size and the length of its
  // lines. A line ends at a line feed; the last one may lack it. Only a
  // regular file is read, and nothing here waits: a FIFO or a device is
  // unreadable. `name` may be a resolved path.
  virtual ReadState ReadLines(std::string_view name, LineSink& sink) = 0;

  // Looks `name` up as the game would, without reading it.
  virtual ResolvedName Resolve(std::string_view name) = 0;
};
