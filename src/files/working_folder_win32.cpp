/*
 * Reads and writes the game folder's files on Windows, with names taken relative to root_, or to
 * the process's current folder when root_ is empty. Append and Replace write short texts through
 * the C runtime, turning each LF into CR LF and cutting the file back to its old length if a write
 * fails. The readers open a file, refuse anything that is not a regular disk file, and hand a read
 * callback to ReadFirstWord or SplitLines, mapping an open error to kMissing or kUnreadable.
 * Resolve walks a name part by part to learn its spelling on disk and its identity. The change
 * operations (Look, ReadBytes, Create, Move, Remove, CopyBytes) call Win32 on UTF-16 paths with
 * '/' turned into '\\', and leave a reason for the player in why_ when they fail.
 */
#include "files/working_folder.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>

#include "files/first_word.h"
#include "files/game_name.h"
#include "files/line_splitter.h"
#include "files/utf16.h"

namespace {

// Text files on Windows end their lines in CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  // Reserves an extra eighth of the size for the CR bytes, so 80 characters get room for 90; text
  // with more line ends than that simply grows the string.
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
    // A partial write moves data on and loops: for 10 bytes with 6 written, 4 are left. A result
    // of zero counts as failure, so the loop cannot spin without progress.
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
  // Callers pass root_.empty() as bare, so only names in the current folder take the narrow call.
  if (bare) {
    return _open(path.c_str(), flags, mode);
  }
  std::wstring wide;
  if (!Widen(path, &wide)) {
    // errno is set by hand so that FailedState reads a name that is not UTF-8 as kMissing.
    errno = ENOENT;
    return -1;
  }
  return _wopen(wide.c_str(), flags, mode);
}

bool WriteFile(const std::string& path, bool bare, int flags, std::string_view text) {
  // _O_BINARY stops the runtime from adding a CR of its own, since WithCrLf has already added it;
  // flags adds _O_APPEND or _O_TRUNC, and the mode makes a new file readable and writable.
  const int fd =
      OpenFile(path, bare, _O_WRONLY | _O_CREAT | _O_BINARY | flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    return false;
  }
  // The length before the write is what a failed write is cut back to: an append of 40 bytes to a
  // 100-byte file that fails part way leaves 100 bytes. With _O_TRUNC the file is already empty
  // here, so a failed Replace leaves it empty.
  const long long before = _filelengthi64(fd);
  bool written = WriteAll(fd, WithCrLf(text));
  // A length that could not be read (-1) means nothing is cut back.
  if (!written && before >= 0) {
    (void)_chsize_s(fd, before);
  }
  // A failed close makes the whole write count as failed, though nothing is cut back then.
  if (_close(fd) != 0) {
    written = false;
  }
  return written;
}

// A file on a disk, neither a folder nor a device such as CON or NUL, nor a
// pipe: reading any of those may wait.
bool IsDiskFile(int fd) {
  struct _stat64 st {};
  // GetFileType needs the OS handle behind the runtime descriptor.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  // GetFileType turns away devices and pipes, and the stat check turns away folders; the && order
  // means _fstat64 is reached only for a disk handle.
  return GetFileType(handle) == FILE_TYPE_DISK && _fstat64(fd, &st) == 0 &&
         (st.st_mode & _S_IFMT) == _S_IFREG;
}

ReadState FailedState(int error) {
  // A name too long or not valid as a file name names no file, so it is read as missing, like
  // ENOENT.
  const bool missing = error == ENOENT || error == EINVAL || error == ENAMETOOLONG;
  return missing ? ReadState::kMissing : ReadState::kUnreadable;
}

// The name `part` has in `folder` on disk: Windows finds it in any case of
// letters. A name it does not find, or that holds a wildcard, stays as
// written, for the lookup of the whole path to say what it is.
std::wstring EntryNamed(const std::wstring& folder, const std::wstring& part) {
  // FindFirstFileW would treat '*' or '?' as a pattern and could return some other entry's name.
  if (part.find_first_of(L"*?") != std::wstring::npos) {
    return part;
  }
  WIN32_FIND_DATAW found;
  // The search returns the entry's name as stored, so a part written "AUTOEXEC.CFG" comes back in
  // whatever case the disk holds.
  const HANDLE search = FindFirstFileW((folder + L"\\" + part).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return part;
  }
  FindClose(search);
  return found.cFileName;
}

// Errors that mean no entry could be at the path count as missing; access denied is kept apart,
// and anything else is an I/O error.
EntryState FailedEntry(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
      return EntryState::kMissing;
    case ERROR_ACCESS_DENIED:
      return EntryState::kNoPermission;
    default:
      return EntryState::kIoError;
  }
}

