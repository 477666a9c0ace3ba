#include "game/catalogue.h"

#include <cstring>

#include "files/game_name.h"
#include "game/formats.h"

namespace {

// Eight bytes of a name, taken as a number.
std::uint64_t EightAt(std::string_view name, std::size_t at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, name.data() + at, sizeof bytes);
  return bytes;
}

// Whether a word is a name of the same size, which is 17 bytes or more: the
// same eight bytes at five places that together cover every name.
bool SameName(const char* name, std::string_view word) {
  const std::string_view other(name, word.size());
  const std::size_t last = word.size() - 8;
  const std::size_t third = last < 16 ? last : 16;
  const std::size_t fourth = last < 24 ? last : 24;
  const std::uint64_t differ = (EightAt(word, 0) ^ EightAt(other, 0)) |
                               (EightAt(word, 8) ^ EightAt(other, 8)) |
                               (EightAt(word, third) ^ EightAt(other, third)) |
                               (EightAt(word, fourth) ^ EightAt(other, fourth)) |
                               (EightAt(word, last) ^ EightAt(other, last));
  return differ == 0;
}

}  // namespace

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

// The bytes just after "class_", which name the form, and the last ones,
// which name the suffix, with the length that tells apart the suffixes that
// end alike. Every name is long enough for both.
std::size_t Catalogue::SlotOf(std::string_view name) {
  const std::uint64_t form = EightAt(name, kCvarPrefix.size());
  const std::uint64_t suffix = EightAt(name, name.size() - 8);
  const std::uint64_t mixed = (form * 31 + suffix + name.size()) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
}

void Catalogue::Add(const std::string& name, int owner) {
  std::size_t slot = SlotOf(name);
  while (slots_[slot] != 0) {
    slot = (slot + 1) & (kSlots - 1);
  }
  cvars_.push_back({name, owner});
  packed_.push_back({{}, static_cast<std::uint8_t>(name.size())});
  std::memcpy(packed_.back().bytes, name.data(), name.size());
  slots_[slot] = static_cast<std::uint16_t>(cvars_.size());
  shortest_ = name.size() < shortest_ ? name.size() : shortest_;
  longest_ = name.size() > longest_ ? name.size() : longest_;
}

// Most words are weeded out by their length or their first bytes before any
// lookup.
int Catalogue::FindCvar(std::string_view word) const {
  if (word.size() < shortest_ || word.size() > longest_ ||
      std::memcmp(word.data(), kCvarPrefix.data(), kCvarPrefix.size()) != 0) {
    return -1;
  }
  for (std::size_t slot = SlotOf(word); slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
    const Packed& name = packed_[slots_[slot] - 1u];
    if (name.size == word.size() && SameName(name.bytes, word)) {
      return slots_[slot] - 1;
    }
  }
  return -1;
}

int Catalogue::FindScript(std::string_view word) const {
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    if (scripts_[i].name == word) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int Catalogue::ScriptGluedTo(std::string_view word) const {
  for (std::size_t i = 0; i < scripts_.size(); ++i) {
    const std::string& name = scripts_[i].name;
    if (word.size() > name.size() && SameLetters(word.substr(0, name.size()), name)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
