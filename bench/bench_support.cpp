/*
 * Supplies what the large-folder benchmarks share: a temporary folder removed when its object
 * goes, the start-up files and scripts written into it, a command timed to its end, and a
 * program's peak resident size read at its exit. WriteBigFolder writes the start-up files first,
 * then, for each roster entry, one chunk from ScriptChunk seeded by the entry's number, so each
 * run writes the same bytes. Timed and PeakAtExit each start their own process; PeakAtExit traces
 * it so that /proc can still be read when it is about to exit. Every failure ends the whole
 * benchmark through BenchFail.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;
constexpr std::chrono::minutes kPatience(10);

// Advances the state by a fixed step and scrambles a copy with shifts and multiplies, so one seed
// always gives the same sequence.
std::uint64_t Next(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// KiB as /proc writes it; -1 when the line is absent or the file can't be opened.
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
    // The child stops with SIGTRAP at its execv, so the parent can set options before the program
    // runs an instruction.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv fails.
    _exit(127);
  }
  return pid;
}

}  // namespace

void BenchFail(const std::string& what) {
  std::fprintf(stderr, "benchmark: %s\n", what.c_str());
  std::exit(1);
}

BenchFolder::BenchFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    BenchFail("no temporary folder");
  }
  path_ = pattern;
}

BenchFolder::~BenchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void BenchFolder::Put(const std::string& name, const std::string& text) const {
  std::ofstream(file(name), std::ios::binary) << text;
}

void PutStartUp(const BenchFolder& folder) {
  std::string block = "\n// VOXA execution commands...";
  for (const RosterEntry& entry : g_Roster) {
    block += "\nexec " + scriptname(entry);
  }
  folder.Put("firstruncheck.voxa", "no");
  folder.Put("autoexec.cfg", block);
}

std::string ScriptChunk(const RosterEntry& entry, std::size_t bytes, std::uint64_t seed,
                        std::map<std::string, std::string>& last) {
  std::string chunk;
  for (int line = 0; chunk.size() < bytes - 64; ++line) {
    if (line % 500 == 0) {
      chunk += "// " + std::string(entry.title) + " CVARs...\n";
      continue;
    }
    const std::uint64_t random = Next(seed);
    const FormEntry& form = entry.forms[random % entry.forms.size()];
    const std::string name = cvarname(form, static_cast<int>((random >> 8) % 12) + 1);
    const std::string value = std::to_string(static_cast<std::int32_t>(random >> 32));
    chunk += name + " " + value + "\n";
    // A later line overwrites an earlier one, so `last` keeps the final value; repeating the chunk
    // leaves that value last in the file too.
    last[name] = value;
  }
  return chunk;
}

BigFolder WriteBigFolder(const BenchFolder& folder, std::size_t chunkBytes, int chunks,
                         std::map<std::string, std::string>& last) {
  PutStartUp(folder);
  BigFolder big;
  for (const RosterEntry& entry : g_Roster) {
    const std::string chunk =
        ScriptChunk(entry, chunkBytes, static_cast<std::uint64_t>(entry.number), last);
    const std::string path = folder.file(scriptname(entry));
    std::ofstream script(path, std::ios::binary);
    for (int i = 0; i < chunks; ++i) {
      script.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    big.scripts.push_back(path);
    big.bytes += chunk.size() * static_cast<std::uintmax_t>(chunks);
  }
  return big;
}

double Timed(const std::vector<std::string>& words, int expected, std::string* output) {
  Command command;
  command.words = words;
  ChildProcess child(command);
  const int status = child.Finish(kPatience);
  // Measured after Finish returns, from the child's own start time.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - child.started()).count();
  if (status != expected) {
    BenchFail(words[0] + " ended with status " + std::to_string(status));
  }
  if (output != nullptr) {
    *output = child.Output();
  }
  return seconds;
}

long PeakAtExit(const std::vector<std::string>& words) {
  const pid_t pid = StartTraced(words);
  int status = 0;
  waitpid(pid, &status, 0);
  // PTRACE_O_TRACEEXIT stops the tracee just before it exits, while /proc still shows its memory.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
  long peak = -1;
  for (ptrace(PTRACE_CONT, pid, nullptr, nullptr); waitpid(pid, &status, 0) == pid;) {
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      break;
    }
    // An exit-event stop reports SIGTRAP with the event number in the byte above it.
    const bool exiting = status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
    peak = exiting ? HighWaterMark(pid) : peak;
    // Other signals are handed on to the tracee; SIGTRAP stops are swallowed.
    const long signal = exiting || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(signal));
  }
  return peak;
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  // With three samples the sorted index is 1; with an even count it takes the upper of the two
  // middle ones.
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
