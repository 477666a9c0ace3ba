/*
 * Builds the command that starts the editor, and hides the Windows build's CR LF line ends from
 * the cases. The executable and launcher words come from KDX_EDITOR and KDX_LAUNCHER, where the
 * last change in an Env overrides this process's own environment. A global test environment gives
 * each test process a runtime folder of its own.
 */
#include "editor_process.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

std::string WithoutCarriageReturns(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; "a\r\nb\r" becomes "a\nb\r".
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      plain += text[i];
    }
  }
  return plain;
}

// The value the child sees for `name`: the last change `env` makes to it,
// else this process's own; empty when unset.
std::string Variable(const Env& env, const std::string& name) {
  // Walks from the end, so the last change wins; a bare "NAME" means removed and yields empty.
  for (auto change = env.rbegin(); change != env.rend(); ++change) {
    if (*change == name) {
      return "";
    }
    // rfind at position 0 is a prefix test, and the "=" keeps "KDX_EDITOR_X=..." from matching
    // KDX_EDITOR.
    if (change->rfind(name + "=", 0) == 0) {
      return change->substr(name.size() + 1);
    }
  }
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

}  // namespace

std::string EditorPath(const Env& env) {
  const std::string path = Variable(env, "KDX_EDITOR");
  // Unset, removed and empty all fall back to the executable built beside the tests.
  return path.empty() ? KDX_EDITOR_PATH : path;
}

std::string LauncherWords(const Env& env) {
  return Variable(env, "KDX_LAUNCHER");
}

bool TargetIsWindows() {
  const std::string path = EditorPath();
  // Judged from this process's own KDX_EDITOR only, never from the launcher; a path that is
  // exactly ".exe" doesn't count.
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".exe") == 0;
}

std::string FileText(const std::string& text) {
  if (!TargetIsWindows()) {
    return text;
  }
  std::string crlf;
  for (char c : text) {
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  return crlf;
}

Command EditorCommand(const std::string& dir, const Env& env,
                      const std::vector<std::string>& args) {
  Command command{{}, dir, env};
  // Launcher words split on whitespace, so no single word can hold a space; then come the
  // executable and then `args`.
  std::istringstream split(LauncherWords(env));
  for (std::string word; split >> word;) {
    command.words.push_back(word);
  }
  command.words.push_back(EditorPath(env));
  command.words.insert(command.words.end(), args.begin(), args.end());
  return command;
}

std::string EditorProcess::Console() const {
  return TargetIsWindows() ? WithoutCarriageReturns(Output()) : Output();
}

EditorRun RunEditorProcess(const std::string& dir, const std::string& input, const Env& env,
                           const std::vector<std::string>& args) {
  EditorProcess editor(dir, env, args);
  editor.Send(input);
  const int status = editor.Finish();
  return {editor.Console(), editor.Errors(), status};
}

namespace {

// Every test process gets a runtime folder of its own, so that the editors it
// starts claim their single-instance lock apart from those of tests running
// beside it.
class PrivateRuntimeDir : public testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kdx-run-XXXXXX").string();
    // mkdtemp fills the X's in place; on failure XDG_RUNTIME_DIR is left as it was.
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

// Registered during static initialisation, before the tests run; gtest takes ownership of the
// object.
testing::Environment* const kRuntimeDir = testing::AddGlobalTestEnvironment(new PrivateRuntimeDir);

}  // namespace
