// The game folder on disk, as every platform has it: files written and
// taken back, the marker's first word, a file read line by line as its
// bytes, and a folder named on the command line found. Each platform's own
// cases are in working_folder_<platform>_test.cpp.

#include <filesystem>
#include <string>
#include <vector>

#include "files/folder_path.h"
#include "in_working_folder.h"

namespace {

namespace fs = std::filesystem;

using WorkingFolderTest = InWorkingFolder;
using WorkingFolderLines = InNamedFolder;

TEST_F(WorkingFolderTest, AppendAddsToTheEndAndReplaceStartsAfresh) {
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "// Raik CVARs...\n"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")),
            OnDisk("// Raik CVARs...\nclass_raik_ki_cost 1\n"));
  // What the file held stays as it was, whatever its line ends.
  const std::string held = "bind x jump\nbind c duck\r\nbind v crouch";
  WriteFile(dir.file("autoexec.cfg"), held);
  EXPECT_TRUE(folder.Append("autoexec.cfg", "\n// VOXA execution commands...\nexec a"));
  EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")),
            held + OnDisk("\n// VOXA execution commands...\nexec a"));
  WriteFile(dir.file("firstruncheck.voxa"), "yes\r\nand a great deal more\n");
  EXPECT_TRUE(folder.Replace("firstruncheck.voxa", "no"));
  EXPECT_EQ(ReadFile(dir.file("firstruncheck.voxa")), "no");
}

// A folder in the file's place takes nothing, and the next call writes as
// usual once it is gone.
TEST_F(WorkingFolderTest, FolderInTheFilesPlaceTakesNothingUntilItIsGone) {
  fs::create_directory(dir.file("raik_cvars.cfg"));
  EXPECT_FALSE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_FALSE(folder.Replace("raik_cvars.cfg", "no"));
  fs::remove(dir.file("raik_cvars.cfg"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 2\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), OnDisk("class_raik_ki_cost 2\n"));
}

// Only part of the line gets into a file that reaches its size limit, as on
// a disk that fills up part-way: the part is taken back.
TEST_F(WorkingFolderTest, LineCutShortLeavesTheFileAsItWas) {
  const std::size_t limit = FileSizeLimit();
  if (limit == 0) {
    GTEST_SKIP() << "no file-size limit in this run (KDX_FILE_SIZE_LIMIT)";
  }
  const std::string before(limit - 10, '#');
  WriteFile(dir.file("raik_cvars.cfg"), before);
  EXPECT_FALSE(UnderFileSizeLimit(
      [&] { return folder.Append("raik_cvars.cfg", "class_hypraik_start_hp 500\n"); }));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), before);
}

TEST_F(WorkingFolderTest, FirstWordIsReadWithoutCreatingAndNoFurtherThanItsLimit) {
  EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), "");
  EXPECT_FALSE(fs::exists(dir.file("firstruncheck.voxa")));
  // White space that runs over many reads, then the word.
  WriteFile(dir.file("firstruncheck.voxa"), std::string(100'000, '\n') + " yes\nno");
  EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), "yes");
  WriteFile(dir.file("firstruncheck.voxa"), "yesterday");
  EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), "yest");
  // A folder is not read at all.
  fs::remove(dir.file("firstruncheck.voxa"));
  fs::create_directory(dir.file("firstruncheck.voxa"));
  std::string word = "left over";
  EXPECT_EQ(folder.FirstWord("firstruncheck.voxa", 4, &word), ReadState::kUnreadable);
  EXPECT_EQ(word, "");
}

TEST_F(WorkingFolderLines, FileIsReadAsItsBytesLineByLine) {
  Put("raik_cvars.cfg", "// Raik CVARs...\r\nclass_raik_ki_cost 5\r\nbind k kill\n\nexec x");
  EXPECT_EQ(Read("raik_cvars.cfg"), ReadState::kRead);
  EXPECT_EQ(read, (std::vector<std::string>{"// Raik CVARs...\r", "class_raik_ki_cost 5\r",
                                            "bind k kill", "", "exec x"}));
  fs::create_directory(File("cfg"));
  Put("cfg/binds.cfg", "bind k kill\n");
  EXPECT_EQ(Read("cfg/binds.cfg"), ReadState::kRead);
  EXPECT_EQ(read, std::vector<std::string>{"bind k kill"});
}

// Lines of every length across many blocks, the longest of several blocks.
TEST_F(WorkingFolderLines, LargeFileComesWhole) {
  std::vector<std::string> lines;
  std::string text;
  for (std::size_t length = 0; text.size() < 3 * 1024 * 1024; length = (length * 7 + 13) % 300000) {
    lines.push_back(std::string(length, static_cast<char>('a' + lines.size() % 26)));
    text += lines.back() + "\n";
  }
  Put("big.cfg", text);
  EXPECT_EQ(Read("big.cfg"), ReadState::kRead);
  EXPECT_EQ(read, lines);
}

TEST_F(WorkingFolderLines, MissingIsToldFromUnreadable) {
  Put("plain.cfg", "x\n");
  fs::create_directory(File("folder.cfg"));
  ExpectStates({
      {"nowhere.cfg", ReadState::kMissing},
      {"what?.cfg", ReadState::kMissing},
      {"plain.cfg/below.cfg", ReadState::kMissing},
      {std::string("plain.cfg\0.txt", 14), ReadState::kMissing},
      {"\xFF.cfg", ReadState::kMissing},
      {"folder.cfg", ReadState::kUnreadable},
  });
}

// Relative, absolute, "." and ".." alike: the folder is found as one
// absolute path with nothing to resolve in it.
TEST(FindFolder, FolderIsFoundByAnyPathAsAnAbsoluteOne) {
  ScratchDir dir;
  const fs::path game = fs::u8path(dir.path()) / fs::u8path(kOddFolderName);
  fs::create_directory(game);
  WriteFile(dir.file("file"), "");
  const fs::path home = fs::current_path();
  fs::current_path(dir.path());
  const FolderPath relative = FindFolder(kOddFolderName + "/../" + kOddFolderName);
  const FolderPath working = FindFolder(".");
  const FolderPath missing = FindFolder("nowhere");
  const FolderPath file = FindFolder("file");
  fs::current_path(home);
  const FolderPath named = FindFolder(game.u8string());
  for (const FolderPath& found : {relative, named}) {
    EXPECT_EQ(found.state, FolderPath::kFound);
    EXPECT_EQ(found.absolute, fs::canonical(game).u8string());
  }
  EXPECT_EQ(working.state, FolderPath::kFound);
  EXPECT_EQ(working.absolute, fs::canonical(fs::u8path(dir.path())).u8string());
  EXPECT_EQ(missing.state, FolderPath::kMissing);
  EXPECT_EQ(FindFolder("").state, FolderPath::kMissing);
  EXPECT_EQ(file.state, FolderPath::kNotAFolder);
  EXPECT_EQ(FindFolder(dir.file("file/below")).state, FolderPath::kMissing);
}

}  // namespace
