#pragma once

#include <string>

#include "files/folder_path.h"
#include "files/game_folder.h"

// What stands at a name that cannot be read, in a few words for the player:
// "a folder", "a link that another user owns".
std::string ShortCause(EntryState state);

// Why a folder named on the command line cannot be worked on, around its
// name as shown: "there is no folder \"KDX\"".
std::string FolderProblem(FolderPath::State state, const std::string& name);
