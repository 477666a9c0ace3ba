// The game folder on disk, on Linux: the working folder, its files named
// bare, and how they fail.

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "in_working_folder.h"

namespace {

using WorkingFolderPosix = InWorkingFolder;

TEST_F(WorkingFolderPosix, AppendAddsToTheEndAndReplaceStartsAfresh) {
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "// Raik CVARs...\n"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), "// Raik CVARs...\nclass_raik_ki_cost 1\n");
  WriteFile(dir.file("firstruncheck.voxa"), "yes\nand a great deal more\n");
  EXPECT_TRUE(folder.Replace("firstruncheck.voxa", "no"));
  EXPECT_EQ(ReadFile(dir.file("firstruncheck.voxa")), "no");
}

// A directory in the file's place or a full device takes nothing, and the
// next call writes as usual once the obstacle is gone.
TEST_F(WorkingFolderPosix, FileThatCannotBeWrittenFailsUntilTheObstacleIsGone) {
  std::filesystem::create_directory(dir.file("raik_cvars.cfg"));
  EXPECT_FALSE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_FALSE(folder.Replace("raik_cvars.cfg", "no"));
  std::filesystem::remove(dir.file("raik_cvars.cfg"));
  std::filesystem::create_symlink("/dev/full", dir.file("raik_cvars.cfg"));
  EXPECT_FALSE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  std::filesystem::remove(dir.file("raik_cvars.cfg"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 2\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), "class_raik_ki_cost 2\n");
}

// A file size limit lets only part of the line reach the file, as a disk
// that fills up part-way would: the part is taken back.
TEST_F(WorkingFolderPosix, LineCutShortLeavesTheFileAsItWas) {
  WriteFile(dir.file("raik_cvars.cfg"), "// Raik CVARs...\n");
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldhandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 24;
  setrlimit(RLIMIT_FSIZE, &tight);
  const bool written = folder.Append("raik_cvars.cfg", "class_hypraik_start_hp 500\n");
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldhandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), "// Raik CVARs...\n");
}

TEST_F(WorkingFolderPosix, FirstWordIsReadWithoutCreatingAndNoFurtherThanItsLimit) {
  EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.file("firstruncheck.voxa")));
  // White space that runs over many reads, then the word.
  WriteFile(dir.file("firstruncheck.voxa"), std::string(100'000, '\n') + " yes\nno");
  EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), "yes");
  // A device whose text never ends, and a folder: neither is read at all.
  std::string word;
  for (bool device : {true, false}) {
    std::filesystem::remove(dir.file("firstruncheck.voxa"));
    if (device) {
      std::filesystem::create_symlink("/dev/zero", dir.file("firstruncheck.voxa"));
    } else {
      std::filesystem::create_directory(dir.file("firstruncheck.voxa"));
    }
    EXPECT_EQ(folder.FirstWord("firstruncheck.voxa", 4, &word), ReadState::kUnreadable);
    EXPECT_EQ(word, "");
  }
}

// A link in the game folder is followed only when it is the user's own or
// the folder owner's; any other is a file that cannot be written or read,
// and what it points to stays as it was.
TEST_F(WorkingFolderPosix, LinkIsFollowedOnlyWhenTheUsersOrTheFolderOwners) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "giving a link and a folder to other users takes root";
  }
  const uid_t me = geteuid(), other = 65534, third = 65533;
  const struct {
    uid_t link;
    uid_t folder;
    bool followed;
  } cases[] = {{me, me, true}, {other, me, false}, {other, other, true}, {third, other, false}};
  ScratchDir outside;
  const std::string target = outside.file("profile");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "link of " << c.link << " in a folder of " << c.folder);
    ASSERT_EQ(chown(dir.path().c_str(), c.folder, c.folder), 0);
    for (const char* name : {"raik_cvars.cfg", "firstruncheck.voxa"}) {
      std::filesystem::remove(dir.file(name));
      std::filesystem::create_symlink(target, dir.file(name));
      ASSERT_EQ(lchown(dir.file(name).c_str(), c.link, c.link), 0);
    }
    WriteFile(target, "yes\n");
    EXPECT_EQ(FirstWordOf(folder, "firstruncheck.voxa"), c.followed ? "yes" : "");
    EXPECT_EQ(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"), c.followed);
    EXPECT_EQ(ReadFile(target), c.followed ? "yes\nclass_raik_ki_cost 1\n" : "yes\n");
    EXPECT_EQ(folder.Replace("firstruncheck.voxa", "no"), c.followed);
    EXPECT_EQ(ReadFile(target), c.followed ? "no" : "yes\n");
  }
}

// The user's own links reach their targets, one named from the game folder
// and one yet to be made among them; a link is never followed further on
// from a target that is itself a link, which nothing has checked.
TEST_F(WorkingFolderPosix, OwnLinkReachesItsTargetButNoLinkBeyondIt) {
  WriteFile(dir.file("real.cfg"), "// Raik CVARs...\n");
  std::filesystem::create_symlink("real.cfg", dir.file("raik_cvars.cfg"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_EQ(ReadFile(dir.file("real.cfg")), "// Raik CVARs...\nclass_raik_ki_cost 1\n");

  std::filesystem::create_symlink("new.voxa", dir.file("firstruncheck.voxa"));
  EXPECT_TRUE(folder.Replace("firstruncheck.voxa", "no"));
  EXPECT_EQ(ReadFile(dir.file("new.voxa")), "no");

  std::filesystem::create_symlink("raik_cvars.cfg", dir.file("osmer_cvars.cfg"));
  EXPECT_FALSE(folder.Append("osmer_cvars.cfg", "class_osmer_ki_cost 1\n"));
  EXPECT_EQ(FirstWordOf(folder, "osmer_cvars.cfg"), "");
  EXPECT_EQ(ReadFile(dir.file("real.cfg")), "// Raik CVARs...\nclass_raik_ki_cost 1\n");
}

}  // namespace
