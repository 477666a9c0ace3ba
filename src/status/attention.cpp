/*
 * Turns the findings of a walk through the game's start into paragraphs of advice. NeedsAttention
 * first sums up the character scripts in one pass, then adds problems in a fixed order: a stop at
 * a bound, unreadable entries, broken exec lines, scripts not run, and a marker that would add a
 * second block. Every helper appends to one shared vector. The conditions between the helpers keep
 * one case from being reported twice or in two clashing ways.
 */
#include "status/attention.h"

#include <set>

#include "console/shown_text.h"
#include "status/causes.h"

namespace {

constexpr char kMarkerName[] = "firstruncheck.voxa";
// Finishes a sentence that ends in "it appends", so it begins with its article.
constexpr char kBlock[] =
    "a whole block of 16 exec lines to autoexec.cfg and puts \"no\" into the marker";

// What the marker holds, after "The first-run marker firstruncheck.voxa".
std::string MarkerPhrase(const Marker& marker) {
  // kNo and kUnreadable break out to the shared ending, where MarkerState words them; the other
  // meanings get fixed phrases, chosen by how the marker is saved where that changes the wording.
  switch (marker.meaning) {
    case Marker::kYes:
      return " says \"yes\"";
    case Marker::kNo:
    case Marker::kUnreadable:
      break;
    case Marker::kMissing:
      return " is missing";
    case Marker::kNoWord:
      return marker.saved == Marker::kCtrlZ ? " holds no word before a Ctrl-Z (\\x1A)"
                                            : " holds no word";
    case Marker::kOtherWord:
      return marker.saved == Marker::kUtf16
                 ? " is saved as UTF-16 (\"Unicode\"), which the editor cannot read"
                 : " holds " + MarkerState(marker);
  }
  return " " + MarkerState(marker);
}

// The fix that kdx-cvar-fix makes, named before the one by hand.
constexpr char kRegister[] = " kdx-cvar-fix register ";

std::string PutNo(const Marker& marker) {
  const std::string put = "putting \"no\" into firstruncheck.voxa";
  switch (marker.saved) {
    case Marker::kByteOrderMark:
      return put + ", saved without a byte-order mark (in Notepad: UTF-8, not UTF-8 with BOM),";
    case Marker::kUtf16:
      return put + ", saved as plain text (in Notepad: UTF-8, not Unicode),";
    case Marker::kCtrlZ:
      return put + " in place of all it holds";
    case Marker::kPlain:
      break;
  }
  return put;
}

// What a scan of the whole start found about the character scripts.
struct Scripts {
  std::vector<int> notRun;  // those that no line runs, but for those below
  std::set<int> broken;     // those that a broken exec line names
  std::size_t missing = 0;  // those with no file yet
};

// A script is broken only when a kGlued note names it and it ran zero times; it then stays out of
// notRun, so it gets the broken-line advice and no line to add. The set drops a script named by
// two such notes. missing counts every entry still kMissing, whether it ran or not.
Scripts ScriptsOf(const GameStart& start) {
  Scripts scripts;
  for (const ExecNote& note : start.notes[ExecNote::kGlued].first) {
    if (start.scripts[static_cast<std::size_t>(note.script)].runs == 0) {
      scripts.broken.insert(note.script);
    }
  }
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    const int number = static_cast<int>(script);
    if (start.scripts[script].runs == 0 && scripts.broken.count(number) == 0) {
      scripts.notRun.push_back(number);
    }
    scripts.missing += start.scripts[script].entry == EntryState::kMissing ? 1 : 0;
  }
  return scripts;
}

// Any kind but kRuns is worded as the byte bound. kMostBytes >> 30 gives that bound in whole GiB,
// rounded down: 3 << 30 bytes plus a few reads as 3.
std::string StopProblem(const WalkStop& stop) {
  std::string problem = "The walk through the game's start stopped at line " +
                        std::to_string(stop.line) + " of " + ShownShort(stop.file) + ": ";
  if (stop.kind == WalkStop::kRuns) {
    return problem + std::to_string(kMostRuns) +
           " files had run by then. Nothing from there on is read, so this report is"
           " incomplete. Exec lines that run the same files over and over cause this: remove"
           " those you do not need.";
  }
  return problem + std::to_string(kMostBytes >> 30) +
         " GiB of scripts had been read by then. Nothing from there on is read, so this report"
         " is incomplete. No script the game needs is that large: remove the exec line that"
         " runs the largest file, or that file.";
}

