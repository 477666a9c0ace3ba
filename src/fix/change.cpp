/*
 * Makes a change of several files in stages. LookAtFiles checks every file before anything is
 * written. Prepare writes each file's new content to a temporary beside it and, for an existing
 * file that changes, keeps a copy in the backup folder. Commit writes the journal's record, and
 * MoveIntoPlace moves each temporary over its file; if one move fails, TakeBack restores the files
 * already moved. Failed and Forget remove what was written, and a dry run rewrites into no file.
 */
#include "fix/change.h"

#include <memory>

#include "console/shown_text.h"
#include "files/entry_cause.h"
#include "fix/journal.h"
#include "fix/restore.h"
#include "fix/rewrite.h"

namespace {

// A file that cannot be changed stops the whole change before it begins.
std::string WhyNot(const FileEdit& edit, const FileSpot& spot) {
  // A readable file must also be writable. A missing one is fine, since the change makes it; any
  // other state refuses the change.
  switch (spot.state) {
    case ReadState::kRead:
      return spot.writable ? "" : ShownShort(edit.name) + " is read-only";
    case ReadState::kMissing:
      return "";
    default:
      return ShownShort(edit.name) + " cannot be read: it is " + ShortCause(spot.entry);
  }
}

// What one file of the change became: where its new content waits.
struct Prepared {
  std::string temporary;
  std::string real;
  ChangedFile record;
};

// Holds references to the folder, request and context, so it must not outlive them; MakeChange
// uses it for one call only.
class Changing {
 public:
  Changing(FolderChanges& folder, const ChangeRequest& request, const LineContext& context,
           bool dryRun)
      : folder_(folder), journal_(folder), request_(request), context_(context), dryRun_(dryRun) {}

  ChangeResult Make();

 private:
  bool LookAtFiles();
  bool Prepare(std::size_t n);
  void DropNew(std::unique_ptr<NewFile> next, const std::string& temporary);
  bool KeepCopy(const FileEdit& edit, const FileSpot& spot, std::size_t n);
  bool BeginBackup();
  bool Commit();
  bool MoveIntoPlace();
  bool TakeBack(std::size_t moved);
  void Forget();
  ChangeResult Failed(const std::string& problem);

