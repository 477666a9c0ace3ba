#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text taken from a file, as the terminal may show it: every byte that could
// act on the terminal, or that does not form UTF-8, shows as \xHH. These are
// the bytes below 32 but tab, 127, and the bytes of a C1 control (U+0080 to
// U+009F), which some terminals obey like an escape sequence. Characters
// that change how the text looks without being seen show as \uHHHH: the
// zero-width ones and the direction marks and controls (U+200B to U+200F,
// U+202A to U+202E, U+2066 to U+2069) and the byte-order mark (U+FEFF). A tab
// shows as a blank, which keeps the report's columns.

// How much of a line the report shows: at most this many bytes of it.
inline constexpr std::size_t kShownBytes = 60;

// The whole text, made safe.
std::string Shown(std::string_view text);

// The text made safe and shortened to kShownBytes, never in the middle of a
// character; "..." follows when anything was left out, or when `more`, the
// text being only the start of something longer.
std::string ShownShort(std::string_view text, bool more = false);
