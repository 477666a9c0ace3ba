/*
 * Finds a folder named on the command line. The UTF-8 name is widened, made absolute with
 * GetFullPathNameW, checked by its attributes, and probed by starting a listing. The absolute path
 * goes back narrowed to UTF-8.
 */
#include "files/folder_path.h"

#include <windows.h>

#include "files/utf16.h"

namespace {

// The first call gives the size including the terminator, and the second gives the length without
// it. For "C:\Games\KDX" that is 13 and then 12, so the result keeps 12 characters. Any other
// outcome, including a first call that returns 0, leaves the result empty.
std::wstring FullPath(const std::wstring& name) {
  const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  full.resize(written < length ? written : 0);
  return full;
}

// Its list of files can be read.
bool IsReadable(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  // A search for "\*" inside the folder succeeds only when its list can be read. The first match
  // is enough, so the search is closed at once.
  const HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  return true;
}

// An invalid name or an unreachable network path counts as missing, not unreadable.
FolderPath::State FailedState(DWORD error) {
  const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
  return missing ? FolderPath::kMissing : FolderPath::kUnreadable;
}

}  // namespace

FolderPath FindFolder(const std::string& name) {
  std::wstring wide;
  // A name that Widen refuses is reported as missing.
  if (name.empty() || !Widen(name, &wide)) {
    return {FolderPath::kMissing, ""};
  }
  const std::wstring full = FullPath(wide);
  const DWORD attributes =
      full.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return {full.empty() ? FolderPath::kMissing : FailedState(GetLastError()), ""};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return {FolderPath::kNotAFolder, ""};
  }
  const std::string absolute = Narrow(full);
  return {IsReadable(full) ? FolderPath::kFound : FolderPath::kUnreadable, absolute};
}
