// The real status program, on folders the real editor wrote and on folders
// made to trip it: what it reports and prints, on which stream, with which
// exit status; that nothing in a file can make it wait or act on the
// terminal; and that it never writes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "program_under_test.h"
#include "report_items.h"
#include "scratch_dir.h"
#include "status_texts.h"
#include "texts.h"

namespace {

namespace fs = std::filesystem;
using namespace status_texts;

// A game folder whose name has a blank and letters outside ASCII.
const std::string kGameFolder = "KDX Spiel \xce\xa9";

// A first run, then values for Raik in two of his forms and for Talvin,
// Talvin's entered twice.
const std::string kSession =
    "12\n2\n7\n500\n3\n-25\n13\n1\n12\n2147483647\n13\n5\n"
    "1\n7\n-2147483648\n7\n42\n13\n17\n";
const std::string kValues =
    "class_talvin_start_hp 42\n"
    "class_raik_trans_pl 2147483647\n"
    "class_hypraik_ki_cost -25\n"
    "class_hypraik_start_hp 500\n";

// The folder's absolute path as the program shows it: under Wine, on the
// drive that stands for the root.
std::string Shown(const std::string& path) {
  std::string shown = fs::canonical(fs::u8path(path)).u8string();
  if (Status().windows) {
    std::replace(shown.begin(), shown.end(), '/', '\\');
    shown = "Z:" + shown;
  }
  return shown;
}

// The length of the UTF-8 sequence at `at` of a character from U+00A0 up,
// 0 if there is none.
std::size_t PrintableSequence(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || at + length > text.size() || (lead == 0xC2 && text[at + 1] < '\xA0')) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
      return 0;
    }
  }
  return length;
}

// Whether a terminal can take `text` without any of it acting on it: line
// ends, tabs, printable ASCII and UTF-8 from U+00A0 up, and nothing else.
bool TerminalSafe(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = c < 0x80 ? 1 : PrintableSequence(text, at);
    if (length == 0 || (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
      return false;
    }
    at += length;
  }
  return true;
}

class StatusEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    game = dir.file(kGameFolder);
    fs::create_directory(fs::u8path(game));
  }
  std::string Path(const std::string& name) const { return game + "/" + name; }
  void Put(const std::string& name, const std::string& text) const {
    WriteFile(fs::u8path(Path(name)).string(), text);
  }
  // The editor's session in the game folder, from a first run.
  void RunSession() const {
    Put("firstruncheck.voxa", "yes");
    const Ended editor = RunToEnd(Editor(), {game}, kSession);
    ASSERT_EQ(editor.status, 0);
  }
  // The status program started beside the game folder, which it is given.
  Ended Run(std::vector<std::string> args = {}) const {
    args.push_back(kGameFolder);
    return RunToEnd(Status(), {dir.path(), {}, args});
  }

  ScratchDir dir;
  std::string game;
};

TEST_F(StatusEndToEnd, ReportAfterAnEditorSession) {
  RunSession();
  const Ended run = Run();
  EXPECT_EQ(run.console,
            FolderLine(Shown(game)) + kMarkerNo + kRunsAll + "\n" +
                "Talvin (Buddy): talvin_cvars.cfg, 1 visit\n"
                "  class_talvin_start_hp  42  talvin_cvars.cfg line 3\n"
                "\n"
                "Raik: raik_cvars.cfg, 1 visit\n"
                "  class_raik_trans_pl     2147483647  raik_cvars.cfg line 4\n"
                "  class_hypraik_ki_cost   -25         raik_cvars.cfg line 3\n"
                "  class_hypraik_start_hp  500         raik_cvars.cfg line 2\n"
                "\n"
                "No script yet: Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy), Dastrel (Buddy),\n"
                "  Warden 5, Husk, Zog, Kolvar, Captain Orlek, Tenro, Osmer, Yarrel, Drovan,\n"
                "  Nerith.\n\n" +
                kNothingNeedsAttention);
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(run.status, 0);
}

// The values are themselves a script: run by the game in place of the
// editor's, they set the same.
TEST_F(StatusEndToEnd, ValuesOfAFolderTheEditorWrote) {
  RunSession();
  const Ended values = Run({"--values"});
  EXPECT_EQ(values.console, kValues);
  EXPECT_EQ(values.errors, "");
  EXPECT_EQ(values.status, 0);

  ScratchDir other;
  WriteFile(other.file("autoexec.cfg"), "exec saved.cfg\n");
  WriteFile(other.file("saved.cfg"), Status().Lines(values.console));
  const Ended again = RunToEnd(Status(), {other.path(), {}, {"--values"}});
  EXPECT_EQ(again.console, kValues);
}

