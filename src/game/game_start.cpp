#include "game/game_start.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "game/file_names.h"
#include "game/line_words.h"

std::string_view Setting::Value() const {
  std::string_view rest = size_ <= kInPlace ? std::string_view(inPlace_, size_) : longer_;
  std::size_t begin = 0;
  while (begin < rest.size() && IsWhite(rest[begin])) {
    ++begin;
  }
  std::size_t end = begin;
  while (end < rest.size() && !IsWhite(rest[end])) {
    ++end;
  }
  return rest.substr(begin, end - begin);
}

void Setting::Assign(std::string_view rest, Place place) {
  place_ = place;
  size_ = rest.size();
  if (size_ <= kInPlace) {
    std::memcpy(inPlace_, rest.data(), size_);
  } else {
    longer_.assign(rest.data(), size_);
  }
}

namespace {

// The run of autoexec.cfg and of every file it runs, in the game's order.
class Walk {
 public:
  Walk(GameFolder& folder, const Catalogue& catalogue, GameStart& start)
      : folder_(folder), catalogue_(catalogue), start_(start) {}

  // Runs the file called `name`; `script` is its place in the roster, or -1
  // for a file that is no character script.
  ReadState Run(std::string name, int script);
  // Reads the character scripts that never ran, for what they hold.
  void ReadScriptsNotRun();

  // What an exec line in `from` at `line` that names `target` does.
  void Exec(std::string_view target, const std::string& from, std::uint64_t line);
  const Catalogue& catalogue() const { return catalogue_; }
  std::vector<Setting>& Settings(bool applied) {
    return applied ? start_.applied : start_.unapplied;
  }
  // The file's name as settings keep it.
  const std::string* Kept(const std::string& name) { return &*start_.files.insert(name).first; }

 private:
  bool IsRunning(std::string_view name) const;
  void Note(ExecNote::Kind kind, const std::string& from, std::uint64_t line,
            std::string_view target);

  GameFolder& folder_;
  const Catalogue& catalogue_;
  GameStart& start_;
  std::vector<std::string_view> chain_;          // the files running inside one another
  std::uint64_t runs_ = 0;                       // the files run so far, autoexec.cfg included
  std::array<bool, g_Roster.size()> scanned_{};  // the character scripts read once
};

// One file read line by line: run, its values applied and its exec lines
// followed, or only looked through for what it holds.
class FileReading : public LineSink {
 public:
  FileReading(Walk& walk, std::string name, ScriptFacts* facts, int script, bool applies)
      : walk_(walk), name_(std::move(name)), facts_(facts), script_(script), applies_(applies) {}

  const std::string& Name() const { return name_; }
  void Part(std::string_view text, bool lineEnds) override;

 private:
  bool QuickAssign(std::string_view line);
  void Interpret();
  bool Command();
  void Comment();
  void Assign(int cvar, std::string_view value);
  void Other();