HANDLE OpenHandle(const std::wstring& path, DWORD access) {
  // Access 0 asks only for metadata, so no read rights are needed. FILE_FLAG_BACKUP_SEMANTICS lets
  // a folder be opened, and sharing every mode keeps the open from failing while others hold the
  // file.
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// What the entry at `path` is, and its identity in `id`.
EntryState EntryAt(const std::wstring& path, FileId* id) {
  const HANDLE handle = OpenHandle(path, 0);
  if (handle == INVALID_HANDLE_VALUE) {
    return FailedEntry(GetLastError());
  }
  BY_HANDLE_FILE_INFORMATION info;
  // A device or pipe gives kSpecial; a disk entry whose information cannot be had gives kIoError.
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  const bool known = disk && GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  // Once known, the identity is the volume serial plus the 64-bit file index built from its high
  // and low halves.
  if (!known) {
    return disk ? EntryState::kIoError : EntryState::kSpecial;
  }
  *id = {info.dwVolumeSerialNumber,
         (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return EntryState::kFolder;
  }
  // A second open, with read access, tells a readable file from one whose open is refused; id is
  // already filled in even when this fails.
  const HANDLE reading = OpenHandle(path, GENERIC_READ);
  if (reading == INVALID_HANDLE_VALUE) {
    return FailedEntry(GetLastError());
  }
  CloseHandle(reading);
  return EntryState::kFile;
}

}  // namespace

std::string WorkingFolder::Path(std::string_view name) const {
  // With root_ "C:\\game", the name "a.cfg" becomes "C:\\game\\a.cfg"; with no root it is used as
  // given.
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
  // _O_TEXT makes the runtime turn CR LF into LF and stop at Ctrl-Z, as the comment above needs.
  const int fd = OpenFile(Path(name), root_.empty(), _O_RDONLY | _O_TEXT);
  if (fd < 0) {
    return FailedState(errno);
  }
  const auto read = [fd](char* buffer, std::size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(size));
  };
  // When IsDiskFile fails, ReadFirstWord is never called, so a device or pipe is never read and
  // the result is kUnreadable.
  const bool whole = IsDiskFile(fd) && ReadFirstWord(read, limit, word);
  _close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

// Read as bytes: a CR before a line feed stays with the line, where the
// reader of a script takes it for white space like any other.
ReadState WorkingFolder::ReadLines(std::string_view name, LineSink& sink) {
  // c_str() would end the name at an embedded NUL and open the file named by the part before it,
  // so such a name counts as missing.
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

ReadState WorkingFolder::FirstBytes(std::string_view name, std::size_t count, std::string* bytes) {
  bytes->clear();
  const int fd = OpenFile(Path(name), root_.empty(), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    return FailedState(errno);
  }
  bool whole = IsDiskFile(fd);
  // The string is sized to count up front so that _read fills it in place; it is cut to the bytes
  // actually got afterwards.
  bytes->resize(whole ? count : 0);
  std::size_t got = 0;
  // Reads until count bytes are in, _read returns 0 at the end of the file, or -1 on an error. For
  // count 16 and a 10-byte file, the first read gets 10, the next gets 0, and the result is 10
  // bytes with kRead.
  for (int more = 1; whole && got < count && more > 0; got += more > 0 ? unsigned(more) : 0) {
    more = _read(fd, bytes->data() + got, static_cast<unsigned>(count - got));
    whole = more >= 0;
  }
  bytes->resize(got);
  _close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

ResolvedName WorkingFolder::Resolve(std::string_view name) {
  ResolvedName resolved;
  const std::vector<std::string_view> parts = NameParts(name);
  std::wstring folder;
  std::wstring part;
  // A NUL in the name, or a root that is not UTF-8, gives back the parts joined as written, with
  // state and id left at their defaults.
  if (name.find('\0') != std::string_view::npos || !Widen(Root(), &folder)) {
    resolved.path = JoinParts(parts);
    return resolved;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // From the first part that is not UTF-8 onward, the rest is joined as written and no lookup is
    // made.
    if (!Widen(parts[i], &part)) {
      resolved.path += (i == 0 ? "" : "/") + JoinParts(parts, i);
      return resolved;
    }
    // ".." stays as it is; any other part takes its spelling on disk, and folder grows by it for
    // the next lookup. Root "C:\\g" with parts "CFG" and "A.cfg" looks up C:\\g\\CFG, finds "cfg",
    // then looks up A.cfg in C:\\g\\cfg.
    const std::wstring entry = parts[i] == ".." ? part : EntryNamed(folder, part);
    resolved.path += (i == 0 ? "" : "/") + Narrow(entry);
    folder += L"\\" + entry;
  }
  // Kind and identity are looked up once, for the whole path built from the on-disk names.
  resolved.state = EntryAt(folder, &resolved.id);
  return resolved;
}

// Changes: whole files written anew and flushed before they take the old
// ones' place.

namespace {

// A path that is not UTF-8 gives an empty string; Look and ReadBytes treat that as missing.
std::wstring WidePath(std::string path) {
  for (char& c : path) {
    c = c == '/' ? '\\' : c;
  }
  std::wstring wide;
  return Widen(path, &wide) ? wide : std::wstring();
}

// What a failed call's error means to the player.
std::string Reason(DWORD error) {
  // The most common failures get fixed wording; any other error takes the system's own text.
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "the disk is full";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "the file is in use, or there is no permission to write there";
    case ERROR_WRITE_PROTECT:
      return "the disk is read-only";
    case ERROR_FILE_TOO_LARGE:
      return "the file would be larger than this system allows";
    default:
      break;
  }
  wchar_t* text = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text, so the pointer's address is
  // passed in its place, and LocalFree releases it.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length > 0 ? Narrow({text, length}) : "";
  LocalFree(text);
  // Strips the trailing line end, full stop and spaces so the text fits in a sentence: "Access is
  // denied.\r\n" becomes "Access is denied".
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == '.' || reason.back() == ' ')) {
    reason.pop_back();
  }
  return reason.empty() ? "Windows error " + std::to_string(error) : reason;
}

// The attributes a file keeps when it is written anew.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

HANDLE OpenToRead(const std::wstring& path) {
  return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME;
}

// The temporary file a change writes. If it is destroyed before Close, it closes its handle and
// deletes the file, so a half-written file does not stay.
class DiskFile : public NewFile {
 public:
  DiskFile(HANDLE handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  // Close sets handle_ to INVALID_HANDLE_VALUE, so after Close the destructor does nothing.
  ~DiskFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) {
      CloseHandle(handle_);
      DeleteFileW(path_.c_str());
    }
  }
  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      // Writes in chunks of at most 2^30 bytes so each size fits a DWORD; 3 GiB goes in three
      // calls.
      const auto size = static_cast<DWORD>(bytes.size() < (1u << 30) ? bytes.size() : 1u << 30);
      // Zero bytes written counts as failure, so the loop cannot spin forever.
      if (!::WriteFile(handle_, bytes.data(), size, &written, nullptr) || written == 0) {
        why_ = Reason(GetLastError());
        return false;
      }
      bytes.remove_prefix(written);
    }
    return true;
  }
  bool Close() override {
    // The data is flushed to the disk before the file is closed; if the flush or the close fails,
    // the file is deleted.
    const bool flushed = FlushFileBuffers(handle_) != 0;
    if (!flushed) {
      why_ = Reason(GetLastError());
    }
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    if (!flushed || !closed) {
      DeleteFileW(path_.c_str());
    }
    return flushed && closed;
  }
  std::string Why() const override { return why_; }

 private:
  HANDLE handle_;
  std::wstring path_;
  std::string why_;
};

}  // namespace

