// The real editor where a launcher, a shell, the system or another user
// makes things hard: input no user means, a FIFO in place of a file, a reader
// that goes away, a file-size limit, closed or non-blocking standard streams,
// a full device, a marker it may not rewrite or of many megabytes, planted
// lock files, another user's links in a shared game folder, and a kill at
// any moment. It must neither hang nor die of
// them, and lose no value.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/roster.h"
#include "other_user.h"
#include "program_under_test.h"
#include "scratch_dir.h"
#include "session_check.h"
#include "texts.h"

namespace {

using texts::kInvalid;
using texts::kStartUp;
using texts::kValuePrompt;
using texts::Page;
using texts::Repeated;
const std::string kSelection = texts::Selection();
const std::string kScript = "talvin_cvars.cfg";
const std::string kHeader = "// Talvin CVARs...\n";
constexpr long kMiB = 1024 * 1024;

// Values on Talvin's page, item by item round the page, each with the line
// it makes in the script.
struct Values {
  std::string input;
  std::vector<std::string> lines;
};

Values ValuesOnThePage(int count) {
  Values values;
  for (int i = 0; i < count; ++i) {
    const std::size_t item = static_cast<std::size_t>(i) % texts::kSuffixes.size();
    const std::string value = std::to_string(i * 7919 - 1'000'000);
    values.input += std::to_string(item + 1) + " " + value + "\n";
    values.lines.push_back("class_talvin_" + texts::kSuffixes[item] + " " + value + "\n");
  }
  return values;
}

// Every case starts in a game folder whose marker says "no".
class Hostile : public testing::Test {
 protected:
  void SetUp() override { WriteFile(dir.file("firstruncheck.voxa"), "no"); }

  // The editor started through `sh -c <script>`, which runs it as "$@".
  Start Through(const std::string& script, const Env& env = {}) const {
    Start start{dir.path(), env};
    start.through = {"sh", "-c", script, "sh"};
    return start;
  }

  ScratchDir dir;
};

using HostileInput = Hostile;
using HostileEnvironment = Hostile;
using Faults = Hostile;

std::string Garbage(std::size_t size) {
  std::mt19937 random(20240611);
  std::string bytes(size, '\0');
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random() & 0xff); });
  return bytes;
}

// Input that no user means: whatever it holds, the run ends with status 0
// and says nothing on standard error.
TEST_F(HostileInput, EndsTheRunInOrder) {
  const std::size_t kMillions = 8'000'000;
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"random bytes", Garbage(1 << 20)},
      {"millions of digits at a menu", Repeated("9", kMillions) + "\n17\n"},
      {"millions of digits as a value", "1 7 " + Repeated("8", kMillions) + "\n"},
      {"millions of bytes on a line without end", Repeated("x", kMillions)},
      {"millions of nul bytes", std::string(kMillions, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended run = RunToEnd(Editor(), {dir.path()}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.console.compare(0, kStartUp.size() + kSelection.size(), kStartUp + kSelection),
              0);
  }
}

