/*
 * Shows a header and numbered, coloured items, then reads a choice until it is in range or the
 * input ends. MenuOnce and MenuLoop treat the last item as the way back and pass any other item to
 * `act` by its zero-based index. MenuOnce does this once, while MenuLoop repeats until the way
 * back is chosen or the input ends.
 */
#include "console/menu.h"

#include <charconv>

#include "console/readint.h"

namespace {

constexpr ConsoleColour kPlainText = 7;

// A page is shown again after every value entered, so its lines go straight
// into the output's buffer: the stream's checks and its locale-aware number
// formatting cost more than the text itself.
void WriteItem(std::streambuf& out, int number, const MenuItem& item) {
  char digits[12];
  // Twelve bytes hold any 32-bit int, even "-2147483648".
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.sputn(digits, end - digits);
  out.sputn(". ", 2);
  out.sputn(item.text.data(), static_cast<std::streamsize>(item.text.size()));
  if (item.blankLineAfter) {
    out.sputn("\n\n", 2);
  } else {
    out.sputc('\n');
    // Only an item without a blank line after it is flushed at once.
    out.pubsync();
  }
}

void WriteMenu(Console& con, std::string_view header, const std::vector<MenuItem>& items) {
  con.out << header << std::endl;
  int number = 1;
  for (const MenuItem& item : items) {
    setcolor(con, item.colour);
    WriteItem(*con.out.rdbuf(), number++, item);
  }
  // Without this reset, the prompt would keep the last item's colour.
  setcolor(con, kPlainText);
  con.out << "Select: ";
}

}  // namespace

int runmenu(Console& con, std::string_view header, const std::vector<MenuItem>& items) {
  const auto count = static_cast<std::int32_t>(items.size());
  for (;;) {
    WriteMenu(con, header, items);
    const IntRead choice = readint(con);
    if (choice.status == ReadStatus::kEnded) {
      return kNoChoice;
    }
    // With 3 items, only 1 to 3 are taken, and 0 or 4 show the menu again.
    if (choice.status == ReadStatus::kValue && choice.value >= 1 && choice.value <= count) {
      return choice.value;
    }
    con.out << "Invalid choice..." << std::endl;
  }
}

Flow MenuOnce(Console& con, std::string_view header, const std::vector<MenuItem>& items,
              const std::function<Flow(std::size_t)>& act) {
  const int choice = runmenu(con, header, items);
  if (choice == kNoChoice) {
    return Flow::kInputEnded;
  }
  // With 3 items, choosing 3 goes back without calling `act`, and choosing 1 calls act(0).
  return choice == static_cast<int>(items.size()) ? Flow::kGoOn
                                                  : act(static_cast<std::size_t>(choice - 1));
}

Flow MenuLoop(Console& con, std::string_view header, const std::vector<MenuItem>& items,
              const std::function<Flow(std::size_t)>& act) {
  const auto leave = static_cast<int>(items.size());
  for (;;) {
    const int choice = runmenu(con, header, items);
    if (choice == kNoChoice) {
      return Flow::kInputEnded;
    }
    if (choice == leave) {
      return Flow::kGoOn;
    }
    // Any other Flow that `act` returns shows the menu again.
    if (act(static_cast<std::size_t>(choice - 1)) == Flow::kInputEnded) {
      return Flow::kInputEnded;
    }
  }
}
