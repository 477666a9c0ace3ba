/*
 * Finds a folder named on the command line with stat, makes it absolute with realpath, and then
 * checks that it can be opened as a directory and searched.
 */
#include "files/folder_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// ENOTDIR means a part of the path is not a folder, so nothing can stand at the name. It counts as
// missing, like ENOENT; any other error makes the folder unreadable.
FolderPath::State FailedState(int error) {
  return error == ENOENT || error == ENOTDIR ? FolderPath::kMissing : FolderPath::kUnreadable;
}

// Its list of files can be read, and files inside can be opened.
bool IsReadable(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  close(fd);
  // The open proved the list can be read. Opening files inside needs search permission, which
  // access checks.
  return access(path.c_str(), X_OK) == 0;
}

}  // namespace

FolderPath FindFolder(const std::string& name) {
  struct stat st {};
  if (name.empty() || stat(name.c_str(), &st) != 0) {
    return {name.empty() ? FolderPath::kMissing : FailedState(errno), ""};
  }
  if (!S_ISDIR(st.st_mode)) {
    return {FolderPath::kNotAFolder, ""};
  }
  char* resolved = realpath(name.c_str(), nullptr);
  if (resolved == nullptr) {
    return {FolderPath::kUnreadable, ""};
  }
  const std::string absolute = resolved;
  std::free(resolved);
  return {IsReadable(absolute) ? FolderPath::kFound : FolderPath::kUnreadable, absolute};
}
