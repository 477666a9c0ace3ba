#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text for a Windows console, which takes UTF-16 in whatever letters where
// the bytes of UTF-8 would come out in its code page.

// Appends to `wide` the characters of `utf8` that are whole: a character
// whose bytes `utf8` ends in the middle of is left for the rest to come, and
// its first bytes are not counted. Bytes that form no character become
// U+FFFD. Returns how many bytes were taken.
std::size_t AppendUtf16(std::string_view utf8, std::u16string* wide);
