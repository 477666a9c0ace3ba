#include "files/working_folder.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/first_word.h"
#include "files/game_name.h"
#include "files/line_splitter.h"

namespace {

constexpr int kNeverWaits = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The target of the symbolic link open as `link`, if the program may follow
// it: the link belongs to the user running the program or to the owner of
// the game folder, which is where it lies. Empty for any other link.
//
// This is the rule Linux applies in sticky, world-writable folders. Here it
// holds in every game folder, since one that a group shares lets the others
// put links there just as well, to files of the user's that the program
// would then write.
std::string TrustedTarget(int link, const std::string& folder) {
  struct stat own {};
  struct stat game {};
  if (fstat(link, &own) != 0 || !S_ISLNK(own.st_mode) || stat(folder.c_str(), &game) != 0 ||
      (own.st_uid != geteuid() && own.st_uid != game.st_uid)) {
    return "";
  }
  char target[PATH_MAX];
  const ssize_t length = readlinkat(link, "", target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) {
    return "";
  }
  return std::string(target, static_cast<std::size_t>(length));
}

// Opens the target of the link at `path`, if it may be followed. The
// link checked is the link followed: its owner and its target are read from
// one descriptor of the link itself, so a link swapped in meanwhile is never
// looked at. A relative target is taken from the game folder, the link's own.
// The target is opened without following a link in its last part, since
// nothing has checked that one: a link to a link is refused like another
// user's. Folders named on the way to it are reached as the kernel reaches
// them for any path.
int OpenThroughLink(const std::string& path, int flags) {
  const int link = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) {
    return -1;
  }
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string target = TrustedTarget(link, folder);
  close(link);
  if (target.empty()) {
    errno = EACCES;
    return -1;
  }
  if (target.front() != '/' && slash != std::string::npos) {
    target.insert(0, folder);
  }
  return open(target.c_str(), flags | O_NOFOLLOW, 0666);
}

// Opens a file of the game folder. Whatever is not a symbolic link opens at
// once, with no link followed; a link only once it has been checked.
int OpenEntry(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_NOFOLLOW, 0666);
  if (fd >= 0 || errno != ELOOP) {
    return fd;
  }
  return OpenThroughLink(path, flags);
}

// Writes the whole text; returns how much of it got there.
std::size_t WriteAll(int fd, std::string_view text) {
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
off_t RegularLength(const struct stat& st) {
  return S_ISREG(st.st_mode) ? st.st_size : -1;
}

// Takes back the `written` bytes that a failed call added to the end of a
// regular file; anything else keeps what it got. The length before is learnt
// only now, so that a write that succeeds costs nothing more.
void CutBack(int fd, std::size_t written) {
  struct stat now {};
  if (written > 0 && fstat(fd, &now) == 0 && RegularLength(now) >= off_t(written)) {
    (void)ftruncate(fd, now.st_size - static_cast<off_t>(written));
  }
}

// A close can still report that the text did not get there, as on a network
// file system; the file is then opened again to be cut back.
void CutBackClosed(const std::string& path, std::size_t written) {
  const int fd = OpenEntry(path, O_WRONLY | kNeverWaits);
  if (fd >= 0) {
    CutBack(fd, written);
    close(fd);
  }
}

// Empties what was opened for replacing: only now, once it is known to be a
// file the program may write. Only a regular file has a length to cut; for a
// FIFO or a device the call fails with EINVAL and changes nothing, as O_TRUNC
// would have.
bool CutToNothing(int fd) {
  return ftruncate(fd, 0) == 0 || errno == EINVAL;
}

enum class Mode { kAppend, kReplace };

// Opens, writes and closes. Nothing here waits: a FIFO, say, that has no
// reader or no room fails like any file that cannot be written.
bool WriteFile(const std::string& path, Mode mode, std::string_view text) {
  const int fd =
      OpenEntry(path, O_WRONLY | O_CREAT | kNeverWaits | (mode == Mode::kAppend ? O_APPEND : 0));
  if (fd < 0) {
    return false;
  }
  if (mode == Mode::kReplace && !CutToNothing(fd)) {
    close(fd);
    return false;
  }
  const std::size_t written = WriteAll(fd, text);
  if (written != text.size()) {
    CutBack(fd, written);
    close(fd);
    return false;
  }
  if (close(fd) != 0) {
    CutBackClosed(path, written);
    return false;
  }
  return true;
}

// Reads what the file holds into `buffer`, 0 or less at its end, on an error
// or when reading would have to wait.
ssize_t ReadSome(int fd, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = read(fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// Why a file could not be opened or looked at: nothing by that name, or
// something that is there but cannot be read.
ReadState FailedState(int error) {
  const bool missing = error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG;
  return missing ? ReadState::kMissing : ReadState::kUnreadable;
}

bool IsRegular(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Opens a file to read. Only a regular file is opened at all: opening a FIFO
// or a device may wake whoever waits at its other end. The check is made
// again on what was opened, in case something else took the name in
// between, and a link is followed only as the editor follows one. Returns
// the descriptor, or -1 with `state` saying why there is none.
int OpenToRead(const std::string& path, ReadState* state) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    *state = FailedState(errno);
    return -1;
  }
  const int fd = S_ISREG(st.st_mode) ? OpenEntry(path, O_RDONLY | kNeverWaits) : -1;
  if (fd >= 0 && IsRegular(fd)) {
    return fd;
  }
  *state = fd < 0 && S_ISREG(st.st_mode) ? FailedState(errno) : ReadState::kUnreadable;
  if (fd >= 0) {
    close(fd);
  }
  return -1;
}

// The entry of `folder` that `part` names: itself where it is there, else the
// least of those whose names differ from it only in the case of ASCII
// letters; empty where there is none.
std::string EntryNamed(const std::string& folder, std::string_view part) {
  struct stat st {};
  std::string path = folder + "/";
  path += part;
  if (lstat(path.c_str(), &st) == 0) {
    return std::string(part);
  }
  std::string least;
  DIR* dir = opendir(folder.c_str());
  for (const dirent* entry; dir != nullptr && (entry = readdir(dir)) != nullptr;) {
    const std::string_view name = entry->d_name;
    if (SameLetters(name, part) && (least.empty() || name < least)) {
      least = name;
    }
  }
  if (dir != nullptr) {
    closedir(dir);
  }
  return least;
}

EntryState FailedEntry(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return EntryState::kMissing;
    case EACCES:
    case EPERM:
      return EntryState::kNoPermission;
    case ELOOP:
      return EntryState::kForeignLink;
    default:
      return EntryState::kIoError;
  }
}

FileId IdOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// Whether the link at `path` is one the editor follows: the user's own or
// the game folder's owner's.
bool Trusted(const std::string& path) {
  const int link = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) {
    return false;
  }
  const bool trusted = !TrustedTarget(link, path.substr(0, path.rfind('/') + 1)).empty();
  close(link);
  return trusted;
}

