/*
 * Writes the player's report. WriteReport fills a string stream section by section in a fixed
 * order, then passes the whole text to LaidOut, which wraps it for the console width in one pass.
 * Each section reads the Findings (the marker and the GameStart walk) and uses the Catalogue to
 * turn script and cvar numbers into names. A script number indexes start.scripts, g_Roster and the
 * catalogue's scripts alike. Texts taken from files pass through ShownShort or Shown before they
 * are written.
 */
#include "status/report.h"

#include <algorithm>
#include <sstream>

#include "console/shown_text.h"
#include "status/causes.h"
#include "status/layout.h"

namespace {

// The count that the "of N character scripts" sentences are out of.
constexpr int kScripts = static_cast<int>(g_Roster.size());

void WriteMarkerSection(std::ostream& out, const Marker& marker) {
  out << "First-run marker: " << MarkerState(marker) << ".\n";
  if (marker.meaning == Marker::kNo) {
    out << "The editor has registered the character scripts in autoexec.cfg.\n\n";
  } else if (marker.meaning == Marker::kYes) {
    out << "The editor's next start registers the character scripts in autoexec.cfg.\n\n";
  } else {
    // Missing, unreadable, empty and other words all land here, because FirstRunPending treats
    // them as "yes".
    out << "The editor takes it for \"yes\": its next start registers the scripts.\n\n";
  }
}

bool Stopped(const GameStart& start) {
  return start.stop.kind != WalkStop::kNone;
}

int ScriptsRun(const GameStart& start) {
  // A script counts once however often it runs. Repeats are told by WriteRepeats.
  return static_cast<int>(std::count_if(start.scripts.begin(), start.scripts.end(),
                                        [](const ScriptFacts& script) { return script.runs > 0; }));
}

void WriteScriptsNotRun(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  // The first name follows the opening words and each later one follows a comma: with two scripts
  // not run, " It does not run A, B."
  const char* separator = " It does not run ";
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    if (start.scripts[script].runs == 0) {
      out << separator << catalogue.ScriptName(static_cast<int>(script));
      separator = ", ";
    }
  }
  out << '.';
}

void WriteRuns(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  const int run = ScriptsRun(start);
  // A link owned by another user is only named as not followed; no run count is given, since it
  // was not read.
  if (start.autoexec == EntryState::kForeignLink) {
    out << "autoexec.cfg: " << ShortCause(start.autoexec) << ", not followed.\n";
  } else if (start.autoexec != EntryState::kFile) {
    out << "autoexec.cfg: "
        << (start.autoexec == EntryState::kMissing ? "missing" : ShortCause(start.autoexec))
        << ". The game runs no character script.\n";
  } else if (Stopped(start)) {
    // When the walk stopped, the count covers only what ran before the stop, so it is given as a
    // plain number even when it is 0 or all.
    out << "autoexec.cfg runs " << run << " of the " << kScripts
        << " character scripts before the walk stopped.\n";
  } else if (run == kScripts) {
    out << "autoexec.cfg runs all " << kScripts << " character scripts.\n";
  } else if (run == 0) {
    out << "autoexec.cfg runs none of the " << kScripts << " character scripts.\n";
  } else {
    out << "autoexec.cfg runs " << run << " of the " << kScripts << " character scripts.";
    // Only in the partial case are the scripts not run named.
    WriteScriptsNotRun(out, start, catalogue);
    out << '\n';
  }
}

void WriteRepeats(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    // Only scripts run more than once are listed.
    if (start.scripts[script].runs > 1) {
      out << "  " << catalogue.ScriptName(static_cast<int>(script)) << " runs "
          << start.scripts[script].runs << " times.\n";
    }
  }
}

// How a note of each kind reads: around the name it runs.
struct NoteText {
  std::string before;
  std::string after;
};

