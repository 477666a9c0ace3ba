// Names in a game folder on Linux, where names may differ in case alone and
// where FIFOs, devices and other users' links stand among the files: what
// Resolve says of each.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "files/working_folder.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderNamesPosix, OfNamesInOtherLettersTheLeastIsTaken) {
  ScratchDir dir;
  WorkingFolder folder{dir.path()};
  // When the exact name exists, it wins. Otherwise Resolve takes the least by bytes among the
  // names that match in any case. 'B' sorts before 'b', so "B.cfg" < "b.CFG" < "b.cfg", and both
  // "B.CFG" and "B.cFg" give "B.cfg".
  for (const char* name : {"b.cfg", "B.cfg", "b.CFG"}) {
    WriteFile(dir.file(name), name);
  }
  EXPECT_EQ(folder.Resolve("b.cfg").path, "b.cfg");
  EXPECT_EQ(folder.Resolve("B.CFG").path, "B.cfg");
  EXPECT_EQ(folder.Resolve("B.cFg").path, "B.cfg");
}

TEST(FolderNamesPosix, WhatCannotBeReadIsNamedForWhatItIs) {
  ScratchDir dir;
  WorkingFolder folder{dir.path()};
  WriteFile(dir.file("real.cfg"), "x\n");
  fs::create_directory(dir.file("folder.cfg"));
  ASSERT_EQ(mkfifo(dir.file("fifo.cfg").c_str(), 0644), 0);
  // These are links the test's own user owns, so they are followed. A link to a device counts as
  // special, a link to nowhere as missing, and own.cfg as the file it points to, with the same id.
  fs::create_symlink("/dev/zero", dir.file("device.cfg"));
  fs::create_symlink("nowhere.cfg", dir.file("dangling.cfg"));
  fs::create_symlink("real.cfg", dir.file("own.cfg"));
  const struct {
    std::string name;
    EntryState state;
  } cases[] = {
      {"real.cfg", EntryState::kFile},      {"own.cfg", EntryState::kFile},
      {"folder.cfg", EntryState::kFolder},  {"fifo.cfg", EntryState::kSpecial},
      {"device.cfg", EntryState::kSpecial}, {"dangling.cfg", EntryState::kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(folder.Resolve(c.name).state, c.state);
  }
  EXPECT_EQ(folder.Resolve("own.cfg").id, folder.Resolve("real.cfg").id);
}

TEST(FolderNamesPosix, AnotherUsersLinkIsNotFollowed) {
  // Handing a link to another user with lchown takes root, so the test is skipped otherwise.
  if (geteuid() != 0) {
    GTEST_SKIP() << "giving a link to another user takes root";
  }
  ScratchDir dir;
  WorkingFolder folder{dir.path()};
  WriteFile(dir.file("real.cfg"), "x\n");
  fs::create_symlink("real.cfg", dir.file("planted.cfg"));
  // The link now belongs to another user, so Resolve must not follow it, and its id must differ
  // from its target's.
  ASSERT_EQ(lchown(dir.file("planted.cfg").c_str(), 65534, 65534), 0);
  EXPECT_EQ(folder.Resolve("planted.cfg").state, EntryState::kForeignLink);
  EXPECT_NE(folder.Resolve("planted.cfg").id, folder.Resolve("real.cfg").id);
}

TEST(FolderNamesPosix, FileWithoutReadPermission) {
  // Mode 0200 leaves the owner only write permission. Root reads the file anyway, which is why
  // root skips this test.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  ScratchDir dir;
  WorkingFolder folder{dir.path()};
  WriteFile(dir.file("raik_cvars.cfg"), "x\n");
  chmod(dir.file("raik_cvars.cfg").c_str(), 0200);
  EXPECT_EQ(folder.Resolve("raik_cvars.cfg").state, EntryState::kNoPermission);
}

}  // namespace
