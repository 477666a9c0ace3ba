#include "fix/restore.h"

#include <memory>

namespace {

class CopyingTo : public ByteSink {
 public:
  explicit CopyingTo(NewFile* file) : file_(file) {}
  void Bytes(std::string_view bytes) override {
    print.Add(bytes);
    ok = ok && (file_ == nullptr || file_->Write(bytes));
  }
  Fingerprinting print;
  bool ok = true;

 private:
  NewFile* file_;
};

}  // namespace

bool CopyBack(FolderChanges& folder, const std::string& copy, const std::string& real,
              const std::string& temporary, std::uint32_t mode, const Fingerprint* expected) {
  std::unique_ptr<NewFile> file = folder.Create(temporary, mode);
  if (file == nullptr) {
    return false;
  }
  CopyingTo copying(file.get());
  const bool read = folder.ReadBytes(copy, copying) == ReadState::kRead;
  const bool whole = read && copying.ok &&
                     (expected == nullptr || copying.print.Done() == *expected) && file->Close();
  if (!whole || !folder.Move(temporary, real)) {
    file.reset();
    folder.Remove(temporary);
    return false;
  }
  return true;
}

bool FingerprintOf(FolderChanges& folder, const std::string& name, Fingerprint* print) {
  CopyingTo reading(nullptr);
  if (folder.ReadBytes(name, reading) != ReadState::kRead) {
    return false;
  }
  *print = reading.print.Done();
  return true;
}
