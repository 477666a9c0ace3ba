/*
 * Maps read-failure states and folder-lookup states to the short phrases that the player's
 * messages are built from.
 */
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
    // A readable file and a missing one give no cause of unreadability, so both fall through to
    // the empty text.
    case EntryState::kFile:
    case EntryState::kMissing:
      break;
  }
  return "";
}

// The name is placed inside the quotes as given, so the caller passes it in the form it should be
// shown.
std::string FolderProblem(FolderPath::State state, const std::string& name) {
  switch (state) {
    case FolderPath::kFound:
      break;
    case FolderPath::kMissing:
      return "there is no folder \"" + name + "\"";
    case FolderPath::kNotAFolder:
      return "\"" + name + "\" is not a folder";
    case FolderPath::kUnreadable:
      return "the folder \"" + name + "\" cannot be read";
  }
  return "";
}
