// The game folder on disk, on Linux alone: links and their owners, devices
// and FIFOs, and files without permission. Text is written as it is, and a
// file-size limit is the process's own to set.

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "files/folder_path.h"
#include "in_working_folder.h"

std::string OnDisk(const std::string& text) {
  return text;
}

std::size_t FileSizeLimit() {
  return 4096;
}

bool UnderFileSizeLimit(const std::function<bool()>& write) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = FileSizeLimit();
  setrlimit(RLIMIT_FSIZE, &tight);
  const bool written = write();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  return written;
}

namespace {

namespace fs = std::filesystem;

using WorkingFolderPosix = InWorkingFolder;
using WorkingFolderLinesPosix = InNamedFolder;

// The user's own link to a full device is followed, and the device takes
// nothing.
TEST_F(WorkingFolderPosix, FullDeviceTakesNothingUntilItIsGone) {
  fs::create_symlink("/dev/full", dir.file("raik_cvars.cfg"));
  EXPECT_FALSE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_FALSE(folder.Replace("raik_cvars.cfg", "no"));
  fs::remove(dir.file("raik_cvars.cfg"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 2\n"));
  EXPECT_EQ(ReadFile(dir.file("raik_cvars.cfg")), "class_raik_ki_cost 2\n");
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
      fs::remove(dir.file(name));
      fs::create_symlink(target, dir.file(name));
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
  fs::create_symlink("real.cfg", dir.file("raik_cvars.cfg"));
  EXPECT_TRUE(folder.Append("raik_cvars.cfg", "class_raik_ki_cost 1\n"));
  EXPECT_EQ(ReadFile(dir.file("real.cfg")), "// Raik CVARs...\nclass_raik_ki_cost 1\n");

  fs::create_symlink("new.voxa", dir.file("firstruncheck.voxa"));
  EXPECT_TRUE(folder.Replace("firstruncheck.voxa", "no"));
  EXPECT_EQ(ReadFile(dir.file("new.voxa")), "no");

  fs::create_symlink("raik_cvars.cfg", dir.file("osmer_cvars.cfg"));
  EXPECT_FALSE(folder.Append("osmer_cvars.cfg", "class_osmer_ki_cost 1\n"));
  EXPECT_EQ(FirstWordOf(folder, "osmer_cvars.cfg"), "");
  EXPECT_EQ(ReadFile(dir.file("real.cfg")), "// Raik CVARs...\nclass_raik_ki_cost 1\n");
}

// Nothing is read that could wait or never end: a FIFO, or a device whose
// text never ends, reached through the user's own link. A link to nothing
// is a file that is missing.
TEST_F(WorkingFolderLinesPosix, FifoDeviceOrDanglingLinkIsNeverRead) {
  ASSERT_EQ(mkfifo(File("fifo.cfg").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", File("device.cfg"));
  fs::create_symlink("nowhere.cfg", File("dangling.cfg"));
  ExpectStates({
      {"dangling.cfg", ReadState::kMissing},
      {"fifo.cfg", ReadState::kUnreadable},
      {"device.cfg", ReadState::kUnreadable},
  });
  for (const char* name : {"fifo.cfg", "device.cfg"}) {
    SCOPED_TRACE(name);
    std::string word = "left over";
    EXPECT_EQ(folder.FirstWord(name, 4, &word), ReadState::kUnreadable);
    EXPECT_EQ(word, "");
  }
}

TEST_F(WorkingFolderLinesPosix, FileWithoutReadPermissionIsUnreadable) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  Put("raik_cvars.cfg", "x\n");
  chmod(File("raik_cvars.cfg").c_str(), 0);
  EXPECT_EQ(Read("raik_cvars.cfg"), ReadState::kUnreadable);
}

// A change reaches the file a link of the user's own leads to, where a new
// file is made beside it, with the permissions asked for whatever the umask.
TEST_F(WorkingFolderLinesPosix, ChangeReachesTheFileAnOwnLinkLeadsTo) {
  fs::create_directory(File("saves"));
  Put("saves/raik.cfg", "// Raik CVARs...\n");
  fs::permissions(File("saves/raik.cfg"), fs::perms(0640));
  fs::create_symlink("saves/raik.cfg", File("raik_cvars.cfg"));
  const FileSpot spot = folder.Look("raik_cvars.cfg");
  EXPECT_EQ(spot.state, ReadState::kRead);
  EXPECT_EQ(spot.real, "saves/raik.cfg");
  EXPECT_EQ(spot.mode, 0640u);
  const mode_t umask = ::umask(077);
  std::unique_ptr<NewFile> file = folder.Create("saves/.kdx-cvar-fix-1.tmp", spot.mode);
  ::umask(umask);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(fs::status(File("saves/.kdx-cvar-fix-1.tmp")).permissions(), fs::perms(0640));
  // A link to a link is looked at no further.
  fs::create_symlink("raik_cvars.cfg", File("osmer_cvars.cfg"));
  EXPECT_EQ(folder.Look("osmer_cvars.cfg").state, ReadState::kUnreadable);
}

TEST(FindFolderPosix, FolderWithoutReadPermissionCannotBeRead) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any folder";
  }
  ScratchDir dir;
  fs::create_directory(dir.file("locked"));
  chmod(dir.file("locked").c_str(), 0);
  EXPECT_EQ(FindFolder(dir.file("locked")).state, FolderPath::kUnreadable);
  chmod(dir.file("locked").c_str(), 0755);
}

}  // namespace
