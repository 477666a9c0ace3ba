#pragma once

#include "console/menu.h"
#include "game/roster.h"
#include "session.h"

// A visit to one character's editor: appends the header comment line to its
// script, then runs the forms menu, or the one CVAR page of a single-form
// entry, until Back at that top level or the end of the input.
Flow EditCharacter(Session& session, const RosterEntry& entry);