// Entries that are there but neither kFile nor kMissing are reported here. A kForeignLink is
// worded as hiding values from this report; any other state is worded as keeping them from the
// game.
void AddUnreadable(std::vector<std::string>& problems, const Findings& findings,
                   const Catalogue& catalogue) {
  if (findings.marker.meaning == Marker::kUnreadable) {
    problems.push_back(WhatIsThere(kMarkerName, findings.marker.entry) +
                       ", so the editor cannot read it, and every start of it appends another"
                       " block of exec lines to autoexec.cfg. " +
                       FixFor(kMarkerName, findings.marker.entry));
  }
  const EntryState autoexec = findings.start.autoexec;
  if (autoexec != EntryState::kFile && autoexec != EntryState::kMissing) {
    problems.push_back(WhatIsThere("autoexec.cfg", autoexec) +
                       (autoexec == EntryState::kForeignLink
                            ? ", so this report cannot follow the game's start. "
                            : ", so the game runs no character script. ") +
                       FixFor("autoexec.cfg", autoexec));
  }
  for (std::size_t script = 0; script < findings.start.scripts.size(); ++script) {
    const EntryState entry = findings.start.scripts[script].entry;
    const std::string& name = catalogue.ScriptName(static_cast<int>(script));
    if (entry != EntryState::kFile && entry != EntryState::kMissing) {
      problems.push_back(WhatIsThere(name, entry) +
                         (entry == EntryState::kForeignLink
                              ? ", so this report shows none of its values. "
                              : ", so the game applies none of its values. ") +
                         FixFor(name, entry));
    }
  }
}

// Each note is checked the way ScriptsOf checks it, so a script that another line runs gets no
// advice. Each note still gives its own paragraph, so two broken lines naming one script give two.
void AddBroken(std::vector<std::string>& problems, const GameStart& start,
               const Catalogue& catalogue) {
  for (const ExecNote& note : start.notes[ExecNote::kGlued].first) {
    if (start.scripts[static_cast<std::size_t>(note.script)].runs > 0) {
      continue;
    }
    const std::string& script = catalogue.ScriptName(note.script);
    const std::string where = std::to_string(note.line) + " of " + ShownShort(note.file);
    // The hand fix cuts the target at the length of the script's name: for a name "a.cfg" and a
    // target "a.cfgexec b.cfg", the break goes after "a.cfg".
    problems.push_back("Line " + where + " is a broken exec line: \"" +
                       ShownShort(note.start, note.start.size() >= 256) + "\"." + kRegister +
                       "mends it. By hand: put a line break right after \"" +
                       ShownShort(note.target.substr(0, script.size())) + "\" on line " + where +
                       ", so that the line reads \"exec " +
                       ShownShort(note.target.substr(0, script.size())) +
                       "\" and what followed goes on a line of its own.");
  }
}

// With every roster script unrun, no name is listed. Otherwise the names are joined with commas in
// ascending index order, since ScriptsOf builds notRun that way.
std::string NotRunPhrase(const std::vector<int>& notRun, const Catalogue& catalogue) {
  if (notRun.size() == g_Roster.size()) {
    return "autoexec.cfg runs none of the 16 character scripts";
  }
  std::string names;
  for (int script : notRun) {
    names += (names.empty() ? "" : ", ") + catalogue.ScriptName(script);
  }
  return "autoexec.cfg does not run " + names;
}

// The problem goes on in lines of its own, one "exec <name>" per unrun script, ready to add at the
// end of autoexec.cfg.
std::string LinesToAdd(const std::vector<int>& notRun, const Catalogue& catalogue) {
  const bool one = notRun.size() == 1;
  std::string problem = NotRunPhrase(notRun, catalogue) + "." + kRegister + "adds " +
                        (one ? "the exec line" : "the exec lines") + " it lacks. By hand: add " +
                        (one ? "this line" : "these lines") +
                        " at its end, each on a line of its own:";
  for (int script : notRun) {
    problem += "\nexec " + catalogue.ScriptName(script);
  }
  return problem;
}

