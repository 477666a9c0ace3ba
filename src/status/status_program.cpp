/*
 * Runs the status program: RunStatus parses the arguments, answers help and version itself, and
 * rejects bad usage. Every other request has the finder locate the game folder. Report then
 * gathers the marker and the walk through the game's start into one set of findings, and prints
 * either the values or the report with its problems. Delivered runs after anything reaches
 * standard output and turns a closed or failed output into exit status 2.
 */
#include "status/status_program.h"

#include "console/shown_text.h"
#include "files/entry_cause.h"
#include "game/catalogue.h"
#include "status/arguments.h"
#include "status/attention.h"
#include "status/findings.h"
#include "status/report.h"
#include "status/values.h"
#include "version.h"

namespace {

constexpr char kProgram[] = "kdx-cvar-status: ";

// What the request prints on standard output.
const char* Printed(Request::Action action) {
  // Report and bad usage both fall out of the switch to the closing return, so each action maps to
  // a phrase.
  switch (action) {
    case Request::kValues:
      return "the values";
    case Request::kHelp:
      return "the help";
    case Request::kVersion:
      return "the version";
    case Request::kReport:
    case Request::kBadUsage:
      break;
  }
  return "the report";
}

// Whatever was written must have got there: a write that failed, or output
// closed from the start, is said in one line and ends the program with 2.
int Delivered(const Request& request, StatusStreams& streams, int status) {
  // Flushing first makes a buffered write fail here, so the stream's state covers everything
  // written so far.
  streams.out.flush();
  if (streams.out && !streams.outputClosed) {
    return status;
  }
  // The status the run earned is dropped: a report that found problems (1) still ends with 2 when
  // it could not be delivered.
  streams.err << kProgram << "could not write " << Printed(request.action)
              << " to standard output: "
              << (streams.outputClosed ? std::string("it is closed") : streams.whyOutputFailed())
              << std::endl;
  return kBadUsage;
}

// The values stop where the walk stopped: they are printed, and said to be
// incomplete.
int Values(const GameStart& start, const Catalogue& catalogue, StatusStreams& streams) {
  WriteValues(streams.out, start, catalogue, streams.terminal);
  // Only kNone means the walk reached its end; any other stop leaves later settings unapplied.
  if (start.stop.kind == WalkStop::kNone) {
    return kAllWell;
  }
  streams.err << kProgram << "the values are incomplete: the walk through the game's start "
              << "stopped at a bound, at line " << start.stop.line << " of "
              << ShownShort(start.stop.file) << "; the report says more." << std::endl;
  // The partial values have already gone out, yet the run ends with 1, as a report with problems
  // does.
  return kNeedsAttention;
}

int Report(const Request& request, const FoundFolder& found, StatusStreams& streams) {
  // One catalogue serves the walk, the values and the report, so CVAR indexes and names agree
  // across them.
  const Catalogue catalogue;
  // Braces run the marker's reading before the walk.
  const Findings findings{found.where.absolute, ReadMarker(*found.folder),
                          FollowGameStart(*found.folder, catalogue)};
  // With --values no attention check runs; the exit status depends only on where the walk stopped.
  if (request.action == Request::kValues) {
    return Values(findings.start, catalogue, streams);
  }
  const std::vector<std::string> problems = NeedsAttention(findings, catalogue);
  WriteReport(streams.out, findings, catalogue, problems, ReportWidth(streams));
  // An empty problem list gives 0, and any problem gives 1.
  return problems.empty() ? kAllWell : kNeedsAttention;
}

int ReportOnFolder(const Request& request, StatusStreams& streams, const FolderFinder& find) {
  const FoundFolder found = find(request.folder);
  // Any state but kFound is reported with the folder's name and ends with 2 before anything is
  // read or delivered.
  if (found.where.state != FolderPath::kFound) {
    streams.err << kProgram << FolderProblem(found.where.state, ShownShort(request.folder))
                << std::endl;
    return kBadUsage;
  }
  return Delivered(request, streams, Report(request, found, streams));
}

}  // namespace

std::size_t ReportWidth(const StatusStreams& streams) {
  if (!streams.terminal || streams.columns == 0) {
    return 80;
  }
  // A 40-column terminal is laid out for 60, and a 120-column one for 120.
  return streams.columns < 60 ? 60 : streams.columns;
}

int RunStatus(const std::vector<std::string>& args, StatusStreams& streams,
              const FolderFinder& find) {
  const Request request = ParseArguments(args);
  switch (request.action) {
    case Request::kHelp:
      streams.out << kUsage;
      return Delivered(request, streams, kAllWell);
    case Request::kVersion:
      streams.out << "kdx-cvar-status " << kVersion << '\n';
      return Delivered(request, streams, kAllWell);
    case Request::kBadUsage:
      // Usage errors go only to standard error, so Delivered is not consulted.
      streams.err << request.problem << "\nTry 'kdx-cvar-status --help'." << std::endl;
      return kBadUsage;
    // Reports and values both need the folder.
    default:
      return ReportOnFolder(request, streams, find);
  }
}
