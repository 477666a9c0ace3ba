// The game's start as the status program follows it over a folder in
// memory: which files run, in which order, and which value each CVAR ends
// up with; and what the character scripts hold besides.

#include "game/game_start.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/line_words.h"
#include "memory_folder.h"
#include "status_texts.h"
#include "texts.h"

namespace {

using Files = std::map<std::string, std::string>;
using status_texts::kScripts;

// The editor's start-up block without the exec lines of `left out`.
std::string Block(const std::set<std::string>& leftOut = {}) {
  // The block starts with a line end, so it begins a new line after any text before it, and it
  // ends without one. Two Blocks in a row give every exec line twice.
  std::string block = "\n// VOXA execution commands...";
  for (const char* script : kScripts) {
    if (leftOut.count(script) == 0) {
      block += std::string("\nexec ") + script;
    }
  }
  return block;
}

std::string Where(const Setting& setting) {
  return *setting.place().file + ":" + std::to_string(setting.place().line);
}

// Every value set, "<cvar> <value> <file>:<line>", those in effect first.
std::vector<std::string> Values(const GameStart& start, const Catalogue& catalogue) {
  std::vector<std::string> values;
  // Values in effect come first, then the unapplied ones. Within each group the order is the
  // catalogue's CVAR order, not the order in which the lines ran.
  for (std::size_t cvar = 0; cvar < catalogue.CvarCount(); ++cvar) {
    const Setting& s = start.applied[cvar];
    if (s.Set()) {
      values.push_back(catalogue.CvarName(int(cvar)) + " " + std::string(s.Value()) + " " +
                       Where(s));
    }
  }
  for (std::size_t cvar = 0; cvar < catalogue.CvarCount(); ++cvar) {
    const Setting& s = start.unapplied[cvar];
    if (s.Set()) {
      values.push_back("not applied: " + catalogue.CvarName(int(cvar)) + " " +
                       std::string(s.Value()) + " " + Where(s));
    }
  }
  return values;
}

// How often each script ran, "<script> <times>" for those that did; "all
// once" when every one ran once.
std::string Runs(const GameStart& start) {
  std::string runs;
  bool allOnce = true;
  // The 16 slots are the character scripts kScripts names. Scripts that never ran are left out,
  // and if none ran the result is the empty string.
  for (std::size_t script = 0; script < 16; ++script) {
    const int times = start.scripts[script].runs;
    allOnce = allOnce && times == 1;
    if (times > 0) {
      runs +=
          (runs.empty() ? "" : ", ") + std::string(kScripts[script]) + " " + std::to_string(times);
    }
  }
  return allOnce ? "all once" : runs;
}

// Every note, "<kind> <file>:<line> <target>", with the count of its kind.
std::vector<std::string> Notes(const GameStart& start) {
  // The kind names follow the order of start.notes. Each kind keeps a count plus a list of its
  // first notes, and the list can be shorter: the cycle case below counts 4 running notes but
  // lists only 3.
  const char* const kinds[] = {"glued", "missing", "unreadable", "running", "too deep"};
  std::vector<std::string> notes;
  for (std::size_t kind = 0; kind < start.notes.size(); ++kind) {
    for (const ExecNote& note : start.notes[kind].first) {
      notes.push_back(std::string(kinds[kind]) + " " + note.file + ":" + std::to_string(note.line) +
                      " " + note.target + " (of " + std::to_string(start.notes[kind].count) + ")");
    }
  }
  return notes;
}

struct StartCase {
  const char* what;
  Files files;
  std::vector<std::string> values;
  std::string runs;
  std::vector<std::string> notes;
  // `entries` gives the names whose state isn't a plain file, such as a folder or a file without
  // read permission.
  std::map<std::string, EntryState> entries = {};
};

// Each case, read in the reader's blocks and in blocks of a few bytes, so
// that every line also comes in parts.
void Check(const StartCase& c) {
  const Catalogue catalogue;
  // kLineBlock is the reader's own block size. Blocks of 5 bytes split almost every line, so the
  // results must not depend on where a read ends.
  for (std::size_t block : {kLineBlock, std::size_t{5}}) {
    SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(block));
    MemoryFolder folder;
    folder.files.insert(c.files.begin(), c.files.end());
    folder.entries.insert(c.entries.begin(), c.entries.end());
    folder.block = block;
    const GameStart start = FollowGameStart(folder, catalogue);
    EXPECT_EQ(Values(start, catalogue), c.values);
    EXPECT_EQ(Runs(start), c.runs);
    EXPECT_EQ(Notes(start), c.notes);
  }
}

