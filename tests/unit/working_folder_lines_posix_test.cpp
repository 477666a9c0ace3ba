// Reading a folder on disk line by line, and finding a folder named on the
// command line: what is missing, what is there but cannot be read, and
// nothing that waits.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/folder_path.h"
#include "files/working_folder.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Joins the parts of each line until a part arrives with lineEnds set. A last line without "\n"
// appears in lines only if its final part is sent with lineEnds true.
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

class WorkingFolderLines : public testing::Test {
 protected:
  // Keeps only the completed lines, in read, for the test to check after the call.
  ReadState Read(const std::string& name) {
    Lines lines;
    const ReadState state = folder.ReadLines(name, lines);
    read = lines.lines;
    return state;
  }

  ScratchDir dir;
  // dir is declared first, so the scratch folder exists before folder is built on its path.
  WorkingFolder folder{dir.path()};
  std::vector<std::string> read;
};

TEST_F(WorkingFolderLines, FileIsReadAsItsBytesLineByLine) {
  // Only "\n" splits lines, so "\r" stays in the first line. The empty line is kept, and "exec x",
  // which has no final "\n", still comes as a line.
  WriteFile(dir.file("raik_cvars.cfg"), "// Raik CVARs...\r\nclass_raik_ki_cost 5\n\nexec x");
  EXPECT_EQ(Read("raik_cvars.cfg"), ReadState::kRead);
  EXPECT_EQ(read,
            (std::vector<std::string>{"// Raik CVARs...\r", "class_raik_ki_cost 5", "", "exec x"}));
  fs::create_directory(dir.file("cfg"));
  WriteFile(dir.file("cfg/binds.cfg"), "bind k kill\n");
  EXPECT_EQ(Read("cfg/binds.cfg"), ReadState::kRead);
  EXPECT_EQ(read, std::vector<std::string>{"bind k kill"});
}

// Lines of every length across many blocks, the longest of several blocks.
TEST_F(WorkingFolderLines, LargeFileComesWhole) {
  std::vector<std::string> lines;
  std::string text;
  // Lengths go 0, 13, 104, 741, 5200, 36413, 254904 and on modulo 300000 until the text reaches 3
  // MiB. Letters cycle a to z by line index, so a line joined or split in the wrong place shows
  // up.
  for (std::size_t length = 0; text.size() < 3 * 1024 * 1024; length = (length * 7 + 13) % 300000) {
    lines.push_back(std::string(length, 'a' + lines.size() % 26));
    text += lines.back() + "\n";
  }
  WriteFile(dir.file("big.cfg"), text);
  EXPECT_EQ(Read("big.cfg"), ReadState::kRead);
  EXPECT_EQ(read, lines);
}

TEST_F(WorkingFolderLines, MissingIsToldFromUnreadable) {
  WriteFile(dir.file("plain.cfg"), "x\n");
  fs::create_directory(dir.file("folder.cfg"));
  // Opening a FIFO for reading waits for a writer, and /dev/zero never ends. Either would hang the
  // test if the read did not turn them away.
  ASSERT_EQ(mkfifo(dir.file("fifo.cfg").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dir.file("device.cfg"));
  fs::create_symlink("nowhere.cfg", dir.file("dangling.cfg"));
  const struct {
    std::string name;
    ReadState state;
  } cases[] = {
      {"nowhere.cfg", ReadState::kMissing},
      {"dangling.cfg", ReadState::kMissing},
      {"plain.cfg/below.cfg", ReadState::kMissing},
      {std::string("plain.cfg\0.txt", 14), ReadState::kMissing},
      {"folder.cfg", ReadState::kUnreadable},
      {"fifo.cfg", ReadState::kUnreadable},
      {"device.cfg", ReadState::kUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.name), c.state);
    // A read that fails delivers no lines.
    EXPECT_TRUE(read.empty());
  }
}

TEST_F(WorkingFolderLines, FileWithoutReadPermissionIsUnreadable) {
  // Root is not stopped by permission bits, so the check would fail for it.
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any file";
  }
  WriteFile(dir.file("raik_cvars.cfg"), "x\n");
  chmod(dir.file("raik_cvars.cfg").c_str(), 0);
  EXPECT_EQ(Read("raik_cvars.cfg"), ReadState::kUnreadable);
}

TEST(FindFolder, FolderIsFoundByAnyPathAsAnAbsoluteOne) {
  ScratchDir dir;
  fs::create_directory(dir.file("KDX game"));
  WriteFile(dir.file("file"), "");
  const fs::path home = fs::current_path();
  // FindFolder resolves relative names against the working folder. It is changed only for these
  // calls and restored before any check runs.
  fs::current_path(dir.path());
  const FolderPath relative = FindFolder("KDX game/../KDX game");
  const FolderPath working = FindFolder(".");
  const FolderPath missing = FindFolder("nowhere");
  const FolderPath file = FindFolder("file");
  fs::current_path(home);
  // canonical resolves ".." and links, so the expected path is the one FindFolder must give.
  const std::string absolute = fs::canonical(dir.file("KDX game")).string();
  EXPECT_EQ(relative.state, FolderPath::kFound);
  EXPECT_EQ(relative.absolute, absolute);
  EXPECT_EQ(working.absolute, fs::canonical(dir.path()).string());
  EXPECT_EQ(missing.state, FolderPath::kMissing);
  EXPECT_EQ(FindFolder("").state, FolderPath::kMissing);
  EXPECT_EQ(file.state, FolderPath::kNotAFolder);
  // A path below a regular file counts as missing, not as kNotAFolder.
  EXPECT_EQ(FindFolder(dir.file("file/below")).state, FolderPath::kMissing);
}

TEST(FindFolder, FolderWithoutReadPermissionCannotBeRead) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads any folder";
  }
  ScratchDir dir;
  fs::create_directory(dir.file("locked"));
  chmod(dir.file("locked").c_str(), 0);
  EXPECT_EQ(FindFolder(dir.file("locked")).state, FolderPath::kUnreadable);
  // Gives the folder its permissions back after the check.
  chmod(dir.file("locked").c_str(), 0755);
}

}  // namespace
