// Reading a folder on disk line by line on Windows, and finding a folder
// named on the command line: CR LF and LF alike, folders named with blanks
// and letters outside ASCII, and devices that reading would wait on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/folder_path.h"
#include "files/working_folder.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A folder whose name has a blank and letters from outside any one code page.
const std::string kGameFolder = "KDX \xC3\x9C\xCE\xA9\xE6\xB8\xB8";

struct Lines : LineSink {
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

class WorkingFolderLinesWin32 : public testing::Test {
 protected:
  void SetUp() override {
    game = fs::u8path(dir.path()) / fs::u8path(kGameFolder);
    fs::create_directory(game);
  }
  void Put(const std::string& name, const std::string& text) {
    std::ofstream(game / fs::u8path(name), std::ios::binary) << text;
  }
  ReadState Read(const std::string& name) {
    WorkingFolder folder(game.u8string());
    Lines lines;
    const ReadState state = folder.ReadLines(name, lines);
    read = lines.lines;
    return state;
  }

  ScratchDir dir;
  fs::path game;
  std::vector<std::string> read;
};

TEST_F(WorkingFolderLinesWin32, LinesComeAsTheBytesInAFolderOfAnyName) {
  Put("raik_cvars.cfg", "// Raik CVARs...\r\nclass_raik_ki_cost 5\r\nbind k kill\nexec x");
  EXPECT_EQ(Read("raik_cvars.cfg"), ReadState::kRead);
  EXPECT_EQ(read, (std::vector<std::string>{"// Raik CVARs...\r", "class_raik_ki_cost 5\r",
                                            "bind k kill", "exec x"}));
}

TEST_F(WorkingFolderLinesWin32, MissingIsToldFromUnreadable) {
  fs::create_directory(game / "folder.cfg");
  const struct {
    std::string name;
    ReadState state;
  } cases[] = {
      {"nowhere.cfg", ReadState::kMissing},
      {"what?.cfg", ReadState::kMissing},
      {std::string("raik\0.cfg", 9), ReadState::kMissing},
      {"\xFF.cfg", ReadState::kMissing},
      {"folder.cfg", ReadState::kUnreadable},
      {"con", ReadState::kUnreadable},
      {"nul", ReadState::kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.name), c.state);
    EXPECT_TRUE(read.empty());
  }
}

TEST_F(WorkingFolderLinesWin32, FolderOfAnyNameIsFound) {
  Put("file", "");
  const FolderPath found = FindFolder(game.u8string());
  EXPECT_EQ(found.state, FolderPath::kFound);
  EXPECT_EQ(fs::u8path(found.absolute), fs::absolute(game));
  EXPECT_EQ(FindFolder((game / "nowhere").u8string()).state, FolderPath::kMissing);
  EXPECT_EQ(FindFolder((game / "file").u8string()).state, FolderPath::kNotAFolder);
}

}  // namespace
