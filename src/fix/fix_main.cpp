#include "fix/fix_main.h"

#include <iostream>
#include <optional>

#include "console/console.h"
#include "files/working_folder.h"
#include "fix/fix_program.h"
#include "process/process_setup.h"
#include "process/single_instance.h"

int FixMain(const std::vector<std::string>& args) {
  const ProcessSetup setup;
  Console console = StandardConsole();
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
  return RunFix(args, env);
}
