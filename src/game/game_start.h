#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_folder.h"
#include "game/catalogue.h"

// What the game will have set at its next start: autoexec.cfg run the way
// the game runs scripts, with every exec line followed where the game would
// follow it, and what the character scripts hold that it never reaches.

// At most this many files run inside one another, autoexec.cfg included.
inline constexpr std::size_t kDeepestRun = 32;
// At most this many files run in all. Names that differ but reach one file
// ("./a.cfg", ".//a.cfg") each run it again, and a few such exec lines in a
// few files nest into more runs than any start could make; past this bound
// an exec line runs nothing, so that the report always comes.
inline constexpr std::uint64_t kMostRuns = 4096;
// Of every kind of line worth a word, the report shows no more than this many.
inline constexpr std::size_t kFirstFew = 3;

// A line of a file: the file's name and the line's number, from 1.
struct Place {
  const std::string* file = nullptr;
  std::uint64_t line = 0;
};

// A CVAR's value as the last line that assigns it has it: its second word,
// exactly as written. Not set when no line assigns it. What follows the name
// on the line is kept, and the value taken from it when asked for: a value is
// kept at every assignment, but asked for once. Most are a few digits, and
// are kept in place.
class Setting {
 public:
  bool Set() const { return place_.file != nullptr; }
  const Place& place() const { return place_; }
  // The first word of what follows the name.
  std::string_view Value() const;
  // `rest`: what follows the name, kLongestWord bytes at most, with a word.
  void Assign(std::string_view rest, Place place);

 private:
  static constexpr std::size_t kInPlace = 22;

  Place place_;
  std::size_t size_ = 0;
  char inPlace_[kInPlace];
  std::string longer_;
};

// A line shown as it is: its number, its first bytes, and whether it goes on.
struct LineStart {
  std::uint64_t line;
  std::string start;
  bool cut;
};

// What was found out about one character script.
struct ScriptFacts {
  ReadState state = ReadState::kMissing;
  int runs = 0;              // how many times the walk ran it
  std::uint64_t visits = 0;  // header comment lines
  std::uint64_t others = 0;  // lines that are neither values, comments nor exec lines
  std::vector<LineStart> firstOthers;
};

// An exec line worth knowing about that is no fault in itself.
struct ExecNote {
  enum Kind {
    kGlued,       // its name begins with a script's name and goes on
    kMissing,     // it names a file that is missing and is no character script
    kUnreadable,  // it names a file that cannot be read and is no character script
    kRunning,     // it names a file already running: not entered again
    kTooDeep,     // it lies kDeepestRun files deep: it runs nothing
    kTooMany,     // it comes after kMostRuns files have run: it runs nothing
  };
  static constexpr int kKinds = kTooMany + 1;
  std::string file;
  std::uint64_t line;
  std::string target;  // the name it runs, as far as kept
};

// The first few notes of one kind, and how many there were in all.
struct NoteList {
  std::vector<ExecNote> first;
  std::uint64_t count = 0;
};

struct GameStart {
  ReadState autoexec = ReadState::kMissing;
  std::vector<Setting> applied;    // by CVAR: the value in effect
  std::vector<Setting> unapplied;  // by CVAR: the last one a script sets that never runs
  std::array<ScriptFacts, g_Roster.size()> scripts;
  std::array<NoteList, ExecNote::kKinds> notes;
  std::set<std::string> files;  // the names of the files that set a value
};

// Runs autoexec.cfg in `folder` the way the game runs it, then reads the
// character scripts that it never runs.
GameStart FollowGameStart(GameFolder& folder, const Catalogue& catalogue);
