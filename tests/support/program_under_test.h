#pragma once

// The real programs, each run as a process of its own in a folder of the
// test's, through the driver. A case names the program it starts, Editor(),
// Status() or Fix(). Which build that is comes from the environment, so that the same
// cases check the native and the Windows programs:
//   KDX_EDITOR    the editor (default: the one built beside the tests)
//   KDX_STATUS    the status program (default: the one built beside the tests)
//   KDX_FIX       the fixer (default: the one built beside the tests)
//   KDX_LAUNCHER  words put in front of either, such as "wine"

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"

// "NAME=value" to set a variable for the program, "NAME" alone to remove it.
using Env = std::vector<std::string>;

// A program under test.
struct Program {
  std::string path;
  std::vector<std::string> launcher;  // words put in front of it
  bool windows = false;               // a Windows build, run under Wine

  // The bytes the program writes for `text`, whose lines end in "\n": the
  // same on Linux, CR LF on Windows, in its files and on its console alike.
  std::string Lines(const std::string& text) const;
};

const Program& Editor();
const Program& Status();
const Program& Fix();

// The words of `text`, split at white space, with no regard to how its lines
// break.
std::vector<std::string> Words(const std::string& text);

// How a case starts the program.
struct Start {
  Start(std::string dir, Env env = {}, std::vector<std::string> args = {})
      : dir(std::move(dir)), env(std::move(env)), args(std::move(args)) {}

  std::string dir;                   // the folder it starts in
  Env env;                           // changes to this process's environment
  std::vector<std::string> args;     // its command line
  std::vector<std::string> through;  // a command it is started through,
                                     // such as {"prlimit", "--fsize=1024", "--"}
  std::optional<Terminal> terminal;  // none: its standard streams are pipes
  bool nonBlockingInput = false;     // on pipes: the input left non-blocking
};

class Running : public ChildProcess {
 public:
  Running(const Program& program, const Start& start);

  // Reads standard output until it holds `text`, its line ends as the
  // program writes them, or the time is up.
  bool WaitForLines(const std::string& text,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Standard output as read so far, every CR LF as "\n".
  std::string Console() const;

  const Program& program() const { return program_; }

 private:
  Program program_;
};

struct Ended {
  std::string console;  // standard output, every CR LF as "\n"
  std::string errors;   // standard error, every CR LF as "\n"
  int status;           // -1: killed by a signal, or not ended in time
};

// Runs the program on `input` to its end.
Ended RunToEnd(const Program& program, const Start& start, const std::string& input = "");
