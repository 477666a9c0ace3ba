#include "fix/game_facts.h"

#include <algorithm>

#include "game/game_start.h"

namespace {

// What the walk reads that a change acts on: every broken exec line, with
// the file it is in and the script it names, and for each CVAR the last
// line that runs and sets it outside the character scripts.
class Listening : public WalkListener {
 public:
  Listening(GameFolder& folder, GameFacts& facts) : facts_(facts) {
    for (const RosterEntry& entry : g_Roster) {
      scripts_.push_back(folder.Resolve(scriptname(entry)).path);
    }
    facts_.elsewhere.resize(kCvarCount);
  }
  void BrokenExec(const LineAt& at, int script) override {
    if (std::find(facts_.broken.begin(), facts_.broken.end(), at.file) == facts_.broken.end()) {
      facts_.broken.emplace_back(at.file);
    }
    facts_.mended[static_cast<std::size_t>(script)] = true;
  }
  // A script is known by where its name leads, whatever the name that ran it.
  void Assignment(const LineAt& at, int cvar, bool runs) override {
    if (runs && std::find(scripts_.begin(), scripts_.end(), at.file) == scripts_.end()) {
      facts_.elsewhere[static_cast<std::size_t>(cvar)] =
          GameFacts::Place{std::string(at.file), at.line};
    }
  }

 private:
  GameFacts& facts_;
  std::vector<std::string> scripts_;
};

ReadState ReadStateOf(EntryState entry) {
  switch (entry) {
    case EntryState::kFile:
      return ReadState::kRead;
    case EntryState::kMissing:
      return ReadState::kMissing;
    default:
      return ReadState::kUnreadable;
  }
}

}  // namespace

GameFacts LearnGameFacts(GameFolder& folder, const Catalogue& catalogue) {
  GameFacts facts;
  Listening listening(folder, facts);
  const GameStart start = FollowGameStart(folder, catalogue, &listening);
  facts.autoexec = ReadStateOf(start.autoexec);
  facts.complete = start.stop.kind == WalkStop::kNone;
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    facts.runs[script] = start.scripts[script].runs > 0;
  }
  return facts;
}
