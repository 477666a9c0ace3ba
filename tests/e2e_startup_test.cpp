/*
 * Runs the real editor in a scratch game folder, leaving at the first menu, and checks what
 * start-up did to the folder. Each case sets up the marker and autoexec.cfg, then compares the
 * console head, the marker and autoexec.cfg. When the start generates, the marker becomes "no" and
 * the exec block is appended; otherwise both files stay as they were. A folder already generated
 * must stay byte for byte the same on a later start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "editor_process.h"
#include "test_support.h"
#include "texts.h"

namespace {

using texts::kGenerating;
using texts::kLaterRun;
// Console head of a first run: the first-run notice, then the generating notice.
const std::string kFirstStart = texts::kFirstRun + kGenerating;

class EndToEndStartUp : public testing::Test {
 protected:
  // Starts the editor in the game folder and leaves it with Exit at the first
  // menu; checks the status and that the console shows `head`, the banner and
  // the menu.
  void StartAndExpect(const std::string& head) {
    // "17\n" picks Exit at the first menu, so the run ends right after the menu appears.
    const EditorRun run = RunEditorProcess(dir.path(), "17\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console, head + texts::kBanner + texts::Selection());
  }
  void PutMarker(const std::string& text) { WriteFile(Path("firstruncheck.voxa"), text); }
  std::string Marker() const { return ReadFile(Path("firstruncheck.voxa")); }
  std::string Autoexec() const { return ReadFile(Path("autoexec.cfg")); }
  std::string Path(const std::string& name) const { return dir.file(name); }

  ScratchDir dir;
};

TEST_F(EndToEndStartUp, FirstStartOverTheFolderItFinds) {
  const struct {
    const char* what;
    const char* marker;    // nullptr: no marker
    const char* autoexec;  // nullptr: no autoexec.cfg; else its lines as "\n"
    std::string head;
    bool generates;
  } cases[] = {
      {"marker yes, no autoexec.cfg", "yes", nullptr, kFirstStart, true},
      {"marker yes, lines ending in a line end", "yes\n", "bind x jump\n", kFirstStart, true},
      {"marker yes, last line without line end", "yes", "bind x jump\nbind c duck", kFirstStart,
       true},
      {"no marker at all", nullptr, nullptr, texts::kUnreadableMarker + kGenerating, true},
      {"marker no", "no", "bind x jump\n", kLaterRun, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is shared by all cases, so both files are removed first; otherwise one case's
    // generated files would carry over into the next.
    std::filesystem::remove(Path("firstruncheck.voxa"));
    std::filesystem::remove(Path("autoexec.cfg"));
    if (c.marker != nullptr) {
      PutMarker(c.marker);
    }
    // Written in the target's line ends, so that for the Windows build "bind x jump\n" is already
    // "bind x jump\r\n", as it would appear in its files.
    const std::string before = c.autoexec != nullptr ? FileText(c.autoexec) : "";
    if (c.autoexec != nullptr) {
      WriteFile(Path("autoexec.cfg"), before);
    }
    StartAndExpect(c.head);
    EXPECT_EQ(Marker(), c.generates ? "no" : c.marker);
    // Generating appends rather than replaces: "bind x jump\n" becomes that line followed by the
    // exec block.
    EXPECT_EQ(Autoexec(), c.generates ? before + FileText(texts::kExecBlock) : before);
  }
}

TEST_F(EndToEndStartUp, SecondStartChangesNothing) {
  PutMarker("yes");
  StartAndExpect(kFirstStart);
  const auto afterFirst = Snapshot(dir.path());
  EXPECT_EQ(afterFirst.at("firstruncheck.voxa"), "no");
  EXPECT_EQ(afterFirst.at("autoexec.cfg"), FileText(texts::kExecBlock));
  StartAndExpect(kLaterRun);
  // The whole folder, not just the two files, must match the snapshot, so a later start may create
  // no file either.
  EXPECT_EQ(Snapshot(dir.path()), afterFirst);
}

}  // namespace
