#include "status/report.h"

#include <algorithm>

#include "status/shown_text.h"

namespace {

constexpr int kScripts = static_cast<int>(g_Roster.size());

constexpr char kRegisters[] =
    "The editor's next start registers the character scripts in autoexec.cfg";
constexpr char kAgain[] = ", a second time if they are already there.";

// What the marker says, and so what the editor's next start does.
std::string MarkerState(const Marker& marker) {
  switch (marker.meaning) {
    case Marker::kYes:
      return "\"yes\"";
    case Marker::kNo:
      return "\"no\"";
    case Marker::kNoWord:
      return "no word";
    case Marker::kOtherWord:
      return '"' + ShownShort(marker.word) + "\", neither \"yes\" nor \"no\"";
    case Marker::kMissing:
      return "missing";
    case Marker::kUnreadable:
      return "cannot be read";
  }
  return "";
}

void WriteMarkerSection(std::ostream& out, const Marker& marker) {
  out << "First-run marker: " << MarkerState(marker);
  if (marker.meaning == Marker::kNo) {
    out << ". The editor has registered the character scripts in autoexec.cfg.\n\n";
  } else {
    out << ". " << kRegisters << (marker.meaning == Marker::kYes ? "." : kAgain) << "\n\n";
  }
}

int ScriptsRun(const GameStart& start) {
  return static_cast<int>(std::count_if(start.scripts.begin(), start.scripts.end(),
                                        [](const ScriptFacts& script) { return script.runs > 0; }));
}

void WriteScriptsNotRun(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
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
  if (start.autoexec != ReadState::kRead) {
    out << "autoexec.cfg: "
        << (start.autoexec == ReadState::kMissing ? "missing" : "cannot be read")
        << ". The game runs none of the character scripts.\n";
  } else if (run == kScripts) {
    out << "autoexec.cfg runs all " << kScripts << " character scripts.\n";
  } else if (run == 0) {
    out << "autoexec.cfg runs none of the " << kScripts << " character scripts.\n";
  } else {
    out << "autoexec.cfg runs " << run << " of the " << kScripts << " character scripts.";
    WriteScriptsNotRun(out, start, catalogue);
    out << '\n';
  }
}

void WriteRepeats(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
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
      return {" runs ", ", which cannot be read."};
    case ExecNote::kRunning:
      return {" runs ", ", which is already running: it is not run again."};
    case ExecNote::kTooDeep:
      return {" runs ", " inside " + std::to_string(kDeepestRun) + " files: it is not run."};
    case ExecNote::kTooMany:
      return {" runs ", " after " + std::to_string(kMostRuns) + " files have run: it is not run."};
  }
  return {};
}

void WriteNotes(std::ostream& out, const NoteList& notes, const NoteText& text) {
  for (const ExecNote& note : notes.first) {
    out << "  Line " << note.line << " of " << ShownShort(note.file) << text.before
        << ShownShort(note.target) << text.after << '\n';
  }
  if (notes.count > notes.first.size()) {
    out << "  And " << notes.count - notes.first.size() << " more lines like that.\n";
  }
}

void WriteAutoexecSection(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  WriteRuns(out, start, catalogue);
  WriteRepeats(out, start, catalogue);
  for (std::size_t kind = 0; kind < start.notes.size(); ++kind) {
    WriteNotes(out, start.notes[kind], TextOf(static_cast<ExecNote::Kind>(kind)));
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
  if (facts.state == ReadState::kRead) {
    out << name << ", " << Plural(facts.visits, "visit", "visits") << '\n';
  } else if (facts.state == ReadState::kUnreadable) {
    out << name << " cannot be read\n";
  } else {
    out << "no " << name << " yet\n";
  }
}

void WriteValueLines(std::ostream& out, const std::vector<ValueLine>& lines) {
  std::size_t name = 0;
  std::size_t value = 0;
  for (const ValueLine& line : lines) {
    name = std::max(name, line.name.size());
    value = std::max(value, line.value.size());
  }
  for (const ValueLine& line : lines) {
    out << "  " << line.name << std::string(name - line.name.size() + 2, ' ') << line.value
        << std::string(value - line.value.size() + 2, ' ') << line.where << '\n';
  }
}

void WriteOthers(std::ostream& out, const ScriptFacts& facts) {
  if (facts.others == 0) {
    return;
  }
  out << "  " << Plural(facts.others, "other line", "other lines") << ":\n";
  for (const LineStart& line : facts.firstOthers) {
    out << "    line " << line.line << ": " << ShownShort(line.start, line.cut) << '\n';
  }
  if (facts.others > facts.firstOthers.size()) {
    out << "    and " << facts.others - facts.firstOthers.size() << " more.\n";
  }
}

void WriteCharacters(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    const int number = static_cast<int>(script);
    const ScriptFacts& facts = start.scripts[script];
    const std::vector<ValueLine> lines = ValueLines(number, start, catalogue);
    if (facts.state != ReadState::kMissing || !lines.empty()) {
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
    if (start.scripts[script].state == ReadState::kMissing) {
      out << separator << g_Roster[script].label;
      separator = ", ";
    }
  }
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
    out << "  - " << problem << '\n';
  }
}

}  // namespace

void WriteReport(std::ostream& out, const Findings& findings, const Catalogue& catalogue,
                 const std::vector<std::string>& problems) {
  out << "Game folder: " << Shown(findings.folder) << "\n\n";
  WriteMarkerSection(out, findings.marker);
  WriteAutoexecSection(out, findings.start, catalogue);
  WriteCharacters(out, findings.start, catalogue);
  WriteWithoutScript(out, findings.start);
  WriteProblems(out, problems);
}