  Walk& walk_;
  std::string name_;
  ScriptFacts* facts_;  // what to learn about the character script it is, if any
  int script_;
  bool applies_;
  const std::string* kept_ = nullptr;
  std::uint64_t line_ = 0;
  bool parted_ = false;  // the line so far came in parts
  LineWords words_;
};

void FileReading::Part(std::string_view text, bool lineEnds) {
  const bool begins = !parted_;
  line_ += begins ? 1 : 0;
  if (begins && lineEnds && QuickAssign(text)) {
    return;
  }
  words_.Add(text, lineEnds);
  parted_ = !lineEnds;
  if (lineEnds) {
    Interpret();
    words_.Clear();
  }
}

// Most lines are as the editor writes them: a CVAR name, a blank and a
// value. For such a line the name is what comes before the first blank, if
// the catalogue knows it: no name holds white space, so it is then the first
// word the game reads. Anything but white space after it holds the second
// word, the value, which is taken from there only when asked for. Any other
// line goes the long way.
bool FileReading::QuickAssign(std::string_view line) {
  while (!line.empty() && IsWhite(line.back())) {
    line.remove_suffix(1);
  }
  const std::size_t longest = walk_.catalogue().LongestCvar() + 1;
  const void* blank = std::memchr(line.data(), ' ', std::min(line.size(), longest));
  if (blank == nullptr) {
    return false;
  }
  const auto end = static_cast<std::size_t>(static_cast<const char*>(blank) - line.data());
  const std::string_view rest = line.substr(end + 1);
  if (rest.empty() || rest.size() > kLongestWord) {
    return false;
  }
  const int cvar = walk_.catalogue().FindCvar(line.substr(0, end));
  if (cvar >= 0) {
    Assign(cvar, rest);
  }
  return cvar >= 0;
}

void FileReading::Interpret() {
  if (words_.Empty()) {
    return;
  }
  if (words_.TooLong()) {
    return Other();
  }
  if (words_.First().substr(0, 2) == "//") {
    return Comment();
  }
  if (!words_.HasSecond() || !Command()) {
    Other();
  }
}

// A line that assigns a CVAR or runs a file; false for any other.
bool FileReading::Command() {
  const int cvar = walk_.catalogue().FindCvar(words_.First());
  if (cvar >= 0) {
    Assign(cvar, words_.Second());
    return true;
  }
  if (words_.First() != "exec") {
    return false;
  }
  if (applies_) {
    walk_.Exec(words_.Second(), name_, line_);
  }
  return true;
}

// A visit's header, exactly as the editor writes it, with either line end.
void FileReading::Comment() {
  if (facts_ == nullptr || words_.Cut()) {
    return;
  }
  std::string_view line = words_.Start();
  if (!line.empty() && line.back() == '\r') {
    line.remove_suffix(1);
  }
  if (line == walk_.catalogue().Header(script_)) {
    ++facts_->visits;
  }
}

void FileReading::Assign(int cvar, std::string_view value) {
  if (kept_ == nullptr) {
    kept_ = walk_.Kept(name_);
  }
  walk_.Settings(applies_)[static_cast<std::size_t>(cvar)].Assign(value, {kept_, line_});
}

void FileReading::Other() {
  if (facts_ == nullptr) {
    return;
  }
  if (facts_->firstOthers.size() < kFirstFew) {
    facts_->firstOthers.push_back({line_, std::string(words_.Start()), words_.Cut()});
  }
  ++facts_->others;
}

ReadState Walk::Run(std::string name, int script) {
  const bool first = script >= 0 && !scanned_[static_cast<std::size_t>(script)];
  ScriptFacts* facts = first ? &start_.scripts[static_cast<std::size_t>(script)] : nullptr;
  if (first) {
    scanned_[static_cast<std::size_t>(script)] = true;
  }
  FileReading reading(*this, std::move(name), facts, script, true);
  ++runs_;
  chain_.push_back(reading.Name());
  const ReadState state = folder_.ReadLines(reading.Name(), reading);
  chain_.pop_back();
  if (facts != nullptr) {
    facts->state = state;
  }
  return state;
}

void Walk::ReadScriptsNotRun() {
  for (std::size_t script = 0; script < scanned_.size(); ++script) {
    if (!scanned_[script]) {
      const std::string& name = catalogue_.ScriptName(static_cast<int>(script));
      FileReading reading(*this, name, &start_.scripts[script], static_cast<int>(script), false);
      start_.scripts[script].state = folder_.ReadLines(name, reading);
    }
  }
}

// An exec line runs its file unless that is already running or the chain is
// as deep as it goes. A character script counts as run even when it is
// missing: once it is there, it will run. A name glued to what followed it
// says enough about why no such file is there.
void Walk::Exec(std::string_view target, const std::string& from, std::uint64_t line) {
  const bool glued = catalogue_.ScriptGluedTo(target) >= 0;
  if (glued) {
    Note(ExecNote::kGlued, from, line, target);
  }
  if (chain_.size() >= kDeepestRun) {
    return Note(ExecNote::kTooDeep, from, line, target);
  }
  if (runs_ >= kMostRuns) {
    return Note(ExecNote::kTooMany, from, line, target);
  }
  if (IsRunning(target)) {
    return Note(ExecNote::kRunning, from, line, target);
  }
  const int script = catalogue_.FindScript(target);
  if (script >= 0) {
    ++start_.scripts[static_cast<std::size_t>(script)].runs;
  }
  const ReadState state = Run(std::string(target), script);
  if (script < 0 && state == ReadState::kUnreadable) {
    Note(ExecNote::kUnreadable, from, line, target);
  } else if (script < 0 && state == ReadState::kMissing && !glued) {
    Note(ExecNote::kMissing, from, line, target);
  }
}

bool Walk::IsRunning(std::string_view name) const {
  for (std::string_view running : chain_) {
    if (running == name) {
      return true;
    }
  }
  return false;
}

void Walk::Note(ExecNote::Kind kind, const std::string& from, std::uint64_t line,
                std::string_view target) {
  NoteList& notes = start_.notes[kind];
  if (notes.first.size() < kFirstFew) {
    notes.first.push_back({from, line, std::string(target)});
  }
  ++notes.count;
}

}  // namespace

GameStart FollowGameStart(GameFolder& folder, const Catalogue& catalogue) {
  GameStart start;
  start.applied.resize(catalogue.CvarCount());
  start.unapplied.resize(catalogue.CvarCount());
  Walk walk(folder, catalogue, start);
  start.autoexec = walk.Run(std::string(kAutoexecName), -1);
  walk.ReadScriptsNotRun();
  return start;
}
