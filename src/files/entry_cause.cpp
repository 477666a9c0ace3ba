#include "files/entry_cause.h"

std::string ShortCause(EntryState state) {
  switch (state) {
    case EntryState::kNoPermission:
      return "no permission to read it";
    case EntryState::kFolder:
      return "a folder";
    case EntryState::kSpecial:
      return "a FIFO, a device or a socket";
    case EntryState::kForeignLink:
      return "a link that another user owns";
    case EntryState::kIoError:
      return "an input/output error";
    case EntryState::kFile:
    case EntryState::kMissing:
      break;
  }
  return "";
}
