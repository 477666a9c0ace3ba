#pragma once

#include "session.h"

// Everything a copy that may run does, from the first-run marker to Exit or
// the end of the input.
void RunEditor(Session& session);
