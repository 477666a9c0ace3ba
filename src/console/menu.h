#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

struct MenuItem {
  std::string text;
  ConsoleColour colour;
  bool blankLineAfter;  // the item closes a group: a blank line follows it
};

// What runmenu returns when the input has ended: never a valid choice.
constexpr int kNoChoice = 0;

// Writes the menu, reads choices until one lies between 1 and the number of
// items, and returns it. Anything else is answered with "Invalid choice..."
// and the whole menu again.
int runmenu(Console& con, std::string_view header, const std::vector<MenuItem>& items);

// Whether the program goes on, or its input has ended and it is to stop.
enum class Flow { kGoOn, kInputEnded };

// Runs a menu whose last item leaves it (Back or Exit) until that item is
// chosen or the input ends. Every other choice n is handed to `act` as the
// index n - 1, and the menu is shown again once it returns.
Flow MenuLoop(Console& con, std::string_view header, const std::vector<MenuItem>& items,
              const std::function<Flow(std::size_t)>& act);

// The same, with `act` given the entry that choice n stands for: the n-th of
// `entries`.
template <typename Entries, typename Act>
Flow MenuLoop(Console& con, std::string_view header, const std::vector<MenuItem>& items,
              const Entries& entries, Act act) {
  return MenuLoop(con, header, items, [&](std::size_t index) { return act(entries[index]); });
}

// Shows a menu whose last item leaves it once: a choice n of another item
// is handed to `act` as the index n - 1, and what it returns is returned.
Flow MenuOnce(Console& con, std::string_view header, const std::vector<MenuItem>& items,
              const std::function<Flow(std::size_t)>& act);
