#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session.h"

// The four writers of the game folder. Each opens its file, writes one text
// and closes it again. A text that does not reach its file in full is
// reported on the console as "Error: unable to write to <file name>!"; each
// returns whether it was written.

inline constexpr std::string_view kMarkerName = "firstruncheck.voxa";
inline constexpr std::string_view kAutoexecName = "autoexec.cfg";

// Appends "// <title> CVARs..." to a character script.
bool appendheader(Session& session, std::string_view script, std::string_view title);

// Appends "<cvar> <value>" to a character script.
bool appendcvar(Session& session, std::string_view script, std::string_view cvar,
                std::int32_t value);

// Appends the start-up block to autoexec.cfg: a comment line, then one exec
// line for each of the `scripts`, in their order.
bool appendexecblock(Session& session, const std::vector<std::string>& scripts);

// Replaces the first-run marker with "no".
bool writemarker(Session& session);
