#pragma once

// A game folder in memory that changes can be made to, as the fixer makes
// them on disk: files written beside the old, put in place in one step, and
// folders. It can be made to fail as a disk does: a file that cannot be
// replaced, a disk that fills up, a read-only file, a link of another user's.
// It can also stop dead at a given step, as a killed program does, so that a
// test sees what the files hold at every moment of a change.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/folder_changes.h"
#include "memory_folder.h"

// Thrown at the step a killed program would not have got past.
struct Killed {};

class MemoryChanges : public MemoryFolder, public FolderChanges {
 public:
  FileSpot Look(std::string_view name) override {
    const std::string real = Real(name);
    if (foreign.count(name) != 0) {
      return {ReadState::kUnreadable, false, std::string(name), 0, EntryState::kForeignLink};
    }
    if (const auto entry = entries.find(real); entry != entries.end()) {
      return {ReadState::kUnreadable, false, real, 0, entry->second};
    }
    if (folders.count(real) != 0) {
      return {ReadState::kUnreadable, false, real, 0, EntryState::kFolder};
    }
    if (!Has(real)) {
      return {ReadState::kMissing, false, real, 0, EntryState::kMissing};
    }
    return {ReadState::kRead, readOnly.count(real) == 0, real, ModeOf(real), EntryState::kFile};
  }

  ReadState ReadBytes(std::string_view name, ByteSink& sink) override {
    const std::string real = Real(name);
    if (entries.count(real) != 0 || foreign.count(name) != 0) {
      return ReadState::kUnreadable;
    }
    const auto file = files.find(real);
    if (file == files.end()) {
      return ReadState::kMissing;
    }
    const std::string text = file->second;  // a copy, as a file opened stays as it was
    for (std::size_t at = 0; at < text.size(); at += block) {
      sink.Bytes(std::string_view(text).substr(at, block));
    }
    return ReadState::kRead;
  }

  std::unique_ptr<NewFile> Create(std::string_view name, std::uint32_t mode) override {
    Step();
    if (Has(std::string(name)) || CannotCreate(name)) {
      return nullptr;
    }
    files[std::string(name)] = "";
    modes[std::string(name)] = mode == 0 ? 0644 : mode;
    return std::make_unique<Written>(*this, std::string(name));
  }

  bool CopyBytes(std::string_view from, std::string_view to) override {
    std::unique_ptr<NewFile> copy = Create(to, 0);
    const auto file = files.find(Real(from));
    if (copy == nullptr || file == files.end()) {
      return false;
    }
    const std::string text = file->second;
    if (!copy->Write(text) || !copy->Close()) {
      failure = copy->Why();
      return false;
    }
    return true;
  }

  bool Move(std::string_view from, std::string_view to) override {
    Step();
    if (failingMoves.count(to) != 0 || movesLeft == 0) {
      return false;
    }
    if (movesLeft > 0) {
      --movesLeft;
    }
    if (folders.count(from) != 0) {
      return MoveFolder(std::string(from), std::string(to));
    }
    const auto file = files.find(from);
    if (file == files.end()) {
      return false;
    }
    files[std::string(to)] = file->second;
    modes[std::string(to)] = ModeOf(std::string(from));
    files.erase(std::string(from));
    return true;
  }

  bool Remove(std::string_view name) override {
    Step();
    return files.erase(std::string(name)) == 1;
  }

  bool MakeFolder(std::string_view name) override {
    Step();
    return !CannotCreate(name) && folders.insert(std::string(name)).second;
  }

  bool RemoveFolder(std::string_view name) override {
    Step();
    if (!List(name).empty()) {
      return false;
    }
    return folders.erase(std::string(name)) == 1;
  }

  std::vector<std::string> List(std::string_view folder) override {
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::set<std::string> names;
    const auto add = [&](const std::string& path) {
      if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
        const std::string rest = path.substr(prefix.size());
        names.insert(rest.substr(0, rest.find('/')));
      }
    };
    for (const auto& [name, text] : files) {
      add(name);
    }
    for (const std::string& name : folders) {
      add(name);
    }
    return {names.begin(), names.end()};
  }

  std::string_view LineEnd() const override { return lineEnd; }
  std::string Why() const override { return failure; }

  // Every file and folder with what it holds, for comparing states.
  std::map<std::string, std::string> State() const {
    std::map<std::string, std::string> state(files.begin(), files.end());
    for (const std::string& folder : folders) {
      state[folder + "/"] = "<folder>";
    }
    return state;
  }

  // The files of the game, without the fixer's backups.
  std::map<std::string, std::string> GameFiles() const {
    std::map<std::string, std::string> game;
    for (const auto& [name, text] : files) {
      if (name.rfind("kdx-cvar-fix-backups/", 0) != 0) {
        game[name] = text;
      }
    }
    return game;
  }

  std::string lineEnd = "\n";
  std::map<std::string, std::string, std::less<>> links;  // name to the file it leads to
  std::set<std::string, std::less<>> foreign;             // names that are other users' links
  std::set<std::string, std::less<>> readOnly;
  std::set<std::string, std::less<>> failingMoves;  // names nothing can be put in place of
  std::int64_t movesLeft = -1;  // moves that succeed before every further one fails; -1: all
  std::set<std::string, std::less<>> failingCreates;  // names no new file can be made at
  std::set<std::string, std::less<>> folders;
  std::map<std::string, std::uint32_t> modes;
  std::int64_t spaceLeft = -1;               // bytes that can still be written; -1: no end
  std::string failure = "the disk says no";  // why the last call that failed did
  std::int64_t stepsLeft = -1;               // steps taken before it is killed; -1: never
  std::size_t block = 4096;

 private:
  class Written : public NewFile {
   public:
    Written(MemoryChanges& folder, std::string name) : folder_(folder), name_(std::move(name)) {}
    ~Written() override {
      if (!closed_) {
        folder_.files.erase(name_);
      }
    }
    bool Write(std::string_view bytes) override {
      if (folder_.spaceLeft >= 0 && static_cast<std::int64_t>(bytes.size()) > folder_.spaceLeft) {
        why_ = "the disk is full";
        return false;
      }
      if (folder_.spaceLeft >= 0) {
        folder_.spaceLeft -= static_cast<std::int64_t>(bytes.size());
      }
      folder_.files[name_] += bytes;
      return true;
    }
    bool Close() override {
      folder_.Step();
      closed_ = true;
      return true;
    }
    std::string Why() const override { return why_; }

   private:
    MemoryChanges& folder_;
    std::string name_;
    std::string why_;
    bool closed_ = false;
  };

  void Step() {
    if (stepsLeft == 0) {
      throw Killed{};
    }
    if (stepsLeft > 0) {
      --stepsLeft;
    }
  }

  bool CannotCreate(std::string_view name) const { return failingCreates.count(name) != 0; }

  std::string Real(std::string_view name) const {
    const auto link = links.find(name);
    return link == links.end() ? std::string(name) : link->second;
  }

  std::uint32_t ModeOf(const std::string& name) const {
    const auto mode = modes.find(name);
    return mode == modes.end() ? 0644 : mode->second;
  }

  bool MoveFolder(const std::string& from, const std::string& to) {
    const std::map<std::string, std::string, std::less<>> before = files;
    for (const auto& [name, text] : before) {
      if (name.compare(0, from.size() + 1, from + "/") == 0) {
        files[to + name.substr(from.size())] = text;
        files.erase(name);
      }
    }
    folders.erase(from);
    folders.insert(to);
    return true;
  }
};
