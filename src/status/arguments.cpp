/*
 * Turns the command line's words into a Request. Options set flags through a table of member
 * pointers, and any other word names the folder. The flags then pick one action by precedence.
 * Parsing ends at the first unknown option or second folder, with a bad-usage request naming that
 * word.
 */
#include "status/arguments.h"

#include "console/shown_text.h"

const char kUsage[] =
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

namespace {

struct Flags {
  bool values = false;
  bool help = false;
  bool version = false;
};

struct Option {
  const char* word;
  bool Flags::*flag;
};

// Each spelling points at the flag it sets; "-h" and "--help" share one, so both give the same
// action.
const Option kOptions[] = {
    {"--values", &Flags::values},
    {"--help", &Flags::help},
    {"-h", &Flags::help},
    {"--version", &Flags::version},
};

// Sets the flag of the option `word` names; false when it names none.
bool SetOption(Flags& flags, const std::string& word) {
  for (const Option& option : kOptions) {
    if (word == option.word) {
      flags.*option.flag = true;
      return true;
    }
  }
  return false;
}

// The brace list fills action, then the folder (left empty), then the problem, which is prefixed
// with the program's name.
Request BadUsage(const std::string& problem) {
  return {Request::kBadUsage, "", "kdx-cvar-status: " + problem};
}

// Help outranks version, and version outranks values: "--values --help" gives kHelp, and no flag
// at all gives kReport.
Request::Action ActionOf(const Flags& flags) {
  return flags.help      ? Request::kHelp
         : flags.version ? Request::kVersion
         : flags.values  ? Request::kValues
                         : Request::kReport;
}

}  // namespace

Request ParseArguments(const std::vector<std::string>& args) {
  Flags flags;
  Request request;
  bool named = false;
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      if (!SetOption(flags, arg)) {
        return BadUsage("unknown option \"" + ShownShort(arg) + "\"");
      }
    } else if (named) {
      return BadUsage("one folder at most, and \"" + ShownShort(arg) + "\" is a second one");
    } else {
      request.folder = arg;
      named = true;
    }
  }
  request.action = ActionOf(flags);
  return request;
}