const std::string kRaik = "// Raik CVARs...\nclass_hypraik_start_hp 500\nclass_raik_ki_cost -25\n";
const std::string kTalvin = "// Talvin CVARs...\nclass_talvin_ki_cost 1\nclass_talvin_ki_cost 2\n";

TEST(GameStart, EditorBlockRunsTheScriptsAndTheLastValueCounts) {
  const std::vector<std::string> values = {
      "class_talvin_ki_cost 2 talvin_cvars.cfg:3",
      "class_raik_ki_cost -25 raik_cvars.cfg:3",
      "class_hypraik_start_hp 500 raik_cvars.cfg:2",
  };
  // The values come in catalogue order. class_talvin_ki_cost is 2 because the later of its two
  // lines wins. With two blocks every script runs twice but the values stay the same. In the CR LF
  // case, a last line with no line end still assigns.
  const StartCase cases[] = {
      {"all exec lines",
       {{"autoexec.cfg", texts::kExecBlock},
        {"raik_cvars.cfg", kRaik},
        {"talvin_cvars.cfg", kTalvin}},
       values,
       "all once",
       {}},
      {"two blocks",
       {{"autoexec.cfg", "bind x jump" + Block() + Block()},
        {"raik_cvars.cfg", kRaik},
        {"talvin_cvars.cfg", kTalvin}},
       values,
       "talvin_cvars.cfg 2, warden4_cvars.cfg 2, merok_cvars.cfg 2, vorne_cvars.cfg 2, "
       "dastrel_cvars.cfg 2, warden5_cvars.cfg 2, husk_cvars.cfg 2, zog_cvars.cfg 2, "
       "kolvar_cvars.cfg 2, orlek_cvars.cfg 2, tenro_cvars.cfg 2, raik_cvars.cfg 2, "
       "osmer_cvars.cfg 2, yarrel_cvars.cfg 2, drovan_cvars.cfg 2, nerith_cvars.cfg 2",
       {}},
      {"CR LF, and a last line without a line end",
       {{"autoexec.cfg", texts::WithLineEnds(texts::kExecBlock, "\r\n")},
        {"raik_cvars.cfg", texts::WithLineEnds(kRaik, "\r\n") + "class_raik_start_hp 6"},
        {"talvin_cvars.cfg", texts::WithLineEnds(kTalvin, "\r\n")}},
       {"class_talvin_ki_cost 2 talvin_cvars.cfg:3", "class_raik_ki_cost -25 raik_cvars.cfg:3",
        "class_raik_start_hp 6 raik_cvars.cfg:4", "class_hypraik_start_hp 500 raik_cvars.cfg:2"},
       "all once",
       {}},
  };
  for (const StartCase& c : cases) {
    Check(c);
  }
}

