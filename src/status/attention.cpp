#include "status/attention.h"

#include "status/shown_text.h"

namespace {

constexpr char kMarker[] = "The first-run marker firstruncheck.voxa";
constexpr char kCannotBeRead[] =
    " exists but cannot be read (a folder, a FIFO or a device, or no permission)";
constexpr char kAppendsBlock[] =
    " the editor's next start appends the start-up block to autoexec.cfg, a second time if it"
    " is there already. If autoexec.cfg runs every character script, put \"no\" into"
    " firstruncheck.voxa.";
constexpr char kRegisterAgain[] =
    " To register the scripts again, put \"yes\" into firstruncheck.voxa and start the"
    " editor once.";

std::string MarkerProblem(const Marker& marker) {
  const std::string subject = kMarker;
  switch (marker.meaning) {
    case Marker::kYes:
      return subject + " says \"yes\": the first run is still to come. Start the editor once.";
    case Marker::kNo:
      return "";
    case Marker::kNoWord:
      return subject + " holds no word, so" + kAppendsBlock;
    case Marker::kOtherWord:
      return subject + " says \"" + ShownShort(marker.word) + "\", neither \"yes\" nor \"no\", so" +
             kAppendsBlock;
    case Marker::kMissing:
      return subject + " is missing, so" + kAppendsBlock;
    case Marker::kUnreadable:
      return subject + kCannotBeRead + ", so" + kAppendsBlock;
  }
  return "";
}

// The character scripts that autoexec.cfg never runs, by name.
std::string ScriptsNotRun(const GameStart& start, const Catalogue& catalogue) {
  std::string names;
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    if (start.scripts[script].runs == 0) {
      names += (names.empty() ? "" : ", ") + catalogue.ScriptName(static_cast<int>(script));
    }
  }
  return names;
}

std::string AutoexecProblem(const GameStart& start, const Catalogue& catalogue) {
  if (start.autoexec == ReadState::kMissing) {
    return std::string("autoexec.cfg is missing, so the game runs no character script.") +
           kRegisterAgain;
  }
  if (start.autoexec == ReadState::kUnreadable) {
    return std::string("autoexec.cfg") + kCannotBeRead +
           ", so the game runs no character script. Replace it with a plain file." + kRegisterAgain;
  }
  const std::string missed = ScriptsNotRun(start, catalogue);
  return missed.empty() ? "" : "autoexec.cfg does not run " + missed + "." + kRegisterAgain;
}

void AddScriptProblems(std::vector<std::string>& problems, const GameStart& start,
                       const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    if (start.scripts[script].state == ReadState::kUnreadable) {
      problems.push_back(catalogue.ScriptName(static_cast<int>(script)) + kCannotBeRead +
                         ", so the game applies none of its values. Replace it with a plain file.");
    }
  }
}

bool HoldsNoGameFiles(const GameStart& start) {
  for (const ScriptFacts& script : start.scripts) {
    if (script.state != ReadState::kMissing) {
      return false;
    }
  }
  return start.autoexec == ReadState::kMissing;
}

void AddUnlessEmpty(std::vector<std::string>& problems, std::string problem) {
  if (!problem.empty()) {
    problems.push_back(std::move(problem));
  }
}

}  // namespace

std::vector<std::string> NeedsAttention(const Findings& findings, const Catalogue& catalogue) {
  std::vector<std::string> problems;
  AddUnlessEmpty(problems, MarkerProblem(findings.marker));
  AddUnlessEmpty(problems, AutoexecProblem(findings.start, catalogue));
  AddScriptProblems(problems, findings.start, catalogue);
  if (HoldsNoGameFiles(findings.start)) {
    problems.push_back(
        "The folder holds neither autoexec.cfg nor any character script: it may not be the game"
        " folder. Run kdx-cvar-status in the game folder, or name it: kdx-cvar-status FOLDER.");
  }
  return problems;
}
