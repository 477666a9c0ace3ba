/*
 * Finds each program under test from an environment variable or its built path, and builds the
 * command that starts it. The command holds the start's own words, then the launcher, then the
 * program, then its arguments. Output from Windows builds is turned back into "\n" lines so cases
 * compare the same text. It also registers a googletest environment that gives each test process
 * its own runtime folder.
 */
#include "program_under_test.h"

#include "texts.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

std::string WithoutCarriageReturns(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays, so "a\r\nb\r" becomes "a\nb\r".
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      plain += text[i];
    }
  }
  return plain;
}

std::string Variable(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty value counts as unset, so KDX_FIX= falls back to the built path.
  return value != nullptr && *value != '\0' ? value : fallback;
}

bool EndsWithExe(const std::string& path) {
  // The check is case-sensitive, and a path of just ".exe" does not count.
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0;
}

Program FromEnvironment(const char* variable, const char* built) {
  // KDX_LAUNCHER is split at white space, so no launcher word can hold a blank.
  Program program{Variable(variable, built), Words(Variable("KDX_LAUNCHER", ""))};
  program.windows = EndsWithExe(program.path);
  return program;
}

Command CommandFor(const Program& program, const Start& start) {
  // E.g. through {"prlimit", "--fsize=1024", "--"}, launcher {"wine"}, program fix.exe and args
  // {"undo"} give: prlimit --fsize=1024 -- wine fix.exe undo.
  Command command{start.through, start.dir, start.env, start.nonBlockingInput, start.terminal};
  command.words.insert(command.words.end(), program.launcher.begin(), program.launcher.end());
  command.words.push_back(program.path);
  command.words.insert(command.words.end(), start.args.begin(), start.args.end());
  return command;
}

}  // namespace

std::string Program::Lines(const std::string& text) const {
  return windows ? texts::WithLineEnds(text, "\r\n") : text;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream split(text);
  for (std::string word; split >> word;) {
    words.push_back(word);
  }
  return words;
}

const Program& Editor() {
  // A function-local static: the variable is read once, on the first call, and later changes to it
  // are not seen.
  static const Program editor = FromEnvironment("KDX_EDITOR", KDX_EDITOR_PATH);
  return editor;
}

const Program& Fix() {
  static const Program fix = FromEnvironment("KDX_FIX", KDX_FIX_PATH);
  return fix;
}

const Program& Status() {
  static const Program status = FromEnvironment("KDX_STATUS", KDX_STATUS_PATH);
  return status;
}

Running::Running(const Program& program, const Start& start)
    : ChildProcess(CommandFor(program, start)), program_(program) {}

bool Running::WaitForLines(const std::string& text, std::chrono::milliseconds timeout) {
  // The text is turned into the program's own line ends first, so "\n" matches CR LF from a
  // Windows build.
  return WaitFor(program_.Lines(text), 1, timeout);
}

std::string Running::Console() const {
  return program_.windows ? WithoutCarriageReturns(Output()) : Output();
}

Ended RunToEnd(const Program& program, const Start& start, const std::string& input) {
  Running running(program, start);
  // All input is sent before Finish waits for the end, and standard error is taken only after
  // that.
  running.Send(input);
  const int status = running.Finish();
  const std::string errors = running.Errors();
  return {running.Console(), program.windows ? WithoutCarriageReturns(errors) : errors, status};
}

namespace {

// Every test process gets a runtime folder of its own, so that the editors it
// starts claim their single-instance lock apart from those of tests running
// beside it.
class PrivateRuntimeDir : public testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kdx-run-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. If it fails, XDG_RUNTIME_DIR is left as it was and
    // dir_ stays empty.
    if (mkdtemp(pattern.data()) != nullptr) {
      dir_ = pattern;
      setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
};

// Registered during static initialisation, so it runs before any test; googletest takes ownership
// of the object.
testing::Environment* const kRuntimeDir = testing::AddGlobalTestEnvironment(new PrivateRuntimeDir);

}  // namespace
