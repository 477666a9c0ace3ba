/*
 * Writes the game folder's text files through session.folder: each writer builds one text, then
 * appends it or replaces the file with it, and a failure shows an error on the console.
 */
#include "files/writers.h"

#include "console/error.h"

namespace {

// Passes written back unchanged so that each writer can return it.
bool reported(Session& session, bool written, std::string_view file) {
  if (!written) {
    std::string message = "Error: unable to write to ";
    message += file;
    message += "!\n";
    showerror(session.con, message);
  }
  return written;
}

bool appendto(Session& session, std::string_view file, const std::string& text) {
  return reported(session, session.folder.Append(file, text), file);
}

}  // namespace

bool appendheader(Session& session, std::string_view script, std::string_view title) {
  return appendto(session, script, "// " + std::string(title) + " CVARs...\n");
}

bool appendcvar(Session& session, std::string_view script, std::string_view cvar,
                std::int32_t value) {
  return appendto(session, script, std::string(cvar) + " " + std::to_string(value) + "\n");
}

// The last exec line has no line end: the block of a later first run ends it.
bool appendexecblock(Session& session, const std::vector<std::string>& scripts) {
  // The leading "\n" starts the block on a new line: for scripts a.cfg and b.cfg the block is
  // "\n// VOXA execution commands...\nexec a.cfg\nexec b.cfg".
  std::string block = "\n// VOXA execution commands...";
  for (const std::string& script : scripts) {
    block += "\nexec " + script;
  }
  return appendto(session, kAutoexecName, block);
}

bool writemarker(Session& session) {
  // Replace empties the marker first, so it holds just "no", with no line end.
  return reported(session, session.folder.Replace(kMarkerName, "no"), kMarkerName);
}
