#pragma once

#include <string>
#include <string_view>

#include "files/entry_cause.h"
#include "files/game_folder.h"

// Why something in a file's place cannot be read, and what puts it right,
// as the report says it: `name` is the file's name as shown.

// "autoexec.cfg is a folder": what is there, as the start of a sentence.
std::string WhatIsThere(const std::string& name, EntryState state);

// What puts it right, in whole sentences.
std::string FixFor(const std::string& name, EntryState state);
