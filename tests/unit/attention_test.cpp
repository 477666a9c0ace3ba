// What needs attention, for each state the marker, autoexec.cfg and the
// scripts can be in: the cause, and the one fix that is right for it.

#include "status/attention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/game_start.h"
#include "memory_folder.h"
#include "status/marker.h"
#include "status_texts.h"
#include "texts.h"

namespace {

using namespace status_texts;
using Problems = std::vector<std::string>;

std::vector<std::string> NeedsAttentionIn(MemoryFolder& folder) {
  const Catalogue catalogue;
  const Findings findings{"/games/KDX", ReadMarker(folder), FollowGameStart(folder, catalogue)};
  return NeedsAttention(findings, catalogue);
}

// The editor's block with the exec lines of `leftOut` left out.
std::string BlockWithout(std::initializer_list<std::string> leftOut) {
  std::string block = "\n// VOXA execution commands...";
  for (const char* script : kScripts) {
    if (std::find(leftOut.begin(), leftOut.end(), script) == leftOut.end()) {
      block += std::string("\nexec ") + script;
    }
  }
  return block;
}

// What the marker holds decides whether the editor's next start adds a
// second block to an autoexec.cfg that runs every script; how the marker was
// saved is named, with how to save it right.
TEST(NeedsAttention, MarkerThatWouldAddASecondBlock) {
  const std::string longWord(5000, 'y');
  const struct {
    std::optional<std::string> marker;
    Problems problems;
  } cases[] = {
      {"no", {}},
      {"\r\nno\r\n", {}},
      {"yes", {SecondBlock(" says \"yes\"", true)}},
      {"\n \r\n\v", {SecondBlock(" holds no word", true)}},
      {"yes.", {SecondBlock(" holds \"yes.\", neither \"yes\" nor \"no\"", true)}},
      {"\x1b[2Jno", {SecondBlock(" holds \"\\x1B[2Jno\", neither \"yes\" nor \"no\"", true)}},
      {longWord,
       {SecondBlock(" holds \"" + longWord.substr(0, 60) + "...\", neither \"yes\" nor \"no\"",
                    true)}},
      {std::nullopt, {SecondBlock(" is missing", true)}},
      {"\xEF\xBB\xBFno\r\n",
       {SecondBlock(" holds \"no\" after a byte-order mark, neither \"yes\" nor \"no\"", true,
                    "putting \"no\" into firstruncheck.voxa, saved without a byte-order mark (in "
                    "Notepad: UTF-8, not UTF-8 with BOM),")}},
      {std::string("\xFF\xFEn\0o\0", 6),
       {SecondBlock(" is saved as UTF-16 (\"Unicode\"), which the editor cannot read", true,
                    "putting \"no\" into firstruncheck.voxa, saved as plain text (in Notepad: "
                    "UTF-8, not Unicode),")}},
      // Read as bytes, as the editor on Linux reads it; the Windows editor's
      // text mode ends the text at the Ctrl-Z (working_folder_win32_test).
      {"no\x1A\x1A",
       {SecondBlock(" holds \"no\\x1A\\x1A\", with a Ctrl-Z (\\x1A) in it, neither \"yes\" nor "
                    "\"no\"",
                    true, "putting \"no\" into firstruncheck.voxa in place of all it holds")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.marker.value_or("(none)").substr(0, 20)));
    MemoryFolder folder;
    folder.files["autoexec.cfg"] = texts::kExecBlock;
    if (c.marker) {
      folder.files["firstruncheck.voxa"] = *c.marker;
    }
    EXPECT_EQ(NeedsAttentionIn(folder), c.problems);
  }
}

// Scripts that nothing runs: the lines to add where autoexec.cfg holds any of
// the editor's block, a start of the editor where it holds none, and never
// both the marker and the lines.
TEST(NeedsAttention, ScriptsThatAutoexecDoesNotRun) {
  const std::string bind = "bind x jump\n";
  const struct {
    const char* what;
    std::optional<std::string> marker;
    std::optional<std::string> autoexec;
    Problems problems;
  } cases[] = {
      {"a fresh install",
       "yes",
       std::nullopt,
       {StartTheEditor(kAutoexecIsMissing, " says \"yes\"")}},
      {"autoexec.cfg gone", "no", std::nullopt, {MakeAutoexec(kAutoexecIsMissing)}},
      {"autoexec.cfg and the marker gone",
       std::nullopt,
       std::nullopt,
       {StartTheEditor(kAutoexecIsMissing, " is missing")}},
      {"autoexec.cfg replaced", "no", bind, {PutYes(kRunsNoScript)}},
      {"replaced, the marker still \"yes\"",
       "yes",
       bind,
       {StartTheEditor(kRunsNoScript, " says \"yes\"")}},
      {"one exec line gone",
       "no",
       BlockWithout({"raik_cvars.cfg"}),
       {AddLines(NotRun("raik_cvars.cfg"), "\nexec raik_cvars.cfg", true)}},
      {"two gone, the marker \"yes\"",
       "yes",
       bind + BlockWithout({"raik_cvars.cfg", "nerith_cvars.cfg"}),
       {AddLines(NotRun("raik_cvars.cfg, nerith_cvars.cfg"),
                 "\nexec raik_cvars.cfg\nexec nerith_cvars.cfg", false),
        SecondBlock(" says \"yes\"", false)}},
      {"only the block's comment line",
       "no",
       "// VOXA execution commands...\r\n",
       {AddLines(kRunsNoScript,
                 "\nexec talvin_cvars.cfg\nexec warden4_cvars.cfg\nexec merok_cvars.cfg\n"
                 "exec vorne_cvars.cfg\nexec dastrel_cvars.cfg\nexec warden5_cvars.cfg\n"
                 "exec husk_cvars.cfg\nexec zog_cvars.cfg\nexec kolvar_cvars.cfg\n"
                 "exec orlek_cvars.cfg\nexec tenro_cvars.cfg\nexec raik_cvars.cfg\n"
                 "exec osmer_cvars.cfg\nexec yarrel_cvars.cfg\nexec drovan_cvars.cfg\n"
                 "exec nerith_cvars.cfg",
                 false)}},
      {"every script run from a file of the player's",
       "yes",
       "exec mine.cfg\n",
       {SecondBlock(" says \"yes\"", true)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFolder folder;
    folder.files["raik_cvars.cfg"] = "// Raik CVARs...\n";
    folder.files["mine.cfg"] = texts::kExecBlock;
    if (c.marker) {
      folder.files["firstruncheck.voxa"] = *c.marker;
    }
    if (c.autoexec) {
      folder.files["autoexec.cfg"] = *c.autoexec;
    }
    EXPECT_EQ(NeedsAttentionIn(folder), c.problems);
  }
}

// A line glued to the exec line before it: where the break belongs, unless
// another line runs the script, or a file has the whole name.
TEST(NeedsAttention, BrokenExecLineSaysWhereTheLineBreakBelongs) {
  const std::string glued = texts::kExecBlock + "bind k kill\n";
  const struct {
    const char* what;
    std::string autoexec;
    Problems problems;
  } cases[] = {
      {"the last exec line",
       glued,
       {Broken("autoexec.cfg", "18", "exec nerith_cvars.cfgbind k kill", "nerith_cvars.cfg")}},
      {"in other letters, CR LF",
       BlockWithout({"nerith_cvars.cfg"}) + "\r\nexec Nerith_Cvars.cfgexec x\r\n",
       {Broken("autoexec.cfg", "18", "exec Nerith_Cvars.cfgexec x", "Nerith_Cvars.cfg")}},
      {"its script run by another line", glued + "exec nerith_cvars.cfg\n", {}},
      {"a name that a file has whole",
       BlockWithout({"raik_cvars.cfg"}) + "\nexec raik_cvars.cfg.bak",
       {AddLines(NotRun("raik_cvars.cfg"), "\nexec raik_cvars.cfg", true)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFolder folder;
    folder.files = {{"firstruncheck.voxa", "no"},
                    {"autoexec.cfg", c.autoexec},
                    {"raik_cvars.cfg.bak", "bind q quit\n"}};
    EXPECT_EQ(NeedsAttentionIn(folder), c.problems);
  }
}

// Something in a file's place that cannot be read is named for what it is,
// with the fix for that.
TEST(NeedsAttention, FileThatCannotBeReadIsNamedByCause) {
  const std::string script = "raik_cvars.cfg";
  const struct {
    std::string name;
    EntryState entry;
    std::string problem;
  } cases[] = {
      {script, EntryState::kNoPermission,
       NoPermission(script) + kNoValuesApplied + PermissionFix(script)},
      {script, EntryState::kFolder, script + kIsAFolder + kNoValuesApplied + kFolderFix},
      {script, EntryState::kSpecial, script + kIsSpecial + kNoValuesApplied + SpecialFix(script)},
      {script, EntryState::kForeignLink,
       script + kIsForeignLink + ", so this report shows none of its values. " + kLinkFix},
      {"autoexec.cfg", EntryState::kFolder,
       "autoexec.cfg" + kIsAFolder + kNoScriptRuns + kFolderFix},
      {"autoexec.cfg", EntryState::kForeignLink,
       "autoexec.cfg" + kIsForeignLink + ", so this report cannot follow the game's start. " +
           kLinkFix},
      {"firstruncheck.voxa", EntryState::kFolder,
       "firstruncheck.voxa" + kIsAFolder + kMarkerCannotBeRead + kFolderFix},
      {"firstruncheck.voxa", EntryState::kNoPermission,
       NoPermission("firstruncheck.voxa") + kMarkerCannotBeRead +
           PermissionFix("firstruncheck.voxa")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(static_cast<int>(c.entry)));
    MemoryFolder folder;
    folder.files = {{"firstruncheck.voxa", "no"}, {"autoexec.cfg", texts::kExecBlock}};
    folder.files.erase(c.name);
    folder.entries[c.name] = c.entry;
    EXPECT_EQ(NeedsAttentionIn(folder), Problems{c.problem});
  }
}

// A folder may be the game folder as soon as any of its files is there.
TEST(NeedsAttention, FolderWithNoneOfTheGameFilesOnly) {
  MemoryFolder empty;
  EXPECT_EQ(NeedsAttentionIn(empty), Problems{kNotTheGameFolder});
  MemoryFolder script;
  script.files["zog_cvars.cfg"] = "";
  EXPECT_EQ(NeedsAttentionIn(script), Problems{StartTheEditor(kAutoexecIsMissing, " is missing")});
  MemoryFolder unreadable;
  unreadable.entries["zog_cvars.cfg"] = EntryState::kFolder;
  EXPECT_EQ(NeedsAttentionIn(unreadable).size(), 2u);
}

}  // namespace
