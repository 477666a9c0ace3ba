#pragma once

#include <cstdint>
#include <string>

#include "files/folder_changes.h"
#include "fix/fingerprint.h"

// Puts the bytes of the kept `copy` in the place of `real`, by way of a
// temporary file beside it, flushed before it takes the place. When
// `expected` is given, a copy that does not hold exactly that is not used.
// True once the bytes are in place; else why not, in a few words, in `why`.
bool CopyBack(FolderChanges& folder, const std::string& copy, const std::string& real,
              const std::string& temporary, std::uint32_t mode,
              const Fingerprint* expected = nullptr, std::string* why = nullptr);

// The fingerprint of what a file holds; false when it cannot be read.
bool FingerprintOf(FolderChanges& folder, const std::string& name, Fingerprint* print);