TEST_F(StatusEndToEnd, ExitStatusesAndUsageErrors) {
  WriteFile(dir.file("file.txt"), "");
  const struct {
    std::vector<std::string> args;
    std::string console;
    std::string errors;
    int status;
  } cases[] = {
      {{"--help"}, kUsage, "", 0},
      {{"-h"}, kUsage, "", 0},
      {{"--version"}, kVersion, "", 0},
      {{"--bogus"}, "", BadUsage("unknown option \"--bogus\""), 2},
      {{kGameFolder, "other"},
       "",
       BadUsage("one folder at most, and \"other\" is a second one"),
       2},
      {{"nowhere"}, "", "kdx-cvar-status: there is no folder \"nowhere\"\n", 2},
      {{"file.txt"}, "", "kdx-cvar-status: \"file.txt\" is not a folder\n", 2},
      {{"--values", kGameFolder}, "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const Ended run = RunToEnd(Status(), {dir.path(), {}, c.args});
    EXPECT_EQ(run.console, c.console);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(run.status, c.status);
  }
  // A folder with none of the game's files needs attention.
  const Ended empty = Run();
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(AttentionItems(empty.console), std::vector<std::string>{kNotTheGameFolder});
}

// Whatever stands in place of a file, the program reads no further and says
// that it cannot be read; nothing makes it wait.
TEST_F(StatusEndToEnd, FifoOrDeviceInPlaceOfAFileIsUnreadable) {
  if (Status().windows) {
    GTEST_SKIP() << "Windows has no FIFOs among its files";
  }
  const struct {
    std::string name;
    bool device;
    std::string said;
    int status;
  } cases[] = {
      {"firstruncheck.voxa", false,
       "firstruncheck.voxa" + kIsSpecial + kMarkerCannotBeRead + SpecialFix("firstruncheck.voxa"),
       1},
      {"autoexec.cfg", false,
       "autoexec.cfg" + kIsSpecial + kNoScriptRuns + SpecialFix("autoexec.cfg"), 1},
      {"autoexec.cfg", true,
       "autoexec.cfg" + kIsSpecial + kNoScriptRuns + SpecialFix("autoexec.cfg"), 1},
      {"raik_cvars.cfg", false,
       "raik_cvars.cfg" + kIsSpecial + kNoValuesApplied + SpecialFix("raik_cvars.cfg"), 1},
      {"raik_cvars.cfg", true,
       "raik_cvars.cfg" + kIsSpecial + kNoValuesApplied + SpecialFix("raik_cvars.cfg"), 1},
      {"binds.cfg", false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (c.device ? " as a device" : " as a FIFO"));
    for (const auto& entry : fs::directory_iterator(fs::u8path(game))) {
      fs::remove(entry.path());
    }
    Put("firstruncheck.voxa", "no");
    Put("autoexec.cfg", texts::kExecBlock + "\nexec binds.cfg\n");
    fs::remove(fs::u8path(Path(c.name)));
    if (c.device) {
      fs::create_symlink("/dev/zero", fs::u8path(Path(c.name)));
    } else {
      ASSERT_EQ(mkfifo(Path(c.name).c_str(), 0644), 0);
    }
    const Ended run = Run();
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(AttentionItems(run.console),
              c.said.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.said})
        << run.console;
  }
  const Ended binds = Run();
  EXPECT_NE(binds.console.find("  Line 19 of autoexec.cfg runs binds.cfg, which cannot be read: a "
                               "FIFO, a device\n    or a socket.\n"),
            std::string::npos)
      << binds.console;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const Ended folder = RunToEnd(Status(), {dir.path(), {}, {"fifo"}});
  EXPECT_EQ(folder.errors, "kdx-cvar-status: \"fifo\" is not a folder\n");
  EXPECT_EQ(folder.status, 2);
}

