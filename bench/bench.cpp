// Drives the editor and the floor program through the same piped sessions,
// one after the other, and prints what each costs side by side: a value in a
// batch on one page, the start-up, the peak resident memory, and where each
// one's resident pages are at its first prompt.
//
//   kdx-bench [editor [floor]]          (default: the two of this build)
//   kdx-bench --pages [editor [floor]]  where the pages are, alone

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kValues = 20000;
constexpr int kBatchRounds = 9;
constexpr int kStartRounds = 301;
constexpr const char* kScript = "talvin_cvars.cfg";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch game folder with a runtime folder of its own for the lock.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kdx-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    path_ = pattern;
    runtime_ = path_ + "/run";
    mkdir(runtime_.c_str(), 0700);
    game_ = path_ + "/game";
    mkdir(game_.c_str(), 0755);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // Every run starts from a marker that says "no" and no script.
  void Reset() const {
    std::filesystem::remove(game_ + "/" + kScript);
    std::ofstream(game_ + "/firstruncheck.voxa", std::ios::binary) << "no";
  }
  const std::string& game() const { return game_; }
  const std::string& runtime() const { return runtime_; }

 private:
  std::string path_, runtime_, game_;
};

constexpr std::chrono::minutes kPatience(10);

// The seconds since the child was started.
double Since(const ChildProcess& child) {
  return std::chrono::duration<double>(Clock::now() - child.started()).count();
}

struct Program {
  const char* name;
  std::string path;
  Folder folder;
};

// The program in its game folder, with the folder's own runtime folder.
Command CommandFor(const Program& program) {
  Command command;
  command.words = {program.path};
  command.dir = program.folder.game();
  command.env = {"XDG_RUNTIME_DIR=" + program.folder.runtime()};
  return command;
}

// A run that fails makes every figure meaningless.
void Check(bool ok, const Program& program, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "%s %s: %s\n", program.name, program.path.c_str(), what);
    std::exit(1);
  }
}

// Item and value of the i-th entry: every item of the page, and values that
// reach both ends of the range.
std::string BatchLines(int values) {
  std::string lines;
  for (int i = 0; i < values; ++i) {
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * 2654435761u);
    lines += std::to_string(i % 12 + 1) + " " + std::to_string(value) + "\n";
  }
  return lines;
}

// Picks the first character, enters the values on its page, goes Back and
// exits.
std::string Batch(int values) {
  return "1\n" + BatchLines(values) + "13\n17\n";
}

// Runs the program on `input` to its end; the seconds from its start. With
// `output`, what it showed and what it wrote.
double RunBatch(Program& program, const std::string& input, std::string* output = nullptr) {
  program.folder.Reset();
  ChildProcess child(CommandFor(program));
  child.Send(input);
  Check(child.Finish(kPatience) == 0, program, "did not end in order");
  const double seconds = Since(child);
  if (output != nullptr) {
    *output =
        child.Output() + "\n--- script ---\n" + ReadFile(program.folder.game() + "/" + kScript);
  }
  return seconds;
}

// Both programs must show and write the same bytes, or the floor proves nothing.
void CheckSameBehaviour(Program& editor, Program& floor) {
  const std::string input = Batch(kValues);
  std::string mine, least;
  RunBatch(editor, input, &mine);
  RunBatch(floor, input, &least);
  if (mine != least) {
    const auto where = std::mismatch(mine.begin(), mine.end(), least.begin(), least.end());
    std::fprintf(stderr, "the floor differs from the editor at byte %zu\n",
                 static_cast<std::size_t>(where.first - mine.begin()));
    std::exit(1);
  }
}

// The best of the rounds: other work on the machine only ever adds time.
double Best(const std::vector<double>& samples) {
  return *std::min_element(samples.begin(), samples.end());
}

// What a program's mappings hold, from /proc/PID/smaps.
enum Holding { kCode, kReadOnly, kData, kBss, kHeap, kStack, kKernel, kOther, kHoldings };
constexpr const char* kHoldingNames[kHoldings] = {
    "code",  "read-only data",       "data",          "bss (zeroed data)", "heap",
    "stack", "vdso, vvar, vsyscall", "other mappings"};

// KiB resident and KiB mapped, by what the pages hold.
struct Pages {
  long resident[kHoldings] = {};
  long mapped[kHoldings] = {};
};

