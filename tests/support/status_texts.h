#pragma once

// The status program's fixed texts, written out once for every test that
// compares what it shows. They are copied from what the player must see,
// never taken from the code under test, so that a fault there cannot hide
// here. Lines end in "\n". What needs attention is written here as the
// program finds it, one paragraph a problem; the report lays the paragraphs
// out for its width, and the tests of whole reports show that too.

#include <initializer_list>
#include <string>

namespace status_texts {

inline const std::string kUsage =
    "Usage: kdx-cvar-status [--values] [FOLDER]\n"
    "       kdx-cvar-status --help | --version\n"
    "\n"
    "Shows what the game KDX will have set at its next start. It runs autoexec.cfg\n"
    "in FOLDER, the current folder if none is given, the way the game does, with\n"
    "every character script it runs, and reports the values in effect and whatever\n"
    "needs attention. It only reads: it changes no file.\n"
    "\n"
    "  --values    print only the values in effect, one \"<cvar> <value>\" line\n"
    "              each, a script of their own to keep or to share\n"
    "  -h, --help  show this help\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 when nothing needs attention, or --values printed its lines;\n"
    "1 when something needs attention, or --values could not read the whole start;\n"
    "2 on bad usage, a folder that is missing, is not a folder or cannot be read,\n"
    "or output that cannot be written.\n";

inline const std::string kVersion = "kdx-cvar-status 1.0.1.0\n";

// One line on standard error, and where to look for help.
inline std::string BadUsage(const std::string& problem) {
  return "kdx-cvar-status: " + problem + "\nTry 'kdx-cvar-status --help'.\n";
}

// `what` ("the report", "the values", "the help", "the version") could not
// reach standard output, for `why`.
inline std::string CannotWrite(const std::string& what, const std::string& why) {
  return "kdx-cvar-status: could not write " + what + " to standard output: " + why + "\n";
}

// --values when the walk stopped at a bound.
inline std::string ValuesIncomplete(const std::string& line, const std::string& file) {
  return "kdx-cvar-status: the values are incomplete: the walk through the game's start "
         "stopped at a bound, at line " +
         line + " of " + file + "; the report says more.\n";
}

// The report's first section.
inline std::string FolderLine(const std::string& path) {
  return "Game folder: " + path + "\n\n";
}

// The marker's section, by what the marker holds.
inline const std::string kMarkerYes =
    "First-run marker: \"yes\".\n"
    "The editor's next start registers the character scripts in autoexec.cfg.\n\n";
inline const std::string kMarkerNo =
    "First-run marker: \"no\".\n"
    "The editor has registered the character scripts in autoexec.cfg.\n\n";
inline std::string MarkerUnread(const std::string& state) {
  return "First-run marker: " + state +
         ".\n"
         "The editor takes it for \"yes\": its next start registers the scripts.\n\n";
}
inline const std::string kMarkerMissing = MarkerUnread("missing");
inline const std::string kMarkerNoWord = MarkerUnread("no word");
inline std::string MarkerOtherWord(const std::string& word) {
  return MarkerUnread("\"" + word + "\", neither \"yes\" nor \"no\"");
}

// The first line of the autoexec.cfg section.
inline const std::string kRunsAll = "autoexec.cfg runs all 16 character scripts.\n";
inline const std::string kRunsNone = "autoexec.cfg runs none of the 16 character scripts.\n";
inline const std::string kAutoexecMissing =
    "autoexec.cfg: missing. The game runs no character script.\n";

inline const std::string kNothingNeedsAttention = "Nothing needs attention.\n";
inline const std::string kAttentionHeading = "Needs attention:\n";

// What needs attention, one paragraph each.
inline const std::string kWholeBlock =
    "a whole block of 16 exec lines to autoexec.cfg and puts \"no\" into the marker.";
inline const std::string kAutoexecIsMissing =
    "autoexec.cfg is missing, so the game runs no character script.";
// `marker`: what the marker holds, as " says \"yes\"" or " is missing".
inline std::string StartTheEditor(const std::string& what, const std::string& marker) {
  return what + " Start the editor once: as the first-run marker firstruncheck.voxa" + marker +
         ", it appends " + kWholeBlock;
}
// The two fixes of scripts that autoexec.cfg does not run, where it holds
// nothing of the editor's block: kdx-cvar-fix's, then the editor's.
inline const std::string kByHandPutYes =
    " By hand: put \"yes\" into firstruncheck.voxa and start the editor once: it appends a "
    "whole block of 16 exec lines to autoexec.cfg.";
inline std::string PutYes(const std::string& what) {
  return what + " kdx-cvar-fix register adds an exec line for each script it does not run." +
         kByHandPutYes;
}
inline std::string MakeAutoexec(const std::string& what) {
  return what + " kdx-cvar-fix register makes it, with the editor's block of exec lines." +
         kByHandPutYes;
}
// `scripts`: the names, separated by ", ".
inline std::string NotRun(const std::string& scripts) {
  return "autoexec.cfg does not run " + scripts + ".";
}
inline const std::string kRunsNoScript = "autoexec.cfg runs none of the 16 character scripts.";
// `what`: which scripts autoexec.cfg does not run; `lines`: the exec lines
// to add, each after "\n".
inline std::string AddLines(const std::string& what, const std::string& lines, bool one) {
  return what + " kdx-cvar-fix register adds " + (one ? "the exec line" : "the exec lines") +
         " it lacks. By hand: add " + (one ? "this line" : "these lines") +
         " at its end, each on a line of its own:" + lines;
}
// `fix`: how the marker comes to say "no".
inline std::string SecondBlock(const std::string& marker, bool allRun,
                               const std::string& fix = "putting \"no\" into firstruncheck.voxa") {
  return "The first-run marker firstruncheck.voxa" + marker +
         ", so the editor's next start would append a second block of exec lines to "
         "autoexec.cfg, which " +
         (allRun ? "already runs every character script." : "holds the editor's block already.") +
         " kdx-cvar-fix register puts \"no\" into the marker. By hand, " + fix + " prevents that.";
}
// A broken exec line in `file` at `line` that reads `text`, where the line
// break belongs after `script`.
inline std::string Broken(const std::string& file, const std::string& line, const std::string& text,
                          const std::string& script) {
  return "Line " + line + " of " + file + " is a broken exec line: \"" + text +
         "\". kdx-cvar-fix register mends it. By hand: put a line break right after \"" + script +
         "\" on line " + line + " of " + file + ", so that the line reads \"exec " + script +
         "\" and what followed goes on a line of its own.";
}
// Something in a file's place that cannot be read, by its cause.
inline std::string NoPermission(const std::string& name) {
  return "You have no permission to read " + name;
}
inline const std::string kIsAFolder = " is a folder";
inline const std::string kIsSpecial =
    " is a FIFO, a device or a socket, which the game cannot read either";
inline const std::string kIsForeignLink =
    " is a link that another user owns. It is not followed, so that a planted link cannot carry "
    "another file's lines into a report you share, and the editor refuses it too";
inline std::string PermissionFix(const std::string& name) {
  return "Give yourself permission to read it: on Linux, chmod u+r " + name +
         " if the file is yours, or else have its owner run chmod a+r " + name + ".";
}
inline const std::string kFolderFix = "Rename that folder or move it out of the game folder.";
inline std::string SpecialFix(const std::string& name) {
  return "Remove it (on Linux: rm " + name + ").";
}
inline const std::string kLinkFix = "Replace the link by the file it leads to, or remove it.";
inline const std::string kNoValuesApplied = ", so the game applies none of its values. ";
inline const std::string kNoScriptRuns = ", so the game runs no character script. ";
inline const std::string kMarkerCannotBeRead =
    ", so the editor cannot read it, and every start of it appends another block of exec lines "
    "to autoexec.cfg. ";
inline const std::string kNotTheGameFolder =
    "The folder holds neither autoexec.cfg, nor the first-run marker, nor any character script: "
    "it may not be the game folder. Run kdx-cvar-status in the game folder, or name it: "
    "kdx-cvar-status FOLDER.";
inline std::string Stopped(const std::string& line, const std::string& file, bool runs) {
  const std::string where =
      "The walk through the game's start stopped at line " + line + " of " + file + ": ";
  return runs ? where +
                    "4096 files had run by then. Nothing from there on is read, so this report "
                    "is incomplete. Exec lines that run the same files over and over cause this: "
                    "remove those you do not need."
              : where +
                    "2 GiB of scripts had been read by then. Nothing from there on is read, so "
                    "this report is incomplete. No script the game needs is that large: remove "
                    "the exec line that runs the largest file, or that file.";
}

// The sixteen scripts in roster order, and all of them as one list.
inline const char* const kScripts[] = {
    "talvin_cvars.cfg",  "warden4_cvars.cfg", "merok_cvars.cfg",  "vorne_cvars.cfg",
    "dastrel_cvars.cfg", "warden5_cvars.cfg", "husk_cvars.cfg",   "zog_cvars.cfg",
    "kolvar_cvars.cfg",  "orlek_cvars.cfg",   "tenro_cvars.cfg",  "raik_cvars.cfg",
    "osmer_cvars.cfg",   "yarrel_cvars.cfg",  "drovan_cvars.cfg", "nerith_cvars.cfg",
};
inline const std::string kAllScripts =
    "talvin_cvars.cfg, warden4_cvars.cfg, merok_cvars.cfg, vorne_cvars.cfg, dastrel_cvars.cfg, "
    "warden5_cvars.cfg, husk_cvars.cfg, zog_cvars.cfg, kolvar_cvars.cfg, orlek_cvars.cfg, "
    "tenro_cvars.cfg, raik_cvars.cfg, osmer_cvars.cfg, yarrel_cvars.cfg, drovan_cvars.cfg, "
    "nerith_cvars.cfg";
inline const std::string kAllLabels =
    "Talvin (Buddy), Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy), Dastrel (Buddy), Warden 5, "
    "Husk, Zog, Kolvar, Captain Orlek, Tenro, Raik, Osmer, Yarrel, Drovan, Nerith";
// "No script yet" for every character, as laid out in 80 columns.
inline const std::string kNoScriptAtAll =
    "No script yet: Talvin (Buddy), Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy),\n"
    "  Dastrel (Buddy), Warden 5, Husk, Zog, Kolvar, Captain Orlek, Tenro, Raik,\n"
    "  Osmer, Yarrel, Drovan, Nerith.\n\n";

}  // namespace status_texts
