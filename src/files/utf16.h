#pragma once

// Text between the program's UTF-8 and the UTF-16 of the Windows calls that
// take names and paths of any letters. Only the Windows build has them.

#include <string>
#include <string_view>

// `utf8` as UTF-16; false when it is no valid UTF-8.
bool Widen(std::string_view utf8, std::wstring* wide);

// `wide` as UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view wide);
