#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names of files as the game, a Windows program, takes them apart before it
// looks anything up.

// The folders and the file a name runs through, in order: "\" and "/" both
// separate them, empty parts and "." are dropped, and ".." takes back the
// part before it; a ".." with nothing before it leaves the game folder and
// stays.
std::vector<std::string_view> NameParts(std::string_view name);

// Whether two names differ at most in the case of ASCII letters.
bool SameLetters(std::string_view a, std::string_view b);

// The name with its ASCII letters in small letters.
std::string InSmallLetters(std::string_view name);

// The parts joined by "/".
std::string JoinParts(const std::vector<std::string_view>& parts, std::size_t from = 0);
