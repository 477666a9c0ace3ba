#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
