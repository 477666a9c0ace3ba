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
#include "files/game_name.h"
#include "files/line_splitter.h"

// A game folder in memory, its files by name ("cfg/binds.cfg" for one in a
// folder). It can be told that a file cannot be written, as a read-only file
// or a full disk would have it: every write to it then fails and changes
// nothing, until it heals. It can still be read. Names in `entries` stand
// for what is there but cannot be read, such as a folder or a FIFO; lines
// are read in blocks of `block` bytes.
class MemoryFolder : public GameFolder {
  // Hands out `rest` a piece at a time, as a file is read.
  struct Reader {
    std::string_view rest;
    long operator()(char* buffer, std::size_t size) {
      const std::size_t n = std::min(size, rest.size());
      std::memcpy(buffer, rest.data(), n);
      rest.remove_prefix(n);
      return static_cast<long>(n);
    }
  };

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
    const std::string* text = nullptr;
    const ReadState state = Find(name, &text);
    if (text != nullptr) {
      ReadFirstWord(Reader{*text}, limit, word);
    }
    return state;
  }

  ReadState FirstBytes(std::string_view name, std::size_t count, std::string* bytes) override {
    const std::string* text = nullptr;
    const ReadState state = Find(name, &text);
    *bytes = text == nullptr ? "" : text->substr(0, count);
    return state;
  }

  ReadState ReadLines(std::string_view name, LineSink& sink) override {
    const std::string* text = nullptr;
    const ReadState state = Find(name, &text);
    if (text != nullptr) {
      SplitLines(Reader{*text}, sink, block);
    }
    return state;
  }

  // A file's identity is its name here: the one it resolves to.
  ResolvedName Resolve(std::string_view name) override {
    ResolvedName resolved;
    resolved.path = JoinParts(NameParts(name));
    const std::string found = Named(resolved.path);
    if (found.empty()) {
      resolved.state = IsFolder(resolved.path) ? EntryState::kFolder : EntryState::kMissing;
    } else {
      resolved.path = found;
      const auto entry = entries.find(found);
      resolved.state = entry == entries.end() ? EntryState::kFile : entry->second;
    }
    resolved.id = {0, std::hash<std::string>()(resolved.path)};
    return resolved;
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
  std::map<std::string, EntryState, std::less<>> entries;
  std::size_t block = kLineBlock;

 private:
  ReadState Find(std::string_view name, const std::string** text) const {
    if (entries.count(name) != 0) {
      return ReadState::kUnreadable;
    }
    const auto file = files.find(name);
    if (file == files.end()) {
      return ReadState::kMissing;
    }
    *text = &file->second;
    return ReadState::kRead;
  }

  // The name of a file or entry that `path` names, exactly or else in other
  // letters; empty if none does.
  std::string Named(const std::string& path) const {
    if (files.count(path) != 0 || entries.count(path) != 0) {
      return path;
    }
    return std::min(LeastLike(files, path), LeastLike(entries, path),
                    [](auto& a, auto& b) { return !a.empty() && (b.empty() || a < b); });
  }

  template <typename Map>
  static std::string LeastLike(const Map& map, const std::string& path) {
    std::string least;
    for (const auto& each : map) {
      if (SameLetters(each.first, path) && (least.empty() || each.first < least)) {
        least = each.first;
      }
    }
    return least;
  }

  bool IsFolder(const std::string& path) const {
    const auto below = files.lower_bound(path + "/");
    return path.empty() || (below != files.end() && below->first.rfind(path + "/", 0) == 0);
  }

  bool Failing(std::string_view name) const { return failing_.count(name) != 0; }

  std::set<std::string, std::less<>> failing_;
};
