#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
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
// At most this many files are run in all, and at most this many bytes of
// files read: enough for sixteen character scripts of 64 MiB each, and for
// any start a player has, while a few exec lines that run one file over and
// over, or a file that never ends, still come to an end in seconds. The walk
// stops where it reaches either.
inline constexpr std::uint64_t kMostRuns = 4096;
inline constexpr std::uint64_t kMostBytes = std::uint64_t{2} << 30;
struct WalkBounds {
  std::uint64_t runs = kMostRuns;
  std::uint64_t bytes = kMostBytes;
};
// Of every kind of line worth a word, the report shows no more than this many.
inline constexpr std::size_t kFirstFew = 3;

// A line of a file: the file's resolved path and the line's number, from 1.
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
  void Assign(std::string_view rest, const Place& place) {
    place_ = place;
    size_ = rest.size();
    if (size_ <= kInPlace) {
      std::memcpy(inPlace_, rest.data(), size_);
    } else {
      longer_.assign(rest.data(), size_);
    }
  }

 private:
  static constexpr std::size_t kInPlace = 22;

  Place place_;
  std::size_t size_ = 0;
  char inPlace_[kInPlace];
  std::string longer_;
};

// A line shown as it is: its number, its first bytes without the CR of a CR
// LF, and whether it goes on.
struct LineStart {
  std::uint64_t line;
  std::string start;
  bool cut;
};

// What was found out about one character script.
struct ScriptFacts {
  EntryState entry = EntryState::kMissing;  // what stands at its name
  bool read = false;                        // its lines were read, all of them
  int runs = 0;                             // how many times the walk ran it
  std::uint64_t visits = 0;                 // header comment lines
  std::uint64_t others = 0;  // lines that are neither values, comments nor exec lines
  std::vector<LineStart> firstOthers;
};

// An exec line worth knowing about.
struct ExecNote {
  enum Kind {
    kGlued,       // its name begins with a script's name and goes on, and no file has it
    kMissing,     // it names a file that is missing and is no character script
    kUnreadable,  // it names something that cannot be read and is no character script
    kRunning,     // it names a file already running: not entered again
    kTooDeep,     // it lies kDeepestRun files deep: it runs nothing
  };
  static constexpr int kKinds = kTooDeep + 1;
  std::string file;  // the resolved path of the file it is in
  std::uint64_t line;
  std::string target;                       // the name it runs, as written, as far as kept
  int script = -1;                          // glued: the character script its name begins with
  EntryState entry = EntryState::kMissing;  // unreadable: what is there
  std::string start;                        // glued: the line's first bytes
};

// The first few notes of one kind, and how many there were in all.
struct NoteList {
  std::vector<ExecNote> first;
  std::uint64_t count = 0;
};

// Where the walk stopped at a bound, if it did: nothing from that line on
// was read.
struct WalkStop {
  enum Kind { kNone, kRuns, kBytes };
  Kind kind = kNone;
  std::string file;  // resolved path
  std::uint64_t line = 0;
};

struct GameStart {
  EntryState autoexec = EntryState::kMissing;
  // autoexec.cfg holds part of the editor's block: its comment line, or an
  // exec line of a character script as the editor writes it.
  bool holdsBlock = false;
  std::vector<Setting> applied;    // by CVAR: the value in effect
  std::vector<Setting> unapplied;  // by CVAR: the last one a script sets that never runs
  std::array<ScriptFacts, g_Roster.size()> scripts;
  std::array<NoteList, ExecNote::kKinds> notes;
  WalkStop stop;
  // The files that settings name, with how many settings name each.
  std::map<std::string, std::uint64_t, std::less<>> files;
};

// A line the walk read, in a file named by its resolved path.
struct LineAt {
  std::string_view file;
  std::uint64_t line;
};

// Told of every line the walk reads that a change to the scripts would act
// on, in the order it reads them. The file a line is in is named by its
// resolved path, the same for every spelling of it.
class WalkListener {
 public:
  virtual ~WalkListener() = default;
  // A line that assigns CVAR number `cvar`: `runs` when the game runs it at
  // its start, false when it is in a character script that does not run and
  // is only looked through. A line that runs twice is told twice.
  virtual void Assignment(const LineAt& /*at*/, int /*cvar*/, bool /*runs*/) {}
  // A broken exec line: its name is character script number `script`'s with
  // more glued to it, where no file has that whole name. A line end right
  // after the script's name mends it.
  virtual void BrokenExec(const LineAt& /*at*/, int /*script*/) {}
};

// Runs autoexec.cfg in `folder` the way the game runs it, then reads the
// character scripts that it never runs, telling `listener` of what it reads.
GameStart FollowGameStart(GameFolder& folder, const Catalogue& catalogue,
                          WalkListener* listener = nullptr, const WalkBounds& bounds = {});