// A static program's own file holds its code and data; its zeroed data is the
// nameless mapping right after them, which the kernel lays out at exec.
Pages PagesOf(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::error_code ignored;
  const std::string exe = std::filesystem::read_symlink(proc + "/exe", ignored).string();
  std::ifstream smaps(proc + "/smaps");
  Pages pages;
  Holding holding = kOther;
  unsigned long programEnd = 0;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long start = 0, end = 0;
    char perms[5] = {};
    int pathAt = 0;
    std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt);
    if (pathAt > 0) {  // the first line of a mapping
      const std::string path = line.substr(static_cast<std::size_t>(pathAt));
      if (path == exe) {
        holding = perms[2] == 'x' ? kCode : perms[1] == 'w' ? kData : kReadOnly;
        programEnd = end;
      } else if (path.empty()) {
        holding = start == programEnd ? kBss : kOther;
      } else if (path == "[heap]") {
        holding = kHeap;
      } else if (path == "[stack]") {
        holding = kStack;
      } else if (path == "[vdso]" || path.rfind("[vvar", 0) == 0 || path == "[vsyscall]") {
        holding = kKernel;
      } else {
        holding = kOther;
      }
    } else if (line.rfind("Size:", 0) == 0) {
      pages.mapped[holding] += std::atol(line.c_str() + 5);
    } else if (line.rfind("Rss:", 0) == 0) {
      pages.resident[holding] += std::atol(line.c_str() + 4);
    }
  }
  return pages;
}

struct Costs {
  double value = 0, earlier = 0, later = 0;  // seconds per value
  double prompt = 0, exit = 0;               // seconds
  long rssPrompt = 0, rssHalf = 0, rssFull = 0;
  Pages pages;  // at the first prompt
};

void MeasureBatch(Program& editor, Program& floor, Costs& e, Costs& f) {
  const std::string none = Batch(0), half = Batch(kValues / 2), full = Batch(kValues);
  std::vector<double> t[2][3];
  for (int round = 0; round < kBatchRounds; ++round) {
    Program* programs[] = {&editor, &floor};
    for (int p = 0; p < 2; ++p) {
      t[p][0].push_back(RunBatch(*programs[p], none));
      t[p][1].push_back(RunBatch(*programs[p], half));
      t[p][2].push_back(RunBatch(*programs[p], full));
    }
  }
  Costs* costs[] = {&e, &f};
  for (int p = 0; p < 2; ++p) {
    const double t0 = Best(t[p][0]), t1 = Best(t[p][1]), t2 = Best(t[p][2]);
    costs[p]->value = (t2 - t0) / kValues;
    costs[p]->earlier = (t1 - t0) / (kValues / 2);
    costs[p]->later = (t2 - t1) / (kValues / 2);
  }
}

double TimeToPrompt(Program& program) {
  program.folder.Reset();
  ChildProcess child(CommandFor(program));
  Check(child.WaitFor("Select: ", 1, kPatience), program, "showed no prompt");
  const double seconds = Since(child);
  child.Finish(kPatience);
  return seconds;
}

void MeasureStart(Program& editor, Program& floor, Costs& e, Costs& f) {
  std::vector<double> prompt[2], exit[2];
  Program* programs[] = {&editor, &floor};
  for (int round = 0; round < kStartRounds; ++round) {
    for (int p = 0; p < 2; ++p) {
      prompt[p].push_back(TimeToPrompt(*programs[p]));
      exit[p].push_back(RunBatch(*programs[p], "17\n"));
    }
  }
  e.prompt = Best(prompt[0]);
  f.prompt = Best(prompt[1]);
  e.exit = Best(exit[0]);
  f.exit = Best(exit[1]);
}

// The peak resident memory once the program has shown `text` `times` times
// over on `input`, read while it waits for more; with `pages`, where its
// pages are then.
long PeakAt(Program& program, const std::string& input, std::string_view text, int times,
            Pages* pages = nullptr) {
  program.folder.Reset();
  ChildProcess child(CommandFor(program));
  child.Send(input);
  Check(child.WaitFor(text, times, kPatience), program, "did not come to the menu");
  const long peak = child.PeakMemoryKiB();
  if (pages != nullptr) {
    *pages = PagesOf(child.pid());
  }
  child.Finish(kPatience);
  return peak;
}

