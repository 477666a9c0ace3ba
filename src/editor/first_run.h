#pragma once

#include "session.h"

// Reads the game folder's first-run marker and reports it: "yes" sets
// *firstRun to 1, "no" to 0; any other word, or none, leaves it as it was and
// shows an error. Returns the flag's value.
int Config(Session& session, int* firstRun);

// On a first run (a flag of 1 or more) registers the character scripts in
// autoexec.cfg and then marks the run done; otherwise only says so.
void FirstRunStep(Session& session, int firstRun);
