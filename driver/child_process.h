#pragma once

// A program run as a child process, its standard streams on pipes or on a
// pseudo-terminal: the end-to-end tests drive the editor through it, and the
// benchmark drives the editor and its floor program through it alike.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A pseudo-terminal for all three standard streams. By default it neither
// echoes the input nor shows "\n" as "\r\n", so that what is read back is
// exactly what the program wrote. Its width is the system's default unless
// `columns` says it, then 25 rows high.
struct Terminal {
  bool echo = false;
  bool onlcr = false;
  unsigned short columns = 0;
};

// What to start, and where.
struct Command {
  std::vector<std::string> words;  // the program, looked up on PATH, and its arguments
  std::string dir;                 // the folder it starts in
  std::vector<std::string> env;    // "NAME=value" to set, "NAME" alone to remove
  // On pipes: the child's input is left non-blocking, as some launchers do.
  bool nonBlockingInput = false;
  // A terminal of its own for its standard streams; none: pipes.
  std::optional<Terminal> terminal;
};

class ChildProcess {
 public:
  // Starts the command with its standard streams on pipes or on a terminal.
  explicit ChildProcess(const Command& command);
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes `text` to the child's input, reading its output meanwhile so that
  // a child blocked on a full output cannot leave both sides waiting.
  void Send(std::string_view text);
  // Ends the input: closes the pipe, or on a terminal types end-of-file.
  void CloseInput();
  // On pipes: stops reading the output and closes it, as a reader that goes
  // away does.
  void CloseOutput();

  // Reads until the output holds `text` `times` times over; false if it does
  // not within the time.
  bool WaitFor(std::string_view text, int times = 1,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Reads until `done` holds for the output; false if it does not within
  // the time.
  bool WaitUntil(const std::function<bool(const std::string& output)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Reads the output to its end and reaps the child; returns its exit status,
  // -1 if it did not end normally within the time. On pipes the input is
  // closed first; on a terminal it stays open, and the output ends when the
  // child and all it started have closed the terminal.
  int Finish(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  void Kill(int signal);
  // Once Finish has reaped the child: the signal that ended it, 0 if none did.
  int EndingSignal() const { return endingSignal_; }

  // -1 if the child could not be started.
  pid_t pid() const { return pid_; }
  // Just before the child was started, for timing it from its start.
  std::chrono::steady_clock::time_point started() const { return started_; }
  // While the child runs: the high-water mark of its resident memory so far
  // in KiB, its own alone, -1 if unknown. Read it while the child waits for
  // input: once it has ended, there is none to read.
  long PeakMemoryKiB() const;
  // Standard output as read so far; on a terminal, all the child wrote.
  const std::string& Output() const { return output_; }
  // Standard error as read so far; empty on a terminal.
  const std::string& Errors() const { return errors_; }

 private:
  void StartOnPipes(const Command& command);
  void StartOnTerminal(const Command& command, const Terminal& terminal);
  void Spawn(const Command& command, int in, int out, int err, const char* terminal);
  bool ReadSome(std::chrono::milliseconds timeout);
  void Write(std::string_view* text);
  void EndOutput(int* fd);

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  bool terminal_ = false;
  int endingSignal_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::string output_;
  std::string errors_;
};
