#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

milliseconds Left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
  return std::max(left, milliseconds(0));
}

// This process's environment with the command's changes applied.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
  std::vector<std::string> env;
  for (char** var = environ; *var != nullptr; ++var) {
    env.emplace_back(*var);
  }
  for (const std::string& change : changes) {
    const std::string prefix = change.substr(0, change.find('=')) + "=";
    env.erase(std::remove_if(env.begin(), env.end(),
                             [&](const std::string& var) { return var.rfind(prefix, 0) == 0; }),
              env.end());
    if (change.find('=') != std::string::npos) {
      env.push_back(change);
    }
  }
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// The child starts as a program started from a shell does: no signal blocked
// and SIGPIPE not ignored, whatever this process does with them. On a
// terminal it leads a session of its own, so that the terminal it opens
// becomes its controlling one.
void SetAttributes(posix_spawnattr_t* attr, bool terminal) {
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(attr, &none);
  posix_spawnattr_setsigdefault(attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (terminal) {
    flags |= POSIX_SPAWN_SETSID;
  }
  posix_spawnattr_setflags(attr, flags);
}

// The child moves to `dir` and opens the terminal from there, or takes the
// three pipe ends.
void SetStreams(posix_spawn_file_actions_t* actions, const std::string& dir, int in, int out,
                int err, const char* terminal) {
  if (!dir.empty()) {
    posix_spawn_file_actions_addchdir_np(actions, dir.c_str());
  }
  if (terminal != nullptr) {
    posix_spawn_file_actions_addopen(actions, STDIN_FILENO, terminal, O_RDWR, 0);
    posix_spawn_file_actions_adddup2(actions, STDIN_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions, STDIN_FILENO, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_adddup2(actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(actions, err, STDERR_FILENO);
  }
}

void SetModes(int terminal, const Terminal& modes) {
  termios mode{};
  tcgetattr(terminal, &mode);
  mode.c_lflag = modes.echo ? mode.c_lflag | ECHO : mode.c_lflag & ~tcflag_t{ECHO};
  mode.c_oflag = modes.onlcr ? mode.c_oflag | ONLCR : mode.c_oflag & ~tcflag_t{ONLCR};
  tcsetattr(terminal, TCSANOW, &mode);
  if (modes.columns > 0) {
    winsize size{};
    size.ws_col = modes.columns;
    size.ws_row = 25;
    ioctl(terminal, TIOCSWINSZ, &size);
  }
}

}  // namespace

ChildProcess::ChildProcess(const Command& command) {
  if (command.terminal) {
    StartOnTerminal(command, *command.terminal);
  } else {
    StartOnPipes(command);
  }
}

void ChildProcess::StartOnPipes(const Command& command) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    return;
  }
  if (command.nonBlockingInput) {
    fcntl(in[0], F_SETFL, O_NONBLOCK);
  }
  Spawn(command, in[0], out[1], err[1], nullptr);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  fcntl(in_, F_SETFL, O_NONBLOCK);
}

