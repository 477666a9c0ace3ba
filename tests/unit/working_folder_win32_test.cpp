// The game folder on disk, on Windows: text files whose lines end in CR LF,
// a write that fails part-way taken back, and the marker read in text mode.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "in_working_folder.h"

namespace {

using WorkingFolderWin32 = InWorkingFolder;

TEST_F(WorkingFolderWin32, EveryLineEndIsWrittenAsCrLf) {
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "// Raik CVARs...\n"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), "// Raik CVARs...\r\nclass_raik_ki_cost 1\r\n");
  // What the file held stays as it was, lone line ends and all.
  WriteFile(dir.file("autoexec.cfg"), "bind x jump\nbind c duck");
  EXPECT_TRUE(folder.Append("autoexec.cfg", "\n// VOXA execution commands...\nexec a"));
  EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")),
            "bind x jump\nbind c duck\r\n// VOXA execution commands...\r\nexec a");
  WriteFile(dir.file("firstruncheck.voxa"), "yes\r\nand a great deal more\r\n");
  EXPECT_TRUE(folder.Replace("firstruncheck.voxa", "no"));
  EXPECT_EQ(ReadFile(dir.file("firstruncheck.voxa")), "no");
}

TEST_F(WorkingFolderWin32, FileThatCannotBeWrittenFailsUntilTheObstacleIsGone) {
  std::filesystem::create_directory(dir.file("raik_cvars.cfg"));
  EXPECT_FALSE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_FALSE(folder.Replace("raik_cvars.cfg", "no"));
  std::filesystem::remove(dir.file("raik_cvars.cfg"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 2\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), "class_raik_ki_cost 2\r\n");
}

// Only part of the text gets into a file that reaches its size limit, as on
// a disk that fills up part-way: the part is taken back. A Windows program
// meets such a limit only under Wine, where the stage runs this case with
// one, named in KDX_FILE_SIZE_LIMIT.
TEST_F(WorkingFolderWin32, LineCutShortLeavesTheFileAsItWas) {
  const char* limit = std::getenv("KDX_FILE_SIZE_LIMIT");
  if (limit == nullptr || *limit == '\0') {
    GTEST_SKIP() << "no file-size limit for this run (KDX_FILE_SIZE_LIMIT)";
  }
  const std::size_t room = std::strtoul(limit, nullptr, 10);
  const std::string before(room - 10, '#');
  WriteFile(dir.file("raik_cvars.cfg"), before);
  EXPECT_FALSE(folder.Append("raik_cvars.cfg", "class_hypraik_start_hp 500\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), before);
}

// The marker is read as a text file: CR LF is a line end like any other, and
// a Ctrl-Z ends the text.
TEST_F(WorkingFolderWin32, MarkerIsReadInTextMode) {
  const struct {
    const char* marker;
    const char* word;
  } cases[] = {
      {"yes\r\n", "yes"},     {"\r\n\r\nno\r\n", "no"}, {"yes\x1a", "yes"},
      {"no\x1a\x1a", "no"},   {"yes\x1ano", "yes"},     {"\x1ayes", ""},
      {"\r\n\x1a\r\nno", ""}, {"\r\r\nyes\r", "yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.marker)));
    WriteFile(dir.file("firstruncheck.voxa"), c.marker);
    EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), c.word);
  }
  std::filesystem::remove(dir.file("firstruncheck.voxa"));
  EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("firstruncheck.voxa")));
}

}  // namespace
