#pragma once

#include <string>

#include "files/game_folder.h"

// What stands at a name that cannot be read, in a few words for the player:
// "a folder", "a link that another user owns".
std::string ShortCause(EntryState state);
