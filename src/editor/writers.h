#pragma once

#include <cstdint>
#include <string_view>

#include "game/roster.h"
#include "session.h"

// The editor's four writers of the game folder. Each opens its file, writes
// one text and closes it again. A text that does not reach its file in full
// is reported on the console as "Error: unable to write to <file name>!";
// each returns whether it was written.

// Appends the entry's header comment line to its character script.
bool appendheader(Session& session, const RosterEntry& entry);

// Appends "<cvar> <value>" to the entry's character script.
bool appendcvar(Session& session, const RosterEntry& entry, std::string_view cvar,
                std::int32_t value);

// Appends the start-up block to autoexec.cfg.
bool appendexecblock(Session& session);

// Replaces the first-run marker with "no".
bool writemarker(Session& session);
