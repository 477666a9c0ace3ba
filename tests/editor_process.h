#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"

// The real editor executable, run as its own process in a folder of the
// test's. Which build it is comes from the environment, so that the same
// cases check every build:
//   KDX_EDITOR    the executable (default: the one built beside the tests)
//   KDX_LAUNCHER  words put in front of it, such as "wine" (default: none)
// A Windows build writes CR LF where the other writes LF; Console() and
// FileText() hide that difference from the cases.

using Env = std::vector<std::string>;

// The executable under test, and the words put in front of it, as set for an
// editor started with `env`.
std::string EditorPath(const Env& env = {});
std::string LauncherWords(const Env& env = {});

// Whether the executable under test is a Windows build.
bool TargetIsWindows();

// `text` with every "\n" turned into the line end the target writes, in its
// files and on its console alike.
std::string FileText(const std::string& text);

// The command that starts the editor in `dir`; `env` holds extra "NAME=value"
// settings, or "NAME" alone to remove a variable, and may change KDX_EDITOR
// and KDX_LAUNCHER too; `args` go on its command line.
Command EditorCommand(const std::string& dir, const Env& env = {},
                      const std::vector<std::string>& args = {});

class EditorProcess : public ChildProcess {
 public:
  // Starts the editor with its standard streams on pipes.
  explicit EditorProcess(const std::string& dir, const Env& env = {},
                         const std::vector<std::string>& args = {})
      : ChildProcess(EditorCommand(dir, env, args)) {}
  // Starts the editor on a pseudo-terminal.
  EditorProcess(const std::string& dir, const Env& env, const Terminal& terminal)
      : ChildProcess(EditorCommand(dir, env), terminal) {}

  // Reads standard output until it holds `text` or the time is up.
  bool WaitForOutput(const std::string& text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    return WaitFor(FileText(text), 1, timeout);
  }
  // Standard output as read so far, line ends as on Linux.
  std::string Console() const;
};

struct EditorRun {
  std::string console;  // standard output, line ends as on Linux
  std::string errors;   // standard error
  int status;
};

// Runs the editor in `dir` on `input` to its end.
EditorRun RunEditorProcess(const std::string& dir, const std::string& input, const Env& env = {},
                           const std::vector<std::string>& args = {});
