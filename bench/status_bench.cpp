// Times the status program's report over a game folder of sixteen character
// scripts totalling 1 GiB, side by side in the same run with `wc -l` over the
// same files, and reads the program's peak resident memory at its exit: over
// that folder, over a script of one line of 100 MB, over the folder of a
// short session, and over the worst cases for its bounds: thousands of long
// spellings of one file, and a file larger than the bound on bytes, with the
// time each takes to the answer.
//
//   kdx-status-bench [status program]   (default: the one of this build)

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "game/roster.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 3;
constexpr std::size_t kChunk = 1 << 20;         // each script is this chunk, repeated
constexpr int kChunksPerScript = 64;            // 16 x 64 x 1 MiB = 1 GiB
constexpr std::size_t kLongLine = 100'000'000;  // one line of 100 MB
constexpr int kSpellings = 4000;                // exec lines of one file
constexpr std::uintmax_t kBeyondTheBound = (std::uintmax_t{2} << 30) + 1;  // bytes

struct StatusFolder {
  BigFolder big;
  std::string values;  // what --values must print
};

StatusFolder MakeBigFolder(const BenchFolder& folder) {
  std::map<std::string, std::string> last;
  StatusFolder big{WriteBigFolder(folder, kChunk, kChunksPerScript, last), ""};
  for (const RosterEntry& entry : g_Roster) {
    for (const FormEntry& form : entry.forms) {
      for (int n = 1; n <= 12; ++n) {
        const auto value = last.find(cvarname(form, n));
        big.values += value == last.end() ? "" : value->first + " " + value->second + "\n";
      }
    }
  }
  return big;
}

struct Times {
  double wc = 0;
  double report = 0;
};

// Both over the same files, one after the other in every round, once read
// before the rounds so that both find them in the page cache.
Times MeasureTimes(const std::string& status, const BenchFolder& folder, const BigFolder& big) {
  std::vector<std::string> wc = {"/usr/bin/wc", "-l"};
  wc.insert(wc.end(), big.scripts.begin(), big.scripts.end());
  const std::vector<std::string> report = {status, folder.path()};
  std::vector<double> wcs, reports;
  for (int round = 0; round <= kRounds; ++round) {
    const double w = Timed(wc, 0);
    const double r = Timed(report, 0);
    if (round > 0) {
      wcs.push_back(w);
      reports.push_back(r);
    }
  }
  return {Median(wcs), Median(reports)};
}

// A script of one line of 100 MB that would assign a value, and another of
// one 100 MB word.
void PutLongLines(const BenchFolder& folder) {
  PutStartUp(folder);
  std::ofstream(folder.file("raik_cvars.cfg"), std::ios::binary)
      << "class_raik_ki_cost " << std::string(kLongLine, '7');
  std::ofstream(folder.file("talvin_cvars.cfg"), std::ios::binary)
      << std::string(kLongLine, 'x') << "\n";
}

void PutSession(const BenchFolder& folder) {
  PutStartUp(folder);
  folder.Put("raik_cvars.cfg", "// Raik CVARs...\nclass_hypraik_start_hp 500\n");
}

// The `n`-th of thousands of spellings of `file`, each some 4000 bytes long:
// dots and both slashes, and its letters in other cases.
std::string Spelling(std::string file, int n) {
  std::string name;
  for (int i = 0; name.size() < 3900; ++i) {
    name += (n >> (i % 12)) & 1 ? ".\\" : "./";
  }
  for (std::size_t i = 0; i < file.size(); ++i) {
    file[i] = (n >> (i % 12)) & 1 ? static_cast<char>(std::toupper(file[i])) : file[i];
  }
  return name + file;
}

// autoexec.cfg runs Raik's script under thousands of names, and his script
// names autoexec.cfg, which is running, as many times: each run of it reads
// 16 MB of names to resolve, until the bound on bytes stops the walk.
void PutSpellings(const BenchFolder& folder) {
  PutStartUp(folder);
  std::string autoexec;
  std::string raik = "// Raik CVARs...\nclass_hypraik_start_hp 500\n";
  for (int n = 0; n < kSpellings; ++n) {
    autoexec += "exec " + Spelling("raik_cvars.cfg", n) + "\n";
    raik += "exec " + Spelling("autoexec.cfg", n) + "\n";
  }
  folder.Put("autoexec.cfg", autoexec);
  folder.Put("raik_cvars.cfg", raik);
}