std::string WorkingFolder::ChangePath(std::string_view name) const {
  return Path(name);
}

FileSpot WorkingFolder::Look(std::string_view name) {
  const std::wstring path = WidePath(ChangePath(name));
  // An empty path is treated as missing without asking Windows.
  const DWORD attributes =
      path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    const bool missing = path.empty() || IsMissing(error);
    const EntryState entry = missing                        ? EntryState::kMissing
                             : error == ERROR_ACCESS_DENIED ? EntryState::kNoPermission
                                                            : EntryState::kIoError;
    // Access denied, for example, gives kUnreadable with kNoPermission; only a missing entry gives
    // kMissing.
    return {missing ? ReadState::kMissing : ReadState::kUnreadable, false, std::string(name), 0,
            entry};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {ReadState::kUnreadable, false, std::string(name), 0, EntryState::kFolder};
  }
  // Attributes alone do not say whether a file can be opened or is a device, so it is opened once
  // to find out.
  const HANDLE file = OpenToRead(path);
  const EntryState entry = file == INVALID_HANDLE_VALUE          ? EntryState::kNoPermission
                           : GetFileType(file) == FILE_TYPE_DISK ? EntryState::kFile
                                                                 : EntryState::kSpecial;
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
  }
  const bool readable = entry == EntryState::kFile;
  // Writable needs a readable disk file without the read-only attribute; a read-only file comes
  // back kRead but not writable.
  return {readable ? ReadState::kRead : ReadState::kUnreadable,
          readable && (attributes & FILE_ATTRIBUTE_READONLY) == 0, std::string(name),
          static_cast<std::uint32_t>(attributes & kKeptAttributes), entry};
}

