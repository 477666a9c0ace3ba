#pragma once

// Runs a program under test as another user, the unprivileged 65534
// ("nobody"): as the other user of a shared folder, and because root writes
// through any file mode.

#include <sys/types.h>

#include <string>

#include "program_under_test.h"
#include "scratch_dir.h"

class OtherUser {
 public:
  static constexpr uid_t kId = 65534;

  // Why no program can be run as that user here; empty when one can.
  static std::string Unavailable(const Program& program);

  OtherUser();

  // `program` as that user starts it: a copy of it in a folder the user can
  // reach, started through setpriv.
  Program Run(const Program& program) const;
  // The environment that gives the user a temporary folder of its own and
  // no runtime folder, as a user without a log-in session has.
  Env Environment() const;

 private:
  ScratchDir bin_;
};

// Makes a folder one that every user may write into, as a group's shared
// game folder or the system's temporary one.
void OpenToAll(const std::string& dir);
