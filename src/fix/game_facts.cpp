#include "fix/game_facts.h"

#include <algorithm>

#include "game/game_start.h"

namespace {

bool IsCharacterScript(const std::string& name, const Catalogue& catalogue) {
  return catalogue.FindScript(name) >= 0;
}

// The broken exec lines the walk reads, all of them: the files they are in,
// and the scripts they name.
class BrokenLines : public WalkListener {
 public:
  explicit BrokenLines(GameFacts& facts) : facts_(facts) {}
  void BrokenExec(const LineAt& at, int script) override {
    if (std::find(facts_.broken.begin(), facts_.broken.end(), at.file) == facts_.broken.end()) {
      facts_.broken.emplace_back(at.file);
    }
    facts_.mended[static_cast<std::size_t>(script)] = true;
  }

 private:
  GameFacts& facts_;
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
  BrokenLines broken(facts);
  const GameStart start = FollowGameStart(folder, catalogue, &broken);
  facts.autoexec = ReadStateOf(start.autoexec);
  facts.complete = start.stop.kind == WalkStop::kNone;
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    facts.runs[script] = start.scripts[script].runs > 0;
  }
  facts.elsewhere.resize(catalogue.CvarCount());
  for (std::size_t cvar = 0; cvar < start.applied.size(); ++cvar) {
    const Setting& setting = start.applied[cvar];
    if (setting.Set() && !IsCharacterScript(*setting.place().file, catalogue)) {
      facts.elsewhere[cvar].push_back({*setting.place().file, setting.place().line});
    }
  }
  return facts;
}
