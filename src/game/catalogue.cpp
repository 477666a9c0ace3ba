/*
 * Builds the lookups from the roster. For each entry, every form gets one CVAR name per suffix,
 * numbered in that order and owned by the entry's roster place, and the entry gets a script name
 * with its header line. Add files each name in an open-address table and tracks the shortest and
 * longest name, which FindCvar checks first.
 */
#include "game/catalogue.h"

#include <cstring>

#include "files/game_name.h"
#include "game/formats.h"

Catalogue::Catalogue() {
  for (const RosterEntry& entry : g_Roster) {
    const int owner = static_cast<int>(scripts_.size());
    for (const FormEntry& form : entry.forms) {
      for (int n = 1; n <= static_cast<int>(g_CvarSuffixes.size()); ++n) {
        Add(cvarname(form, n), owner);
      }
    }
    scripts_.push_back({scriptname(entry), HeaderLine(entry.title)});
  }
}

void Catalogue::Add(const std::string& name, int owner) {
  std::size_t slot = SlotOf(name);
  // Linear probing wraps with the mask, which works because kSlots is a power of two.
  while (slots_[slot] != 0) {
    slot = (slot + 1) & (kSlots - 1);
  }
  cvars_.push_back({name, owner});
  packed_.push_back({{}, static_cast<std::uint8_t>(name.size())});
  std::memcpy(packed_.back().bytes, name.data(), name.size());
  // The index is stored plus one, so 0 marks an empty slot.
  slots_[slot] = static_cast<std::uint16_t>(cvars_.size());
  shortest_ = name.size() < shortest_ ? name.size() : shortest_;
  longest_ = name.size() > longest_ ? name.size() : longest_;
}

int Catalogue::FindScript(std::string_view word) const {
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    // The match is exact, letter case included.
    if (scripts_[i].name == word) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int Catalogue::ScriptGluedTo(std::string_view word) const {
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    const std::string& name = scripts_[i].name;
    // The word must be strictly longer than the name, so an exact name is left to FindScript.
    if (word.size() > name.size() && SameLetters(word.substr(0, name.size()), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
