#pragma once

#include <string>
#include <utility>

#include "files/game_folder.h"

// A folder on disk: the process's working folder, meant to be the game's, or
// the one at a given path. Every "\n" written becomes the platform's text
// line end.
class WorkingFolder : public GameFolder {
 public:
  // The process's working folder: files are opened by their bare names.
  WorkingFolder() = default;
  // The folder at `root`, a path in UTF-8: files are opened inside it.
  explicit WorkingFolder(std::string root) : root_(std::move(root)) {}

  bool Append(std::string_view name, std::string_view text) override;
  bool Replace(std::string_view name, std::string_view text) override;
  ReadState FirstWord(std::string_view name, std::size_t limit, std::string* word) override;
  ReadState FirstBytes(std::string_view name, std::size_t count, std::string* bytes) override;
  ReadState ReadLines(std::string_view name, LineSink& sink) override;
  ResolvedName Resolve(std::string_view name) override;

 private:
  // Where the file called `name` is.
  std::string Path(std::string_view name) const;
  // The folder's own path, to name entries in it by.
  std::string Root() const { return root_.empty() ? "." : root_; }

  std::string root_;
};
