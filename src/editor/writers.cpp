/*
 * Turns each editor write into one GameFolder call and reports a failed one on the console, naming
 * the file. Script lines and the autoexec block are appended; the marker is replaced whole.
 */
#include "editor/writers.h"

#include <string>

#include "console/error.h"
#include "game/file_names.h"
#include "game/formats.h"

namespace {

// Passes `written` through unchanged, so a caller can branch on it after the report, as
// FirstRunStep does before writing the marker.
bool Reported(Session& session, bool written, std::string_view file) {
  if (!written) {
    std::string message = "Error: unable to write to ";
    message += file;
    message += "!\n";
    showerror(session.con, message);
  }
  return written;
}

bool AppendTo(Session& session, std::string_view file, const std::string& text) {
  return Reported(session, session.folder.Append(file, text), file);
}

}  // namespace

bool appendheader(Session& session, const RosterEntry& entry) {
  return AppendTo(session, scriptname(entry), HeaderLine(entry.title) + "\n");
}

bool appendcvar(Session& session, const RosterEntry& entry, std::string_view cvar,
                std::int32_t value) {
  return AppendTo(session, scriptname(entry), AssignmentLine(cvar, value) + "\n");
}

bool appendexecblock(Session& session) {
  return AppendTo(session, kAutoexecName, ExecBlock());
}

// The marker is replaced, not appended to: an append would leave the old word first, where the
// next start reads it.
bool writemarker(Session& session) {
  return Reported(session, session.folder.Replace(kMarkerName, kMarkerDone), kMarkerName);
}
