#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "game/roster.h"

// The names the status program reads scripts by, all taken from the roster:
// the 420 character CVARs, numbered in the order of the roster, then of its
// forms, then of the twelve suffixes, and the sixteen character scripts,
// numbered by their place in the roster.
class Catalogue {
 public:
  Catalogue();

  std::size_t CvarCount() const { return cvars_.size(); }
  const std::string& CvarName(int cvar) const { return cvars_[cvar].name; }
  // The place in the roster of the character the CVAR belongs to.
  int CvarOwner(int cvar) const { return cvars_[cvar].owner; }
  // The number of the CVAR called `word`; -1 for any other word.
  int FindCvar(std::string_view word) const;
  std::size_t LongestCvar() const { return longest_; }

  const std::string& ScriptName(int script) const { return scripts_[script].name; }
  // The header comment line the editor writes at each visit to the script.
  const std::string& Header(int script) const { return scripts_[script].header; }
  // The number of the script called `word`; -1 for any other word.
  int FindScript(std::string_view word) const;
  // The script whose name `word` begins with, in any case of letters, and
  // goes on beyond, as an exec line glued to what followed it has; -1 if
  // none.
  int ScriptGluedTo(std::string_view word) const;

 private:
  struct Cvar {
    std::string name;
    int owner;
  };
  struct Script {
    std::string name;
    std::string header;
  };
  // A name as the lookup compares it, its bytes in place: all of them lie
  // side by side, few enough to stay in the processor's nearest cache.
  struct Packed {
    char bytes[kLongestCvarName];
    std::uint8_t size;
  };
  static_assert(kLongestCvarName <= 255, "a name's size is kept in a byte");
  static_assert(kShortestCvarName >= 16, "names are compared eight bytes at a time");
  static constexpr int kSlotBits = 11;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static_assert(kSlots >= 4 * kCvarCount, "slots stay mostly empty, so lookups stay short");

  static std::size_t SlotOf(std::string_view name);
  void Add(const std::string& name, int owner);

  std::vector<Cvar> cvars_;
  std::vector<Packed> packed_;
  std::vector<Script> scripts_;
  // The number of the CVAR in each slot, plus one; 0 for an empty one.
  std::array<std::uint16_t, kSlots> slots_{};
  std::size_t shortest_ = ~std::size_t{0};
  std::size_t longest_ = 0;
};

// Every line of a script is looked up here, so the look-up is inline.
namespace catalogue_bytes {

// Eight bytes of a name, taken as a number.
inline std::uint64_t EightAt(std::string_view name, std::size_t at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, name.data() + at, sizeof bytes);
  return bytes;
}

// How the first bytes of a name differ from a word, which is 17 bytes or
// more: none when the same eight bytes are at five places that together
// cover the word.
inline std::uint64_t Difference(const char* name, std::string_view word) {
  const std::string_view other(name, word.size());
  const std::size_t last = word.size() - 8;
  const std::size_t third = last < 16 ? last : 16;
  const std::size_t fourth = last < 24 ? last : 24;
  const std::uint64_t differ = (EightAt(word, 0) ^ EightAt(other, 0)) |
                               (EightAt(word, 8) ^ EightAt(other, 8)) |
                               (EightAt(word, third) ^ EightAt(other, third)) |
                               (EightAt(word, fourth) ^ EightAt(other, fourth)) |
                               (EightAt(word, last) ^ EightAt(other, last));
  return differ;
}

}  // namespace catalogue_bytes

// The bytes just after "class_", which name the form, and the last ones,
// which name the suffix, with the length that tells apart the suffixes that
// end alike. Every name is long enough for both.
inline std::size_t Catalogue::SlotOf(std::string_view name) {
  const std::uint64_t form = catalogue_bytes::EightAt(name, kCvarPrefix.size());
  const std::uint64_t suffix = catalogue_bytes::EightAt(name, name.size() - 8);
  const std::uint64_t mixed = (form * 31 + suffix + name.size()) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
}

// Most words are weeded out by their length or their first bytes before any
// lookup.
inline int Catalogue::FindCvar(std::string_view word) const {
  if (word.size() < shortest_ || word.size() > longest_ ||
      std::memcmp(word.data(), kCvarPrefix.data(), kCvarPrefix.size()) != 0) {
    return -1;
  }
  // A name of another size is compared all the same, as far as the word
  // goes, which every name's bytes do: one branch, where the two tests
  // would be two that a random order of names makes hard to foresee.
  for (std::size_t slot = SlotOf(word); slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
    const Packed& name = packed_[slots_[slot] - 1u];
    if ((catalogue_bytes::Difference(name.bytes, word) | (name.size ^ word.size())) == 0) {
      return slots_[slot] - 1;
    }
  }
  return -1;
}
