/*
 * Turns the roster into menu items: the characters, a character's forms, and pages of a form's
 * CVAR names. Each list ends with one closing item.
 */
#include "game/roster_menus.h"

namespace {

// Exit, or Back, in the character menu.
constexpr ConsoleColour kLastColour = 3;
constexpr const char* kBack = "Back to last page...";

}  // namespace

std::vector<MenuItem> ItemsWithBack(const std::vector<std::string>& texts) {
  std::vector<MenuItem> items;
  for (const std::string& text : texts) {
    // Colours count from 1 by position, so three texts take colours 1, 2 and 3, and Back takes 4.
    items.push_back({text, static_cast<ConsoleColour>(items.size() + 1), false});
  }
  items.push_back({kBack, static_cast<ConsoleColour>(items.size() + 1), true});
  return items;
}

std::vector<MenuItem> CharacterItems(const std::string& last) {
  std::vector<MenuItem> items;
  for (const RosterEntry& entry : g_Roster) {
    items.push_back({std::string(entry.label), entry.colour, false});
  }
  // Puts the blank line between the last character and `last`; g_Roster is never empty, so back()
  // exists.
  items.back().blankLineAfter = true;
  items.push_back({last, kLastColour, true});
  return items;
}

std::vector<MenuItem> FormItems(const RosterEntry& entry) {
  std::vector<std::string> labels;
  for (const FormEntry& form : entry.forms) {
    labels.emplace_back(form.label);
  }
  return ItemsWithBack(labels);
}

std::vector<std::string> CvarNames(const FormEntry& form) {
  std::vector<std::string> names;
  // n starts at 1 because cvarname indexes the suffixes at n - 1.
  for (int n = 1; n <= static_cast<int>(g_CvarSuffixes.size()); ++n) {
    names.push_back(cvarname(form, n));
  }
  return names;
}