NoteText TextOf(ExecNote::Kind kind) {
  switch (kind) {
    case ExecNote::kGlued:
      return {" looks like a broken exec line: \"exec ", "\"."};
    case ExecNote::kMissing:
      return {" runs ", ", which is missing."};
    case ExecNote::kUnreadable:
      // This text ends with ": " so that WriteNotes can append the cause.
      return {" runs ", ", which cannot be read: "};
    case ExecNote::kRunning:
      return {" runs ", ", which is already running: it is not run again."};
    case ExecNote::kTooDeep:
      return {" runs ", " inside " + std::to_string(kDeepestRun) + " files: it is not run."};
  }
  // Reached only for a Kind value outside these cases, which gets empty texts.
  return {};
}

void WriteNotes(std::ostream& out, const NoteList& notes, const NoteText& text) {
  for (const ExecNote& note : notes.first) {
    out << "  Line " << note.line << " of " << ShownShort(note.file) << text.before
        << ShownShort(note.target) << text.after;
    // The cause is added for every state other than missing and file; for an unreadable note it
    // finishes "cannot be read: ".
    out << (note.entry != EntryState::kMissing && note.entry != EntryState::kFile
                ? ShortCause(note.entry) + "."
                : "")
        << '\n';
  }
  // first holds only some of the notes, while count holds them all. With count 12 and five kept,
  // the line reads "And 7 more lines like that."
  if (notes.count > notes.first.size()) {
    out << "  And " << notes.count - notes.first.size() << " more lines like that.\n";
  }
}

void WriteAutoexecSection(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  WriteRuns(out, start, catalogue);
  WriteRepeats(out, start, catalogue);
  // notes is indexed by Kind, so the kinds are written in enum order, each with its own NoteText.
  for (std::size_t kind = 0; kind < start.notes.size(); ++kind) {
    WriteNotes(out, start.notes[kind], TextOf(static_cast<ExecNote::Kind>(kind)));
  }
  if (Stopped(start)) {
    out << "  The walk stopped at line " << start.stop.line << " of " << ShownShort(start.stop.file)
        << ", at a bound: what follows is incomplete.\n";
  }
  out << '\n';
}

// One value a character's section shows, its texts made safe.
struct ValueLine {
  std::string name;
  std::string value;
  std::string where;
};

std::string PlaceOf(const Setting& setting) {
  return ShownShort(*setting.place().file) + " line " + std::to_string(setting.place().line);
}

// The character's values in effect, and those its script sets but the game
// never reaches, in the order of its forms and their suffixes.
std::vector<ValueLine> ValueLines(int script, const GameStart& start, const Catalogue& catalogue) {
  std::vector<ValueLine> lines;
  for (std::size_t cvar = 0; cvar < catalogue.CvarCount(); ++cvar) {
    const int number = static_cast<int>(cvar);
    if (catalogue.CvarOwner(number) != script) {
      continue;
    }
    // A cvar can have both an applied and an unapplied setting; each gets its own line, the
    // applied one first.
    if (const Setting& applied = start.applied[cvar]; applied.Set()) {
      lines.push_back({catalogue.CvarName(number), ShownShort(applied.Value()), PlaceOf(applied)});
    }
    if (const Setting& unapplied = start.unapplied[cvar]; unapplied.Set()) {
      lines.push_back({catalogue.CvarName(number), ShownShort(unapplied.Value()),
                       "set but not applied: " + PlaceOf(unapplied)});
    }
  }
  return lines;
}

std::string Plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void WriteHeading(std::ostream& out, int script, const ScriptFacts& facts,
                  const Catalogue& catalogue) {
  const std::string& name = catalogue.ScriptName(script);
  out << g_Roster[static_cast<std::size_t>(script)].label << ": ";
  // A script read in full shows its visits. One that is there but was not read in full had the
  // walk stop before or inside it, which runs tells apart.
  if (facts.entry == EntryState::kFile && facts.read) {
    out << name << ", " << Plural(facts.visits, "visit", "visits") << '\n';
  } else if (facts.entry == EntryState::kFile) {
    out << name
        << (facts.runs > 0 ? ", read up to where the walk stopped\n"
                           : ", not read: the walk stopped first\n");
  } else if (facts.entry != EntryState::kMissing) {
    // Any other state besides missing means the file is there but cannot be read.
    out << name << " cannot be read, " << ShortCause(facts.entry) << '\n';
  } else {
    out << "no " << name << " yet\n";
  }
}

