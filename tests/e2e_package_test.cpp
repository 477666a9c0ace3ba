// A package as a player unpacks it into the game folder. The Windows stage
// unpacks each package into a folder of its own, names it in
// KDX_PACKAGE_DIR and the program in it in KDX_EDITOR: the marker the
// package ships must make the first start there a first run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "editor_process.h"
#include "test_support.h"
#include "texts.h"

namespace {

TEST(EndToEndPackage, FirstStartInTheUnpackedFolderIsAFirstRun) {
  const char* unpacked = std::getenv("KDX_PACKAGE_DIR");
  if (unpacked == nullptr || *unpacked == '\0') {
    GTEST_SKIP() << "no unpacked package named in KDX_PACKAGE_DIR";
  }
  const std::string dir = unpacked;
  const EditorRun run = RunEditorProcess(dir, "17\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console,
            texts::kFirstRun + texts::kGenerating + texts::kBanner + texts::Selection());
  EXPECT_EQ(ReadFile(dir + "/autoexec.cfg"), FileText(texts::kExecBlock));
  EXPECT_EQ(ReadFile(dir + "/firstruncheck.voxa"), "no");
}

}  // namespace