TEST(GameStart, ScriptWithoutAnExecLineIsSetButNotApplied) {
  // With talvin, raik and nerith left out of the block, the raik and talvin files still set
  // values, but these are reported as not applied. Every other script counts one run even though
  // no file exists for it.
  Check({"some exec lines missing",
         {{"autoexec.cfg", Block({"talvin_cvars.cfg", "raik_cvars.cfg", "nerith_cvars.cfg"})},
          {"raik_cvars.cfg", kRaik},
          {"talvin_cvars.cfg", kTalvin}},
         {"not applied: class_talvin_ki_cost 2 talvin_cvars.cfg:3",
          "not applied: class_raik_ki_cost -25 raik_cvars.cfg:3",
          "not applied: class_hypraik_start_hp 500 raik_cvars.cfg:2"},
         "warden4_cvars.cfg 1, merok_cvars.cfg 1, vorne_cvars.cfg 1, dastrel_cvars.cfg 1, "
         "warden5_cvars.cfg 1, husk_cvars.cfg 1, zog_cvars.cfg 1, kolvar_cvars.cfg 1, "
         "orlek_cvars.cfg 1, tenro_cvars.cfg 1, osmer_cvars.cfg 1, yarrel_cvars.cfg 1, "
         "drovan_cvars.cfg 1",
         {}});
}

// Lines that assign as the editor writes them and lines that do not look
// alike to a quick glance; each is read as the game reads it.
TEST(GameStart, ValueIsTheSecondWordHoweverTheLineIsWritten) {
  const std::string longest(kLongestWord, 'v');
  // A line splits into words on spaces, tabs, \v and \f, and a trailing \r is dropped. Only the
  // second word is the value; later words are ignored. A value of kLongestWord bytes is kept, but
  // one byte more drops the line, as a missing second word does. Any other bytes, and "-0", are
  // kept as written.
  const std::string lines[] = {
      "class_raik_ki_cost 5 and more words",
      "class_raik_start_hp\t6",
      "class_raik_start_pl  \t 7\t8",
      "  class_raik_trans_pl 9\r",
      "class_raik_pl_bonus " + longest,
      "class_raik_dash_speed_end " + longest + "v",
      "class_raik_dash_speed_start 1 " + longest,
      "class_raik_ki_efficiency \x1b\x85",
      "class_raik_start_speed",
      "class_raik_swoop_speed_end \t\r",
      "class_raik_swoop_speed_start\v-0\f",
  };
  std::string autoexec;
  for (const std::string& line : lines) {
    autoexec += line + "\n";
  }
  // Runs is empty because autoexec.cfg holds no exec line.
  Check(
      {"assignment lines of every shape",
       {{"autoexec.cfg", autoexec}},
       {"class_raik_dash_speed_start 1 autoexec.cfg:7", "class_raik_ki_cost 5 autoexec.cfg:1",
        "class_raik_ki_efficiency \x1b\x85 autoexec.cfg:8",
        "class_raik_pl_bonus " + longest + " autoexec.cfg:5",
        "class_raik_start_hp 6 autoexec.cfg:2", "class_raik_start_pl 7 autoexec.cfg:3",
        "class_raik_swoop_speed_start -0 autoexec.cfg:11", "class_raik_trans_pl 9 autoexec.cfg:4"},
       "",
       {}});
}

TEST(GameStart, AssignmentsCountInTheOrderTheFilesRun) {
  // A value counts by when its line runs: 99 after the block wins, while 99 before it is
  // overridden by raik's -25. In the chain, autoexec.cfg's second line runs after a.cfg, b.cfg and
  // raik_cvars.cfg return, so ki_cost ends as 3, and raik's start_hp 8 overrides b's 9. Only
  // raik_cvars.cfg shows in Runs.
  const StartCase cases[] = {
      {"an assignment after the block overrides the script",
       {{"autoexec.cfg", texts::kExecBlock + "\nclass_raik_ki_cost 99\n"},
        {"raik_cvars.cfg", kRaik}},
       {"class_raik_ki_cost 99 autoexec.cfg:19", "class_hypraik_start_hp 500 raik_cvars.cfg:2"},
       "all once",
       {}},
      {"one before the block does not",
       {{"autoexec.cfg", "class_raik_ki_cost 99" + texts::kExecBlock}, {"raik_cvars.cfg", kRaik}},
       {"class_raik_ki_cost -25 raik_cvars.cfg:3", "class_hypraik_start_hp 500 raik_cvars.cfg:2"},
       "all once",
       {}},
      {"an exec chain",
       {{"autoexec.cfg", "exec a.cfg\nclass_raik_ki_cost 3\n"},
        {"a.cfg", "class_raik_ki_cost 1\nexec b.cfg\n"},
        {"b.cfg", "class_raik_ki_cost 2\nclass_raik_start_hp 9\nexec raik_cvars.cfg\n"},
        {"raik_cvars.cfg", "class_raik_trans_pl 4 extra words\nclass_raik_start_hp 8\n"}},
       {"class_raik_ki_cost 3 autoexec.cfg:2", "class_raik_start_hp 8 raik_cvars.cfg:2",
        "class_raik_trans_pl 4 raik_cvars.cfg:1"},
       "raik_cvars.cfg 1",
       {}},
  };
  for (const StartCase& c : cases) {
    Check(c);
  }
}

