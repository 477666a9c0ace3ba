// What needs attention, and what the report says of the marker and of
// autoexec.cfg, for each state they can be in.

#include "status/attention.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "status_run.h"
#include "status_texts.h"
#include "texts.h"

namespace {

using namespace status_texts;

const std::string kNoScripts = "No script yet: " + kAllLabels + ".\n\n";

// Unreadable: what is there but cannot be read; none: missing.
const std::optional<std::string> kNone;
const std::optional<std::string> kUnreadable = std::string("\0unreadable", 11);

void Put(MemoryFolder& folder, const std::string& name, const std::optional<std::string>& text) {
  if (text == kUnreadable) {
    folder.unreadable.insert(name);
  } else if (text) {
    folder.files[name] = *text;
  }
}

std::string AttentionTo(const std::string& problem) {
  return problem.empty() ? kNothingNeedsAttention : Attention({problem});
}

// What the marker's word means is the shared rule's to say (marker_test);
// here, what the report says of each meaning, and of a word to be shown.
TEST(NeedsAttention, MarkerThatDoesNotSayNo) {
  const std::string longWord(5000, 'y');
  const struct {
    std::optional<std::string> marker;
    std::string section;
    std::string problem;
  } cases[] = {
      {"no", kMarkerNo, ""},
      {"yes", kMarkerYes, kFirstRunToCome},
      {"\n \r\n\v", kMarkerNoWord, kMarkerHoldsNoWord},
      {"yes.", MarkerOtherWord("yes."), MarkerSays("yes.")},
      {"\x1b[2Jno", MarkerOtherWord("\\x1B[2Jno"), MarkerSays("\\x1B[2Jno")},
      {longWord, MarkerOtherWord(longWord.substr(0, 60) + "..."),
       MarkerSays(longWord.substr(0, 60) + "...")},
      {kNone, kMarkerMissing, kMarkerIsMissing},
      {kUnreadable, kMarkerCannotBeRead, kMarkerIsUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker.value_or("(none)").substr(0, 20));
    MemoryFolder folder;
    folder.files["autoexec.cfg"] = texts::kExecBlock;
    Put(folder, "firstruncheck.voxa", c.marker);
    const StatusRun run = RunStatusOn(folder);
    EXPECT_EQ(run.out, FolderLine("/games/KDX") + c.section + kRunsAll + "\n" + kNoScripts +
                           AttentionTo(c.problem));
    EXPECT_EQ(run.status, c.problem.empty() ? 0 : 1);
  }
}

TEST(NeedsAttention, AutoexecThatDoesNotRunEveryScript) {
  std::string allButRaik = "\n// VOXA execution commands...";
  for (const char* script : kScripts) {
    allButRaik += std::string(script) == "raik_cvars.cfg" ? "" : std::string("\nexec ") + script;
  }
  const struct {
    std::optional<std::string> autoexec;
    std::string section;
    std::string problem;
  } cases[] = {
      {texts::kExecBlock, kRunsAll, ""},
      {kNone, kAutoexecMissing, kAutoexecIsMissing},
      {kUnreadable, kAutoexecCannotBeRead, kAutoexecIsUnreadable},
      {allButRaik,
       "autoexec.cfg runs 15 of the 16 character scripts. It does not run raik_cvars.cfg.\n",
       NotRun("raik_cvars.cfg")},
      {"bind x jump\n", kRunsNone, NotRun(kAllScripts)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    MemoryFolder folder;
    folder.files["firstruncheck.voxa"] = "no";
    folder.files["talvin_cvars.cfg"] = "// Talvin CVARs...\n";
    Put(folder, "autoexec.cfg", c.autoexec);
    const StatusRun run = RunStatusOn(folder);
    EXPECT_EQ(run.out, FolderLine("/games/KDX") + kMarkerNo + c.section + "\n" +
                           "Talvin (Buddy): talvin_cvars.cfg, 1 visit\n\n" + "No script yet: " +
                           kAllLabels.substr(16) + ".\n\n" + AttentionTo(c.problem));
    EXPECT_EQ(run.status, c.problem.empty() ? 0 : 1);
  }
}

// A folder with any of the game's files in it may be the game folder.
TEST(NeedsAttention, FolderWithoutTheGameFilesOnly) {
  const struct {
    const char* what;
    std::optional<std::string> autoexec;
    std::optional<std::string> script;
    bool notTheGameFolder;
  } cases[] = {
      {"neither", kNone, kNone, true},
      {"an unreadable autoexec.cfg", kUnreadable, kNone, false},
      {"a character script", kNone, "", false},
      {"an unreadable character script", kNone, kUnreadable, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFolder folder;
    folder.files["firstruncheck.voxa"] = "no";
    Put(folder, "autoexec.cfg", c.autoexec);
    Put(folder, "zog_cvars.cfg", c.script);
    const std::string out = RunStatusOn(folder).out;
    EXPECT_EQ(out.find(kNotTheGameFolder) != std::string::npos, c.notTheGameFolder);
    EXPECT_EQ(out.find(ScriptIsUnreadable("zog_cvars.cfg")) != std::string::npos,
              c.script == kUnreadable);
  }
}

}  // namespace
