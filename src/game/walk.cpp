#include "game/walk.h"

#include <utility>

#include "files/game_name.h"
#include "game/file_names.h"

Walk::Walk(GameFolder& folder, const Catalogue& catalogue, GameStart& start, WalkListener* listener,
           const WalkBounds& bounds)
    : folder_(folder), catalogue_(catalogue), start_(start), listener_(listener), bounds_(bounds) {
  for (std::size_t script = 0; script < scriptNames_.size(); ++script) {
    scriptNames_[script] = folder_.Resolve(catalogue_.ScriptName(static_cast<int>(script)));
    start_.scripts[script].entry = scriptNames_[script].state;
  }
}

void Walk::Follow() {
  const ResolvedName autoexec = folder_.Resolve(kAutoexecName);
  start_.autoexec = autoexec.state;
  if (autoexec.state == EntryState::kFile) {
    Run(autoexec, -1);
  }
  if (!Stopped()) {
    ReadScriptsNotRun();
  }
}

bool Walk::Run(const ResolvedName& resolved, int script) {
  const bool first = script >= 0 && !scanned_[static_cast<std::size_t>(script)];
  ScriptFacts* facts = first ? &start_.scripts[static_cast<std::size_t>(script)] : nullptr;
  FileReading reading(*this, resolved.path, facts, script, true);
  if (chain_.empty()) {
    reading.OwnsBlock();
  }
  if (first) {
    scanned_[static_cast<std::size_t>(script)] = true;
  }
  ++runs_;
  chain_.push_back(resolved.id);
  const ReadState state = folder_.ReadLines(resolved.path, reading);
  chain_.pop_back();
  const EntryState entry = state == ReadState::kRead      ? EntryState::kFile
                           : state == ReadState::kMissing ? EntryState::kMissing
                                                          : EntryState::kIoError;
  if (chain_.empty()) {
    start_.autoexec = entry;
  }
  if (facts != nullptr) {
    facts->entry = entry;
    facts->read = state == ReadState::kRead && !Stopped();
  }
  return state == ReadState::kRead;
}

void Walk::ReadScriptsNotRun() {
  for (std::size_t script = 0; script < scanned_.size() && !Stopped(); ++script) {
    if (!scanned_[script] && scriptNames_[script].state == EntryState::kFile) {
      const int number = static_cast<int>(script);
      FileReading reading(*this, scriptNames_[script].path, &start_.scripts[script], number, false);
      const ReadState state = folder_.ReadLines(scriptNames_[script].path, reading);
      start_.scripts[script].entry =
          state == ReadState::kRead ? EntryState::kFile : EntryState::kIoError;
      start_.scripts[script].read = state == ReadState::kRead && !Stopped();
    }
  }
}

int Walk::ScriptOf(const ResolvedName& resolved) const {
  for (std::size_t script = 0; script < scriptNames_.size(); ++script) {
    const ResolvedName& name = scriptNames_[script];
    if (name.state == EntryState::kMissing
            ? resolved.state == EntryState::kMissing && SameLetters(resolved.path, name.path)
            : resolved.state != EntryState::kMissing && resolved.id == name.id) {
      return static_cast<int>(script);
    }
  }
  return -1;
}

// An exec line runs its file unless that is already running, under any name,
// or the chain is as deep as it goes. A character script counts as run even
// when it is missing: once it is there, it will run. A name glued to what
// followed it says enough about why no such file is there.
void Walk::Exec(std::string_view target, const std::string& from, std::uint64_t line,
                std::string_view start) {
  const ResolvedName resolved = folder_.Resolve(target);
  const int script = ScriptOf(resolved);
  ExecNote note{from, line, std::string(target), -1, resolved.state, ""};
  if (resolved.state == EntryState::kMissing && script < 0) {
    note.script = catalogue_.ScriptGluedTo(target);
  }
  if (note.script >= 0) {
    note.start = std::string(start.substr(0, start.size() - (start.back() == '\r' ? 1 : 0)));
    Note(note, ExecNote::kGlued);
    if (listener_ != nullptr) {
      listener_->BrokenExec({from, line}, note.script);
    }
  }
  if (chain_.size() >= kDeepestRun) {
    return Note(note, ExecNote::kTooDeep);
  }
  if (resolved.state != EntryState::kMissing && IsRunning(resolved.id)) {
    return Note(note, ExecNote::kRunning);
  }
  if (script >= 0) {
    ++start_.scripts[static_cast<std::size_t>(script)].runs;
  }
  if (resolved.state == EntryState::kFile) {
    if (runs_ >= bounds_.runs) {
      return Stop(WalkStop::kRuns, from, line);
    }
    Run(resolved, script);
  } else if (script < 0 && resolved.state != EntryState::kMissing) {
    Note(note, ExecNote::kUnreadable);
  } else if (script < 0 && note.script < 0) {
    Note(note, ExecNote::kMissing);
  }
}

bool Walk::IsRunning(const FileId& id) const {
  for (const FileId& running : chain_) {
    if (running == id) {
      return true;
    }
  }
  return false;
}

void Walk::Stop(WalkStop::Kind kind, const std::string& file, std::uint64_t line) {
  start_.stop = {kind, file, line};
}

void Walk::Note(ExecNote note, ExecNote::Kind kind) {
  NoteList& notes = start_.notes[kind];
  if (notes.first.size() < kFirstFew) {
    notes.first.push_back(std::move(note));
  }
  ++notes.count;
}

void Walk::Assign(int cvar, std::string_view rest, const Place& place, bool runs) {
  Setting& setting = (runs ? start_.applied : start_.unapplied)[static_cast<std::size_t>(cvar)];
  if (setting.place().file != place.file) {
    if (setting.Set()) {
      Release(setting.place().file);
    }
    ++start_.files.find(*place.file)->second;
  }
  setting.Assign(rest, place);
  if (listener_ != nullptr) {
    listener_->Assignment({*place.file, place.line}, cvar, runs);
  }
}

const std::string* Walk::Keep(const std::string& path) {
  const auto kept = start_.files.emplace(path, 0).first;
  ++kept->second;
  return &kept->first;
}

void Walk::Release(const std::string* file) {
  const auto kept = start_.files.find(*file);
  if (--kept->second == 0) {
    start_.files.erase(kept);
  }
}