void ChildProcess::StartOnTerminal(const Command& command, const Terminal& terminal) {
  terminal_ = true;
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128];
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
      ptsname_r(master, name, sizeof name) != 0) {
    close(master);
    return;
  }
  // Held open until the child has its own, so that the modes stay and the
  // terminal never reads as hung up.
  const int slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  SetModes(slave, terminal);
  Spawn(command, -1, -1, -1, name);
  close(slave);
  fcntl(master, F_SETFL, O_NONBLOCK);
  in_ = out_ = master;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (in_ >= 0 && in_ != out_) {
    close(in_);
  }
  for (int fd : {out_, err_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

// Starts the command with `in`, `out` and `err` as its standard streams, or
// with the terminal of that name as all three.
void ChildProcess::Spawn(const Command& command, int in, int out, int err, const char* terminal) {
  signal(SIGPIPE, SIG_IGN);  // a child that has ended must not end this process
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  SetStreams(&actions, command.dir, in, out, err, terminal);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  SetAttributes(&attr, terminal != nullptr);
  std::vector<std::string> words = command.words, env = Environment(command.env);
  const std::vector<char*> argv = Pointers(words), envp = Pointers(env);
  started_ = Clock::now();
  if (words.empty() ||
      posix_spawnp(&pid_, argv[0], &actions, &attr, argv.data(), envp.data()) != 0) {
    pid_ = -1;
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
}

void ChildProcess::Send(std::string_view text) {
  while (!text.empty() && in_ >= 0) {
    Write(&text);
  }
}

// Writes what the input takes of `text` now, after reading what output there
// is; gives up the rest when the input is gone or stays full for a minute.
void ChildProcess::Write(std::string_view* text) {
  pollfd fds[3] = {{in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
  if (poll(fds, 3, 60'000) <= 0) {
    *text = {};
    return;
  }
  if (fds[1].revents != 0 || fds[2].revents != 0) {
    ReadSome(milliseconds(0));
  }
  if (in_ < 0 || (fds[0].revents & (POLLERR | POLLHUP)) != 0) {
    *text = {};
    return;
  }
  if ((fds[0].revents & POLLOUT) != 0) {
    const ssize_t n = write(in_, text->data(), std::min<std::size_t>(text->size(), 65536));
    if (n > 0) {
      text->remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      *text = {};
    }
  }
}

void ChildProcess::CloseInput() {
  if (in_ >= 0 && !terminal_) {
    close(in_);
    in_ = -1;
  }
  termios mode{};
  if (in_ >= 0 && tcgetattr(in_, &mode) == 0) {
    [[maybe_unused]] const ssize_t ignored = write(in_, &mode.c_cc[VEOF], 1);
  }
}

void ChildProcess::CloseOutput() {
  if (out_ >= 0 && !terminal_) {
    EndOutput(&out_);
  }
}

// A terminal's master side shares one descriptor for input and output.
void ChildProcess::EndOutput(int* fd) {
  close(*fd);
  if (*fd == in_) {
    in_ = -1;
  }
  *fd = -1;
}

// Reads what either output stream has within the time; false at the end of
// both or when nothing came. A terminal whose other side is closed reads as
// an error, the end of its output.
bool ChildProcess::ReadSome(milliseconds timeout) {
  if (out_ < 0 && err_ < 0) {
    return false;
  }
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  if (poll(fds, 2, static_cast<int>(timeout.count())) <= 0) {
    return false;
  }
  int* fd[2] = {&out_, &err_};
  std::string* sink[2] = {&output_, &errors_};
  char buf[65536];
  for (int i = 0; i < 2; ++i) {
    if (*fd[i] < 0 || fds[i].revents == 0) {
      continue;
    }
    const ssize_t n = read(*fd[i], buf, sizeof buf);
    if (n > 0) {
      sink[i]->append(buf, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      EndOutput(fd[i]);
    }
  }
  return true;
}

bool ChildProcess::WaitFor(std::string_view text, int times, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::size_t from = 0;
  int found = 0;
  for (;;) {
    for (std::size_t at; found < times && (at = output_.find(text, from)) != std::string::npos;) {
      from = at + text.size();
      ++found;
    }
    if (found >= times) {
      return true;
    }
    // What has been searched need not be searched again.
    if (output_.size() >= text.size()) {
      from = std::max(from, output_.size() - text.size() + 1);
    }
    if (!ReadSome(Left(deadline))) {
      return false;
    }
  }
}

bool ChildProcess::WaitUntil(const std::function<bool(const std::string&)>& done,
                             milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done(output_)) {
    if (!ReadSome(Left(deadline))) {
      return done(output_);
    }
  }
  return true;
}

int ChildProcess::Finish(milliseconds timeout) {
  if (!terminal_) {
    CloseInput();
  }
  const auto deadline = Clock::now() + timeout;
  while (out_ >= 0 || err_ >= 0) {
    if (Left(deadline).count() <= 0) {
      return -1;
    }
    ReadSome(Left(deadline));
  }
  int status = 0;
  if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) {
    return -1;
  }
  pid_ = -1;
  endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill(int signal) {
  if (pid_ > 0) {
    kill(pid_, signal);
  }
}

long ChildProcess::PeakMemoryKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::atol(line.c_str() + 6);
    }
  }
  return -1;
}