TEST(GameStart, FileRunningAlreadyOrTooDeepIsNotEntered) {
  Files deep = {{"autoexec.cfg", "exec f1.cfg\n"}};
  // f1 to f40 each set ki_cost to their own number and exec the next file. Counting autoexec.cfg,
  // f31 is the 32nd file open, so its exec of f32 is refused as too deep and 31 is the last value
  // set.
  for (int i = 1; i <= 40; ++i) {
    deep["f" + std::to_string(i) + ".cfg"] =
        "class_raik_ki_cost " + std::to_string(i) + "\nexec f" + std::to_string(i + 1) + ".cfg\n";
  }
  // In the cycle, four execs aim at a file that is already running: b's exec of a, raik's exec of
  // itself, raik's exec of b, and a's exec of autoexec. That gives 4 notes, of which the first 3
  // are listed. a.cfg's third line runs last, so ki_cost ends as 1.
  const StartCase cases[] = {
      {"a cycle",
       {{"autoexec.cfg", "exec a.cfg\n"},
        {"a.cfg", "exec b.cfg\nexec autoexec.cfg\nclass_raik_ki_cost 1\n"},
        {"b.cfg", "exec a.cfg\nclass_raik_ki_cost 2\nexec raik_cvars.cfg\n"},
        {"raik_cvars.cfg", "exec raik_cvars.cfg\nexec b.cfg\n"}},
       {"class_raik_ki_cost 1 a.cfg:3"},
       "raik_cvars.cfg 1",
       {"running b.cfg:1 a.cfg (of 4)", "running raik_cvars.cfg:1 raik_cvars.cfg (of 4)",
        "running raik_cvars.cfg:2 b.cfg (of 4)"}},
      {"32 files inside one another",
       deep,
       {"class_raik_ki_cost 31 f31.cfg:1"},
       "",
       {"too deep f31.cfg:2 f32.cfg (of 1)"}},
  };
  for (const StartCase& c : cases) {
    Check(c);
  }
}

// The game resolves names as Windows does: either slash, "." and "..", and
// letters in any case where no file has the name exactly. A file is what it
// is, whatever name reached it: running already, it is not entered again.
TEST(GameStart, NamesResolveAsOnWindowsAndAFileIsOneWhateverItsName) {
  // Both spellings of raik in autoexec.cfg run it, so raik runs twice, and each time its own exec
  // of ./RAIK_cvars.cfg is refused because the script is running. No file is named B.cfg exactly,
  // so the least match, B.CFG, runs. An exec of a character script that doesn't exist yet still
  // counts as a run.
  const StartCase cases[] = {
      {"spellings of one script",
       {{"autoexec.cfg",
         "exec .\\Raik_CVARS.cfg\nexec cfg/../raik_cvars.cfg\nexec cfg\\binds.cfg\n"},
        {"raik_cvars.cfg", "class_raik_ki_cost 1\nexec ./RAIK_cvars.cfg\n"},
        {"cfg/binds.cfg", "class_raik_start_hp 2\n"}},
       {"class_raik_ki_cost 1 raik_cvars.cfg:1", "class_raik_start_hp 2 cfg/binds.cfg:1"},
       "raik_cvars.cfg 2",
       {"running raik_cvars.cfg:2 ./RAIK_cvars.cfg (of 2)",
        "running raik_cvars.cfg:2 ./RAIK_cvars.cfg (of 2)"}},
      {"the least of the names that differ in case only",
       {{"autoexec.cfg", "exec B.cfg\n"},
        {"b.cfg", "class_raik_ki_cost 1\n"},
        {"B.CFG", "class_raik_ki_cost 2\n"}},
       {"class_raik_ki_cost 2 B.CFG:1"},
       "",
       {}},
      {"a script yet to be made, named in other letters",
       {{"autoexec.cfg", "exec TALVIN_cvars.cfg\n"}},
       {},
       "talvin_cvars.cfg 1",
       {}},
  };
  for (const StartCase& c : cases) {
    Check(c);
  }
}

