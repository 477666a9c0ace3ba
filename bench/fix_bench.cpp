// Times kdx-cvar-fix tidy over sixteen character scripts of 64 MiB each,
// side by side in the same run with `cp` of the same files followed by
// `sync`: the fixer flushes what it writes to the disk, and so must the
// yardstick. Reads the fixer's peak resident memory at its exit, over that
// folder and over a script of one line of 100 MB.
//
//   kdx-fix-bench [fixer]   (default: the one of this build)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;
constexpr std::size_t kChunk = 1 << 20;  // each script is this chunk, repeated
constexpr int kChunksPerScript = 64;     // 16 x 64 x 1 MiB = 1 GiB
constexpr std::size_t kLongLine = 100'000'000;

// Every script holds each chunk many times over: nearly every line is
// overridden by a later one, and tidy takes nearly all of them out.
BigFolder MakeBigFolder(const BenchFolder& folder) {
  std::map<std::string, std::string> last;
  return WriteBigFolder(folder, kChunk, kChunksPerScript, last);
}

struct Times {
  std::vector<double> copy;
  std::vector<double> tidy;
};

// A round: the copy and its sync, then the tidy; the undo that follows
// brings the scripts back for the next, untimed. Each timed step starts
// with nothing left to write from the steps before it.
Times MeasureTimes(const std::string& fixer, const BenchFolder& folder, const BigFolder& big) {
  Times times;
  for (int round = 0; round < kRounds; ++round) {
    const BenchFolder copy("kdx-fix-bench-copy");
    std::vector<std::string> cp = {"/bin/cp"};
    cp.insert(cp.end(), big.scripts.begin(), big.scripts.end());
    cp.push_back(copy.path());
    Timed({"/bin/sync"}, 0);
    times.copy.push_back(Timed(cp, 0) + Timed({"/bin/sync"}, 0));
    Timed({"/bin/sync"}, 0);
    std::string said;
    times.tidy.push_back(Timed({fixer, "tidy", folder.path()}, 0, &said));
    if (std::count(said.begin(), said.end(), '\n') != 17) {
      BenchFail("tidy did not tidy the sixteen scripts: " + said);
    }
    Timed({fixer, "undo", folder.path()}, 0);
  }
  return times;
}

long PeakOverALongLine(const std::string& fixer) {
  const BenchFolder folder("kdx-fix-bench-long");
  PutStartUp(folder);
  std::ofstream(folder.file("raik_cvars.cfg"), std::ios::binary)
      << "class_raik_ki_cost 1\n"
      << "class_raik_ki_cost " << std::string(kLongLine, '7') << "\n";
  return PeakAtExit({fixer, "tidy", folder.path()});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string fixer = fs::absolute(argc > 1 ? argv[1] : KDX_FIX_PATH).string();
  std::printf("machine: %s\nfixer:   %s\n", Machine().c_str(), fixer.c_str());
  const BenchFolder folder("kdx-fix-bench");
  const BigFolder big = MakeBigFolder(folder);
  const double gib = static_cast<double>(big.bytes) / (1 << 30);
  const Times times = MeasureTimes(fixer, folder, big);
  const long peak = PeakAtExit({fixer, "tidy", folder.path()});
  const long longLine = PeakOverALongLine(fixer);
  std::printf("folder:  16 scripts, %.3f GiB in all; median of %d rounds\n\n", gib, kRounds);
  const double copy = Median(times.copy), tidy = Median(times.tidy);
  std::printf("%-44s %8.3f s\n", "cp of the 16 scripts, then sync", copy);
  std::printf("%-44s %8.3f s  %.2f x cp and sync  (target <= 4)\n", "kdx-cvar-fix tidy", tidy,
              tidy / copy);
  std::printf("%-44s %8ld KiB  (target < 16384)\n", "peak memory, tidy of the 1 GiB", peak);
  std::printf("%-44s %8ld KiB\n", "peak memory, tidy of a 100 MB line", longLine);
  return 0;
}
