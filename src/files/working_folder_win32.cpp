#include "files/working_folder.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "files/first_word.h"
#include "files/line_splitter.h"
#include "files/utf16.h"

namespace {

// Text files on Windows end their lines in CR LF.
std::string WithCrLf(std::string_view text) {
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

bool WriteAll(int fd, const std::string& text) {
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

// Opens a bare name in the working folder through the narrow call, and a
// path inside a folder through the UTF-16 one, so that folders named in any
// letters can be opened. A path that is no UTF-8 names no file.
int OpenFile(const std::string& path, bool bare, int flags, int mode = 0) {
  if (bare) {
    return _open(path.c_str(), flags, mode);
  }
  std::wstring wide;
  if (!Widen(path, &wide)) {
    errno = ENOENT;
    return -1;
  }
  return _wopen(wide.c_str(), flags, mode);
}

bool WriteFile(const std::string& path, bool bare, int flags, std::string_view text) {
  const int fd =
      OpenFile(path, bare, _O_WRONLY | _O_CREAT | _O_BINARY | flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    return false;
  }
  const long long before = _filelengthi64(fd);
  bool written = WriteAll(fd, WithCrLf(text));
  if (!written && before >= 0) {
    (void)_chsize_s(fd, before);
  }
  if (_close(fd) != 0) {
    written = false;
  }
  return written;
}

// A file on a disk, neither a folder nor a device such as CON or NUL, nor a
// pipe: reading any of those may wait.
bool IsDiskFile(int fd) {
  struct _stat64 st {};
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return GetFileType(handle) == FILE_TYPE_DISK && _fstat64(fd, &st) == 0 &&
         (st.st_mode & _S_IFMT) == _S_IFREG;
}

ReadState FailedState(int error) {
  const bool missing = error == ENOENT || error == EINVAL || error == ENAMETOOLONG;
  return missing ? ReadState::kMissing : ReadState::kUnreadable;
}

}  // namespace

std::string WorkingFolder::Path(std::string_view name) const {
  return root_.empty() ? std::string(name) : root_ + "\\" + std::string(name);
}

bool WorkingFolder::Append(std::string_view name, std::string_view text) {
  return WriteFile(Path(name), root_.empty(), _O_APPEND, text);
}

bool WorkingFolder::Replace(std::string_view name, std::string_view text) {
  return WriteFile(Path(name), root_.empty(), _O_TRUNC, text);
}

// Read as a text file, as the editor has always read the marker: CR LF is a
// line end, and Ctrl-Z ends the text.
ReadState WorkingFolder::FirstWord(std::string_view name, std::size_t limit, std::string* word) {
  word->clear();
  const int fd = OpenFile(Path(name), root_.empty(), _O_RDONLY | _O_TEXT);
  if (fd < 0) {
    return FailedState(errno);
  }
  const auto read = [fd](char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size));
  };
  const bool whole = IsDiskFile(fd) && ReadFirstWord(read, limit, word);
  _close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

// Read as bytes: a CR before a line feed stays with the line, where the
// reader of a script takes it for white space like any other.
ReadState WorkingFolder::ReadLines(std::string_view name, LineSink& sink) {
  if (name.find('\0') != std::string_view::npos) {
    return ReadState::kMissing;
  }
  const int fd = OpenFile(Path(name), root_.empty(), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    return FailedState(errno);
  }
  const auto read = [fd](char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size));
  };
  const bool whole = IsDiskFile(fd) && SplitLines(read, sink);
  _close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}
