#include "status/status_program.h"

#include "game/catalogue.h"
#include "status/arguments.h"
#include "status/attention.h"
#include "status/findings.h"
#include "status/report.h"
#include "status/shown_text.h"
#include "status/values.h"
#include "version.h"

namespace {

// Why a folder cannot be reported on, around its name as shown.
std::string FolderProblem(FolderPath::State state, const std::string& name) {
  switch (state) {
    case FolderPath::kFound:
      break;
    case FolderPath::kMissing:
      return "there is no folder \"" + name + "\"";
    case FolderPath::kNotAFolder:
      return "\"" + name + "\" is not a folder";
    case FolderPath::kUnreadable:
      return "the folder \"" + name + "\" cannot be read";
  }
  return "";
}

int Report(const Request& request, const FoundFolder& found, StatusStreams& streams) {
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

int ReportOnFolder(const Request& request, StatusStreams& streams, const FolderFinder& find) {
  const FoundFolder found = find(request.folder);
  if (found.where.state != FolderPath::kFound) {
    streams.err << "kdx-cvar-status: "
                << FolderProblem(found.where.state, ShownShort(request.folder)) << std::endl;
    return kBadUsage;
  }
  const int status = Report(request, found, streams);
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
      return ReportOnFolder(request, streams, find);
  }
}
