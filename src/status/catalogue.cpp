#include "status/catalogue.h"

#include <cstring>

namespace {

constexpr std::string_view kPrefix = "class_";

// Eight bytes of a name, taken as a number.
std::uint64_t eightat(std::string_view name, std::size_t at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, name.data() + at, sizeof bytes);
  return bytes;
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
    scripts_.push_back({scriptname(entry), "// " + std::string(entry.title) + " CVARs..."});
  }
}

// The bytes just after "class_", which name the form, and the last ones,
// which name the suffix, with the length that tells the suffixes apart that
// end alike. Every name is long enough for both.
std::size_t Catalogue::Slot(std::string_view name) {
  const std::uint64_t form = eightat(name, kPrefix.size()) * 0x9E3779B97F4A7C15u;
  const std::uint64_t suffix = eightat(name, name.size() - 8) * 0xC2B2AE3D27D4EB4Fu;
  return static_cast<std::size_t>((form ^ suffix ^ name.size()) >> 40) & (kSlots - 1);
}

void Catalogue::Add(const std::string& name, int owner) {
  std::size_t slot = Slot(name);
  while (slots_[slot] != 0) {
    slot = (slot + 1) & (kSlots - 1);
  }
  cvars_.push_back({name, owner});
  slots_[slot] = static_cast<std::uint16_t>(cvars_.size());
  shortest_ = name.size() < shortest_ ? name.size() : shortest_;
  longest_ = name.size() > longest_ ? name.size() : longest_;
}

// Most words are weeded out by their length or their first bytes before any
// lookup.
int Catalogue::FindCvar(std::string_view word) const {
  if (word.size() < shortest_ || word.size() > longest_ ||
      std::memcmp(word.data(), kPrefix.data(), kPrefix.size()) != 0) {
    return -1;
  }
  for (std::size_t slot = Slot(word); slots_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
    const std::string& name = cvars_[slots_[slot] - 1].name;
    if (name.size() == word.size() && std::memcmp(name.data(), word.data(), word.size()) == 0) {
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
    if (word.size() > name.size() && word.compare(0, name.size(), name) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
