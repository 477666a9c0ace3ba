/*
 * Sets the process up, gathers how its output behaves, and runs the status program with a finder
 * that opens a found folder on disk. The pause comes last, so a console opened for the program
 * alone stays until the player has read the report.
 */
#include "status/status_main.h"

#include <iostream>
#include <optional>

#include "console/program_output.h"
#include "files/working_folder.h"
#include "process/process_setup.h"
#include "status/status_program.h"

int StatusMain(const std::vector<std::string>& args) {
  const ProcessSetup setup;
  StatusStreams streams{ProgramOutput(), std::cerr, OutputIsTerminal()};
  streams.columns = TerminalColumns();
  streams.whyOutputFailed = OutputFailure;
  streams.outputClosed = setup.OutputWasClosed() || !OutputWritable();
  std::optional<WorkingFolder> disk;
  // disk owns the opened folder and outlives the calls, so the pointer returned stays valid until
  // StatusMain returns. It is null until a folder is found.
  const FolderFinder find = [&disk](const std::string& name) {
    FolderPath where = FindFolder(name);
    if (where.state == FolderPath::kFound) {
      disk.emplace(where.absolute);
    }
    return FoundFolder{std::move(where), disk ? &*disk : nullptr};
  };
  const int status = RunStatus(args, streams, find);
  PauseIfOwnConsole();
  return status;
}