// Called when autoexec.cfg is missing or holds no part of the editor's block. If the marker is not
// pending, or is unreadable, the advice names the fix tool and, by hand, "yes" in the marker
// before one start of the editor. A pending marker only needs that start.
std::string Register(const Findings& findings, const std::vector<int>& notRun,
                     const Catalogue& catalogue) {
  const std::string what = findings.start.autoexec == EntryState::kMissing
                               ? "autoexec.cfg is missing, so the game runs no character script"
                               : NotRunPhrase(notRun, catalogue);
  if (!FirstRunPending(findings.marker) || findings.marker.meaning == Marker::kUnreadable) {
    const bool missing = findings.start.autoexec == EntryState::kMissing;
    return what + "." + kRegister +
           (missing ? "makes it, with the editor's block of exec lines."
                    : "adds an exec line for each script it does not run.") +
           " By hand: put \"yes\" into firstruncheck.voxa and start the editor once: it appends a"
           " whole block of 16 exec lines to autoexec.cfg.";
  }
  return what + ". Start the editor once: as the first-run marker firstruncheck.voxa" +
         MarkerPhrase(findings.marker) + ", it appends " + kBlock + ".";
}

// A missing autoexec.cfg, or one that is a file, gets a problem here; other states were already
// reported by AddUnreadable. A file holding the editor's block gets lines to add, and any other
// case goes through Register.
void AddRegistration(std::vector<std::string>& problems, const Findings& findings,
                     const Scripts& scripts, const Catalogue& catalogue) {
  const GameStart& start = findings.start;
  const bool autoexec = start.autoexec == EntryState::kFile;
  if (!scripts.notRun.empty() && (autoexec || start.autoexec == EntryState::kMissing)) {
    problems.push_back(autoexec && start.holdsBlock
                           ? LinesToAdd(scripts.notRun, catalogue)
                           : Register(findings, scripts.notRun, catalogue));
  }
  const Marker& marker = findings.marker;
  const bool allRun = scripts.notRun.empty() && scripts.broken.empty();
  // The warning needs a readable pending marker and an autoexec.cfg that holds the block or runs
  // every script. Where Register already advised starting the editor, the warning does not also
  // appear.
  if (autoexec && FirstRunPending(marker) && marker.meaning != Marker::kUnreadable &&
      (start.holdsBlock || allRun)) {
    problems.push_back(
        "The first-run marker firstruncheck.voxa" + MarkerPhrase(marker) +
        ", so the editor's next start would append a second block of exec lines to "
        "autoexec.cfg, which " +
        (allRun ? "already runs every character script." : "holds the editor's block already.") +
        kRegister + "puts \"no\" into the marker. By hand, " + PutNo(marker) + " prevents that.");
  }
}

// Only when the marker, autoexec.cfg and every character script are all missing; that one problem
// then stands in for all the rest.
bool NoGameFiles(const Findings& findings, const Scripts& scripts) {
  return findings.marker.meaning == Marker::kMissing &&
         findings.start.autoexec == EntryState::kMissing &&
         scripts.missing == findings.start.scripts.size();
}

}  // namespace

std::vector<std::string> NeedsAttention(const Findings& findings, const Catalogue& catalogue) {
  const Scripts scripts = ScriptsOf(findings.start);
  if (NoGameFiles(findings, scripts)) {
    return {
        "The folder holds neither autoexec.cfg, nor the first-run marker, nor any character"
        " script: it may not be the game folder. Run kdx-cvar-status in the game folder, or"
        " name it: kdx-cvar-status FOLDER."};
  }
  std::vector<std::string> problems;
  const bool stopped = findings.start.stop.kind != WalkStop::kNone;
  if (stopped) {
    problems.push_back(StopProblem(findings.start.stop));
  }
  AddUnreadable(problems, findings, catalogue);
  // After a stop, broken lines and unrun scripts are left out, since the unread rest could run
  // them. The marker's state does not depend on that rest, so a pending one is still named.
  if (stopped) {
    if (FirstRunPending(findings.marker) && findings.marker.meaning != Marker::kUnreadable) {
      problems.push_back("The first-run marker firstruncheck.voxa" + MarkerPhrase(findings.marker) +
                         ", so the editor's next start appends " + kBlock + ".");
    }
    return problems;
  }
  AddBroken(problems, findings.start, catalogue);
  AddRegistration(problems, findings, scripts, catalogue);
  return problems;
}
