/*
 * Fixed texts for the fixer's tests to compare against: its help and version, its error and
 * bad-usage lines, and the messages for runs that change nothing, undo a change or leave a value
 * in effect. The helpers build each line by putting the program's name in front of a problem and
 * ending it in "\n". BadUsage adds a second line pointing to --help. Constants built with Error
 * share that prefix, so a change to the prefix reaches every one of them.
 */
#pragma once

// The fixer's fixed texts, written out once for every test that compares
// what it says. They are copied from what the player must see, never taken
// from the code under test. Lines end in "\n".

#include <string>
#include <vector>

#include "texts.h"

namespace fix_texts {

// Tests compare the whole string, so every blank, quote and line break must match the program's
// help byte for byte.
inline const std::string kUsage =
    "Usage: kdx-cvar-fix [--dry-run] COMMAND [FOLDER]\n"
    "       kdx-cvar-fix --help | --version\n"
    "\n"
    "Puts right what kdx-cvar-status finds in the game folder of KDX: FOLDER, or\n"
    "the current folder if none is given. Every change keeps a copy of the files\n"
    "it changes in kdx-cvar-fix-backups, and undo puts them back.\n"
    "\n"
    "  register        make autoexec.cfg run every character script once\n"
    "  reset WHAT      drop values so the game's own apply again\n"
    "  tidy            drop lines that a later line of the same script overrides\n"
    "  import FILE     append the values of a script such as --values prints\n"
    "  undo            put back what the last change changed\n"
    "  --dry-run       say what would change, change nothing\n"
    "  --help, -h      show this help\n"
    "  --version       show the version\n"
    "\n"
    "WHAT is a character: its number in the editor's menu (1 to 16), its script\n"
    "(raik_cvars.cfg) or its name as the menu shows it (Raik, \"Captain Orlek\");\n"
    "or a CVAR (class_hypraik_start_hp). Started without a command, it offers the\n"
    "same as a menu.\n"
    "\n"
    "Exit status: 0 when it changed what was asked, or nothing needed changing; 1\n"
    "when nothing changed because of what it was given (an unknown WHAT, bad lines\n"
    "to import, nothing to undo); 2 on bad usage, a folder that cannot be used,\n"
    "the editor running, or a write that failed, and then nothing is changed.\n";

// The whole --version output: one line.
inline const std::string kVersion = "kdx-cvar-fix 1.0.1.0\n";

// One line on standard error, then where to find help.
inline std::string BadUsage(const std::string& problem) {
  return "kdx-cvar-fix: " + problem + "\nTry 'kdx-cvar-fix --help'.\n";
}

// The same prefix as BadUsage but with no help hint: Error("x") gives "kdx-cvar-fix: x\n".
inline std::string Error(const std::string& problem) {
  return "kdx-cvar-fix: " + problem + "\n";
}

// Built with Error, so it is a single prefixed line and not a plain message.
inline const std::string kEditorRuns = Error(
    "the editor is running, or another kdx-cvar-fix is: close it first. Nothing was changed.");

// How the change of a run on the current folder is taken back.
inline const std::string kUndoHint = "To undo this change: kdx-cvar-fix undo\n";
// The menu run's form of kUndoHint: it points to item 5 of kMenuItems instead of the command.
inline const std::string kMenuUndoHint = "To undo this change, choose 5: Undo the last change.\n";
inline const std::string kDryRun = "This was a dry run: nothing was changed.\n";

inline const std::string kNothingToRegister =
    "Nothing to do: autoexec.cfg runs every character script, and the first-run marker says "
    "\"no\".\n";
inline const std::string kNothingToTidy =
    "Nothing to tidy: no line of a character script is overridden by a later one.\n";
inline std::string NothingToReset(const std::string& subject) {
  return "Nothing to reset: no character script sets " + subject + ".\n";
}
// Unlike the other "Nothing to" texts, this one is an error line carrying the program's prefix.
inline const std::string kNothingToUndo =
    Error("nothing to undo: no change of kdx-cvar-fix is kept in this folder.");

inline std::string AlsoSet(const std::string& cvar, int line, const std::string& file) {
  return cvar + " is also set on line " + std::to_string(line) + " of " + file +
         ", and that value stays in effect.\n";
}

// PutBack("autoexec.cfg", "register") gives: autoexec.cfg: put back as it was before "kdx-cvar-fix
// register", then a line break.
inline std::string PutBack(const std::string& file, const std::string& command) {
  return file + ": put back as it was before \"kdx-cvar-fix " + command + "\"\n";
}
inline std::string RemovedAgain(const std::string& file, const std::string& command) {
  return file + ": removed, as \"kdx-cvar-fix " + command + "\" had made it\n";
}

// The menu of a fixer started without a command.
inline const std::vector<texts::Item> kMenuItems = {
    {"Register the character scripts in autoexec.cfg", 1, false},
    {"Reset a character", 2, false},
    {"Reset a variable", 3, false},
    {"Tidy the character scripts", 4, false},
    {"Undo the last change", 5, true},
    {"Exit", 3, true},
};

}  // namespace fix_texts
