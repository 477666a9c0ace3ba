#include "fix/game_facts.h"

#include <algorithm>

#include "game/game_start.h"

namespace {

bool IsCharacterScript(const std::string& name, const Catalogue& catalogue) {
  return catalogue.FindScript(name) >= 0;
}

class NoLines : public LineSink {
 public:
  void Part(std::string_view, bool) override {}
};

// An exec line that names a file whole is not glued to what followed it.
bool FileHas(GameFolder& folder, const std::string& name) {
  NoLines none;
  return folder.ReadLines(name, none) != ReadState::kMissing;
}

}  // namespace

GameFacts LearnGameFacts(GameFolder& folder, const Catalogue& catalogue) {
  const GameStart start = FollowGameStart(folder, catalogue);
  GameFacts facts;
  facts.autoexec = start.autoexec;
  facts.complete = start.notes[ExecNote::kTooMany].count == 0;
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    facts.runs[script] = start.scripts[script].runs > 0;
  }
  for (const ExecNote& note : start.notes[ExecNote::kGlued].first) {
    if (FileHas(folder, note.target)) {
      continue;
    }
    if (std::find(facts.broken.begin(), facts.broken.end(), note.file) == facts.broken.end()) {
      facts.broken.push_back(note.file);
    }
    const int script = catalogue.ScriptGluedTo(note.target);
    facts.mended[static_cast<std::size_t>(script)] = true;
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