// At the first prompt, and back at the selection menu after a batch of values.
void MeasureMemory(Program& program, Costs& costs) {
  const char* const kSelection = "17. Exit\n\nSelect: ";
  costs.rssPrompt = PeakAt(program, "", "Select: ", 1, &costs.pages);
  costs.rssHalf = PeakAt(program, "1\n" + BatchLines(kValues / 2) + "13\n", kSelection, 2);
  costs.rssFull = PeakAt(program, "1\n" + BatchLines(kValues) + "13\n", kSelection, 2);
}

std::string Machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model = "unknown processor";
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname name{};
  uname(&name);
  return model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores, " + name.sysname +
         " " + name.release;
}

void Row(const char* what, double mine, double least, const char* unit, double scale,
         const char* target) {
  const int decimals = scale == 1 ? 0 : 2;  // memory in whole KiB
  std::printf("%-34s %10.*f %-3s %10.*f %-3s %6.2f  %s\n", what, decimals, mine * scale, unit,
              decimals, least * scale, unit, mine / least, target);
}

void Report(const Costs& e, const Costs& f) {
  std::printf("%-34s %14s %14s %6s  %s\n", "", "editor", "floor", "ratio", "target");
  Row("one value, 20000 on one page", e.value, f.value, "us", 1e6, "ratio <= 1.1");
  Row("  values 1-10000", e.earlier, f.earlier, "us", 1e6, "");
  Row("  values 10001-20000", e.later, f.later, "us", 1e6, "");
  Row("start to first prompt", e.prompt, f.prompt, "ms", 1e3, "ratio <= 1.1");
  Row("start to end of immediate Exit", e.exit, f.exit, "ms", 1e3, "ratio <= 1.1");
  Row("peak RSS at first prompt", e.rssPrompt, f.rssPrompt, "KiB", 1, "ratio <= 2");
  Row("peak RSS after 10000 values", e.rssHalf, f.rssHalf, "KiB", 1, "");
  Row("peak RSS after 20000 values", e.rssFull, f.rssFull, "KiB", 1, "ratio <= 2");
  std::printf("later values over earlier ones: editor %.2f, floor %.2f (1.00: no growth)\n",
              e.later / e.earlier, f.later / f.earlier);
}

void ReportPages(const Pages& e, const Pages& f) {
  std::printf("%-34s %21s %21s\n", "pages at the first prompt", "editor", "floor");
  std::printf("%-34s %21s %21s\n", "", "KiB resident/mapped", "KiB resident/mapped");
  long total[2] = {};
  for (int h = 0; h < kHoldings; ++h) {
    std::printf("%-34s %10ld / %8ld %10ld / %8ld\n", kHoldingNames[h], e.resident[h], e.mapped[h],
                f.resident[h], f.mapped[h]);
    total[0] += e.resident[h];
    total[1] += f.resident[h];
  }
  std::printf("%-34s %10ld %21ld\n", "all resident", total[0], total[1]);
}

}  // namespace

int main(int argc, char** argv) {
  const bool pagesAlone = argc > 1 && std::string_view(argv[1]) == "--pages";
  const int first = pagesAlone ? 2 : 1;
  // Absolute, as the programs start in their game folders.
  Program editor{
      "editor", std::filesystem::absolute(argc > first ? argv[first] : KDX_EDITOR_PATH), {}};
  Program floor{
      "floor", std::filesystem::absolute(argc > first + 1 ? argv[first + 1] : KDX_FLOOR_PATH), {}};
  std::printf("machine: %s\n", Machine().c_str());
  std::printf("editor: %s\nfloor:  %s\n\n", editor.path.c_str(), floor.path.c_str());
  Costs e, f;
  if (pagesAlone) {
    e.rssPrompt = PeakAt(editor, "", "Select: ", 1, &e.pages);
    f.rssPrompt = PeakAt(floor, "", "Select: ", 1, &f.pages);
    std::printf("peak RSS at first prompt: editor %ld KiB, floor %ld KiB, ratio %.2f\n\n",
                e.rssPrompt, f.rssPrompt, static_cast<double>(e.rssPrompt) / f.rssPrompt);
    ReportPages(e.pages, f.pages);
    return 0;
  }
  CheckSameBehaviour(editor, floor);
  MeasureBatch(editor, floor, e, f);
  MeasureStart(editor, floor, e, f);
  MeasureMemory(editor, e);
  MeasureMemory(floor, f);
  Report(e, f);
  std::printf("\n");
  ReportPages(e.pages, f.pages);
  return 0;
}
