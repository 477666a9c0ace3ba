#include "files/working_folder.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "files/first_word.h"

namespace {

// Text files on Windows end their lines in CR LF.
std::string withcrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') {
      out += '\r';
    }
    out += c;
  }
  return out;
}

bool writeall(int fd, const std::string& text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const int written = _write(fd, data, static_cast<unsigned>(left));
    if (written <= 0) {
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

bool writefile(std::string_view name, int flags, std::string_view text) {
  const int fd = _open(std::string(name).c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | flags,
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    return false;
  }
  const long long before = _filelengthi64(fd);
  bool written = writeall(fd, withcrlf(text));
  if (!written && before >= 0) {
    (void)_chsize_s(fd, before);
  }
  if (_close(fd) != 0) {
    written = false;
  }
  return written;
}

}  // namespace

bool WorkingFolder::Append(std::string_view name, std::string_view text) {
  return writefile(name, _O_APPEND, text);
}

bool WorkingFolder::Replace(std::string_view name, std::string_view text) {
  return writefile(name, _O_TRUNC, text);
}

std::string WorkingFolder::FirstWord(std::string_view name, std::size_t limit) {
  const int fd = _open(std::string(name).c_str(), _O_RDONLY | _O_TEXT);
  if (fd < 0) {
    return "";
  }
  std::string word =
      firstword([fd](char* buffer,
                     std::size_t size) { return _read(fd, buffer, static_cast<unsigned>(size)); },
                limit);
  _close(fd);
  return word;
}
