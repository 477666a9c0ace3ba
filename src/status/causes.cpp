/*
 * Turns an EntryState into the two things the report says of a file that cannot be read:
 * WhatIsThere names what stands in the file's place, and FixFor says what puts it right, both
 * built around the name as shown. The two switches cover the same states.
 */
#include "status/causes.h"

std::string WhatIsThere(const std::string& name, EntryState state) {
  switch (state) {
    case EntryState::kNoPermission:
      return "You have no permission to read " + name;
    case EntryState::kFolder:
      return name + " is a folder";
    case EntryState::kSpecial:
      return name + " is a FIFO, a device or a socket, which the game cannot read either";
    case EntryState::kForeignLink:
      return name +
             " is a link that another user owns. It is not followed, so that a planted link"
             " cannot carry another file's lines into a report you share, and the editor"
             " refuses it too";
    case EntryState::kIoError:
      return name + " cannot be read to its end: the system reports an input/output error";
    case EntryState::kFile:
    case EntryState::kMissing:
      break;
  }
  // kFile and kMissing are not faults to describe, so only the bare name comes back.
  return name;
}

std::string FixFor(const std::string& name, EntryState state) {
  switch (state) {
    case EntryState::kNoPermission:
      return "Give yourself permission to read it: on Linux, chmod u+r " + name +
             " if the file is yours, or else have its owner run chmod a+r " + name + ".";
    case EntryState::kFolder:
      return "Rename that folder or move it out of the game folder.";
    case EntryState::kSpecial:
      return "Remove it (on Linux: rm " + name + ").";
    case EntryState::kForeignLink:
      return "Replace the link by the file it leads to, or remove it.";
    case EntryState::kIoError:
      return "Check the disk, and copy what can be read of the file elsewhere.";
    case EntryState::kFile:
    case EntryState::kMissing:
      break;
  }
  // Those two states need nothing put right, so they get an empty string.
  return "";
}
