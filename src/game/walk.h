#pragma once

// The walk through the game's start, inside: the run of the files one within
// another, and the reading of each file's lines.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/game_folder.h"
#include "game/catalogue.h"
#include "game/game_start.h"
#include "game/line_words.h"

// An exec line as the walk meets it: the name it runs, the file it is in by
// its resolved path, its number there, and its first bytes.
struct ExecAt {
  std::string_view target;
  const std::string& from;
  std::uint64_t line;
  std::string_view start;
};

// The run of autoexec.cfg and of every file it runs, in the game's order.
class Walk {
 public:
  Walk(GameFolder& folder, const Catalogue& catalogue, GameStart& start, WalkListener* listener,
       const WalkBounds& bounds);

  // Runs autoexec.cfg, then reads the character scripts that never ran for
  // what they hold, unless the walk stopped at a bound.
  void Follow();

  // What an exec line does.
  void Exec(const ExecAt& exec);
  // Counts the bytes of a line about to be read; false, and the walk stops
  // there if it has not yet, when they go beyond the bound.
  bool Take(std::size_t bytes, const std::string& file, std::uint64_t line) {
    if (bytes <= room_) {
      room_ -= bytes;
      return true;
    }
    if (!Stopped()) {
      Stop(WalkStop::kBytes, file, line);
    }
    return false;
  }
  bool Stopped() const { return start_.stop.kind != WalkStop::kNone; }
  // The line at `place` sets `cvar` to the first word of `rest`.
  void Assign(int cvar, std::string_view rest, const Place& place, bool runs) {
    Setting& setting = (runs ? start_.applied : start_.unapplied)[static_cast<std::size_t>(cvar)];
    if (setting.place().file != place.file) {
      Rename(setting, place.file);
    }
    setting.Assign(rest, place);
    if (listener_ != nullptr) {
      listener_->Assignment({*place.file, place.line}, cvar, runs);
    }
  }
  // The file's path as settings keep it, kept as long as a setting or the
  // caller names it, until the caller lets go of it.
  const std::string* Keep(const std::string& path);
  void Release(const std::string* file);
  void HoldsBlock() { start_.holdsBlock = true; }
  const Catalogue& catalogue() const { return catalogue_; }
  WalkListener* listener() const { return listener_; }

 private:
  // Runs the file `resolved` names; `script` is its place in the roster, or
  // -1 for a file that is no character script. False when it is no file to
  // read.
  bool Run(const ResolvedName& resolved, int script);
  void ReadScriptsNotRun();
  // The character script that the file is, or that a name which finds no
  // file would reach once the script is made; -1 for none.
  int ScriptOf(const ResolvedName& resolved) const;
  bool IsRunning(const FileId& id) const;
  // The setting is to name `file` from now on, and no more the one before.
  void Rename(const Setting& setting, const std::string* file);
  void Stop(WalkStop::Kind kind, const std::string& file, std::uint64_t line);
  void RunFrom(const ExecAt& exec, const ResolvedName& resolved, int script);
  void Broken(const ExecAt& exec, int script);
  ResolvedName ResolveOnce(std::string_view target);
  void Note(ExecNote::Kind kind, const ExecAt& exec, EntryState entry = EntryState::kMissing,
            int script = -1, std::string_view start = {});

  GameFolder& folder_;
  const Catalogue& catalogue_;
  GameStart& start_;
  WalkListener* listener_;
  WalkBounds bounds_;
  std::array<ResolvedName, g_Roster.size()> scriptNames_;
  std::vector<FileId> chain_;                    // the files running inside one another
  std::uint64_t runs_ = 0;                       // the files run so far, autoexec.cfg included
  std::uint64_t room_;                           // the bytes yet to be read; none once stopped
  std::array<bool, g_Roster.size()> scanned_{};  // the character scripts read once
  static constexpr std::size_t kResolvedName = 255;
  static constexpr std::size_t kResolvedBytes = 1 << 20;
  std::unordered_map<std::string, ResolvedName> resolved_;  // by name, parts as NameParts gives
  std::size_t resolvedBytes_ = 0;
};

// One file read line by line: run, its values applied and its exec lines
// followed, or only looked through for what it holds.
class FileReading : public LineSink {
 public:
  FileReading(Walk& walk, std::string path, ScriptFacts* facts, int script, bool runs)
      : walk_(walk), path_(std::move(path)), facts_(facts), script_(script), runs_(runs) {}
  ~FileReading() override;
  FileReading(const FileReading&) = delete;
  FileReading& operator=(const FileReading&) = delete;

  const std::string& Path() const { return path_; }
  // Reading autoexec.cfg itself, where the editor's block goes.
  void OwnsBlock() { ownsBlock_ = true; }
  void Part(std::string_view text, bool lineEnds) override;
  void WholeLines(std::string_view lines) override;
  bool Full() const override { return walk_.Stopped(); }

 private:
  void Line(std::string_view line);
  void Interpret();
  void Exec(std::string_view target);
  void Comment();
  void Assign(int cvar, std::string_view value);
  void Other();

  Walk& walk_;
  std::string path_;
  ScriptFacts* facts_;  // what to learn about the character script it is, if any
  int script_;
  bool runs_;
  bool ownsBlock_ = false;
  const std::string* kept_ = nullptr;
  std::uint64_t line_ = 0;
  bool parted_ = false;  // the line so far came in parts
  LineWords words_;
};
