/*
 * Takes back the newest change in the journal. Each file the change touched is first compared by
 * fingerprint with what the change left and what it found. Only when no file stands otherwise are
 * files put back: a changed one from its saved copy, and one the change made by removal. The
 * journal's record is dropped only after every file has been put back, and never in a dry run.
 */
#include "fix/undo.h"

#include <optional>

#include "fix/journal.h"
#include "fix/restore.h"

namespace {

// Where one file of the change stands now.
enum class Now { kAsAfter, kAsBefore, kOther };

Now WhereItStands(FolderChanges& folder, const ChangedFile& file) {
  const FileSpot spot = folder.Look(file.name);
  // A missing file is as before only if the change made it; otherwise it was removed since.
  if (spot.state == ReadState::kMissing) {
    return file.existed ? Now::kOther : Now::kAsBefore;
  }
  Fingerprint print;
  if (spot.state != ReadState::kRead || !FingerprintOf(folder, spot.real, &print)) {
    return Now::kOther;
  }
  // This is tested first, so a file whose before and after prints are equal counts as left by the
  // change and is listed as put back.
  if (print == file.after) {
    return Now::kAsAfter;
  }
  return file.existed && print == file.before ? Now::kAsBefore : Now::kOther;
}

// A file is put back only when it holds what the change left: a line
// written after the change is never dropped.
bool CheckFiles(FolderChanges& folder, const ChangeRecord& record, UndoResult* result) {
  // Every file is checked before any is touched, so a single kOther stops the undo with nothing
  // changed. A copy is named only for a file that existed.
  for (const ChangedFile& file : record.files) {
    if (WhereItStands(folder, file) == Now::kOther) {
      result->kind = UndoResult::kChangedSince;
      result->problem = file.name;
      result->copy = file.existed ? Journal::CopyName(record.folder, file.copy) : "";
      return false;
    }
  }
  return true;
}

bool PutBack(FolderChanges& folder, const ChangeRecord& record, std::size_t n, bool dryRun,
             UndoResult* result, std::string* why) {
  const ChangedFile& file = record.files[n];
  // A file already as it was is neither listed nor touched.
  if (WhereItStands(folder, file) == Now::kAsBefore) {
    return true;
  }
  (file.existed ? result->files : result->made).push_back(file.name);
  if (dryRun) {
    return true;
  }
  const FileSpot spot = folder.Look(file.name);
  if (!file.existed) {
    const bool removed = folder.Remove(spot.real);
    *why = removed ? "" : folder.Why();
    return removed;
  }
  return CopyBack(folder, Journal::CopyName(record.folder, file.copy), spot.real,
                  Journal::TemporaryName(spot.real, n), spot.mode, &file.before, why);
}

}  // namespace

UndoResult UndoLast(FolderChanges& folder, bool dryRun) {
  Journal journal(folder);
  if (!dryRun) {
    journal.Clean();
  }
  UndoResult result;
  std::string damaged;
  const std::optional<ChangeRecord> record = journal.Newest(&damaged);
  if (!record) {
    // With no record, an empty `damaged` means no change is kept; a name in it means the newest
    // record could not be read.
    result.kind = damaged.empty() ? UndoResult::kNothing : UndoResult::kDamaged;
    result.problem = damaged;
    return result;
  }
  result.command = record->command;
  if (!CheckFiles(folder, *record, &result)) {
    return result;
  }
  for (std::size_t n = 0; n < record->files.size(); ++n) {
    std::string why;
    // The first failure stops the undo. Files already put back stay so, and the record stays, so
    // undo can run again.
    if (!PutBack(folder, *record, n, dryRun, &result, &why)) {
      result.kind = UndoResult::kFailed;
      result.problem = record->files[n].name + " cannot be put back: " + why;
      return result;
    }
  }
  if (!dryRun) {
    journal.Drop(record->folder);
  }
  result.kind = UndoResult::kUndone;
  // A dry run left the record in place, so Count still includes it and one is taken off. With 3
  // kept, left is 2 either way.
  result.left = journal.Count() - (dryRun ? 1 : 0);
  return result;
}
