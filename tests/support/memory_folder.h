#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "files/first_word.h"
#include "files/game_folder.h"
#include "files/line_splitter.h"

// A game folder in memory, its files by name. It can be told that a file
// cannot be written, as a read-only file or a full disk would have it: every
// write to it then fails and changes nothing, until it heals. It can still
// be read. Names in `unreadable` stand for what is there but cannot be read,
// such as a folder or a FIFO; lines are read in blocks of `block` bytes.
class MemoryFolder : public GameFolder {
 public:
  bool Append(std::string_view name, std::string_view text) override {
    if (Failing(name)) {
      return false;
    }
    files[std::string(name)] += text;
    return true;
  }

  bool Replace(std::string_view name, std::string_view text) override {
    if (Failing(name)) {
      return false;
    }
    files[std::string(name)] = text;
    return true;
  }

  ReadState FirstWord(std::string_view name, std::size_t limit, std::string* word) override {
    word->clear();
    if (unreadable.count(name) != 0) {
      return ReadState::kUnreadable;
    }
    const auto file = files.find(name);
    if (file == files.end()) {
      return ReadState::kMissing;
    }
    std::string_view rest = file->second;
    const auto readSome = [&rest](char* buffer, std::size_t size) {
      const std::size_t n = std::min(size, rest.size());
      std::memcpy(buffer, rest.data(), n);
      rest.remove_prefix(n);
      return static_cast<long>(n);
    };
    ReadFirstWord(readSome, limit, word);
    return ReadState::kRead;
  }

  ReadState ReadLines(std::string_view name, LineSink& sink) override {
    if (unreadable.count(name) != 0) {
      return ReadState::kUnreadable;
    }
    const auto file = files.find(name);
    if (file == files.end()) {
      return ReadState::kMissing;
    }
    std::string_view rest = file->second;
    const auto readSome = [&rest](char* buffer, std::size_t size) {
      const std::size_t n = std::min(size, rest.size());
      std::memcpy(buffer, rest.data(), n);
      rest.remove_prefix(n);
      return static_cast<long>(n);
    };
    SplitLines(readSome, sink, block);
    return ReadState::kRead;
  }

  void Fail(const std::string& name) { failing_.insert(name); }
  void Heal(const std::string& name) { failing_.erase(name); }

  // The file's content; empty when it is missing.
  std::string Text(const std::string& name) const {
    const auto file = files.find(name);
    return file == files.end() ? "" : file->second;
  }
  bool Has(const std::string& name) const { return files.count(name) != 0; }

  std::map<std::string, std::string, std::less<>> files;
  std::set<std::string, std::less<>> unreadable;
  std::size_t block = kLineBlock;

 private:
  bool Failing(std::string_view name) const { return failing_.count(name) != 0; }

  std::set<std::string, std::less<>> failing_;
};
