#pragma once

// The real file code's tests: in a scratch folder made the process's working
// folder, where the editor's bare file names land, and in a game folder
// named by its path, as the status program is given one. The cases that hold
// on every platform are written once (working_folder_test.cpp) and run
// against each platform's implementation; what differs between platforms is
// declared here and defined beside that platform's own cases
// (working_folder_<platform>_test.cpp).

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/working_folder.h"
#include "scratch_dir.h"

// The bytes a file holds once this platform's file code has written `text`,
// whose lines end in "\n": the same on Linux, CR LF on Windows.
std::string OnDisk(const std::string& text);

// The size, in bytes, that no file may grow past under UnderFileSizeLimit;
// 0 where this run can have no such limit.
std::size_t FileSizeLimit();

// Runs `write` with every file held to FileSizeLimit(), so that a write
// beyond it fails part-way, as on a disk that fills up. Linux sets the limit
// for the call alone; under Wine it is set on Wine for the whole run.
// Returns what `write` returned.
bool UnderFileSizeLimit(const std::function<bool()>& write);

// The file's first word, read no further than the editor reads the marker.
inline std::string FirstWordOf(GameFolder& folder, std::string_view name) {
  std::string word;
  folder.FirstWord(name, 4, &word);
  return word;
}

class InWorkingFolder : public testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(home_); }

  ScratchDir dir;
  WorkingFolder folder;

 private:
  std::filesystem::path home_;
};

// A folder whose name has a blank and letters from outside any one code page.
inline const std::string kOddFolderName = "KDX \xC3\x9C\xCE\xA9\xE6\xB8\xB8";

// Takes a file's lines whole.
struct WholeLines : LineSink {
  void Part(std::string_view text, bool lineEnds) override {
    line += text;
    if (lineEnds) {
      lines.push_back(line);
      line.clear();
    }
  }
  std::vector<std::string> lines;
  std::string line;
};

class InNamedFolder : public testing::Test {
 protected:
  InNamedFolder() { std::filesystem::create_directory(game); }

  // The file `name`, in UTF-8, inside the game folder.
  std::filesystem::path File(const std::string& name) const {
    return game / std::filesystem::u8path(name);
  }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(File(name), std::ios::binary) << text;
  }
  // Reads the file's lines into `read`.
  ReadState Read(const std::string& name) {
    WholeLines lines;
    const ReadState state = folder.ReadLines(name, lines);
    read = lines.lines;
    return state;
  }

  struct Named {
    std::string name;
    ReadState state;
  };
  // Each name reads as its state says, and gives no line.
  void ExpectStates(const std::vector<Named>& names) {
    for (const Named& c : names) {
      SCOPED_TRACE(testing::PrintToString(c.name));
      EXPECT_EQ(Read(c.name), c.state);
      EXPECT_TRUE(read.empty());
    }
  }

  ScratchDir dir;
  const std::filesystem::path game =
      std::filesystem::u8path(dir.path()) / std::filesystem::u8path(kOddFolderName);
  WorkingFolder folder{game.u8string()};
  std::vector<std::string> read;
};
