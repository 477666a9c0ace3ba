#pragma once

#include "files/game_folder.h"

// The process's working folder on disk, meant to be the game's. Every "\n"
// written becomes the platform's text line end.
class WorkingFolder : public GameFolder {
 public:
  bool Append(std::string_view name, std::string_view text) override;
  bool Replace(std::string_view name, std::string_view text) override;
  std::string FirstWord(std::string_view name, std::size_t limit) override;
};
