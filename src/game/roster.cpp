/*
 * Builds CVAR and script names from roster tokens: the husk form's third CVAR is
 * class_husk_ki_cost.
 */
#include "game/roster.h"

std::string cvarname(const FormEntry& form, int n) {
  std::string name(kCvarPrefix);
  name += form.cvarToken;
  name += '_';
  name += g_CvarSuffixes[static_cast<std::size_t>(n - 1)];
  return name;
}

std::string scriptname(const RosterEntry& entry) {
  std::string name(entry.fileToken);
  name += kScriptSuffix;
  return name;
}