void WriteValueLines(std::ostream& out, const std::vector<ValueLine>& lines) {
  std::size_t name = 0;
  std::size_t value = 0;
  for (const ValueLine& line : lines) {
    // Widths come from the longest name and value, plus two blanks: names "a" and "abc" are
    // followed by 4 and 2 blanks.
    name = std::max(name, line.name.size());
    value = std::max(value, line.value.size());
  }
  for (const ValueLine& line : lines) {
    out << "  " << line.name << std::string(name - line.name.size() + 2, ' ') << line.value
        << std::string(value - line.value.size() + 2, ' ') << line.where << '\n';
  }
}

void WriteOthers(std::ostream& out, const ScriptFacts& facts) {
  // Nothing is written for a script with no other lines.
  if (facts.others == 0) {
    return;
  }
  out << "  " << Plural(facts.others, "other line", "other lines") << ":\n";
  for (const LineStart& line : facts.firstOthers) {
    out << "    line " << line.line << ": " << ShownShort(line.start, line.cut) << '\n';
  }
  // firstOthers keeps only the first lines; the rest are given as a count.
  if (facts.others > facts.firstOthers.size()) {
    out << "    and " << facts.others - facts.firstOthers.size() << " more.\n";
  }
}

void WriteCharacters(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    const int number = static_cast<int>(script);
    const ScriptFacts& facts = start.scripts[script];
    const std::vector<ValueLine> lines = ValueLines(number, start, catalogue);
    // A character without a script is still written when it has value lines. The others are named
    // by WriteWithoutScript.
    if (facts.entry != EntryState::kMissing || !lines.empty()) {
      WriteHeading(out, number, facts, catalogue);
      WriteValueLines(out, lines);
      WriteOthers(out, facts);
      out << '\n';
    }
  }
}

void WriteWithoutScript(std::ostream& out, const GameStart& start) {
  const char* separator = "No script yet: ";
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    if (start.scripts[script].entry == EntryState::kMissing) {
      out << separator << g_Roster[script].label;
      separator = ", ";
    }
  }
  // If separator still points at "No script yet: ", no character lacked a script, so nothing was
  // written.
  if (*separator == ',') {
    out << ".\n\n";
  }
}

void WriteProblems(std::ostream& out, const std::vector<std::string>& problems) {
  if (problems.empty()) {
    out << "Nothing needs attention.\n";
    return;
  }
  out << "Needs attention:\n";
  for (const std::string& problem : problems) {
    // A problem's first line follows "  - ", and each further line after a newline is indented six
    // blanks.
    std::size_t end = problem.find('\n');
    out << "  - " << problem.substr(0, end) << '\n';
    while (end != std::string::npos) {
      const std::size_t next = problem.find('\n', end + 1);
      // When next is npos, substr takes the rest of the problem.
      out << "      " << problem.substr(end + 1, next - end - 1) << '\n';
      end = next;
    }
  }
}

}  // namespace

void WriteReport(std::ostream& out, const Findings& findings, const Catalogue& catalogue,
                 const std::vector<std::string>& problems, std::size_t width) {
  // The report is gathered in a string first so that LaidOut sees it whole, line by line.
  std::ostringstream report;
  report << "Game folder: " << Shown(findings.folder) << "\n\n";
  WriteMarkerSection(report, findings.marker);
  WriteAutoexecSection(report, findings.start, catalogue);
  WriteCharacters(report, findings.start, catalogue);
  WriteWithoutScript(report, findings.start);
  WriteProblems(report, problems);
  out << LaidOut(report.str(), width);
}
