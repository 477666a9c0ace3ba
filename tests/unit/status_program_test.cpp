// The status program's command line: what it asks for, what goes to which
// stream, and the exit status.

#include "status/status_program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "status_run.h"
#include "status_texts.h"

namespace {

using status_texts::BadUsage;
using status_texts::kUsage;
using status_texts::kVersion;

// Help and version go to standard output with status 0, and usage errors go to standard error with
// status 2. Options are case-sensitive, and an unknown one fails even after "--help". After "--"
// every argument is a folder name, so "--help" there is a second folder. Escape bytes in a bad
// option show as \x1B.
TEST(StatusProgram, HelpVersionAndBadUsage) {
  const struct {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
  } cases[] = {
      {{"--help"}, kUsage, "", 0},
      {{"--values", "game", "--help"}, kUsage, "", 0},
      {{"--version"}, kVersion, "", 0},
      {{"--bogus"}, "", BadUsage("unknown option \"--bogus\""), 2},
      {{"-h"}, kUsage, "", 0},
      {{"-x"}, "", BadUsage("unknown option \"-x\""), 2},
      {{"--help", "--Values"}, "", BadUsage("unknown option \"--Values\""), 2},
      {{"--\x1b[2J"}, "", BadUsage("unknown option \"--\\x1B[2J\""), 2},
      {{"game", "other"}, "", BadUsage("one folder at most, and \"other\" is a second one"), 2},
      {{"--", "game", "--help"},
       "",
       BadUsage("one folder at most, and \"--help\" is a second one"),
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    MemoryFolder folder;
    const StatusRun run = RunStatusOn(folder, c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    // In none of these cases may the program look for a folder, so the name it asked for stays
    // empty.
    EXPECT_EQ(run.asked, "") << "looked for a folder";
  }
}

// Without a folder argument "." is asked for. "-" counts as a folder name, and after "--" so does
// a word that looks like an option.
TEST(StatusProgram, FolderIsTheWorkingOneUnlessNamed) {
  const struct {
    std::vector<std::string> args;
    std::string asked;
  } cases[] = {
      {{}, "."},
      {{"--values"}, "."},
      {{"C:\\Games\\KDX 2"}, "C:\\Games\\KDX 2"},
      {{"game", "--values"}, "game"},
      {{"-"}, "-"},
      {{"--", "--values"}, "--values"},
  };
  for (const auto& c : cases) {
    MemoryFolder folder;
    EXPECT_EQ(RunStatusOn(folder, c.args).asked, c.asked);
  }
}

TEST(StatusProgram, FolderThatCannotBeReportedOnEndsWithStatusTwo) {
  const struct {
    FolderPath::State state;
    std::string err;
  } cases[] = {
      {FolderPath::kMissing, "kdx-cvar-status: there is no folder \"game\\x07\"\n"},
      {FolderPath::kNotAFolder, "kdx-cvar-status: \"game\\x07\" is not a folder\n"},
      {FolderPath::kUnreadable, "kdx-cvar-status: the folder \"game\\x07\" cannot be read\n"},
  };
  for (const auto& c : cases) {
    // Each failed lookup is tried with --values and with the plain report, through "--". The bell
    // byte in the name shows as \x07, and nothing reaches standard output.
    for (const char* option : {"--values", "--"}) {
      MemoryFolder folder;
      // The fourth argument makes the folder lookup end in c.state rather than finding the folder.
      const StatusRun run = RunStatusOn(folder, {option, "game\a"}, false, {c.state, ""});
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.status, 2);
    }
  }
}

// The values are a script of their own; only a terminal sees them made safe.
TEST(StatusProgram, ValuesInEffectInRosterOrder) {
  MemoryFolder folder;
  // autoexec.cfg runs the other two scripts, so zog_cvars.cfg is never run and its value never
  // shows. Raik's ki_cost is set to -25 in raik_cvars.cfg and later to 0x1F in autoexec.cfg, and
  // only the later value is kept.
  folder.files = {
      {"autoexec.cfg",
       "class_uhypnerith_trans_pl 1\nexec raik_cvars.cfg\nexec talvin_cvars.cfg\n"
       "class_raik_ki_cost 0x1F\n"},
      {"raik_cvars.cfg",
       "class_hypraik_start_hp 500\nclass_raik_ki_cost -25\nclass_raik_dash_speed_end \x1b[1m\n"},
      {"talvin_cvars.cfg", "class_talvin_trans_pl " + std::string(70, '9') + "\r\n"},
      {"zog_cvars.cfg", "class_palezog_ki_cost 3\n"},
  };
  // Lines come in roster order, not file order, from Talvin first to uhypnerith last. Values are
  // kept as written even when they are not numbers. The "\r\n" ending comes out as a plain "\n".
  const std::string values = "class_talvin_trans_pl " + std::string(70, '9') +
                             "\n"
                             "class_raik_dash_speed_end \x1b[1m\n"
                             "class_raik_ki_cost 0x1F\n"
                             "class_hypraik_start_hp 500\n"
                             "class_uhypnerith_trans_pl 1\n";
  const StatusRun raw = RunStatusOn(folder, {"--values"});
  EXPECT_EQ(raw.out, values);
  EXPECT_EQ(raw.err, "");
  EXPECT_EQ(raw.status, 0);
  // The third argument makes the output be shown as on a terminal. Each value, not the whole line,
  // is cut to 60 bytes plus "...", and the escape byte shows as \x1B.
  const StatusRun shown = RunStatusOn(folder, {"--values"}, true);
  EXPECT_EQ(shown.out, "class_talvin_trans_pl " + std::string(60, '9') +
                           "...\n"
                           "class_raik_dash_speed_end \\x1B[1m\n"
                           "class_raik_ki_cost 0x1F\n"
                           "class_hypraik_start_hp 500\n"
                           "class_uhypnerith_trans_pl 1\n");
  // A folder with no files gives no lines and still status 0.
  MemoryFolder empty;
  EXPECT_EQ(RunStatusOn(empty, {"--values"}).out, "");
  EXPECT_EQ(RunStatusOn(empty, {"--values"}).status, 0);
}

// Output that takes a few bytes and then fails, as a full disk does.
class FailingOutput : public std::streambuf {
 protected:
  // Each character passes through overflow, since the buffer has no put area. The first ten are
  // taken and every later one returns eof, which sets badbit on the ostream.
  int_type overflow(int_type c) override {
    return ++taken_ > 10 ? traits_type::eof() : traits_type::not_eof(c);
  }

 private:
  int taken_ = 0;
};

// Whatever cannot be written, or output closed from the start, is one line
// naming what was not written, and status 2, in every mode.
TEST(StatusProgram, OutputThatCannotBeWrittenEndsWithStatusTwo) {
  const struct {
    std::vector<std::string> args;
    std::string what;
  } cases[] = {
      {{}, "the report"},
      {{"--values"}, "the values"},
      {{"--help"}, "the help"},
      {{"--version"}, "the version"},
  };
  for (const auto& c : cases) {
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(c.what + (closed ? ", closed" : ", failing"));
      MemoryFolder folder;
      folder.files["autoexec.cfg"] = "class_raik_ki_cost 1\n";
      FailingOutput failing;
      std::ostream out(&failing);
      std::ostringstream plain;
      std::ostringstream err;
      // When closed is set, the stream itself works, so the program must tell from outputClosed
      // alone that nothing can be written.
      StatusStreams streams{closed ? static_cast<std::ostream&>(plain) : out, err, false};
      streams.outputClosed = closed;
      // This text is the reason given in the message when writing fails.
      streams.whyOutputFailed = [] { return std::string("No space left on device"); };
      // The lookup always finds the in-memory folder, whose one valid line gives the report and
      // the values something to write.
      const int status = RunStatus(c.args, streams, [&](const std::string&) {
        return FoundFolder{{FolderPath::kFound, "/games/KDX"}, &folder};
      });
      // Standard error holds exactly the one CannotWrite line. Its reason is "it is closed" for a
      // closed output and the whyOutputFailed text for a failing one.
      EXPECT_EQ(err.str(), status_texts::CannotWrite(
                               c.what, closed ? "it is closed" : "No space left on device"));
      EXPECT_EQ(status, 2);
    }
  }
}

}  // namespace
