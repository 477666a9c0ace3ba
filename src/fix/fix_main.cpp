#include "fix/fix_main.h"

#include <iostream>
#include <optional>

#include "console/console.h"
#include "console/program_output.h"
#include "files/working_folder.h"
#include "fix/fix_program.h"
#include "process/process_setup.h"
#include "process/single_instance.h"

// The fixer writes through the command line's output, which says why a
// write failed and gives a Windows console text in any letters; its menu
// takes the console's colours and input.
int FixMain(const std::vector<std::string>& args) {
  const ProcessSetup setup;
  const Console standard = StandardConsole();
  Console console{standard.in, ProgramOutput(), standard.colours};
  std::optional<WorkingFolder> disk;
  WorkingFolder outside;
  // Claimed once, and held until the program ends.
  std::optional<CLimitSingleInstance> guard;
  FixEnvironment env{
      console.out,
      std::cerr,
      [&disk](const std::string& name) {
        FolderPath where = FindFolder(name);
        if (where.state == FolderPath::kFound) {
          disk.emplace(where.absolute);
        }
        return FixFolder{std::move(where), disk ? &*disk : nullptr, disk ? &*disk : nullptr};
      },
      outside,
      [&guard] {
        if (!guard) {
          guard.emplace();
        }
        return !guard->IsAnotherInstanceRunning();
      },
      &console,
      ""};
  env.outputClosed = setup.OutputWasClosed() || !OutputWritable();
  env.whyOutputFailed = OutputFailure;
  const int status = RunFix(args, env);
  PauseIfOwnConsole();
  return status;
}
