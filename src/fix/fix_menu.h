#pragma once

#include "fix/fix_program.h"

// The fixer started without a command, as by a double-click: the same
// commands as a numbered menu in the editor's style, holding the editor's
// single-instance claim for as long as it is open. Returns the exit status.
int RunFixMenu(FixEnvironment& env, const FixFolder& folder);
