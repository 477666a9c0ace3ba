#include "status/report.h"

#include <algorithm>

#include "status/shown_text.h"

namespace {

constexpr char kRegisters[] =
    "The editor's next start registers the character scripts in autoexec.cfg";
constexpr char kAgain[] = ", a second time if they are already there.";

// What the marker says, by Marker::Meaning, and what that means.
const char* const kMarkerStates[] = {"\"yes\"", "\"no\"",  "no word",
                                     "",        "missing", "cannot be read"};

void writemarker(std::ostream& out, const Marker& marker) {
  out << "First-run marker: ";
  if (marker.meaning == Marker::kOtherWord) {
    out << '"' << shownshort(marker.word) << "\", neither \"yes\" nor \"no\"";
  } else {
    out << kMarkerStates[marker.meaning];
  }
  if (marker.meaning == Marker::kNo) {
    out << ". The editor has registered the character scripts in autoexec.cfg.\n\n";
  } else {
    out << ". " << kRegisters << (marker.meaning == Marker::kYes ? "." : kAgain) << "\n\n";
  }
}

int scriptsrun(const GameStart& start) {
  return static_cast<int>(std::count_if(start.scripts.begin(), start.scripts.end(),
                                        [](const ScriptFacts& script) { return script.runs > 0; }));
}

void writescriptsnotrun(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  const char* separator = " It does not run ";
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    if (start.scripts[script].runs == 0) {
      out << separator << catalogue.ScriptName(static_cast<int>(script));
      separator = ", ";
    }
  }
  out << '.';
}

void writeruns(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  const int run = scriptsrun(start);
  if (start.autoexec != ReadState::kRead) {
    out << "autoexec.cfg: "
        << (start.autoexec == ReadState::kMissing ? "missing" : "cannot be read")
        << ". The game runs none of the character scripts.\n";
  } else if (run == 16) {
    out << "autoexec.cfg runs all 16 character scripts.\n";
  } else if (run == 0) {
    out << "autoexec.cfg runs none of the 16 character scripts.\n";
  } else {
    out << "autoexec.cfg runs " << run << " of the 16 character scripts.";
    writescriptsnotrun(out, start, catalogue);
    out << '\n';
  }
}

void writerepeats(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    if (start.scripts[script].runs > 1) {
      out << "  " << catalogue.ScriptName(static_cast<int>(script)) << " runs "
          << start.scripts[script].runs << " times.\n";
    }
  }
}

// How each kind of note reads, by ExecNote::Kind: around the name it runs.
struct NoteText {
  const char* before;
  const char* after;
};
const NoteText kNoteTexts[] = {
    {" looks like a broken exec line: \"exec ", "\"."},
    {" runs ", ", which is missing."},
    {" runs ", ", which cannot be read."},
    {" runs ", ", which is already running: it is not run again."},
    {" runs ", " inside 32 files: it is not run."},
    {" runs ", " after 4096 files have run: it is not run."},
};

void writenotes(std::ostream& out, const NoteList& notes, const NoteText& text) {
  for (const ExecNote& note : notes.first) {
    out << "  Line " << note.line << " of " << shownshort(note.file) << text.before
        << shownshort(note.target) << text.after << '\n';
  }
  if (notes.count > notes.first.size()) {
    out << "  And " << notes.count - notes.first.size() << " more lines like that.\n";
  }
}

void writeautoexec(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  writeruns(out, start, catalogue);
  writerepeats(out, start, catalogue);
  for (std::size_t kind = 0; kind < start.notes.size(); ++kind) {
    writenotes(out, start.notes[kind], kNoteTexts[kind]);
  }
  out << '\n';
}

// One value a character's section shows, its texts made safe.
struct ValueLine {
  std::string name;
  std::string value;
  std::string where;
};

std::string place(const Setting& setting) {
  return shownshort(*setting.place().file) + " line " + std::to_string(setting.place().line);
}

// The character's values in effect, and those its script sets but the game
// never reaches, in the order of its forms and their suffixes.
std::vector<ValueLine> valuelines(int script, const GameStart& start, const Catalogue& catalogue) {
  std::vector<ValueLine> lines;
  for (std::size_t cvar = 0; cvar < catalogue.CvarCount(); ++cvar) {
    const int number = static_cast<int>(cvar);
    if (catalogue.CvarOwner(number) != script) {
      continue;
    }
    if (const Setting& applied = start.applied[cvar]; applied.Set()) {
      lines.push_back({catalogue.CvarName(number), shownshort(applied.Value()), place(applied)});
    }
    if (const Setting& unapplied = start.unapplied[cvar]; unapplied.Set()) {
      lines.push_back({catalogue.CvarName(number), shownshort(unapplied.Value()),
                       "set but not applied: " + place(unapplied)});
    }
  }
  return lines;
}

std::string plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

void writeheading(std::ostream& out, int script, const ScriptFacts& facts,
                  const Catalogue& catalogue) {
  const std::string& name = catalogue.ScriptName(script);
  out << g_Roster[static_cast<std::size_t>(script)].label << ": ";
  if (facts.state == ReadState::kRead) {
    out << name << ", " << plural(facts.visits, "visit", "visits") << '\n';
  } else if (facts.state == ReadState::kUnreadable) {
    out << name << " cannot be read\n";
  } else {
    out << "no " << name << " yet\n";
  }
}

void writevalues(std::ostream& out, const std::vector<ValueLine>& lines) {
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

void writeothers(std::ostream& out, const ScriptFacts& facts) {
  if (facts.others == 0) {
    return;
  }
  out << "  " << plural(facts.others, "other line", "other lines") << ":\n";
  for (const LineStart& line : facts.firstOthers) {
    out << "    line " << line.line << ": " << shownshort(line.start, line.cut) << '\n';
  }
  if (facts.others > facts.firstOthers.size()) {
    out << "    and " << facts.others - facts.firstOthers.size() << " more.\n";
  }
}

void writecharacters(std::ostream& out, const GameStart& start, const Catalogue& catalogue) {
  for (std::size_t script = 0; script < start.scripts.size(); ++script) {
    const int number = static_cast<int>(script);
    const ScriptFacts& facts = start.scripts[script];
    const std::vector<ValueLine> lines = valuelines(number, start, catalogue);
    if (facts.state != ReadState::kMissing || !lines.empty()) {
      writeheading(out, number, facts, catalogue);
      writevalues(out, lines);
      writeothers(out, facts);
      out << '\n';
    }
  }
}

void writewithoutscript(std::ostream& out, const GameStart& start) {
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

void writeproblems(std::ostream& out, const std::vector<std::string>& problems) {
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
  out << "Game folder: " << shown(findings.folder) << "\n\n";
  writemarker(out, findings.marker);
  writeautoexec(out, findings.start, catalogue);
  writecharacters(out, findings.start, catalogue);
  writewithoutscript(out, findings.start);
  writeproblems(out, problems);
}
