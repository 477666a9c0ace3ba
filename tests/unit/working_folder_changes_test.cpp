// The game folder on disk as the fixer changes it, as every platform has
// it: new files written beside the old and put in their place, folders made
// and removed, and what stands at a name looked at. Each platform's own
// cases (links, permissions) are in working_folder_<platform>_test.cpp.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "in_working_folder.h"

namespace {

namespace fs = std::filesystem;
using FolderChangesOnDisk = InNamedFolder;

// Keeps every block that ReadBytes delivers and counts them, so a large file can be seen to arrive
// in more than one block.
struct Gathered : ByteSink {
  void Bytes(std::string_view bytes) override {
    text += bytes;
    ++blocks;
  }
  std::string text;
  int blocks = 0;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The file is opened in binary mode so no line endings are translated before comparing.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writing 200,000 bytes checks two things: the new file is fully written by Close, and reading it
// back takes several blocks.
TEST_F(FolderChangesOnDisk, NewFileTakesTheOldOnesPlaceInOneStep) {
  Put("raik_cvars.cfg", "old\n");
  std::unique_ptr<NewFile> file = folder.Create(".kdx-cvar-fix-1.tmp", 0);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Write("new "));
  EXPECT_TRUE(file->Write(std::string(200'000, 'x')));
  EXPECT_TRUE(file->Close());
  // Create returns nullptr for a name that already exists, even once the file is closed, so it
  // never writes over a file.
  EXPECT_EQ(folder.Create(".kdx-cvar-fix-1.tmp", 0), nullptr);
  // The old content stays in place until Move.
  EXPECT_EQ(ReadAll(File("raik_cvars.cfg")), "old\n");
  // Move replaces the existing file, and the temporary name is gone afterwards.
  EXPECT_TRUE(folder.Move(".kdx-cvar-fix-1.tmp", "raik_cvars.cfg"));
  EXPECT_FALSE(fs::exists(File(".kdx-cvar-fix-1.tmp")));
  Gathered read;
  EXPECT_EQ(folder.ReadBytes("raik_cvars.cfg", read), ReadState::kRead);
  EXPECT_EQ(read.text, "new " + std::string(200'000, 'x'));
  EXPECT_GT(read.blocks, 1);
}

TEST_F(FolderChangesOnDisk, FileDroppedBeforeItIsClosedIsGone) {
  {
    std::unique_ptr<NewFile> file = folder.Create(".kdx-cvar-fix-2.tmp", 0);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->Write("half a line"));
  }
  // A NewFile destroyed without Close takes its partial file with it.
  EXPECT_FALSE(fs::exists(File(".kdx-cvar-fix-2.tmp")));
}

TEST_F(FolderChangesOnDisk, FoldersAreMadeNamedAnewListedAndRemoved) {
  EXPECT_TRUE(folder.MakeFolder("kdx-cvar-fix-backups"));
  // Making a folder that already exists fails.
  EXPECT_FALSE(folder.MakeFolder("kdx-cvar-fix-backups"));
  EXPECT_TRUE(folder.MakeFolder("kdx-cvar-fix-backups/000001.new"));
  std::unique_ptr<NewFile> copy = folder.Create("kdx-cvar-fix-backups/000001.new/1", 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Write("copy"));
  EXPECT_TRUE(copy->Close());
  // The backup folder is filled under a ".new" name and then moved to its final name.
  EXPECT_TRUE(folder.Move("kdx-cvar-fix-backups/000001.new", "kdx-cvar-fix-backups/000001"));
  EXPECT_EQ(folder.List("kdx-cvar-fix-backups"), std::vector<std::string>{"000001"});
  EXPECT_EQ(folder.List("kdx-cvar-fix-backups/000001"), std::vector<std::string>{"1"});
  // RemoveFolder refuses a folder that still holds a file. It succeeds once the file is removed.
  EXPECT_FALSE(folder.RemoveFolder("kdx-cvar-fix-backups/000001"));
  EXPECT_TRUE(folder.Remove("kdx-cvar-fix-backups/000001/1"));
  EXPECT_TRUE(folder.RemoveFolder("kdx-cvar-fix-backups/000001"));
  EXPECT_TRUE(folder.List("kdx-cvar-fix-backups").empty());
  // Listing a missing folder gives an empty list rather than an error.
  EXPECT_TRUE(folder.List("no such folder").empty());
}

TEST_F(FolderChangesOnDisk, LookSaysWhatStandsAtAName) {
  Put("raik_cvars.cfg", "// Raik CVARs...\n");
  Put("nerith_cvars.cfg", "// Nerith CVARs...\n");
  fs::permissions(File("nerith_cvars.cfg"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(File("talvin_cvars.cfg"));
  const struct {
    const char* name;
    ReadState state;
    bool writable;
  } cases[] = {
      {"raik_cvars.cfg", ReadState::kRead, true},
      {"nerith_cvars.cfg", ReadState::kRead, false},
      {"osmer_cvars.cfg", ReadState::kMissing, false},
      {"talvin_cvars.cfg", ReadState::kUnreadable, false},
      {"no such folder/raik_cvars.cfg", ReadState::kMissing, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileSpot spot = folder.Look(c.name);
    EXPECT_EQ(spot.state, c.state);
    EXPECT_EQ(spot.writable, c.writable);
    // The name read from spot.real must equal the name asked for in every case here.
    EXPECT_EQ(spot.real, c.name);
  }
}

TEST_F(FolderChangesOnDisk, AddedLinesEndAsThePlatformsTextFilesDo) {
  // LineEnd must match what OnDisk makes of "\n" on this platform.
  EXPECT_EQ(std::string(folder.LineEnd()), OnDisk("\n"));
}

}  // namespace
