#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/folder_changes.h"
#include "fix/fingerprint.h"

// The backups of the changes made, newest last, in a folder of the game
// folder: one folder a change, numbered, holding a copy of every file it
// changed that was there before, and its record. A change is made in a
// folder of its own first and counts only once that folder has its number:
// whatever a killed run left is removed by the next.

inline constexpr std::string_view kBackupFolder = "kdx-cvar-fix-backups";
// At least this many changes can be undone, one after the other.
inline constexpr std::size_t kChangesKept = 10;

// One file of a change, as its record keeps it.
struct ChangedFile {
  std::string name;
  bool existed = false;  // it was there before, and a copy of it is kept
  std::size_t copy = 0;  // which copy of the change's folder it is
  Fingerprint before;
  Fingerprint after;
};

struct ChangeRecord {
  std::string folder;   // where its backup is
  std::string command;  // what made it, as the player asked for it
  std::vector<ChangedFile> files;
};

class Journal {
 public:
  explicit Journal(FolderChanges& folder) : folder_(folder) {}

  // Removes what a run that was killed left: changes never committed, and
  // the temporary files of the game folder.
  void Clean();
  // Begins a change: the folder its copies go to; empty when none can be made.
  std::string Begin();
  // Makes the change begun in `folder` one that undo can take back: the
  // folder it is kept in from then on; empty when it could not be kept.
  std::string Commit(const std::string& folder, const ChangeRecord& record);
  // Drops a change begun but not committed, or a committed one's backup.
  void Drop(const std::string& folder);
  // Keeps only the newest kChangesKept changes.
  void Trim();
  // Why Begin or Commit failed, in a few words.
  const std::string& Why() const { return why_; }
  // The newest committed change; none when there is none, or when its record
  // cannot be read: then `damaged` names its folder.
  std::optional<ChangeRecord> Newest(std::string* damaged);
  // How many committed changes there are.
  std::size_t Count();

  // The copy of the n-th file of a change, from 0.
  static std::string CopyName(const std::string& folder, std::size_t n);
  // A temporary file beside `real`, for the n-th file of a change: a name
  // that neither the game, the editor nor the status program takes for a
  // script.
  static std::string TemporaryName(std::string_view real, std::size_t n);

 private:
  std::vector<unsigned long> Committed(std::vector<std::string>* unfinished = nullptr);
  void RemoveFolder(const std::string& folder);

  bool Failed(const std::string& why) {
    why_ = why;
    return false;
  }

  FolderChanges& folder_;
  std::string why_;
};

// A record as the file in a change's folder holds it, and back.
std::string RecordText(const ChangeRecord& record);
bool ParseRecord(std::string_view text, ChangeRecord* record);
