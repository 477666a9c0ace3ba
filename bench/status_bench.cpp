// Times the status program's report over a game folder of sixteen character
// scripts totalling 1 GiB, side by side in the same run with `wc -l` over the
// same files, and reads the program's peak resident memory at its exit: over
// that folder, over a script of one line of 100 MB, over the folder of a
// short session, and over the worst cases for its bounds: thousands of long
// spellings of one file, and a file larger than the bound on bytes, with the
// time each takes to the answer.
//
//   kdx-status-bench [status program]   (default: the one of this build)

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "game/roster.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 3;
constexpr std::size_t kChunk = 1 << 20;         // each script is this chunk, repeated
constexpr int kChunksPerScript = 64;            // 16 x 64 x 1 MiB = 1 GiB
constexpr std::size_t kLongLine = 100'000'000;  // one line of 100 MB
constexpr std::chrono::minutes kPatience(10);
constexpr int kSpellings = 4000;                                           // exec lines of one file
constexpr std::uintmax_t kBeyondTheBound = (std::uintmax_t{2} << 30) + 1;  // bytes

void Fail(const std::string& what) {
  std::fprintf(stderr, "kdx-status-bench: %s\n", what.c_str());
  std::exit(1);
}

// A fresh folder under the system's temporary one, removed at the end.
class Folder {
 public:
  explicit Folder(const char* name) {
    std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      Fail("no temporary folder");
    }
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void Put(const std::string& name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }

 private:
  std::string path_;
};

// The marker and autoexec.cfg of a folder after the editor's first run.
void PutStartUp(const Folder& folder) {
  std::string block = "\n// VOXA execution commands...";
  for (const RosterEntry& entry : g_Roster) {
    block += "\nexec " + scriptname(entry);
  }
  folder.Put("firstruncheck.voxa", "no");
  folder.Put("autoexec.cfg", block);
}

std::uint64_t Next(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// A chunk of the entry's script as the editor writes it: a header comment
// line at each of many visits, then values for its own CVARs. `last` gets
// the value each CVAR is left with.
std::string Chunk(const RosterEntry& entry, std::uint64_t seed,
                  std::map<std::string, std::string>& last) {
  std::string chunk;
  for (int line = 0; chunk.size() < kChunk - 64; ++line) {
    if (line % 500 == 0) {
      chunk += "// " + std::string(entry.title) + " CVARs...\n";
      continue;
    }
    const std::uint64_t random = Next(seed);
    const FormEntry& form = entry.forms[random % entry.forms.size()];
    const std::string name = cvarname(form, static_cast<int>((random >> 8) % 12) + 1);
    const std::string value = std::to_string(static_cast<std::int32_t>(random >> 32));
    chunk += name + " " + value + "\n";
    last[name] = value;
  }
  return chunk;
}

struct BigFolder {
  std::vector<std::string> scripts;  // their paths
  std::uintmax_t bytes = 0;
  std::string values;  // what --values must print
};

BigFolder MakeBigFolder(const Folder& folder) {
  PutStartUp(folder);
  BigFolder big;
  std::map<std::string, std::string> last;
  for (const RosterEntry& entry : g_Roster) {
    const std::string chunk = Chunk(entry, static_cast<std::uint64_t>(entry.number), last);
    const std::string path = folder.file(scriptname(entry));
    std::ofstream script(path, std::ios::binary);
    for (int i = 0; i < kChunksPerScript; ++i) {
      script.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    big.scripts.push_back(path);
    big.bytes += chunk.size() * kChunksPerScript;
  }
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

// Runs the command to its end; the seconds from its start, and its output.
double Timed(const std::vector<std::string>& words, int expected, std::string* output = nullptr) {
  Command command;
  command.words = words;
  ChildProcess child(command);
  const int status = child.Finish(kPatience);
  const double seconds = std::chrono::duration<double>(Clock::now() - child.started()).count();
  if (status != expected) {
    Fail(words[0] + " ended with status " + std::to_string(status));
  }
  if (output != nullptr) {
    *output = child.Output();
  }
  return seconds;
}

long HighWaterMark(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return -1;
}

// Starts the program with its output thrown away, to be traced from its
// first instruction on.
pid_t StartTraced(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& word : words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The peak resident memory of the program, its own alone, in KiB: read when
// it is about to exit, stopped there by tracing it.
long PeakAtExit(const std::vector<std::string>& words) {
  const pid_t pid = StartTraced(words);
  int status = 0;
  waitpid(pid, &status, 0);
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
  long peak = -1;
  for (ptrace(PTRACE_CONT, pid, nullptr, nullptr); waitpid(pid, &status, 0) == pid;) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      break;
    }
    const bool exiting = status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
    peak = exiting ? HighWaterMark(pid) : peak;
    const long signal = exiting || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(signal));
  }
  return peak;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

std::string Machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      return line.substr(line.find(':') + 2) + ", " +
             std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores";
    }
  }
  return "unknown processor";
}

struct Times {
  double wc = 0;
  double report = 0;
};

// Both over the same files, one after the other in every round, once read
// before the rounds so that both find them in the page cache.
Times MeasureTimes(const std::string& status, const Folder& folder, const BigFolder& big) {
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
void PutLongLines(const Folder& folder) {
  PutStartUp(folder);
  std::ofstream(folder.file("raik_cvars.cfg"), std::ios::binary)
      << "class_raik_ki_cost " << std::string(kLongLine, '7');
  std::ofstream(folder.file("talvin_cvars.cfg"), std::ios::binary)
      << std::string(kLongLine, 'x') << "\n";
}

void PutSession(const Folder& folder) {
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
void PutSpellings(const Folder& folder) {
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
void PutLongValues(const Folder& folder) {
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
void PutBeyondTheBound(const Folder& folder) {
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
Peak MeasureWorstCase(const std::string& status, const Folder& folder, int expected) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    times.push_back(Timed({status, folder.path()}, expected));
  }
  return {PeakAtExit({status, folder.path()}), Median(times)};
}

Peaks MeasurePeaks(const std::string& status, const Folder& big) {
  const Folder longLines("kdx-status-bench-long");
  PutLongLines(longLines);
  const Folder session("kdx-status-bench-session");
  PutSession(session);
  const Folder longValues("kdx-status-bench-values");
  PutLongValues(longValues);
  const Folder spellings("kdx-status-bench-spellings");
  PutSpellings(spellings);
  const Folder beyond("kdx-status-bench-beyond");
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
  const Folder folder("kdx-status-bench");
  const BigFolder big = MakeBigFolder(folder);
  std::string values;
  Timed({status, "--values", folder.path()}, 0, &values);
  if (values != big.values) {
    Fail("--values does not print the values the scripts set last");
  }
  const Times times = MeasureTimes(status, folder, big);
  Print(static_cast<double>(big.bytes) / (1 << 30), times, MeasurePeaks(status, folder));
  return 0;
}