TEST(GameStart, ScriptOnDiskInOtherLettersIsTheScript) {
  MemoryFolder folder;
  folder.files = {{"autoexec.cfg", "exec raik_cvars.cfg\n"},
                  {"Raik_Cvars.CFG", "class_raik_ki_cost 1\n"}};
  const Catalogue catalogue;
  const GameStart start = FollowGameStart(folder, catalogue);
  EXPECT_EQ(Values(start, catalogue),
            std::vector<std::string>{"class_raik_ki_cost 1 Raik_Cvars.CFG:1"});
  // Index 11 of kScripts is raik_cvars.cfg. It is found although the disk spells it in other
  // letters, and the value's place uses the name on disk.
  EXPECT_EQ(start.scripts[11].runs, 1);
  EXPECT_TRUE(start.scripts[11].read);
}

// Where a bound is reached the walk stops, says where, and reads nothing
// more: not even the character scripts it did not run.
TEST(GameStart, BoundReachedStopsTheWalkThere) {
  const std::string repeated = texts::Repeated("exec a.cfg\n", 10);
  // Going by the case names, bounds are {runs, bytes}. autoexec.cfg plus its first three execs of
  // a.cfg make 4 runs, so the walk stops at the fourth exec, autoexec.cfg:5. For bytes, 22 + 11 +
  // 21 = 54 bytes reach a.cfg:2, and its 12 more pass 60. In the "neither" case, 11 runs stay
  // under 12.
  const struct {
    const char* what;
    WalkBounds bounds;
    WalkStop::Kind kind;
    std::string file;
    std::uint64_t line;
    std::vector<std::string> values;
  } cases[] = {
      {"runs",
       {4, 1000},
       WalkStop::kRuns,
       "autoexec.cfg",
       5,
       {"class_raik_ki_cost 3 a.cfg:1", "class_raik_start_hp 1 autoexec.cfg:1"}},
      {"bytes",
       {100, 60},
       WalkStop::kBytes,
       "a.cfg",
       2,
       {"class_raik_ki_cost 3 a.cfg:1", "class_raik_start_hp 1 autoexec.cfg:1"}},
      {"neither",
       {12, 1000},
       WalkStop::kNone,
       "",
       0,
       {"class_raik_ki_cost 3 a.cfg:1", "class_raik_start_hp 1 autoexec.cfg:1",
        "class_raik_trans_pl 4 autoexec.cfg:12",
        "not applied: class_talvin_ki_cost 5 talvin_cvars.cfg:1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFolder folder;
    folder.files = {
        {"autoexec.cfg", "class_raik_start_hp 1\n" + repeated + "class_raik_trans_pl 4\n"},
        {"a.cfg", "class_raik_ki_cost 3\nbind k kill\n"},
        {"talvin_cvars.cfg", "class_talvin_ki_cost 5\n"}};
    const Catalogue catalogue;
    const GameStart start = FollowGameStart(folder, catalogue, nullptr, c.bounds);
    EXPECT_EQ(start.stop.kind, c.kind);
    EXPECT_EQ(start.stop.file, c.file);
    EXPECT_EQ(start.stop.line, c.line);
    EXPECT_EQ(Values(start, catalogue), c.values);
    // After a stop, the character scripts that didn't run aren't even read, so talvin_cvars.cfg,
    // index 0, is read only when nothing stopped the walk.
    EXPECT_EQ(start.scripts[0].read, c.kind == WalkStop::kNone);
  }
}

// The listener hears of every assignment, run or only looked through, and of
// every broken exec line, in the file each is in by its resolved name.
TEST(GameStart, ListenerHearsOfEveryAssignmentAndBrokenLine) {
  struct Heard : WalkListener {
    void Assignment(const LineAt& at, int cvar, bool runs) override {
      lines.push_back(std::string(runs ? "runs " : "looked through ") + std::string(at.file) + ":" +
                      std::to_string(at.line) + " " + std::to_string(cvar));
    }
    void BrokenExec(const LineAt& at, int script) override {
      lines.push_back("broken " + std::string(at.file) + ":" + std::to_string(at.line) + " " +
                      std::to_string(script));
    }
    std::vector<std::string> lines;
  } heard;
  MemoryFolder folder;
  // autoexec.cfg runs talvin twice, once as ./Talvin_cvars.cfg and once by its own name. Both
  // times its assignments are heard under talvin_cvars.cfg, and its comment line gives nothing.
  // raik's name glued to "bind" is a broken exec of script 11. zog_cvars.cfg never runs, so its
  // line is heard last, as looked through.
  folder.files = {
      {"autoexec.cfg",
       "exec ./Talvin_cvars.cfg\nexec raik_cvars.cfgbind k\nexec talvin_cvars.cfg\n"},
      {"talvin_cvars.cfg", "class_talvin_dash_speed_end 1\n// x\nclass_talvin_ki_cost 2\n"},
      {"zog_cvars.cfg", "class_palezog_dash_speed_end 3\n"}};
  const Catalogue catalogue;
  FollowGameStart(folder, catalogue, &heard);
  EXPECT_EQ(heard.lines, (std::vector<std::string>{
                             "runs talvin_cvars.cfg:1 0", "runs talvin_cvars.cfg:3 2",
                             "broken autoexec.cfg:2 11", "runs talvin_cvars.cfg:1 0",
                             "runs talvin_cvars.cfg:3 2", "looked through zog_cvars.cfg:1 108"}));
}

TEST(GameStart, ExecOfWhatCannotRunRunsNothing) {
  // mybinds.cfg is missing and dir.cfg is a folder, so each gives a note. raik_cvars.cfg is
  // missing and talvin's file can't be read, yet as character scripts their execs count as runs
  // with no note, twice for raik through its two spellings.
  Check({"a missing exec target, and one that cannot be read",
         {{"autoexec.cfg",
           "exec mybinds.cfg\nexec raik_cvars.cfg\nexec ./raik_cvars.cfg\nexec dir.cfg\n"
           "exec talvin_cvars.cfg\nclass_raik_ki_cost 1\n"}},
         {"class_raik_ki_cost 1 autoexec.cfg:6"},
         "talvin_cvars.cfg 1, raik_cvars.cfg 2",
         {"missing autoexec.cfg:1 mybinds.cfg (of 1)", "unreadable autoexec.cfg:4 dir.cfg (of 1)"},
         {{"dir.cfg", EntryState::kFolder}, {"talvin_cvars.cfg", EntryState::kNoPermission}}});
}

TEST(GameStart, CommentsOtherCommandsAndBrokenExecLinesRunNothing) {
  const std::string longest(kLongestWord, 'w');
  // "raik_cvars.cfg" has 14 characters, so `glued` is exactly kLongestWord bytes and its exec is
  // reported as glued. raik_cvars.cfg followed by the whole longest word is longer still and gives
  // no note at all.
  const std::string glued = "raik_cvars.cfg" + longest.substr(14);
  // "Exec" with a capital E, a CVAR name in capitals, and exec or a CVAR with nothing after them
  // all do nothing. So raik_cvars.cfg never runs, and its value is reported as not applied.
  const std::string lines[] = {
      "// exec raik_cvars.cfg",
      "//exec talvin_cvars.cfg",
      "  // class_raik_ki_cost 9",
      "bind k kill",
      "exec",
      "Exec raik_cvars.cfg",
      "class_raik_ki_cost",
      "CLASS_RAIK_KI_COST 7",
      "exec nerith_cvars.cfgbind k kill",
      "class_raik_start_hp " + longest,
      "class_raik_trans_pl " + longest + "w",
      "exec " + glued,
      "exec raik_cvars.cfg" + longest,
      "exec binds.cfg",
  };
  std::string autoexec;
  for (const std::string& line : lines) {
    autoexec += line + "\n";
  }
  Check(
      {"comments, other commands, broken exec lines, words too long",
       {{"autoexec.cfg", autoexec}, {"raik_cvars.cfg", "class_raik_ki_cost 1\n"}},
       {"class_raik_start_hp " + longest + " autoexec.cfg:10",
        "not applied: class_raik_ki_cost 1 raik_cvars.cfg:1"},
       "",
       {"glued autoexec.cfg:9 nerith_cvars.cfgbind (of 2)",
        "glued autoexec.cfg:12 " + glued + " (of 2)", "missing autoexec.cfg:14 binds.cfg (of 1)"}});
}

// Visits and other lines are counted once per script, whether it runs once,
// twice or never.
TEST(GameStart, ScriptFactsAreCountedOnce) {
  // The file mixes header-like comments, lines that are neither assignments nor comments, and exec
  // lines. Five lines count as others, but firstOthers keeps only the first three, with their line
  // and text as written; the CVAR line with no value is one of them.
  const std::string raik =
      "// Raik CVARs...\nclass_raik_ki_cost 1\n// Raik CVARs...\r\n// Raik CVARs... \n"
      "bind a\n// Talvin CVARs...\nclass_raik_ki_cost\n  foo  bar \nexec\nbaz\n"
      "//Raik CVARs...\nexec husk_cvars.cfg\n";
  const Catalogue catalogue;
  // The facts must come out the same whether autoexec.cfg is empty, holds one block or holds two,
  // that is, whether raik runs zero, one or two times.
  for (const std::string& autoexec : {std::string(), Block(), Block() + Block()}) {
    SCOPED_TRACE(autoexec.size());
    MemoryFolder folder;
    folder.files = {{"autoexec.cfg", autoexec}, {"raik_cvars.cfg", raik}};
    // zog_cvars.cfg, kScripts index 7, is special. talvin, index 0, has no entry at all and reads
    // as missing.
    folder.entries = {{"zog_cvars.cfg", EntryState::kSpecial}};
    const GameStart start = FollowGameStart(folder, catalogue);
    const ScriptFacts& facts = start.scripts[11];
    EXPECT_EQ(facts.entry, EntryState::kFile);
    EXPECT_TRUE(facts.read);
    EXPECT_EQ(facts.visits, 2u);
    EXPECT_EQ(facts.others, 5u);
    ASSERT_EQ(facts.firstOthers.size(), 3u);
    EXPECT_EQ(facts.firstOthers[0].line, 5u);
    EXPECT_EQ(facts.firstOthers[0].start, "bind a");
    EXPECT_EQ(facts.firstOthers[1].start, "class_raik_ki_cost");
    EXPECT_EQ(facts.firstOthers[2].line, 8u);
    EXPECT_EQ(facts.firstOthers[2].start, "  foo  bar ");
    EXPECT_EQ(start.scripts[7].entry, EntryState::kSpecial);
    EXPECT_EQ(start.scripts[0].entry, EntryState::kMissing);
  }
}

}  // namespace