  FolderChanges& folder_;
  Journal journal_;
  const ChangeRequest& request_;
  const LineContext& context_;
  bool dryRun_;
  // One spot for each edit, in the order of request_.edits.
  std::vector<FileSpot> spots_;
  // Empty until the first file needs a copy or Commit starts the backup; after Commit it holds the
  // journal's committed name, and it is cleared when a take-back fails so that the backup is kept.
  std::string backup_;
  // Only the files that change, in edit order.
  std::vector<Prepared> prepared_;
  ChangeResult result_;
};

ChangeResult Changing::Make() {
  if (!LookAtFiles()) {
    return result_;
  }
  if (!dryRun_) {
    journal_.Clean();
  }
  for (std::size_t n = 0; n < request_.edits.size(); ++n) {
    if (!Prepare(n)) {
      return Failed(result_.problem);
    }
  }
  // A dry run still reports every file it would change, but removes anything written.
  if (result_.files.empty() || dryRun_) {
    Forget();
    result_.kind = result_.files.empty() ? ChangeResult::kNothing : ChangeResult::kChanged;
    return result_;
  }
  if (!Commit()) {
    return Failed(result_.problem);
  }
  if (!MoveIntoPlace()) {
    // backup_ is empty here only when TakeBack failed and cleared it. Forget then keeps the backup
    // and the result is kPartly; otherwise every earlier file was put back, the backup is dropped,
    // and the result is kFailed.
    const bool kept = backup_.empty();  // some files changed: the backup stays, for undo
    ChangeResult failed = Failed(result_.problem);
    failed.kind = kept ? ChangeResult::kPartly : ChangeResult::kFailed;
    return failed;
  }
  journal_.Trim();
  result_.kind = ChangeResult::kChanged;
  return result_;
}

bool Changing::LookAtFiles() {
  for (const FileEdit& edit : request_.edits) {
    spots_.push_back(folder_.Look(edit.name));
    const std::string problem = WhyNot(edit, spots_.back());
    if (!problem.empty()) {
      result_ = {ChangeResult::kRefused, {}, problem};
      return false;
    }
  }
  return true;
}

// Writes the n-th file's new content, and where it changes keeps a copy of
// the old, both flushed; a file that would not change is left alone.
bool Changing::Prepare(std::size_t n) {
  const FileEdit& edit = request_.edits[n];
  const FileSpot& spot = spots_[n];
  const bool exists = spot.state == ReadState::kRead;
  // Each file gets the shared context with its own script number.
  LineContext context{context_.catalogue, edit.script, context_.fileExists};
  SurveyedLines lines;
  // Only an existing file with a rule is surveyed first; a new file, or one without a rule, has
  // nothing to survey.
  if (exists && edit.rule &&
      SurveyFile(folder_, spot.real, edit, context, &lines) != ReadState::kRead) {
    result_.problem = edit.name + " cannot be read";
    return false;
  }
  Prepared prepared{Journal::TemporaryName(spot.real, n), spot.real, {}};
  prepared.record.name = edit.name;
  prepared.record.existed = exists;
  prepared.record.copy = n;
  std::unique_ptr<NewFile> next;
  if (!dryRun_) {
    next = folder_.Create(prepared.temporary, exists ? spot.mode : 0);
    if (next == nullptr) {
      result_.problem =
          "a new " + edit.name + " cannot be made beside the old one: " + folder_.Why();
      return false;
    }
  }
  const Rewritten rewritten =
      RewriteFile(folder_, spot.real, exists, edit, context, lines, next.get(), folder_.LineEnd());
  // A file that stays as it is needs no new one, even one that could not be
  // written whole.
  const bool changed = rewritten.outcome.Changed();
  // A read cut short always fails; a failed write or close matters only when the file changes. A
  // file with nothing to drop, mend or add is left alone even if its new copy is incomplete.
  if (rewritten.unread || (changed && (rewritten.unwritten || (next && !next->Close())))) {
    result_.problem = edit.name + " cannot be written anew: " +
                      (rewritten.unread ? "it cannot be read to its end" : next->Why());
    DropNew(std::move(next), prepared.temporary);
    return false;
  }
  if (!changed) {
    DropNew(std::move(next), prepared.temporary);
    return true;
  }
  // Only an existing file needs a copy; undo removes a new one instead.
  if (!dryRun_ && exists && !KeepCopy(edit, spot, n)) {
    folder_.Remove(prepared.temporary);
    return false;
  }
  prepared.record.before = rewritten.before;
  prepared.record.after = rewritten.after;
  prepared_.push_back(std::move(prepared));
  result_.files.push_back({edit.name, rewritten.outcome});
  return true;
}

void Changing::DropNew(std::unique_ptr<NewFile> next, const std::string& temporary) {
  if (next) {
    // Resetting closes the handle, and DiskFile's destructor deletes the unclosed file, before
    // Remove runs for a closed one.
    next.reset();
    folder_.Remove(temporary);
  }
}

bool Changing::KeepCopy(const FileEdit& edit, const FileSpot& spot, std::size_t n) {
  if (!BeginBackup()) {
    return false;
  }
  if (!folder_.CopyBytes(spot.real, Journal::CopyName(backup_, n))) {
    result_.problem = "a copy of " + edit.name + " cannot be kept in " +
                      std::string(kBackupFolder) + ": " + folder_.Why();
    return false;
  }
  return true;
}

// The backup's folder is made once a file is to change, so that a run with
// nothing to do writes nothing.
bool Changing::BeginBackup() {
  if (backup_.empty()) {
    backup_ = journal_.Begin();
  }
  if (backup_.empty()) {
    result_.problem =
        "the folder " + std::string(kBackupFolder) + " cannot be made: " + journal_.Why();
  }
  return !backup_.empty();
}

bool Changing::Commit() {
  // The record lists every prepared file, with its copy's number and its lines before and after.
  ChangeRecord record{backup_, request_.command, {}};
  for (const Prepared& prepared : prepared_) {
    record.files.push_back(prepared.record);
  }
  // When every changed file is new, no copy started the backup, so it starts here.
  if (!BeginBackup()) {
    return false;
  }
  std::string committed = journal_.Commit(backup_, record);
  if (committed.empty()) {
    result_.problem =
        "the backup in " + std::string(kBackupFolder) + " cannot be written: " + journal_.Why();
    return false;
  }
  backup_ = std::move(committed);
  return true;
}

// The commit point is past: a file that cannot take its place now is put
// back, with every one moved before it, from the copies just kept.
bool Changing::MoveIntoPlace() {
  for (std::size_t n = 0; n < prepared_.size(); ++n) {
    // A failed move leaves file n in place; TakeBack(n) undoes files 0 to n-1.
    if (!folder_.Move(prepared_[n].temporary, prepared_[n].real)) {
      result_.problem = prepared_[n].record.name + " cannot be replaced: " + folder_.Why();
      if (!TakeBack(n)) {
        result_.problem += ", and the files changed before it could not all be put back";
        backup_.clear();
      }
      return false;
    }
  }
  return true;
}

bool Changing::TakeBack(std::size_t moved) {
  bool all = true;
  for (std::size_t n = 0; n < moved; ++n) {
    const ChangedFile& file = prepared_[n].record;
    if (!file.existed) {
      // all comes last in each && so that every file is still tried after one fails.
      all = folder_.Remove(prepared_[n].real) && all;
      continue;
    }
    // Restores from the kept copy through the same temporary name Prepare used, free again since
    // that file was moved, and with the file's present kept attributes.
    all = CopyBack(folder_, Journal::CopyName(backup_, file.copy), prepared_[n].real,
                   Journal::TemporaryName(prepared_[n].real, n), folder_.Look(file.name).mode,
                   &file.before) &&
          all;
  }
  return all;
}

// Removes whatever this change wrote.
void Changing::Forget() {
  for (const Prepared& prepared : prepared_) {
    // A temporary that was never made or is already moved just fails to be removed, and that is
    // ignored.
    folder_.Remove(prepared.temporary);
  }
  if (!backup_.empty()) {
    journal_.Drop(backup_);
  }
}

ChangeResult Changing::Failed(const std::string& problem) {
  Forget();
  return {ChangeResult::kFailed, {}, problem};
}

}  // namespace

ChangeResult MakeChange(FolderChanges& folder, const ChangeRequest& request,
                        const LineContext& context, bool dryRun) {
  return Changing(folder, request, context, dryRun).Make();
}
