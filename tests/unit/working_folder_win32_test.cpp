// The game folder on disk, on Windows alone: text files whose lines end in
// CR LF, the marker read in text mode, devices named like files, and a
// file-size limit that only Wine can have.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "in_working_folder.h"
#include "texts.h"

std::string OnDisk(const std::string& text) {
  return texts::WithLineEnds(text, "\r\n");
}

// A Windows program meets a file-size limit only under Wine, where the stage
// runs the case with one set on Wine itself and named in KDX_FILE_SIZE_LIMIT.
std::size_t FileSizeLimit() {
  const char* limit = std::getenv("KDX_FILE_SIZE_LIMIT");
  return limit == nullptr ? 0 : std::strtoul(limit, nullptr, 10);
}

bool UnderFileSizeLimit(const std::function<bool()>& write) {
  return write();
}

namespace {

using WorkingFolderWin32 = InWorkingFolder;
using WorkingFolderLinesWin32 = InNamedFolder;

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
}

// A device such as CON or NUL has its name in every folder; reading it would
// wait, or tell nothing.
TEST_F(WorkingFolderLinesWin32, DeviceIsNeverRead) {
  ExpectStates({
      {"con", ReadState::kUnreadable},
      {"nul", ReadState::kUnreadable},
  });
}

}  // namespace
