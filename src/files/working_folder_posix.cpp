#include "files/working_folder.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/first_word.h"

namespace {

bool writeall(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Opens, writes and closes; on a failure a regular file goes back to the
// length it had when it was opened.
bool writefile(std::string_view name, int flags, std::string_view text) {
  const std::string path(name);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
  if (fd < 0) {
    return false;
  }
  struct stat before {};
  const bool regular = fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
  bool written = writeall(fd, text);
  if (!written && regular) {
    (void)ftruncate(fd, before.st_size);
  }
  if (close(fd) != 0 && written) {
    written = false;
    if (regular) {
      (void)truncate(path.c_str(), before.st_size);
    }
  }
  return written;
}

// Reads what the file holds into `buffer`, 0 or less at its end or on an error.
ssize_t readsome(int fd, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

}  // namespace

bool WorkingFolder::Append(std::string_view name, std::string_view text) {
  return writefile(name, O_APPEND, text);
}

bool WorkingFolder::Replace(std::string_view name, std::string_view text) {
  return writefile(name, O_TRUNC, text);
}

std::string WorkingFolder::FirstWord(std::string_view name, std::size_t limit) {
  const int fd = open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return "";
  }
  std::string word =
      firstword([fd](char* buffer, std::size_t size) { return readsome(fd, buffer, size); }, limit);
  close(fd);
  return word;
}
