#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/folder_changes.h"
#include "files/game_folder.h"

// A folder on disk: the process's working folder, meant to be the game's, or
// the one at a given path. Every "\n" that Append and Replace write becomes
// the platform's text line end; changes write bytes as they are.
class WorkingFolder : public GameFolder, public FolderChanges {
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

  FileSpot Look(std::string_view name) override;
  ReadState ReadBytes(std::string_view name, ByteSink& sink) override;
  std::unique_ptr<NewFile> Create(std::string_view name, std::uint32_t mode) override;
  bool CopyBytes(std::string_view from, std::string_view to) override;
  bool Move(std::string_view from, std::string_view to) override;
  bool Remove(std::string_view name) override;
  bool MakeFolder(std::string_view name) override;
  bool RemoveFolder(std::string_view name) override;
  std::vector<std::string> List(std::string_view folder) override;
  std::string_view LineEnd() const override;
  std::string Why() const override { return why_; }

 private:
  // Where the file called `name` is.
  std::string Path(std::string_view name) const;
  // The folder's own path, to name entries in it by.
  std::string Root() const { return root_.empty() ? "." : root_; }

  std::string ChangePath(std::string_view name) const;

  std::string root_;
  std::string why_;  // why the last change that failed did
};