// Escape sequences, controls and bytes that are no UTF-8 wherever a file's
// text reaches the report: other lines, values, names of files run, the
// marker's word.
TEST_F(StatusEndToEnd, ControlBytesInFilesNeverReachTheTerminal) {
  const std::string planted = "\x1b]0;owned\a\x1b[2J\x9b\x31m\xc2\x9b\x32J\b\x7f\xff";
  Put("firstruncheck.voxa", "\x1b[31mno");
  Put("autoexec.cfg", "exec " + planted + ".cfg\nexec raik_cvars.cfg\n");
  Put("raik_cvars.cfg", "bind k " + planted + "\nclass_raik_ki_cost " + planted + "\n" +
                            std::string("nul \0 here", 10) + "\n");
  const std::string shown = "\\x1B]0;owned\\x07\\x1B[2J\\x9B1m\\xC2\\x9B2J\\x08\\x7F\\xFF";
  const Ended report = Run();
  EXPECT_TRUE(TerminalSafe(report.console)) << report.console;
  for (const std::string& line : std::vector<std::string>{
           "  Line 1 of autoexec.cfg runs\n    " + shown + ".cfg, which is missing.\n",
           "    line 1: bind k " + shown + "\n", "    line 3: nul \\x00 here\n",
           "  class_raik_ki_cost  " + shown + "\n    raik_cvars.cfg line 2\n",
           MarkerOtherWord("\\x1B[31mno")}) {
    EXPECT_NE(report.console.find(line), std::string::npos) << line;
  }
  const Ended piped = Run({"--values"});
  EXPECT_EQ(piped.console, "class_raik_ki_cost " + planted + "\n");
  if (!Status().windows) {
    Start onTerminal{dir.path(), {}, {"--values", kGameFolder}};
    onTerminal.terminal = Terminal{};
    const Ended terminal = RunToEnd(Status(), onTerminal);
    EXPECT_EQ(terminal.console, "class_raik_ki_cost " + shown + "\n");
  }
}

// Every entry of the folder with its bytes and modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Stamped(const fs::path& dir) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string bytes = entry.is_directory() ? "<dir>" : ReadFile(entry.path().string());
    files[entry.path().filename().u8string()] = {bytes, fs::last_write_time(entry.path())};
  }
  return files;
}

TEST_F(StatusEndToEnd, NeverWritesAFile) {
  RunSession();
  Put("firstruncheck.voxa", "yes");
  Put("binds.cfg", "bind k kill");
  fs::create_directory(fs::u8path(Path("zog_cvars.cfg")));
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const auto& entry : fs::directory_iterator(fs::u8path(game))) {
    fs::last_write_time(entry.path(), past);
  }
  fs::last_write_time(fs::u8path(game), past);
  const auto before = Stamped(fs::u8path(game));
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"--values"}, {"--help"}, {"--bogus"}}) {
    Run(args);
  }
  EXPECT_EQ(Stamped(fs::u8path(game)), before);
  EXPECT_EQ(fs::last_write_time(fs::u8path(game)), past);
}

// It takes no single-instance claim: it runs while the editor runs, and the
// editor runs while it would.
TEST_F(StatusEndToEnd, RunsBesideTheEditor) {
  RunSession();
  Running editor(Editor(), {game});
  ASSERT_TRUE(editor.WaitForLines(texts::kSelect));
  const Ended values = Run({"--values"});
  EXPECT_EQ(values.console, kValues);
  EXPECT_EQ(values.status, 0);
  editor.Send("17\n");
  EXPECT_EQ(editor.Finish(), 0);
  EXPECT_EQ(editor.Console(), texts::kStartUp + texts::Selection());
}

// A console made for the program alone, as a double-click makes one, stays
// until the player presses Enter, which a terminal sends as CR. Wine gives a
// program started on a terminal a console of its own; on pipes, as every
// other case runs it, it does not wait.
TEST_F(StatusEndToEnd, OwnConsoleStaysUntilEnter) {
  if (!Status().windows) {
    GTEST_SKIP() << "only a Windows console closes with its program";
  }
  Start start{dir.path(), {"TERM=xterm"}, {"--version"}};
  start.terminal = Terminal{};
  Running status(Status(), start);
  ASSERT_TRUE(status.WaitFor("Press Enter to close.")) << status.Output();
  EXPECT_EQ(status.Finish(std::chrono::seconds(1)), -1) << "it did not wait";
  status.Send("\r");
  EXPECT_EQ(status.Finish(), 0);
}

}  // namespace
