#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/folder_changes.h"
#include "fix/file_edit.h"
#include "game/catalogue.h"
#include "game/roster.h"

// Values taken in from a script such as `kdx-cvar-status --values` prints:
// one "<cvar> <value>" a line, the value a whole number the editor would
// take. Blank lines and comment lines are passed over. The whole file is
// checked before anything is written.

struct ImportProblem {
  std::uint64_t line;
  std::string text;  // the line, as far as kept
  std::string why;
};

struct ImportCheck {
  ReadState state = ReadState::kRead;
  std::uint64_t problems = 0;
  std::array<std::uint64_t, g_Roster.size()> values{};  // how many each script gets
};

// Checks every line, handing each bad one to `bad` as it is found.
ImportCheck CheckImport(FolderChanges& source, const std::string& file, const Catalogue& catalogue,
                        const std::function<void(const ImportProblem&)>& bad);

// Each script with values gets a header comment line and its values, in the
// order of the file, as the editor appends them. The file is read again for
// each, so that memory stays the same whatever its size.
std::vector<FileEdit> ImportEdits(FolderChanges& source, const std::string& file,
                                  const Catalogue& catalogue, const ImportCheck& check);