// Every CVAR set to a value of 4000 bytes, each in a file of its own at a
// path of some 3800 bytes, and set again in its character script, which
// nothing runs: the most the walk keeps of values and of names at once.
void PutLongValues(const BenchFolder& folder) {
  PutStartUp(folder);
  std::string deep;
  for (int i = 0; i < 15; ++i) {
    deep += (i == 0 ? "" : "/") + std::string(250, static_cast<char>('a' + i));
    fs::create_directory(folder.file(deep));
  }
  const std::string value(4000, '7');
  std::string autoexec;
  for (const RosterEntry& entry : g_Roster) {
    std::string script;
    for (const FormEntry& form : entry.forms) {
      for (int n = 1; n <= 12; ++n) {
        const std::string name = cvarname(form, n);
        folder.Put(deep + "/" + name, name + " " + value + "\n");
        autoexec += "exec " + deep + "/" + name + "\n";
        script += name + " " + value + "\n";
      }
    }
    folder.Put(scriptname(entry), script);
  }
  folder.Put("autoexec.cfg", autoexec);
}

// A file beyond the bound on bytes, which takes no room on disk.
void PutBeyondTheBound(const BenchFolder& folder) {
  PutStartUp(folder);
  folder.Put("autoexec.cfg", "exec huge.cfg\n");
  folder.Put("huge.cfg", "");
  fs::resize_file(folder.file("huge.cfg"), kBeyondTheBound);
}

struct Peak {
  long kib = 0;
  double seconds = 0;
};

struct Peaks {
  long big = 0;
  long longLine = 0;
  long session = 0;
  Peak longValues;
  Peak spellings;
  Peak beyond;
};

// Its peak memory, and the median time of a few runs to the answer.
Peak MeasureWorstCase(const std::string& status, const BenchFolder& folder, int expected) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    times.push_back(Timed({status, folder.path()}, expected));
  }
  return {PeakAtExit({status, folder.path()}), Median(times)};
}

Peaks MeasurePeaks(const std::string& status, const BenchFolder& big) {
  const BenchFolder longLines("kdx-status-bench-long");
  PutLongLines(longLines);
  const BenchFolder session("kdx-status-bench-session");
  PutSession(session);
  const BenchFolder longValues("kdx-status-bench-values");
  PutLongValues(longValues);
  const BenchFolder spellings("kdx-status-bench-spellings");
  PutSpellings(spellings);
  const BenchFolder beyond("kdx-status-bench-beyond");
  PutBeyondTheBound(beyond);
  return {PeakAtExit({status, big.path()}),       PeakAtExit({status, longLines.path()}),
          PeakAtExit({status, session.path()}),   MeasureWorstCase(status, longValues, 1),
          MeasureWorstCase(status, spellings, 1), MeasureWorstCase(status, beyond, 1)};
}

void Print(double gib, const Times& times, const Peaks& peaks) {
  std::printf("folder:  16 scripts, %.3f GiB in all; median of %d rounds\n\n", gib, kRounds);
  std::printf("%-44s %8.3f s  %5.2f GiB/s\n", "wc -l over the 16 scripts", times.wc,
              gib / times.wc);
  std::printf("%-44s %8.3f s  %5.2f GiB/s  %.2f x wc -l  (target <= 4)\n",
              "kdx-cvar-status, the report", times.report, gib / times.report,
              times.report / times.wc);
  std::printf("%-44s %8ld KiB  (target < 8192)\n", "peak memory, report over the 1 GiB", peaks.big);
  std::printf("%-44s %8ld KiB\n", "peak memory, report over a 100 MB line", peaks.longLine);
  std::printf("%-44s %8ld KiB\n", "peak memory, report after a short session", peaks.session);
  std::printf("%-44s %8ld KiB  %.3f s to the answer\n", "840 values of 4 KB, 420 names of 3.8 KB",
              peaks.longValues.kib, peaks.longValues.seconds);
  std::printf("%-44s %8ld KiB  %.3f s to the answer\n",
              "4000 spellings of two files, 2 GiB of them", peaks.spellings.kib,
              peaks.spellings.seconds);
  std::printf("%-44s %8ld KiB  %.3f s to the answer\n", "a file beyond the 2 GiB bound",
              peaks.beyond.kib, peaks.beyond.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string status = fs::absolute(argc > 1 ? argv[1] : KDX_STATUS_PATH).string();
  std::printf("machine: %s\nstatus:  %s\n", Machine().c_str(), status.c_str());
  const BenchFolder folder("kdx-status-bench");
  const StatusFolder made = MakeBigFolder(folder);
  std::string values;
  Timed({status, "--values", folder.path()}, 0, &values);
  if (values != made.values) {
    BenchFail("--values does not print the values the scripts set last");
  }
  const Times times = MeasureTimes(status, folder, made.big);
  Print(static_cast<double>(made.big.bytes) / (1 << 30), times, MeasurePeaks(status, folder));
  return 0;
}
