#pragma once

// What the benchmarks that run a program over a large game folder share:
// a scratch folder, the game folder's start-up files and scripts as the
// editor writes them, a command timed to its end, and a program's peak
// resident memory read as it exits.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/roster.h"

[[noreturn]] void BenchFail(const std::string& what);

// A fresh folder under the system's temporary one, removed at the end.
class BenchFolder {
 public:
  explicit BenchFolder(const char* name);
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void Put(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// The marker and autoexec.cfg of a folder after the editor's first run.
void PutStartUp(const BenchFolder& folder);

// A chunk of about `bytes` of the entry's script as the editor writes it: a
// header comment line at each of many visits, then values for its own CVARs
// from `seed`. `last` gets the value each CVAR is left with.
std::string ScriptChunk(const RosterEntry& entry, std::size_t bytes, std::uint64_t seed,
                        std::map<std::string, std::string>& last);

// Sixteen character scripts in `folder`, each `chunks` times one chunk of
// about `chunkBytes` as ScriptChunk makes it; `last` gets the value each
// CVAR is left with.
struct BigFolder {
  std::vector<std::string> scripts;  // their paths
  std::uintmax_t bytes = 0;
};
BigFolder WriteBigFolder(const BenchFolder& folder, std::size_t chunkBytes, int chunks,
                         std::map<std::string, std::string>& last);

// Runs the command to its end; the seconds from its start, and its output.
double Timed(const std::vector<std::string>& words, int expected, std::string* output = nullptr);

// The peak resident memory of the program, its own alone, in KiB: read when
// it is about to exit, stopped there by tracing it.
long PeakAtExit(const std::vector<std::string>& words);

// The middle one of a few timings.
double Median(std::vector<double> samples);

// The processor and its cores.
std::string Machine();