// Leading zeros are allowed in any number: millions of them still make one
// choice, here Exit.
TEST_F(HostileInput, MillionsOfLeadingZerosAreStillOneChoice) {
  const Ended run = RunToEnd(Editor(), {dir.path()}, Repeated("0", 8'000'000) + "17\n12\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, kStartUp + kSelection);
  EXPECT_EQ(Snapshot(dir.path()),
            (std::map<std::string, std::string>{{"firstruncheck.voxa", "no"}}));
}

// One line of input for a memory case: `head`, then `count` copies of
// `chunk` fed a piece at a time, so that the test never holds it whole, and
// a line end; `shown` is what the editor shows once it has read it, and
// `rest` ends the run from there.
struct LongLine {
  const char* name;
  std::string head;
  std::string chunk;
  std::size_t count;
  std::string shown;
  std::string rest;
};

// The editor's peak memory once it has read the line, read while it waits for
// more input.
long PeakAfter(const std::string& dir, const LongLine& line) {
  Running editor(Editor(), {dir});
  editor.Send(line.head);
  for (std::size_t i = 0; i < line.count; ++i) {
    editor.Send(line.chunk);
  }
  editor.Send("\n");
  EXPECT_TRUE(editor.WaitForLines(kStartUp + kSelection + line.shown)) << editor.Console();
  const long peak = editor.PeakMemoryKiB();
  editor.Send(line.rest);
  EXPECT_EQ(editor.Finish(), 0);
  return peak;
}

// Every long line is measured against a run that reads a blank one.
TEST_F(HostileInput, LongLinesDoNotGrowMemory) {
  const std::size_t chunks = 512;  // 32 MiB on one line
  const std::string digits(64 * 1024, '9');
  const long baseline = PeakAfter(dir.path(), {"a blank line", "", "", 0, "", "17\n"});
  const LongLine cases[] = {
      {"digits at a menu", "", digits, chunks, kInvalid + kSelection, "17\n"},
      {"digits as a value", "1 7 ", digits, chunks, Page("talvin") + kValuePrompt + kValuePrompt,
       "5 13 17\n"},
      {"letters at a menu", "", std::string(64 * 1024, 'x'), chunks, kInvalid + kSelection, "17\n"},
  };
  ASSERT_GT(baseline, 0);
  for (const LongLine& c : cases) {
    SCOPED_TRACE(c.name);
    const long peak = PeakAfter(dir.path(), c);
    RecordProperty(c.name, std::to_string(peak) + " KiB against " + std::to_string(baseline));
    EXPECT_LT(peak - baseline, 1024) << "peak " << peak << " KiB, baseline " << baseline << " KiB";
  }
}

// Nothing opens a file in a way that waits: each FIFO is a file that cannot
// be used, reported like any other, and the run ends as usual.
TEST_F(HostileEnvironment, FifoInPlaceOfAFileIsAFileThatCannotBeUsed) {
  if (Editor().windows) {
    GTEST_SKIP() << "Windows has no FIFOs among its files";
  }
  const struct {
    std::string fifo;
    const char* marker;
    const char* input;
    std::string console;
    const char* markerAfter;
  } cases[] = {
      {kScript, "no", "1\n7\n5\n13\n17\n",
       kStartUp + kSelection + texts::WriteError(kScript) + Page("talvin") + kValuePrompt +
           texts::WriteError(kScript) + Page("talvin") + kSelection,
       "no"},
      {"autoexec.cfg", "yes", "17\n",
       texts::kFirstRun + texts::kGenerating + texts::WriteError("autoexec.cfg") + texts::kBanner +
           kSelection,
       "yes"},
      {"firstruncheck.voxa", nullptr, "17\n",
       texts::kUnreadableMarker + texts::kGenerating + texts::WriteError("firstruncheck.voxa") +
           texts::kBanner + kSelection,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fifo);
    ScratchDir game;
    ASSERT_EQ(mkfifo(game.file(c.fifo).c_str(), 0600), 0);
    if (c.marker != nullptr) {
      WriteFile(game.file("firstruncheck.voxa"), c.marker);
    }
    const Ended run = RunToEnd(Editor(), {game.path()}, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, c.console);
    if (c.markerAfter != nullptr) {
      EXPECT_EQ(ReadFile(game.file("firstruncheck.voxa")), c.markerAfter);
    }
  }
}

// Output that nobody reads any more changes nothing else: every value still
// reaches the script, and the run ends as usual.
TEST_F(HostileEnvironment, ReaderOfTheOutputGoingAwayLosesNoValue) {
  const Values values = ValuesOnThePage(3000);
  Running editor(Editor(), {dir.path()});
  ASSERT_TRUE(editor.WaitFor("Characters:"));
  editor.CloseOutput();
  editor.Send("1\n" + values.input + "13\n17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.EndingSignal(), 0);
  std::string expected = kHeader;
  for (const std::string& line : values.lines) {
    expected += line;
  }
  EXPECT_EQ(ReadFile(dir.file(kScript)), Editor().Lines(expected));
}

// Under a file-size limit the script takes whole lines as long as they fit;
// every line that does not is taken back whole and reported.
TEST_F(HostileEnvironment, FileSizeLimitCutsNoLine) {
  if (Editor().windows) {
    GTEST_SKIP() << "Windows has no file-size limit";
  }
  constexpr std::size_t kLimit = 1024;
  const Values values = ValuesOnThePage(100);
  std::string expected = kHeader;
  std::string console = kStartUp + kSelection + Page("talvin");
  for (const std::string& line : values.lines) {
    const bool fits = expected.size() + line.size() <= kLimit;
    expected += fits ? line : "";
    console += kValuePrompt + (fits ? "" : texts::WriteError(kScript)) + Page("talvin");
  }
  ASSERT_LT(expected.size(), kHeader.size() + values.input.size()) << "the limit never bites";
  Running editor(Editor(),
                 Through("exec prlimit --fsize=" + std::to_string(kLimit) + " -- \"$@\""));
  editor.Send("1\n" + values.input + "13\n17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.EndingSignal(), 0);
  EXPECT_EQ(editor.Output(), console + kSelection);
  EXPECT_EQ(ReadFile(dir.file(kScript)), expected);
}

// A standard stream that was closed is not taken by the first file the
// program opens, its lock file: the lock neither receives the transcript nor
// is read as the user's answers.
TEST_F(HostileEnvironment, ClosedStandardStreamsTakeNoFile) {
  if (Editor().windows) {
    GTEST_SKIP() << "a Windows program's standard handles are Wine's to set up";
  }
  const std::string walk = "1 7 5\n13\n17\n";
  const struct {
    const char* closing;
    bool scriptWritten;
    std::string console;
  } cases[] = {
      {"<&-", false, kStartUp + kSelection},
      {">&-", true, ""},
      {"2>&-", true,
       kStartUp + kSelection + Page("talvin") + kValuePrompt + Page("talvin") + kSelection},
      {"<&- >&-", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closing);
    ScratchDir runtime;
    const std::string lock = runtime.file("VOXAMutex");
    WriteFile(lock, walk);
    std::filesystem::remove(dir.file(kScript));
    Running editor(Editor(), Through(std::string("exec \"$@\" ") + c.closing,
                                     {"XDG_RUNTIME_DIR=" + runtime.path()}));
    editor.Send(walk);
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(editor.Output(), c.console);
    EXPECT_EQ(ReadFile(lock), walk);
    EXPECT_EQ(ReadFile(dir.file(kScript)),
              c.scriptWritten ? kHeader + "class_talvin_start_hp 5\n" : "");
  }
}

// A launcher may leave the input pipe non-blocking. Nothing in it yet is no
// end of the input: the editor waits, and takes what comes later.
TEST_F(HostileEnvironment, NonBlockingInputIsWaitedOn) {
  if (Editor().windows) {
    GTEST_SKIP() << "non-blocking descriptors are met by Wine, not the program";
  }
  Start start{dir.path()};
  start.nonBlockingInput = true;
  Running editor(Editor(), start);
  ASSERT_TRUE(editor.WaitFor(texts::kSelect));
  editor.Send("1\n7\n55\n13\n17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.Output(),
            kStartUp + kSelection + Page("talvin") + kValuePrompt + Page("talvin") + kSelection);
  EXPECT_EQ(ReadFile(dir.file(kScript)), kHeader + "class_talvin_start_hp 55\n");
}

// Output lost on a full device does not stop the session: the values still
// reach the script and the program still ends as usual.
TEST_F(Faults, StandardOutputOnAFullDeviceLosesNoValue) {
  const Ended run =
      RunToEnd(Editor(), Through("exec \"$@\" >/dev/full"), "12 2 7 500\n3 -25\n13 5 17\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, "");
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(
      ReadFile(dir.file("raik_cvars.cfg")),
      Editor().Lines("// Raik CVARs...\nclass_hypraik_start_hp 500\nclass_hypraik_ki_cost -25\n"));
}

// A marker that says "yes" and cannot be rewritten keeps the first run
// pending: every start appends another block and says why. Root writes
// through any file mode, so there the editor runs as another user.
TEST_F(Faults, UnwritableMarkerOnAFirstRunAppendsABlockAtEveryStart) {
  const bool root = geteuid() == 0;
  if (root) {
    if (const std::string why = OtherUser::Unavailable(Editor()); !why.empty()) {
      GTEST_SKIP() << "root writes through a read-only file, and " << why;
    }
  }
  const OtherUser user;
  const Program editor = root ? user.Run(Editor()) : Editor();
  const Env env = root ? user.Environment() : Env{};
  if (root) {
    OpenToAll(dir.path());
  }
  WriteFile(dir.file("firstruncheck.voxa"), "yes\n");
  std::filesystem::permissions(dir.file("firstruncheck.voxa"), std::filesystem::perms(0444));
  const std::string start = texts::kFirstRun + texts::kGenerating +
                            texts::WriteError("firstruncheck.voxa") + texts::kBanner;
  std::string blocks;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    const Ended result = RunToEnd(editor, {dir.path(), env}, "17\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.console.substr(0, start.size()), start);
    blocks += Editor().Lines(texts::kExecBlock);
    EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")), blocks);
    EXPECT_EQ(ReadFile(dir.file("firstruncheck.voxa")), "yes\n");
  }
}

enum class Plant { kLinkToMissing, kLinkToFile, kOthersFile };

// Puts somebody else's thing at `lock`; returns the file that is not the
// editor's to touch: the link's target, or the other user's file.
std::string PlantAt(Plant plant, const std::string& lock, const std::string& target) {
  if (plant == Plant::kOthersFile) {
    WriteFile(lock, "theirs");
    EXPECT_EQ(chown(lock.c_str(), OtherUser::kId, OtherUser::kId), 0);
    return lock;
  }
  if (plant == Plant::kLinkToFile) {
    WriteFile(target, "theirs");
  }
  std::filesystem::create_symlink(target, lock);
  return target;
}

// Whether any process holds a record lock on the file.
bool IsLocked(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool locked = fd >= 0 && fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  close(fd);
  return locked;
}

// Whatever somebody has put where the lock file goes, the editor runs, and
// it neither follows a link there nor locks or changes a file not its own.
TEST_F(Faults, PlantedLockIsNeitherFollowedNorTouched) {
  if (Editor().windows) {
    GTEST_SKIP() << "the Windows build keeps no lock file";
  }
  const struct {
    const char* what;
    Plant plant;
    bool inRuntimeDir;  // else in TMPDIR, for a user without a runtime folder
  } cases[] = {
      {"runtime folder, link to nothing", Plant::kLinkToMissing, true},
      {"runtime folder, link to a file", Plant::kLinkToFile, true},
      {"temporary folder, link to nothing", Plant::kLinkToMissing, false},
      {"temporary folder, link to a file", Plant::kLinkToFile, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir place;
    const std::string lock =
        place.file(c.inRuntimeDir ? "VOXAMutex" : "VOXAMutex-" + std::to_string(geteuid()));
    const std::string theirs = PlantAt(c.plant, lock, place.file("victim"));
    Running editor(Editor(),
                   {dir.path(), c.inRuntimeDir ? Env{"XDG_RUNTIME_DIR=" + place.path()}
                                               : Env{"XDG_RUNTIME_DIR", "TMPDIR=" + place.path()}});
    ASSERT_TRUE(editor.WaitForLines(texts::kSelect)) << editor.Console();
    EXPECT_EQ(editor.Console().rfind(kStartUp, 0), 0u);
    EXPECT_FALSE(IsLocked(theirs));
    editor.Send("17\n");
    EXPECT_EQ(editor.Finish(), 0);
    EXPECT_EQ(std::filesystem::exists(theirs), c.plant != Plant::kLinkToMissing);
    if (c.plant == Plant::kLinkToFile) {
      EXPECT_EQ(ReadFile(theirs), "theirs");
    }
  }
}

// Another user's file where the lock goes is no lock of this user's: the
// editor runs, and the file keeps its owner and its bytes.
TEST_F(Faults, OtherUsersLockFileIsNotTouched) {
  if (Editor().windows) {
    GTEST_SKIP() << "the Windows build keeps no lock file";
  }
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a file to another user";
  }
  for (const bool inRuntimeDir : {true, false}) {
    SCOPED_TRACE(inRuntimeDir ? "runtime folder" : "temporary folder");
    ScratchDir place;
    const std::string lock =
        place.file(inRuntimeDir ? "VOXAMutex" : "VOXAMutex-" + std::to_string(geteuid()));
    PlantAt(Plant::kOthersFile, lock, "");
    Running editor(Editor(),
                   {dir.path(), inRuntimeDir ? Env{"XDG_RUNTIME_DIR=" + place.path()}
                                             : Env{"XDG_RUNTIME_DIR", "TMPDIR=" + place.path()}});
    ASSERT_TRUE(editor.WaitForLines(texts::kSelect)) << editor.Console();
    EXPECT_FALSE(IsLocked(lock));
    editor.Send("17\n");
    EXPECT_EQ(editor.Finish(), 0);
    struct stat st {};
    ASSERT_EQ(stat(lock.c_str(), &st), 0);
    EXPECT_EQ(ReadFile(lock), "theirs");
    EXPECT_EQ(st.st_uid, OtherUser::kId);
  }
}

// Writes `count` copies of `c` in pieces rather than all at once.
void AppendRepeated(const std::string& path, char c, long count) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  const std::string piece(kMiB, c);
  for (; count >= kMiB; count -= kMiB) {
    out << piece;
  }
  out << piece.substr(0, static_cast<std::size_t>(count));
}

struct StartedAndLeft {
  std::string console;
  int status;
  long peakKiB;
};

// Starts the editor and leaves it with Exit at its first menu; the peak of
// its memory is read while it waits there.
StartedAndLeft StartAndExit(const std::string& game) {
  Running editor(Editor(), {game});
  editor.WaitForLines(texts::kSelect, std::chrono::seconds(60));
  const long peak = editor.PeakMemoryKiB();
  editor.Send("17\n");
  const int status = editor.Finish();
  return {editor.Console(), status, peak};
}

// A marker of many megabytes is read up to its first word's end and no
// further, and never held in memory: the run ends as usual.
TEST_F(Faults, MarkerOfManyMegabytesIsReadInBoundedMemory) {
  // Under Wine, which reads it slowly and whose memory is not measured, a
  // smaller one does.
  const long kSize = (Editor().windows ? 4 : 32) * kMiB;
  const struct {
    const char* what;
    const char* before;
    char filler;
    const char* after;
    std::string said;
  } cases[] = {
      {"one long word", "yes", 's', "", texts::kUnreadableMarker},
      {"white space, then the word", "", '\n', " yes", texts::kFirstRun},
      {"the word, then much more", "no ", 'x', "", texts::kLaterRun},
  };
  const long baseline = StartAndExit(dir.path()).peakKiB;
  ASSERT_GT(baseline, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir game;
    const std::string marker = game.file("firstruncheck.voxa");
    WriteFile(marker, c.before);
    AppendRepeated(marker, c.filler, kSize);
    std::ofstream(marker, std::ios::binary | std::ios::app) << c.after;
    const StartedAndLeft run = StartAndExit(game.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console.rfind(c.said, 0), 0u) << run.console.substr(0, 200);
    EXPECT_NE(run.console.find(texts::kBanner), std::string::npos);
    if (!Editor().windows) {
      EXPECT_LT(run.peakKiB - baseline, 1024)
          << "peak " << run.peakKiB << " KiB, baseline " << baseline << " KiB";
    }
  }
}

// Thousands of values piped into the editor, which is killed outright at a
// random moment, round after round in the same folder: whatever reached the
// script must be whole, valid lines in the order they were entered. Wine's
// launcher becomes the Windows process itself, through qemu-user too, so the
// signal ends that very program.
constexpr int kKilledValues = 20000;
constexpr int kKillRounds = 6;
const RosterEntry& raik = g_Roster[11];

struct Batch {
  std::string input;  // picks Raik's form HYP and enters every value
  std::string lines;  // what the script gains when every value gets there
};

Batch MakeBatch(std::uint32_t round) {
  Batch batch{"12\n2\n", "// Raik CVARs...\n"};
  for (std::uint32_t i = 0; i < kKilledValues; ++i) {
    const auto value = static_cast<std::int32_t>((round * kKilledValues + i) * 2654435761u);
    batch.input += std::to_string(i % 12 + 1) + " " + std::to_string(value) + "\n";
    batch.lines += "class_hypraik_" + texts::kSuffixes[i % 12] + " " + std::to_string(value) + "\n";
  }
  return batch;
}

// Every line valid, each ended by the program's line end.
std::string LinesFault(const std::string& script) {
  const std::string eol = Editor().Lines("\n");
  std::size_t start = 0;
  for (std::size_t end; (end = script.find(eol, start)) != std::string::npos;
       start = end + eol.size()) {
    const std::string fault = ScriptLineFault(raik, script.substr(start, end - start));
    if (!fault.empty()) {
      return "line at byte " + std::to_string(start) + ": " + fault;
    }
  }
  return "";
}

// Feeds the batch while another thread kills the editor after `delay`.
void RunAndKill(const std::string& dir, const Batch& batch, std::chrono::microseconds delay) {
  Running editor(Editor(), {dir});
  std::thread killer([&editor, delay] {
    std::this_thread::sleep_for(delay);
    editor.Kill(SIGKILL);
  });
  editor.Send(batch.input);
  killer.join();
  EXPECT_EQ(editor.Finish(), -1) << "the editor ended before it was killed";
}

TEST_F(Faults, KilledAtRandomLeavesWholeLinesInTheOrderEntered) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Under Wine the editor takes longer to start and to take each value.
  std::uniform_int_distribution<int> delay(0, Editor().windows ? 1'500'000 : 300'000);
  const std::string eol = Editor().Lines("\n");
  std::string before;
  std::size_t valuesWritten = 0;
  for (std::uint32_t round = 0; round < kKillRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Batch batch = MakeBatch(round);
    RunAndKill(dir.path(), batch, std::chrono::microseconds(delay(random)));
    const std::string script = ReadFile(dir.file("raik_cvars.cfg"));
    ASSERT_EQ(script.compare(0, before.size(), before), 0) << "an earlier line has changed";
    const std::string added = script.substr(before.size());
    const std::string entered = Editor().Lines(batch.lines);
    ASSERT_EQ(entered.compare(0, added.size(), added), 0)
        << "the round added lines other than those entered, in that order";
    ASSERT_TRUE(added.empty() || (added.size() >= eol.size() &&
                                  added.compare(added.size() - eol.size(), eol.size(), eol) == 0))
        << "the round left a torn line: " << added.substr(added.rfind('\n') + 1);
    const std::size_t lines =
        static_cast<std::size_t>(std::count(added.begin(), added.end(), '\n'));
    valuesWritten += lines > 0 ? lines - 1 : 0;
    before = script;
  }
  EXPECT_EQ(LinesFault(before), "");
  EXPECT_GT(valuesWritten, 0u) << "no kill came late enough to find a value written";
}

const std::string kLinkedMarker = "firstruncheck.voxa";
const std::string kLinkedScript = "raik_cvars.cfg";

// Raik, Normal, start_hp = 500, Back, Back, Exit.
const char kRaikInput[] = "12\n1\n7\n500\n13\n5\n17\n";

// What a session on kRaikInput shows after the start-up lines, `scriptError`
// after every line that does not reach the script.
std::string RaikShown(const std::string& scriptError) {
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
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0777));
  }

  // A symbolic link called `name` in the game folder to `target`.
  void Link(const std::string& name, const std::string& target) const {
    std::filesystem::create_symlink(target, dir.file(name));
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
  for (const std::string& name : {kLinkedMarker, kLinkedScript}) {
    Link(name, profile);
    ASSERT_EQ(lchown(dir.file(name).c_str(), OtherUser::kId, OtherUser::kId), 0);
  }
  const Ended run = RunToEnd(Editor(), {dir.path()}, kRaikInput);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, texts::kUnreadableMarker + texts::kGenerating +
                             texts::WriteError(kLinkedMarker) + texts::kBanner +
                             RaikShown(texts::WriteError(kLinkedScript)));
  EXPECT_EQ(ReadFile(profile), "yes\n# the user's own\n");
  EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")), texts::kExecBlock);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file(kLinkedMarker)));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file(kLinkedScript)));
}

// The user's own links, one to a marker and one to a script kept elsewhere,
// are read and written through as before.
TEST_F(Links, UsersOwnLinksKeepWorking) {
  WriteFile(elsewhere.file("marker"), "yes");
  Link(kLinkedMarker, elsewhere.file("marker"));
  Link(kLinkedScript, elsewhere.file("raik.cfg"));
  const Ended run = RunToEnd(Editor(), {dir.path()}, kRaikInput);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.console, texts::kFirstRun + texts::kGenerating + texts::kBanner + RaikShown(""));
  EXPECT_EQ(ReadFile(elsewhere.file("marker")), "no");
  EXPECT_EQ(ReadFile(elsewhere.file("raik.cfg")), "// Raik CVARs...\nclass_raik_start_hp 500\n");
  EXPECT_EQ(ReadFile(dir.file("autoexec.cfg")), texts::kExecBlock);
}

}  // namespace
