#pragma once

#include <string_view>

#include "console/console.h"

// Writes an error message: the bell on its own, then `text`, which carries
// its own line end.
void showerror(Console& con, std::string_view text);
