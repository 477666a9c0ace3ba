#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_folder.h"

// The game folder as a change sees it: whole files read as they are, and
// new files written beside the old and put in their place in one step, so
// that a file is never rewritten where it lies. Names are relative to the
// game folder with '/' between folders; the target of a link may be a path
// of its own, which the calls take alike.

// Takes a file's bytes as they are, a block at a time.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Bytes(std::string_view bytes) = 0;
};

// A file being written. Dropped before it is closed, it is removed.
class NewFile {
 public:
  virtual ~NewFile() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Flushes the file to the disk and closes it; true once all of it is there.
  virtual bool Close() = 0;
  // Why the last call failed, in a few words: "the disk is full".
  virtual std::string Why() const = 0;
};

// What a name stands for, as far as a change is concerned.
struct FileSpot {
  ReadState state = ReadState::kMissing;    // read: a file whose bytes can be read
  bool writable = false;                    // it may be replaced: not read-only
  std::string real;                         // where its bytes are: the name itself, or
                                            // the target of a link that may be followed
  std::uint32_t mode = 0;                   // its permissions, for what replaces it
  EntryState entry = EntryState::kMissing;  // what stands there, and so why it cannot be read
};

class FolderChanges {
 public:
  virtual ~FolderChanges() = default;

  // Looks at a name, following a link only as the editor follows one.
  virtual FileSpot Look(std::string_view name) = 0;
  // Hands the bytes of a regular file to `sink`, in blocks.
  virtual ReadState ReadBytes(std::string_view name, ByteSink& sink) = 0;
  // Starts a new file, which must not be there yet, with the permissions
  // `mode`. Null when it cannot be made.
  virtual std::unique_ptr<NewFile> Create(std::string_view name, std::uint32_t mode) = 0;
  // Makes `to`, which must not be there yet, a copy of the file `from`, its
  // bytes as they are, flushed to the disk.
  virtual bool CopyBytes(std::string_view from, std::string_view to) = 0;
  // Puts `from` in the place of `to` in one step, replacing what was there,
  // and flushes that to the disk.
  virtual bool Move(std::string_view from, std::string_view to) = 0;
  virtual bool Remove(std::string_view name) = 0;
  virtual bool MakeFolder(std::string_view name) = 0;
  virtual bool RemoveFolder(std::string_view name) = 0;
  // The names of the entries of a folder, "" for the game folder itself; none
  // when it cannot be listed.
  virtual std::vector<std::string> List(std::string_view folder) = 0;
  // The platform's text line end, for lines added to a file that has none.
  virtual std::string_view LineEnd() const = 0;
  // Why the last call that failed did, in a few words.
  virtual std::string Why() const = 0;
};