// What a regular file is to a reader: one that opens, or the reason why not.
EntryState Openable(const std::string& path) {
  const int fd = OpenEntry(path, O_RDONLY | kNeverWaits);
  if (fd < 0) {
    return FailedEntry(errno);
  }
  close(fd);
  return EntryState::kFile;
}

// What the entry at `path` is, its link followed as the editor follows one;
// its identity in `id`.
EntryState EntryAt(const std::string& path, FileId* id) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) {
    return FailedEntry(errno);
  }
  *id = IdOf(st);
  if (S_ISLNK(st.st_mode) && !Trusted(path)) {
    return EntryState::kForeignLink;
  }
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) {
    return FailedEntry(errno);
  }
  *id = IdOf(st);
  if (S_ISDIR(st.st_mode)) {
    return EntryState::kFolder;
  }
  return S_ISREG(st.st_mode) ? Openable(path) : EntryState::kSpecial;
}

}  // namespace

std::string WorkingFolder::Path(std::string_view name) const {
  return root_.empty() ? std::string(name) : root_ + "/" + std::string(name);
}

bool WorkingFolder::Append(std::string_view name, std::string_view text) {
  return WriteFile(Path(name), Mode::kAppend, text);
}

bool WorkingFolder::Replace(std::string_view name, std::string_view text) {
  return WriteFile(Path(name), Mode::kReplace, text);
}

