/*
 * Turns the fixer's command line into one FixRequest. ParseFixArguments first splits options from
 * the other words, and any unknown option ends the parse at once. When help or version is asked
 * for, it wins over whatever words remain. Otherwise TakeWords matches the first word against the
 * command table, takes the next word as that command's argument when it needs one, and allows at
 * most one folder after it. Every problem becomes a kBadUsage request that carries a one-line
 * description.
 */
#include "fix/fix_arguments.h"

#include <cstddef>

// Printed by --help. The exit statuses it lists are kFixDone, kFixNothingChanged and kFixFailed in
// fix_program.h.
const char kFixUsage[] =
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

namespace {

// One row of the command table: the word as typed, the action it selects, and whether the word
// after it is its argument.
struct Command {
  const char* word;
  FixRequest::Action action;
  bool takesArgument;
};

// The order of the rows does not matter, because TakeWords compares every row.
const Command kCommands[] = {
    {"register", FixRequest::kRegister, false}, {"reset", FixRequest::kReset, true},
    {"tidy", FixRequest::kTidy, false},         {"import", FixRequest::kImport, true},
    {"undo", FixRequest::kUndo, false},
};

// Starts from a fresh request, so nothing read before the problem, such as --dry-run or a folder,
// is carried into it.
FixRequest BadUsage(const std::string& problem) {
  FixRequest request;
  request.action = FixRequest::kBadUsage;
  request.problem = problem;
  return request;
}

// Sets what an option asks for; false for an unknown one.
bool TakeOption(const std::string& word, FixRequest* request, bool* help, bool* version) {
  // Options may be repeated; a second --dry-run changes nothing.
  if (word == "--dry-run") {
    request->dryRun = true;
  } else if (word == "--help" || word == "-h") {
    *help = true;
  } else if (word == "--version") {
    *version = true;
  } else {
    // The caller turns this false into a usage error that names the word.
    return false;
  }
  return true;
}

// The command, its argument if it takes one, and the folder.
FixRequest TakeWords(const std::vector<std::string>& words, FixRequest request) {
  // The loop goes through every row without stopping early. The words are all different, so at
  // most one row can match.
  const Command* command = nullptr;
  for (const Command& each : kCommands) {
    command = words.front() == each.word ? &each : command;
  }
  if (command == nullptr) {
    return BadUsage("unknown command \"" + words.front() + "\"");
  }
  request.action = command->action;
  // next is the index of the word that would be the folder: 1 after "tidy", 2 after "reset Raik".
  std::size_t next = 1;
  if (command->takesArgument) {
    if (words.size() < 2) {
      return BadUsage(std::string(command->word) + " needs " +
                      (command->action == FixRequest::kReset ? "WHAT" : "FILE"));
    }
    (command->action == FixRequest::kReset ? request.what : request.file) = words[1];
    next = 2;
  }
  // Example: "reset Raik game extra" has four words and next is 2, so words[3], "extra", is named
  // as the second folder.
  if (words.size() > next + 1) {
    return BadUsage("one folder at most, and \"" + words[next + 1] + "\" is a second one");
  }
  if (words.size() == next + 1) {
    request.folder = words[next];
    request.folderGiven = true;
  }
  return request;
}

}  // namespace

FixRequest ParseFixArguments(const std::vector<std::string>& args) {
  FixRequest request;
  bool help = false, version = false, options = true;
  std::vector<std::string> words;
  for (const std::string& arg : args) {
    // Only the first "--" ends the options. A later "--" is an ordinary word.
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      if (!TakeOption(arg, &request, &help, &version)) {
        return BadUsage("unknown option \"" + arg + "\"");
      }
    } else {
      words.push_back(arg);
    }
  }
  // This is checked only after every word has been read, so "tidy --help" shows help and does not
  // run tidy. When both are given, help wins over version.
  if (help || version) {
    request.action = help ? FixRequest::kHelp : FixRequest::kVersion;
    return request;
  }
  if (words.empty()) {
    // With no words the request stays kMenu, the default. --dry-run has no meaning for the menu,
    // so it is refused there.
    return request.dryRun ? BadUsage("--dry-run needs a command") : request;
  }
  return TakeWords(words, request);
}
