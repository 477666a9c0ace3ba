#pragma once

// The status program's fixed texts, written out once for every test that
// compares what it shows. They are copied from what the player must see,
// never taken from the code under test, so that a fault there cannot hide
// here. Lines end in "\n".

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
    "  --values   print only the values in effect, one \"<cvar> <value>\" line each,\n"
    "             a script of their own to keep or to share\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "Exit status: 0 when nothing needs attention, or --values printed its lines;\n"
    "1 when something needs attention; 2 on bad usage, or a folder that is missing,\n"
    "is not a folder or cannot be read.\n";

inline const std::string kVersion = "kdx-cvar-status 1.0.1.0\n";

// One line on standard error, followed by the usage.
inline std::string BadUsage(const std::string& problem) {
  return "kdx-cvar-status: " + problem + "\n" + kUsage;
}

// The report's first section.
inline std::string FolderLine(const std::string& path) {
  return "Game folder: " + path + "\n\n";
}

// The marker's section, by what the marker holds.
inline const std::string kMarkerYes =
    "First-run marker: \"yes\". The editor's next start registers the character scripts in "
    "autoexec.cfg.\n\n";
inline const std::string kMarkerNo =
    "First-run marker: \"no\". The editor has registered the character scripts in "
    "autoexec.cfg.\n\n";
inline std::string MarkerUnread(const std::string& state) {
  return "First-run marker: " + state +
         ". The editor's next start registers the character scripts in autoexec.cfg, a second "
         "time if they are already there.\n\n";
}
inline const std::string kMarkerMissing = MarkerUnread("missing");
inline const std::string kMarkerNoWord = MarkerUnread("no word");
inline const std::string kMarkerCannotBeRead = MarkerUnread("cannot be read");
inline std::string MarkerOtherWord(const std::string& word) {
  return MarkerUnread("\"" + word + "\", neither \"yes\" nor \"no\"");
}

// The first line of the autoexec.cfg section.
inline const std::string kRunsAll = "autoexec.cfg runs all 16 character scripts.\n";
inline const std::string kRunsNone = "autoexec.cfg runs none of the 16 character scripts.\n";
inline const std::string kAutoexecMissing =
    "autoexec.cfg: missing. The game runs none of the character scripts.\n";
inline const std::string kAutoexecCannotBeRead =
    "autoexec.cfg: cannot be read. The game runs none of the character scripts.\n";

inline const std::string kNothingNeedsAttention = "Nothing needs attention.\n";
inline const std::string kNeedsAttention = "Needs attention:\n";

// The problems, each on a line of its own after "  - ".
inline const std::string kCannotBeRead =
    " exists but cannot be read (a folder, a FIFO or a device, or no permission)";
inline const std::string kRegisterAgain =
    " To register the scripts again, put \"yes\" into firstruncheck.voxa and start the editor "
    "once.";
inline const std::string kAppendsBlock =
    " the editor's next start appends the start-up block to autoexec.cfg, a second time if it "
    "is there already. If autoexec.cfg runs every character script, put \"no\" into "
    "firstruncheck.voxa.";
inline const std::string kFirstRunToCome =
    "The first-run marker firstruncheck.voxa says \"yes\": the first run is still to come. Start "
    "the editor once.";
inline const std::string kMarkerIsMissing =
    "The first-run marker firstruncheck.voxa is missing, so" + kAppendsBlock;
inline const std::string kMarkerHoldsNoWord =
    "The first-run marker firstruncheck.voxa holds no word, so" + kAppendsBlock;
inline const std::string kMarkerIsUnreadable =
    "The first-run marker firstruncheck.voxa" + kCannotBeRead + ", so" + kAppendsBlock;
inline std::string MarkerSays(const std::string& word) {
  return "The first-run marker firstruncheck.voxa says \"" + word +
         "\", neither \"yes\" nor \"no\", so" + kAppendsBlock;
}
inline const std::string kAutoexecIsMissing =
    "autoexec.cfg is missing, so the game runs no character script." + kRegisterAgain;
inline const std::string kAutoexecIsUnreadable =
    "autoexec.cfg" + kCannotBeRead +
    ", so the game runs no character script. Replace it with a plain file." + kRegisterAgain;
// `scripts`: the names, separated by ", ".
inline std::string NotRun(const std::string& scripts) {
  return "autoexec.cfg does not run " + scripts + "." + kRegisterAgain;
}
inline std::string ScriptIsUnreadable(const std::string& script) {
  return script + kCannotBeRead +
         ", so the game applies none of its values. Replace it with a plain file.";
}
inline const std::string kNotTheGameFolder =
    "The folder holds neither autoexec.cfg nor any character script: it may not be the game "
    "folder. Run kdx-cvar-status in the game folder, or name it: kdx-cvar-status FOLDER.";

// The section "Needs attention" listing `problems`.
inline std::string Attention(std::initializer_list<std::string> problems) {
  std::string text = kNeedsAttention;
  for (const std::string& problem : problems) {
    text += "  - " + problem + "\n";
  }
  return text;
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

}  // namespace status_texts