ReadState WorkingFolder::FirstWord(std::string_view name, std::size_t limit, std::string* word) {
  word->clear();
  ReadState state = ReadState::kRead;
  const int fd = OpenToRead(Path(name), &state);
  if (fd < 0) {
    return state;
  }
  const auto read = [fd](char* buffer, std::size_t size) { return ReadSome(fd, buffer, size); };
  const bool whole = ReadFirstWord(read, limit, word);
  close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

// A name with a NUL byte in it is no file's name.
ReadState WorkingFolder::ReadLines(std::string_view name, LineSink& sink) {
  if (name.find('\0') != std::string_view::npos) {
    return ReadState::kMissing;
  }
  ReadState state = ReadState::kRead;
  const int fd = OpenToRead(Path(name), &state);
  if (fd < 0) {
    return state;
  }
  const auto read = [fd](char* buffer, std::size_t size) { return ReadSome(fd, buffer, size); };
  const bool whole = SplitLines(read, sink);
  close(fd);
  return whole ? ReadState::kRead : ReadState::kUnreadable;
}

ReadState WorkingFolder::FirstBytes(std::string_view name, std::size_t count, std::string* bytes) {
  bytes->clear();
  ReadState state = ReadState::kRead;
  const int fd = OpenToRead(Path(name), &state);
  if (fd < 0) {
    return state;
  }
  bytes->resize(count);
  std::size_t got = 0;
  for (ssize_t more = 1; got < count && more > 0; got += more > 0 ? std::size_t(more) : 0) {
    more = ReadSome(fd, bytes->data() + got, count - got);
    state = more < 0 ? ReadState::kUnreadable : state;
  }
  bytes->resize(got);
  close(fd);
  return state;
}

// Each folder on the way is looked up in the one before it, from the game
// folder; ".." at the start goes up from there.
ResolvedName WorkingFolder::Resolve(std::string_view name) {
  ResolvedName resolved;
  const std::vector<std::string_view> parts = NameParts(name);
  if (name.find('\0') != std::string_view::npos) {
    resolved.path = JoinParts(parts);
    return resolved;
  }
  std::string folder = Root();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string entry = parts[i] == ".." ? ".." : EntryNamed(folder, parts[i]);
    if (entry.empty()) {
      resolved.path += (i == 0 ? "" : "/") + JoinParts(parts, i);
      return resolved;
    }
    resolved.path += (i == 0 ? "" : "/") + entry;
    folder += "/" + entry;
  }
  resolved.state = EntryAt(folder, &resolved.id);
  return resolved;
}

// Changes: whole files written anew and flushed before they take the old
// ones' place.

namespace {

// The target of the link at `path`, if it may be followed, as a name of
// the game folder when it is relative; empty for any other link.
std::string FollowedLink(const std::string& name, const std::string& path) {
  const int link = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) {
    return "";
  }
  const std::size_t slash = path.rfind('/');
  std::string target =
      TrustedTarget(link, slash == std::string::npos ? "." : path.substr(0, slash + 1));
  close(link);
  const std::size_t nameSlash = name.rfind('/');
  if (!target.empty() && target.front() != '/' && nameSlash != std::string::npos) {
    target.insert(0, name.substr(0, nameSlash + 1));
  }
  return target;
}

// A file is read-only when no one may write it: the user running the
// program may be one whom the permissions do not stop.
FileSpot SpotOf(EntryState entry, const std::string& real, const std::string& path) {
  struct stat st {};
  if (entry != EntryState::kFile || lstat(path.c_str(), &st) != 0) {
    const ReadState state =
        entry == EntryState::kMissing ? ReadState::kMissing : ReadState::kUnreadable;
    return {state, false, real, 0, entry == EntryState::kFile ? EntryState::kIoError : entry};
  }
  const bool writable = (st.st_mode & 0222) != 0 && access(path.c_str(), W_OK) == 0;
  return {ReadState::kRead, writable, real, static_cast<std::uint32_t>(st.st_mode & 07777), entry};
}

// What a failed call's error means to the player.
std::string Reason(int error) {
  switch (error) {
    case ENOSPC:
      return "the disk is full";
    case EDQUOT:
      return "the disk quota is used up";
    case EFBIG:
      return "the file would be larger than this system allows";
    case EACCES:
    case EPERM:
      return "there is no permission to write there";
    case EROFS:
      return "the disk is read-only";
    default:
      return std::strerror(error);
  }
}

class DiskFile : public NewFile {
 public:
  DiskFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~DiskFile() override {
    if (fd_ >= 0) {
      close(fd_);
      unlink(path_.c_str());
    }
  }
  bool Write(std::string_view bytes) override {
    errno = 0;
    return WriteAll(fd_, bytes) == bytes.size() || Failed(errno == 0 ? ENOSPC : errno);
  }
  bool Close() override {
    const bool synced = fsync(fd_) == 0 || Failed(errno);
    const bool closed = close(fd_) == 0 || Failed(errno);
    fd_ = -1;
    if (!synced || !closed) {
      unlink(path_.c_str());
    }
    return synced && closed;
  }
  std::string Why() const override { return why_; }
  int fd() const { return fd_; }
  bool Failed(int error) {
    why_ = Reason(error);
    return false;
  }

  int fd_;
  std::string path_;
  std::string why_;
};

