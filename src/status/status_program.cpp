#include "status/status_program.h"

#include "status/arguments.h"
#include "status/attention.h"
#include "status/catalogue.h"
#include "status/findings.h"
#include "status/report.h"
#include "status/shown_text.h"
#include "status/values.h"
#include "version.h"

namespace {

// Why a folder cannot be reported on, by FolderPath::State: around its name.
struct FolderProblem {
  const char* before;
  const char* after;
};
const FolderProblem kFolderProblems[] = {
    {"", ""},
    {"there is no folder \"", "\""},
    {"\"", "\" is not a folder"},
    {"the folder \"", "\" cannot be read"},
};

int report(const Request& request, const FoundFolder& found, StatusStreams& streams) {
  const Catalogue catalogue;
  // Braces run the marker's reading before the walk.
  const Findings findings{found.where.absolute, ReadMarker(*found.folder),
                          FollowGameStart(*found.folder, catalogue)};
  if (request.action == Request::kValues) {
    WriteValues(streams.out, findings.start, catalogue, streams.terminal);
    return kAllWell;
  }
  const std::vector<std::string> problems = NeedsAttention(findings, catalogue);
  WriteReport(streams.out, findings, catalogue, problems);
  return problems.empty() ? kAllWell : kNeedsAttention;
}

int reportonfolder(const Request& request, StatusStreams& streams, const FolderFinder& find) {
  const FoundFolder found = find(request.folder);
  if (found.where.state != FolderPath::kFound) {
    const FolderProblem& problem = kFolderProblems[found.where.state];
    streams.err << "kdx-cvar-status: " << problem.before << shownshort(request.folder)
                << problem.after << std::endl;
    return kBadUsage;
  }
  const int status = report(request, found, streams);
  streams.out.flush();
  return status;
}

}  // namespace

int RunStatus(const std::vector<std::string>& args, StatusStreams& streams,
              const FolderFinder& find) {
  const Request request = ParseArguments(args);
  switch (request.action) {
    case Request::kHelp:
      streams.out << kUsage << std::flush;
      return kAllWell;
    case Request::kVersion:
      streams.out << "kdx-cvar-status " << kVersion << std::endl;
      return kAllWell;
    case Request::kBadUsage:
      streams.err << request.problem << '\n' << kUsage << std::flush;
      return kBadUsage;
    default:
      return reportonfolder(request, streams, find);
  }
}
