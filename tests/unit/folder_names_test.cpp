// Names in a game folder on disk as the game, a Windows program, resolves
// them, on either platform: either slash, "." and "..", letters in any case;
// a file known by what it is, whatever its name; and its first bytes as they
// are.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/working_folder.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class FolderNames : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(fs::u8path(dir.file("cfg")));
    Put("raik_cvars.cfg", "class_raik_ki_cost 1\n");
    Put("cfg/binds.cfg", "bind k kill\r\nexec x\n");
  }
  void Put(const std::string& name, const std::string& text) const {
    WriteFile(fs::u8path(dir.file(name)).string(), text);
  }

  ScratchDir dir;
  WorkingFolder folder{dir.path()};
};

TEST_F(FolderNames, NameResolvesToThePathOnDisk) {
  const struct {
    std::string name;
    EntryState state;
    std::string path;
  } cases[] = {
      {"raik_cvars.cfg", EntryState::kFile, "raik_cvars.cfg"},
      {"RAIK_Cvars.CFG", EntryState::kFile, "raik_cvars.cfg"},
      {".\\raik_cvars.cfg", EntryState::kFile, "raik_cvars.cfg"},
      {"cfg\\BINDS.cfg", EntryState::kFile, "cfg/binds.cfg"},
      {"CFG//./gone/../binds.cfg", EntryState::kFile, "cfg/binds.cfg"},
      {"cfg/../cfg\\..\\raik_cvars.cfg", EntryState::kFile, "raik_cvars.cfg"},
      {"nowhere.cfg", EntryState::kMissing, "nowhere.cfg"},
      {"Cfg/Nowhere.cfg", EntryState::kMissing, "cfg/Nowhere.cfg"},
      {"Gone\\x.cfg", EntryState::kMissing, "Gone/x.cfg"},
      {"raik_cvars.cfg/x", EntryState::kMissing, "raik_cvars.cfg/x"},
      {std::string("raik\0.cfg", 9), EntryState::kMissing, std::string("raik\0.cfg", 9)},
      {"cfg", EntryState::kFolder, "cfg"},
      {".", EntryState::kFolder, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ResolvedName resolved = folder.Resolve(c.name);
    EXPECT_EQ(resolved.state, c.state);
    EXPECT_EQ(resolved.path, c.path);
  }
}

// Names of one file, a hard link among them, give one identity; another
// file gives another.
TEST_F(FolderNames, FileIsKnownByWhatItIsNotByItsName) {
  fs::create_hard_link(fs::u8path(dir.file("raik_cvars.cfg")), fs::u8path(dir.file("mine.cfg")));
  const FileId raik = folder.Resolve("raik_cvars.cfg").id;
  for (const char* name : {".\\RAIK_CVARS.cfg", "cfg/../raik_cvars.cfg", "Mine.cfg"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folder.Resolve(name).id, raik);
  }
  EXPECT_NE(folder.Resolve("cfg/binds.cfg").id, raik);
}

// What Resolve found is what reading takes.
TEST_F(FolderNames, ResolvedPathIsReadAsItIs) {
  struct Lines : LineSink {
    void Part(std::string_view text, bool) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
  } lines;
  EXPECT_EQ(folder.ReadLines(folder.Resolve("CFG\\Binds.cfg").path, lines), ReadState::kRead);
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"bind k kill\r", "exec x"}));
}

TEST_F(FolderNames, FirstBytesAreAsOnDisk) {
  Put("firstruncheck.voxa", "\xEF\xBB\xBFno\r\n\x1A more");
  std::string bytes;
  EXPECT_EQ(folder.FirstBytes("firstruncheck.voxa", 8, &bytes), ReadState::kRead);
  EXPECT_EQ(bytes, "\xEF\xBB\xBFno\r\n\x1A");
  EXPECT_EQ(folder.FirstBytes("firstruncheck.voxa", 100, &bytes), ReadState::kRead);
  EXPECT_EQ(bytes, "\xEF\xBB\xBFno\r\n\x1A more");
  EXPECT_EQ(folder.FirstBytes("nowhere", 8, &bytes), ReadState::kMissing);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(folder.FirstBytes("cfg", 8, &bytes), ReadState::kUnreadable);
}

}  // namespace