// Copies all of `source` into `copy`: in the kernel, or where it cannot,
// through a buffer.
bool CopyAll(int source, DiskFile& copy) {
  for (;;) {
    const ssize_t copied =
        copy_file_range(source, nullptr, copy.fd(), nullptr, std::size_t{1} << 30, 0);
    if (copied == 0) {
      return true;
    }
    if (copied < 0 && errno != EINTR) {
      break;
    }
  }
  if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
    return copy.Failed(errno);
  }
  const std::unique_ptr<char[]> buffer(new char[kLineBlock]);
  for (ssize_t got; (got = ReadSome(source, buffer.get(), kLineBlock)) != 0;) {
    if (got < 0 || !copy.Write({buffer.get(), static_cast<std::size_t>(got)})) {
      return got < 0 ? copy.Failed(errno) : false;
    }
  }
  return true;
}

// A rename is on the disk once the folder that holds the name is.
bool SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

}  // namespace

// A change may reach beyond the game folder, to the file a link of the
// user's own leads to, by a path of its own.
std::string WorkingFolder::ChangePath(std::string_view name) const {
  return !name.empty() && name.front() == '/' ? std::string(name) : Path(name);
}

// What stands at the name is told as the status program tells it; a link
// that may be followed leads to the file whose bytes change.
FileSpot WorkingFolder::Look(std::string_view name) {
  const std::string path = ChangePath(name);
  FileId id;
  const EntryState entry = EntryAt(path, &id);
  struct stat st {};
  const bool link = lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  const std::string real =
      link && entry != EntryState::kForeignLink ? FollowedLink(std::string(name), path) : "";
  return real.empty() ? SpotOf(entry, std::string(name), path)
                      : SpotOf(entry, real, ChangePath(real));
}

ReadState WorkingFolder::ReadBytes(std::string_view name, ByteSink& sink) {
  ReadState state = ReadState::kRead;
  const int fd = OpenToRead(ChangePath(name), &state);
  if (fd < 0) {
    return state;
  }
  const std::unique_ptr<char[]> buffer(new char[kLineBlock]);
  ssize_t got;
  while ((got = ReadSome(fd, buffer.get(), kLineBlock)) > 0) {
    sink.Bytes({buffer.get(), static_cast<std::size_t>(got)});
  }
  close(fd);
  return got == 0 ? ReadState::kRead : ReadState::kUnreadable;
}

// A new file gets the permissions asked for, whatever the umask; with none
// asked for, those any new file gets.
std::unique_ptr<NewFile> WorkingFolder::Create(std::string_view name, std::uint32_t mode) {
  const std::string path = ChangePath(name);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    why_ = Reason(errno);
    return nullptr;
  }
  auto file = std::make_unique<DiskFile>(fd, path);
  if (mode != 0 && fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    why_ = Reason(errno);
    return nullptr;
  }
  return file;
}

bool WorkingFolder::Move(std::string_view from, std::string_view to) {
  const std::string target = ChangePath(to);
  if (rename(ChangePath(from).c_str(), target.c_str()) != 0 || !SyncFolderOf(target)) {
    why_ = Reason(errno);
    return false;
  }
  return true;
}

bool WorkingFolder::Remove(std::string_view name) {
  if (unlink(ChangePath(name).c_str()) != 0) {
    why_ = Reason(errno);
    return false;
  }
  return true;
}

bool WorkingFolder::MakeFolder(std::string_view name) {
  if (mkdir(ChangePath(name).c_str(), 0777) != 0) {
    why_ = Reason(errno);
    return false;
  }
  return true;
}

bool WorkingFolder::RemoveFolder(std::string_view name) {
  return rmdir(ChangePath(name).c_str()) == 0;
}

std::vector<std::string> WorkingFolder::List(std::string_view folder) {
  std::vector<std::string> names;
  DIR* dir =
      opendir(folder.empty() ? (root_.empty() ? "." : root_.c_str()) : ChangePath(folder).c_str());
  for (const dirent* entry; dir != nullptr && (entry = readdir(dir)) != nullptr;) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") {
      names.emplace_back(name);
    }
  }
  if (dir != nullptr) {
    closedir(dir);
  }
  return names;
}

std::string_view WorkingFolder::LineEnd() const {
  return "\n";
}

// The kernel copies the bytes itself, where it can, without their passing
// through the program.
bool WorkingFolder::CopyBytes(std::string_view from, std::string_view to) {
  ReadState state = ReadState::kRead;
  const int source = OpenToRead(ChangePath(from), &state);
  std::unique_ptr<NewFile> copy = source >= 0 ? Create(to, 0) : nullptr;
  if (copy == nullptr) {
    why_ = source >= 0 ? why_ : "it cannot be read";
    if (source >= 0) {
      close(source);
    }
    return false;
  }
  const bool copied = CopyAll(source, static_cast<DiskFile&>(*copy)) && copy->Close();
  close(source);
  why_ = copied ? why_ : copy->Why();
  return copied;
}
