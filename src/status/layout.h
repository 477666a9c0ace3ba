#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The report laid out for a console of `width` columns, so that no word is
// cut by the console's own wrapping: every line longer than the width is
// broken at blanks, its further lines indented two more than it, and a word
// longer than a whole line is shortened with "..." at its end. The first
// line, the game folder's, stays whole: its path may be longer than any
// console, and is shown as it is.
std::string LaidOut(std::string_view text, std::size_t width);

// How many columns `text`, UTF-8, takes: one a character.
std::size_t Columns(std::string_view text);
