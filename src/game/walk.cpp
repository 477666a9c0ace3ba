/*
 * Runs autoexec.cfg as the game does, then reads the character scripts that no run reached. Exec
 * handles each exec line and RunFrom checks the run bound. Run reads a file with a FileReading
 * bound to this walk, and keeps the file's id on chain_ for as long as the nested ReadLines lasts.
 * Resolved names are cached by their joined parts. start_.files counts, through Keep, Rename and
 * Release, how many settings name each path.
 */
#include "game/walk.h"

#include <utility>

#include "files/game_name.h"
#include "game/file_names.h"

Walk::Walk(GameFolder& folder, const Catalogue& catalogue, GameStart& start, WalkListener* listener,
           const WalkBounds& bounds)
    : folder_(folder),
      catalogue_(catalogue),
      start_(start),
      listener_(listener),
      bounds_(bounds),
      room_(bounds.bytes) {
  // Resolving every script at the start lets ScriptOf match exec targets to scripts, and records
  // each script's entry even if it never runs.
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
  // Only a script's first run fills its facts; later runs pass none.
  const bool first = script >= 0 && !scanned_[static_cast<std::size_t>(script)];
  ScriptFacts* facts = first ? &start_.scripts[static_cast<std::size_t>(script)] : nullptr;
  FileReading reading(*this, resolved.path, facts, script, true);
  if (chain_.empty()) {
    reading.OwnsBlock();
  }
  // Marked before the read, so an exec of this script met while it runs is not taken as its first
  // run.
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
  // Only the outermost run, autoexec.cfg, has an empty chain here.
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
  // Reads only scripts that exist and that no run reached, and ends early once a bound has stopped
  // the walk.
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
    // A missing script has no id, so a missing target is matched to it by path; otherwise the ids
    // must be equal, so any spelling of the file matches.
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
void Walk::Exec(const ExecAt& exec) {
  const ResolvedName resolved = ResolveOnce(exec.target);
  const int script = ScriptOf(resolved);
  const bool missing = resolved.state == EntryState::kMissing;
  // Only a missing target that is no character script is checked for a glued script name.
  const int glued = missing && script < 0 ? catalogue_.ScriptGluedTo(exec.target) : -1;
  if (glued >= 0) {
    Broken(exec, glued);
  }
  // Depth comes before re-entry: at kDeepestRun files deep nothing runs, not even a script.
  if (chain_.size() >= kDeepestRun) {
    return Note(ExecNote::kTooDeep, exec);
  }
  if (!missing && IsRunning(resolved.id)) {
    return Note(ExecNote::kRunning, exec);
  }
  // Counts a missing script too, since it would run once it is present.
  if (script >= 0) {
    ++start_.scripts[static_cast<std::size_t>(script)].runs;
  }
  if (resolved.state == EntryState::kFile) {
    return RunFrom(exec, resolved, script);
  }
  // A missing character script, or a glued name already noted above, gets no kMissing note.
  if (script < 0 && !missing) {
    Note(ExecNote::kUnreadable, exec, resolved.state);
  } else if (script < 0 && glued < 0) {
    Note(ExecNote::kMissing, exec);
  }
}

void Walk::RunFrom(const ExecAt& exec, const ResolvedName& resolved, int script) {
  // runs_ counts every file run so far, so reaching the bound stops the whole walk at this exec
  // line.
  if (runs_ >= bounds_.runs) {
    return Stop(WalkStop::kRuns, exec.from, exec.line);
  }
  Run(resolved, script);
}

void Walk::Broken(const ExecAt& exec, int script) {
  std::string_view start = exec.start;
  if (!start.empty() && start.back() == '\r') {
    start.remove_suffix(1);
  }
  Note(ExecNote::kGlued, exec, EntryState::kMissing, script, start);
  if (listener_ != nullptr) {
    listener_->BrokenExec({exec.from, exec.line}, script);
  }
}

// The same name resolves alike throughout the walk, so a name met again is
// looked up once. Only short names are kept, those that many spellings come
// down to, and no more than a bounded number of bytes of them.
ResolvedName Walk::ResolveOnce(std::string_view target) {
  // Spellings that join to the same name share one cache entry.
  std::string name = JoinParts(NameParts(target));
  const auto known = resolved_.find(name);
  if (known != resolved_.end()) {
    return known->second;
  }
  ResolvedName resolved = folder_.Resolve(name);
  if (name.size() > kResolvedName) {
    return resolved;
  }
  // Past kResolvedBytes the whole cache is dropped and filled again from empty.
  if (resolvedBytes_ > kResolvedBytes) {
    resolved_.clear();
    resolvedBytes_ = 0;
  }
  resolvedBytes_ += 2 * name.size() + resolved.path.size() + 128;
  resolved_.emplace(std::move(name), resolved);
  return resolved;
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
  room_ = 0;
}

void Walk::Note(ExecNote::Kind kind, const ExecAt& exec, EntryState entry, int script,
                std::string_view start) {
  NoteList& notes = start_.notes[kind];
  // Only the first kFirstFew notes of a kind keep their details; count still takes every one.
  if (notes.first.size() < kFirstFew) {
    notes.first.push_back(
        {exec.from, exec.line, std::string(exec.target), script, entry, std::string(start)});
  }
  ++notes.count;
}

void Walk::Rename(const Setting& setting, const std::string* file) {
  // The new file must already be in start_.files, since find is not checked.
  if (setting.Set()) {
    Release(setting.place().file);
  }
  ++start_.files.find(*file)->second;
}

const std::string* Walk::Keep(const std::string& path) {
  // emplace leaves an existing count as it is, so a path already kept gains one; the pointer lasts
  // as long as the map entry does.
  const auto kept = start_.files.emplace(path, 0).first;
  ++kept->second;
  return &kept->first;
}

void Walk::Release(const std::string* file) {
  const auto kept = start_.files.find(*file);
  // A path whose count falls to zero is erased, and any pointer to its key is then invalid.
  if (--kept->second == 0) {
    start_.files.erase(kept);
  }
}
