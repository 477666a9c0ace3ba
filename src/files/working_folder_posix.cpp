#include "files/working_folder.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/first_word.h"
#include "files/line_splitter.h"

namespace {

// Writes the whole text; returns how much of it got there.
std::size_t writeall(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  return done;
}

// The length a regular file has, or -1 for anything else.
off_t regularlength(const struct stat& st) {
  return S_ISREG(st.st_mode) ? st.st_size : -1;
}

// Takes back the `written` bytes that a failed call added to the end of a
// regular file; anything else keeps what it got. The length before is learnt
// only now, so that a write that succeeds costs nothing more.
void cutback(int fd, std::size_t written) {
  struct stat now {};
  if (written > 0 && fstat(fd, &now) == 0 && regularlength(now) >= off_t(written)) {
    (void)ftruncate(fd, now.st_size - static_cast<off_t>(written));
  }
}

// A close can still report that the text did not get there, as on a network
// file system; the file is then cut back by name.
void cutbackclosed(const std::string& path, std::size_t written) {
  struct stat now {};
  if (stat(path.c_str(), &now) == 0 && regularlength(now) >= off_t(written)) {
    (void)truncate(path.c_str(), now.st_size - static_cast<off_t>(written));
  }
}

// Opens, writes and closes. Nothing here waits: a FIFO, say, that has no
// reader or no room fails like any file that cannot be written.
bool writefile(const std::string& path, int flags, std::string_view text) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    return false;
  }
  const std::size_t written = writeall(fd, text);
  if (written != text.size()) {
    cutback(fd, written);
    close(fd);
    return false;
  }
  if (close(fd) != 0) {
    cutbackclosed(path, written);
    return false;
  }
  return true;
}

// Reads what the file holds into `buffer`, 0 or less at its end, on an error
// or when reading would have to wait.
ssize_t readsome(int fd, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Why a file could not be opened or looked at: nothing by that name, or
// something that is there but cannot be read.
ReadState failedstate(int error) {
  const bool missing = error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
  return missing ? ReadState::kMissing : ReadState::kUnreadable;
}

bool isregular(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Only a regular file is opened at all: opening a FIFO or a device may wake
// whoever waits at its other end. The check is made again on what was
// opened, in case something else took the name in between.
ReadState readlines(const std::string& path, LineSink& sink) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    return failedstate(errno);
  }
  if (!S_ISREG(st.st_mode)) {
    return ReadState::kUnreadable;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return failedstate(errno);
  }
  const auto read = [fd](char* buffer, std::size_t size) { return readsome(fd, buffer, size); };
  const bool whole = isregular(fd) && splitlines(read, sink);
  close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

}  // namespace

std::string WorkingFolder::Path(std::string_view name) const {
  return root_.empty() ? std::string(name) : root_ + "/" + std::string(name);
}

bool WorkingFolder::Append(std::string_view name, std::string_view text) {
  return writefile(Path(name), O_APPEND, text);
}

bool WorkingFolder::Replace(std::string_view name, std::string_view text) {
  return writefile(Path(name), O_TRUNC, text);
}

std::string WorkingFolder::FirstWord(std::string_view name, std::size_t limit) {
  const int fd = open(Path(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return "";
  }
  std::string word =
      firstword([fd](char* buffer, std::size_t size) { return readsome(fd, buffer, size); }, limit);
  close(fd);
  return word;
}

// A name with a NUL byte in it is no file's name.
ReadState WorkingFolder::ReadLines(std::string_view name, LineSink& sink) {
  if (name.find('\0') != std::string_view::npos) {
    return ReadState::kMissing;
  }
  return readlines(Path(name), sink);
}
