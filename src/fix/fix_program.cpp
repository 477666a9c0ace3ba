/*
 * Takes the fixer from its command-line words to its exit status. RunFix refuses at once when
 * output was closed, parses the arguments, and answers help, version and bad usage by itself. Any
 * other request has its folder found and then goes either to the menu or to one Fixing run. Fixing
 * takes the single-instance claim unless it is a dry run, turns its command into file edits, and
 * passes them to MakeChange, or for undo calls UndoLast. It then maps each kind of result to a
 * message and to exit status 0, 1 or 2. The changed flag lets a later output failure tell the user
 * that a change was made all the same.
 */
#include "fix/fix_program.h"

#include "console/shown_text.h"
#include "files/entry_cause.h"
#include "fix/change.h"
#include "fix/fix_arguments.h"
#include "fix/fix_menu.h"
#include "fix/game_facts.h"
#include "fix/import.h"
#include "fix/operations.h"
#include "fix/summary.h"
#include "fix/target.h"
#include "fix/undo.h"
#include "game/catalogue.h"
#include "game/marker.h"
#include "version.h"

namespace {

// The prefix of every error line.
constexpr char kName[] = "kdx-cvar-fix: ";

// One command's run over a folder that was found.
class Fixing {
 public:
  // Keeps only references, so the request, environment and folder must outlive it, as they do for
  // RunFixCommand's temporary.
  Fixing(const FixRequest& request, FixEnvironment& env, const FixFolder& folder)
      : request_(request), env_(env), folder_(folder) {}

  int Run();

 private:
  int Register();
  int Reset();
  int Tidy();
  int Import();
  int Undo();
  int Change(const std::string& command, std::vector<FileEdit> edits, const char* nothing);
  std::string UndoCommand() const {
    return FixCommand("undo", request_.folder, request_.folderGiven);
  }
  std::string UndoHint() const {
    // The menu sets undoHint to its own text. From the command line it is empty, and the hint
    // names the undo command instead.
    return env_.undoHint.empty() ? "To undo this change: " + UndoCommand() + "\n" : env_.undoHint;
  }
  int Refuse(int status, const std::string& problem) {
    env_.err << kName << problem << '\n';
    return status;
  }
  LineContext Context() const;

