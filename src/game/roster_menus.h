#pragma once

#include <string>
#include <vector>

#include "console/menu.h"
#include "game/roster.h"

// The roster as the menus show it, for every program that lets the player
// pick a character, a form or a CVAR.

// The characters, each in its colour, then `last` after a blank line.
std::vector<MenuItem> CharacterItems(const std::string& last);

// The entry's forms, then "Back to last page...".
std::vector<MenuItem> FormItems(const RosterEntry& entry);

// The twelve CVAR names of a form, in page order.
std::vector<std::string> CvarNames(const FormEntry& form);

// An item for each of `texts`, coloured by its number, then "Back to last
// page...": a page of CVARs is the items of their names.
std::vector<MenuItem> ItemsWithBack(const std::vector<std::string>& texts);
