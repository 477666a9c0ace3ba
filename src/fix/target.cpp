/*
 * Resolves what the user names for `reset` into a character or a single CVAR, and suggests near
 * names when nothing matches. A number from 1 to the roster's size picks a character by its menu
 * place. Otherwise each of a character's names is compared with SameLetters, and after that the
 * catalogue is searched for a CVAR in small letters. ClosestNames ranks the roster's names and the
 * CVARs' names by edit distance, and TargetCvars turns a character into every CVAR it owns.
 */
#include "fix/target.h"

#include <algorithm>
#include <utility>

#include "files/game_name.h"
#include "game/roster.h"

namespace {

constexpr std::string_view kBuddyMark = " (Buddy)";

// Every name a character goes by.
std::vector<std::string> CharacterNames(const RosterEntry& entry) {
  std::vector<std::string> names{std::string(entry.label), std::string(entry.title),
                                 scriptname(entry)};
  const std::string_view label = entry.label;
  // The size test is strict, so a label that is only " (Buddy)" never gives an empty name.
  if (label.size() > kBuddyMark.size() &&
      label.substr(label.size() - kBuddyMark.size()) == kBuddyMark) {
    names.emplace_back(label.substr(0, label.size() - kBuddyMark.size()));
  }
  return names;
}

int CharacterNumbered(std::string_view what) {
  // At most two digits are taken, so stoi cannot overflow; "05" gives 5 and "007" is refused. "3"
  // gives place 2, while "0" or a number past the roster gives -1.
  if (what.empty() || what.size() > 2 || what.find_first_not_of("0123456789") != what.npos) {
    return -1;
  }
  const int number = std::stoi(std::string(what));
  return number >= 1 && number <= static_cast<int>(g_Roster.size()) ? number - 1 : -1;
}

// How many letters must change to make one text the other.
std::size_t Distance(std::string_view a, std::string_view b) {
  // A single row of the edit-distance table: row[j] is the distance from a's first i letters to
  // b's first j, and `diagonal` holds the old row[j-1]. For "cat" against "cut" the result is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

Target FindTarget(std::string_view what, const Catalogue& catalogue) {
  const int numbered = CharacterNumbered(what);
  if (numbered >= 0) {
    return {numbered, -1};
  }
  for (std::size_t at = 0; at < g_Roster.size(); ++at) {
    for (const std::string& name : CharacterNames(g_Roster[at])) {
      if (SameLetters(name, what)) {
        return {static_cast<int>(at), -1};
      }
    }
  }
  // When no character matches, character stays -1 and cvar is -1 for an unknown word, so Found()
  // is false.
  return {-1, catalogue.FindCvar(InSmallLetters(what))};
}

// Near enough: a few letters wrong, more in a longer name; of those, the
// nearest only.
std::vector<std::string> ClosestNames(std::string_view what, const Catalogue& catalogue) {
  // The word is cut to 64 letters, so the distance loop runs at most 64 rows per name.
  const std::string lower = InSmallLetters(what.substr(0, 64));
  std::vector<std::pair<std::size_t, std::string>> near;
  const auto consider = [&](const std::string& name) {
    const std::size_t distance = Distance(lower, InSmallLetters(name));
    // Allowed distance: at least 2, or else a quarter of the name's length. A 20-letter name
    // accepts up to 5.
    if (distance <= std::max<std::size_t>(2, name.size() / 4)) {
      near.emplace_back(distance, name);
    }
  };
  for (const RosterEntry& entry : g_Roster) {
    consider(std::string(entry.label));
    consider(scriptname(entry));
  }
  for (std::size_t cvar = 0; cvar < catalogue.CvarCount(); ++cvar) {
    consider(catalogue.CvarName(static_cast<int>(cvar)));
  }
  // stable_sort keeps ties in the order they were considered: roster labels and script names
  // first, then CVARs.
  std::stable_sort(near.begin(), near.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  // Only names as near as the nearest one are kept, three at most.
  for (std::size_t i = 0; i < near.size() && i < 3 && near[i].first == near[0].first; ++i) {
    names.push_back(near[i].second);
  }
  return names;
}

std::vector<int> TargetCvars(const Target& target, const Catalogue& catalogue) {
  // A CVAR target stands for itself alone; a character stands for every CVAR whose owner is its
  // roster place.
  if (target.cvar >= 0) {
    return {target.cvar};
  }
  std::vector<int> cvars;
  for (std::size_t cvar = 0; cvar < catalogue.CvarCount(); ++cvar) {
    if (catalogue.CvarOwner(static_cast<int>(cvar)) == target.character) {
      cvars.push_back(static_cast<int>(cvar));
    }
  }
  return cvars;
}