  const FixRequest& request_;
  FixEnvironment& env_;
  const FixFolder& folder_;
  const Catalogue catalogue_;
};

// A name that a file has whole, as the game looks names up, is no broken
// exec line's.
LineContext Fixing::Context() const {
  // Reads folder_.game through a pointer, so that pointer must be set. A name that resolves to
  // anything other than missing counts as present.
  GameFolder* game = folder_.game;
  return {catalogue_, -1, [game](std::string_view name) {
            return game->Resolve(name).state != EntryState::kMissing;
          }};
}

int Fixing::Run() {
  // A dry run writes nothing, so it skips the claim and can run while the editor is open.
  if (!request_.dryRun && !env_.claim()) {
    return Refuse(kFixFailed,
                  "the editor is running, or another kdx-cvar-fix is: close it first. Nothing "
                  "was changed.");
  }
  switch (request_.action) {
    case FixRequest::kRegister:
      return Register();
    case FixRequest::kReset:
      return Reset();
    case FixRequest::kTidy:
      return Tidy();
    case FixRequest::kImport:
      return Import();
    default:
      // Reached by undo. Help, version and bad usage never get here, because RunFix answers them
      // first.
      return Undo();
  }
}

int Fixing::Change(const std::string& command, std::vector<FileEdit> edits, const char* nothing) {
  const ChangeRequest change{command, std::move(edits)};
  const ChangeResult result = MakeChange(*folder_.changes, change, Context(), request_.dryRun);
  switch (result.kind) {
    case ChangeResult::kChanged:
      // A dry run reports what would change, but it does not count as a change.
      env_.changed = !request_.dryRun;
      WriteChangeSummary(env_.out, result, request_.dryRun, UndoHint());
      return kFixDone;
    case ChangeResult::kNothing:
      env_.out << nothing << '\n';
      return kFixDone;
    case ChangeResult::kPartly:
      // A partial change has written some files, so it counts as made, and undo is named to take
      // it back.
      env_.changed = true;
      return Refuse(kFixFailed, result.problem + ". " + UndoCommand() + " puts them back.");
    case ChangeResult::kRefused:
    case ChangeResult::kFailed:
      break;
  }
  return Refuse(kFixFailed, result.problem + ". Nothing was changed.");
}

int Fixing::Register() {
  const GameFacts facts = LearnGameFacts(*folder_.game, catalogue_);
  // If a bound stopped the walk, what the start runs is not known, so no register edits are made
  // and the exit status is 1.
  if (!facts.complete) {
    return Refuse(kFixNothingChanged,
                  "the game's start runs more files than can be followed, so what it runs is "
                  "not known; kdx-cvar-status shows where it stops. Nothing was changed.");
  }
  // RegisterEdits is given the marker's meaning along with the facts. The "nothing to do" text
  // shows that both are checked.
  const MarkerWord marker = MeaningOf(ReadMarkerWord(*folder_.game).word);
  return Change("register", RegisterEdits(facts, marker),
                "Nothing to do: autoexec.cfg runs every character script, and the first-run "
                "marker says \"no\".");
}

// "Raik", "Raik or Nerith", "Raik, Nerith or Talvin (Buddy)".
std::string Choices(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Example {"Raik","Nerith","Talvin"}: the separators are "", then ", ", then " or ", giving
    // "Raik, Nerith or Talvin". A single name stands alone.
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text;
}

std::string Unknown(const std::string& what, const Catalogue& catalogue) {
  const std::vector<std::string> closest = ClosestNames(what, catalogue);
  const std::string called = "no character and no CVAR is called \"" + what + "\". ";
  // With no close names to suggest, the message says instead how a character or a CVAR may be
  // named.
  if (!closest.empty()) {
    return called + "Did you mean " + Choices(closest) + "?";
  }
  return called +
         "Name a character by its number in the editor's menu (1 to 16), its name or its "
         "script, or a CVAR by its name.";
}

int Fixing::Reset() {
  const Target target = FindTarget(request_.what, catalogue_);
  if (!target.Found()) {
    return Refuse(kFixNothingChanged, Unknown(ShownShort(request_.what), catalogue_));
  }
  const std::vector<int> cvars = TargetCvars(target, catalogue_);
  // A target with cvar >= 0 is one CVAR. Otherwise it is the character at target.character, and
  // the message speaks of any of its CVARs.
  const std::string subject = target.cvar >= 0
                                  ? catalogue_.CvarName(target.cvar)
                                  : "a CVAR of " + std::string(g_Roster[target.character].label);
  const std::string nothing = "Nothing to reset: no character script sets " + subject + ".";
  const int status =
      Change("reset " + QuotedWord(request_.what), ResetEdits(cvars), nothing.c_str());
  // kFixDone covers both a reset that was made and a case with nothing to reset, so the start is
  // read again in either case. Any CVAR set outside the character scripts is then reported,
  // because that value still applies.
  if (status == kFixDone) {
    const GameFacts facts = LearnGameFacts(*folder_.game, catalogue_);
    for (int cvar : cvars) {
      if (const auto& place = facts.elsewhere[static_cast<std::size_t>(cvar)]) {
        env_.out << catalogue_.CvarName(cvar) << " is also set on line " << place->line << " of "
                 << ShownShort(place->file) << ", and that value stays in effect.\n";
      }
    }
  }
  return status;
}

int Fixing::Tidy() {
  return Change("tidy", TidyEdits(),
                "Nothing to tidy: no line of a character script is overridden by a later one.");
}

int Fixing::Import() {
  // The heading is written once, before the first problem listed.
  bool listed = false;
  const ImportCheck check =
      CheckImport(env_.outside, request_.file, catalogue_, [&](const ImportProblem& problem) {
        if (!listed) {
          env_.err << kName << ShownShort(request_.file)
                   << " holds lines that are not a CVAR and a whole number; nothing was "
                      "imported:\n";
          listed = true;
        }
        env_.err << "  line " << problem.line << ": \"" << ShownShort(problem.text)
                 << "\": " << problem.why << '\n';
      });
  if (check.state != ReadState::kRead) {
    return Refuse(kFixFailed, ShownShort(request_.file) + " cannot be read. Nothing was changed.");
  }
  // Every bad line has already been listed by the callback. One bad line stops the whole import,
  // with exit status 1.
  if (check.problems > 0) {
    return kFixNothingChanged;
  }
  std::vector<FileEdit> edits = ImportEdits(env_.outside, request_.file, catalogue_, check);
  // A file that holds only blank lines and comments has no script with values, so it yields no
  // edits.
  if (edits.empty()) {
    return Refuse(kFixNothingChanged, ShownShort(request_.file) + " holds no values to import.");
  }
  return Change("import " + QuotedWord(request_.file), std::move(edits), "");
}

// Without its record, undo cannot tell which file each copy is, nor whether
// the files still hold what the change left: the player can, by hand.
std::string DamagedRecord(const std::string& folder) {
  // For kDamaged, result.problem holds the folder of the copies, which is named twice in the
  // message.
  return "the record of the newest change, " + folder +
         "/change.txt, cannot be read, so undo cannot tell what that change changed. Nothing "
         "was changed. Its copies of the files as they were before it are in " +
         folder +
         ", numbered: put back by hand what you need of them, then remove that folder to undo "
         "the changes before it.";
}

// What the player can still do by hand: compare the file with the copy.
std::string ChangedSince(const UndoResult& result) {
  // For kChangedSince, result.problem holds the file's name.
  const std::string file = ShownShort(result.problem);
  std::string text = file + " has changed since \"kdx-cvar-fix " + ShownShort(result.command) +
                     "\" changed it, and undo would lose what was written after. Nothing was "
                     "changed. ";
  // An empty copy means the change had created the file.
  if (result.copy.empty()) {
    return text + "That change had made " + file + ": there is no copy of it from before.";
  }
  return text + "Its copy of " + file + " as it was before that change is " + result.copy + ".";
}

int Fixing::Undo() {
  const UndoResult result = UndoLast(*folder_.changes, request_.dryRun);
  switch (result.kind) {
    case UndoResult::kUndone:
      // A dry run only reports what undo would put back.
      env_.changed = !request_.dryRun;
      WriteUndoSummary(env_.out, result, request_.dryRun, UndoCommand());
      return kFixDone;
    case UndoResult::kNothing:
      return Refuse(kFixNothingChanged,
                    "nothing to undo: no change of kdx-cvar-fix is kept in "
                    "this folder.");
    case UndoResult::kChangedSince:
      return Refuse(kFixNothingChanged, ChangedSince(result));
    case UndoResult::kDamaged:
      return Refuse(kFixFailed, DamagedRecord(result.problem));
    case UndoResult::kFailed:
      break;
  }
  // kFailed falls through to here.
  return Refuse(kFixFailed, result.problem + ". Run " + UndoCommand() + " again to finish.");
}

int RunOnFolder(const FixRequest& request, FixEnvironment& env) {
  // In the program, find also opens the folder on disk. In tests it can hand back a folder held in
  // memory.
  const FixFolder folder = env.find(request.folder);
  if (folder.where.state != FolderPath::kFound) {
    env.err << kName << FolderProblem(folder.where.state, ShownShort(request.folder)) << '\n';
    return kFixFailed;
  }
  // Only a request with no command reaches the menu.
  if (request.action == FixRequest::kMenu) {
    return RunFixMenu(env, folder);
  }
  return RunFixCommand(request, env, folder);
}

// What reaches no one is no report of a change: a closed output stops the
// program before it changes anything, and a failed one is said.
int OutputFailed(FixEnvironment& env, const std::string& why, const std::string& undo = "") {
  env.err << kName << "could not write to standard output: " << why;
  // When the change was already made, the message names the command that takes it back.
  if (env.changed) {
    env.err << "; the change was made all the same, and " << undo << " takes it back";
  }
  env.err << '\n';
  return kFixFailed;
}

}  // namespace

int RunFixCommand(const FixRequest& request, FixEnvironment& env, const FixFolder& folder) {
  return Fixing(request, env, folder).Run();
}

int RunFix(const std::vector<std::string>& args, FixEnvironment& env) {
  // Checked before the arguments are even parsed, so a closed output never leads to a change.
  if (env.outputClosed) {
    return OutputFailed(env, "it is closed. Nothing was changed.");
  }
  const FixRequest request = ParseFixArguments(args);
  int status = kFixDone;
  switch (request.action) {
    case FixRequest::kHelp:
      env.out << kFixUsage;
      break;
    case FixRequest::kVersion:
      env.out << "kdx-cvar-fix " << kVersion << '\n';
      break;
    case FixRequest::kBadUsage:
      env.err << kName << request.problem << "\nTry 'kdx-cvar-fix --help'.\n";
      return kFixFailed;
    default:
      status = RunOnFolder(request, env);
  }
  // The flush makes buffered writes fail now, so the stream test below sees any failure.
  env.out.flush();
  // A failed write turns the status into 2 even after a change that succeeded, and the message
  // then names the undo command for the folder given.
  return env.out ? status
                 : OutputFailed(env, env.whyOutputFailed(),
                                FixCommand("undo", request.folder, request.folderGiven));
}