ReadState WorkingFolder::ReadBytes(std::string_view name, ByteSink& sink) {
  const std::wstring path = WidePath(ChangePath(name));
  const HANDLE file = path.empty() ? INVALID_HANDLE_VALUE : OpenToRead(path);
  if (file == INVALID_HANDLE_VALUE) {
    return path.empty() || IsMissing(GetLastError()) ? ReadState::kMissing : ReadState::kUnreadable;
  }
  // A handle that is not a disk file is never read and gives kUnreadable.
  bool whole = GetFileType(file) == FILE_TYPE_DISK;
  const std::unique_ptr<char[]> buffer(new char[kLineBlock]);
  // got starts at 1 to enter the loop; ReadFile succeeds with 0 bytes at the end of the file,
  // which ends it.
  for (DWORD got = 1; whole && got > 0;) {
    whole = ReadFile(file, buffer.get(), static_cast<DWORD>(kLineBlock), &got, nullptr) != 0;
    if (whole && got > 0) {
      sink.Bytes({buffer.get(), got});
    }
  }
  CloseHandle(file);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

std::unique_ptr<NewFile> WorkingFolder::Create(std::string_view name, std::uint32_t mode) {
  const std::wstring path = WidePath(ChangePath(name));
  // CREATE_NEW fails if the name exists, so a file left over is never overwritten, and share mode
  // 0 keeps anyone else from opening the file while it is written. Mode 0 means no kept
  // attributes.
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  mode != 0 ? mode : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    why_ = Reason(GetLastError());
    return nullptr;
  }
  return std::make_unique<DiskFile>(file, path);
}

// A folder takes its new name as it is; a file replaces what has the name,
// and the move is on the disk when the call returns.
bool WorkingFolder::Move(std::string_view from, std::string_view to) {
  const std::wstring source = WidePath(ChangePath(from));
  const DWORD attributes = GetFileAttributesW(source.c_str());
  const bool folder =
      attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // A folder's move does not replace an existing name. A source whose attributes cannot be read is
  // moved as a file, and MoveFileExW reports the error. MOVEFILE_WRITE_THROUGH makes the call
  // return only once the move is on the disk.
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (folder ? 0 : MOVEFILE_REPLACE_EXISTING);
  if (!MoveFileExW(source.c_str(), WidePath(ChangePath(to)).c_str(), flags)) {
    why_ = Reason(GetLastError());
    return false;
  }
  return true;
}

bool WorkingFolder::Remove(std::string_view name) {
  if (!DeleteFileW(WidePath(ChangePath(name)).c_str())) {
    why_ = Reason(GetLastError());
    return false;
  }
  return true;
}

bool WorkingFolder::MakeFolder(std::string_view name) {
  if (!CreateDirectoryW(WidePath(ChangePath(name)).c_str(), nullptr)) {
    why_ = Reason(GetLastError());
    return false;
  }
  return true;
}

bool WorkingFolder::RemoveFolder(std::string_view name) {
  // Unlike the calls around it, this leaves why_ as it was on failure.
  return RemoveDirectoryW(WidePath(ChangePath(name)).c_str()) != 0;
}

std::vector<std::string> WorkingFolder::List(std::string_view folder) {
  std::vector<std::string> names;
  // No folder means root_, or the current folder "." when root_ is empty.
  const std::string path = folder.empty() ? (root_.empty() ? "." : root_) : ChangePath(folder);
  WIN32_FIND_DATAW found;
  // A search that cannot start gives an empty list, with no error to tell it from an empty folder.
  const HANDLE search = FindFirstFileW((WidePath(path) + L"\\*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) {
    const std::string name = Narrow(found.cFileName);
    if (name != "." && name != "..") {
      names.push_back(name);
    }
  }
  if (search != INVALID_HANDLE_VALUE) {
    FindClose(search);
  }
  return names;
}

std::string_view WorkingFolder::LineEnd() const {
  return "\r\n";
}

namespace {

class CopyingInto : public ByteSink {
 public:
  explicit CopyingInto(NewFile& file) : file_(file) {}
  // The && stops all further writes once one has failed, and written stays false.
  void Bytes(std::string_view bytes) override { written = written && file_.Write(bytes); }
  bool written = true;

 private:
  NewFile& file_;
};

}  // namespace

bool WorkingFolder::CopyBytes(std::string_view from, std::string_view to) {
  // Mode 0 makes a plain file, and the target must not exist yet.
  std::unique_ptr<NewFile> copy = Create(to, 0);
  if (copy == nullptr) {
    return false;
  }
  CopyingInto copying(*copy);
  // Reads, then checks the writes, then closes. On any failure the unique_ptr's DiskFile deletes
  // the unfinished copy, or Close has already deleted it.
  if (ReadBytes(from, copying) != ReadState::kRead || !copying.written || !copy->Close()) {
    // A failed read leaves the copy's Why empty, hence the general reason.
    why_ = copy->Why().empty() ? "it cannot be read" : copy->Why();
    return false;
  }
  return true;
}
