// Symbolic links in a game folder that others may write to. Another user's
// link in place of the marker or a script is a file that cannot be read or
// written, whatever it points to, and is reported like one; the user's own
// links lead where they always did.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "other_user.h"
#include "program_under_test.h"
#include "scratch_dir.h"
#include "texts.h"

namespace {

namespace fs = std::filesystem;

const std::string kMarker = "firstruncheck.voxa";
const std::string kScript = "raik_cvars.cfg";

// Raik, Normal, start_hp = 500, Back, Back, Exit.
const char kInput[] = "12\n1\n7\n500\n13\n5\n17\n";

// What a session on kInput shows after the start-up lines, `scriptError`
// after every line that does not reach the script.
std::string Session(const std::string& scriptError) {
  const std::string forms = texts::Forms(texts::kRaikForms);
  const std::string page = texts::Page("raik");
  return texts::Selection() + scriptError + forms + page + texts::kValuePrompt + scriptError +
         page + forms + texts::Selection();
}

class Links : public testing::Test {
 protected:
  void SetUp() override {
    if (Editor().windows) {
      GTEST_SKIP() << "the Windows build's file code is unchanged, and Wine follows links itself";
    }
    // Shared by all, but not sticky, where Linux might refuse such links
    // itself: here only the editor can.
    fs::permissions(dir.path(), fs::perms(0777));
  }

  // A symbolic link called `name` in the game folder to `target`.
  void Link(const std::string& name, const std::string& target) const {
    fs::create_symlink(target, dir.file(name));
  }

  ScratchDir dir;
  ScratchDir elsewhere;
};

// Another user has put links to the user's profile in place of the marker
// and of Raik's script. The profile stays as it was: the marker reads as
// unreadable, so the start-up block goes into the folder's own autoexec.cfg,
// and every line meant for the script is reported as not written.
TEST_F(Links, AnotherUsersLinksAreFilesThatCannotBeUsed) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "giving a link to another user takes root";
  }
  const std::string profile = elsewhere.file(".profile");
  WriteFile(profile, "yes\n# the user's own\n");
  for (const std::string& name : {kMarker, kScript}) {
    Link(name, profile);
    ASSERT_EQ(lchown(dir.file(name).c_str(), OtherUser::kId, OtherUser::kId), 0);
  }
  const Ended run = RunToEnd(Editor(), {dir.path()}, kInput);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, texts::kUnreadableMarker + texts::kGenerating +
                             texts::WriteError(kMarker) + texts::kBanner +
                             Session(texts::WriteError(kScript)));
  EXPECT_EQ(ReadFile(profile), "yes\n# the user's own\n");
  EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")), texts::kExecBlock);
  EXPECT_TRUE(fs::is_symlink(dir.file(kMarker)));
  EXPECT_TRUE(fs::is_symlink(dir.file(kScript)));
}

// The user's own links, one to a marker and one to a script kept elsewhere,
// are read and written through as before.
TEST_F(Links, UsersOwnLinksKeepWorking) {
  WriteFile(elsewhere.file("marker"), "yes");
  Link(kMarker, elsewhere.file("marker"));
  Link(kScript, elsewhere.file("raik.cfg"));
  const Ended run = RunToEnd(Editor(), {dir.path()}, kInput);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, texts::kFirstRun + texts::kGenerating + texts::kBanner + Session(""));
  EXPECT_EQ(ReadFile(elsewhere.file("marker")), "no");
  EXPECT_EQ(ReadFile(elsewhere.file("raik.cfg")), "// Raik CVARs...\nclass_raik_start_hp 500\n");
  EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")), texts::kExecBlock);
}

}  // namespace
