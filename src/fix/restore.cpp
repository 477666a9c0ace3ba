/*
 * CopyBack streams the kept copy into a new temporary file while fingerprinting it, checks the
 * print, closes the file and renames it over real; on any failure it removes the temporary and
 * reports why. FingerprintOf uses the same sink with no file.
 */
#include "fix/restore.h"

#include <memory>

namespace {

class CopyingTo : public ByteSink {
 public:
  explicit CopyingTo(NewFile* file) : file_(file) {}
  void Bytes(std::string_view bytes) override {
    print.Add(bytes);
    // After the first failed write ok stays false and nothing more is written, but every byte is
    // still fingerprinted.
    ok = ok && (file_ == nullptr || file_->Write(bytes));
  }
  Fingerprinting print;
  bool ok = true;

 private:
  NewFile* file_;
};

}  // namespace

bool CopyBack(FolderChanges& folder, const std::string& copy, const std::string& real,
              const std::string& temporary, std::uint32_t mode, const Fingerprint* expected,
              std::string* why) {
  std::string reason;
  std::unique_ptr<NewFile> file = folder.Create(temporary, mode);
  if (file == nullptr) {
    reason = folder.Why();
  } else {
    CopyingTo copying(file.get());
    if (folder.ReadBytes(copy, copying) != ReadState::kRead ||
        (expected != nullptr && copying.print.Done() != *expected)) {
      reason = "its copy in " + copy + " cannot be read as it was kept";
    } else if (!copying.ok || !file->Close()) {
      reason = file->Why();
    } else if (!folder.Move(temporary, real)) {
      reason = folder.Why();
    }
  }
  if (!reason.empty()) {
    // The NewFile is released before its temporary is removed.
    file.reset();
    folder.Remove(temporary);
  }
  if (why != nullptr) {
    *why = reason;
  }
  return reason.empty();
}

bool FingerprintOf(FolderChanges& folder, const std::string& name, Fingerprint* print) {
  CopyingTo reading(nullptr);
  if (folder.ReadBytes(name, reading) != ReadState::kRead) {
    return false;
  }
  *print = reading.print.Done();
  return true;
}
