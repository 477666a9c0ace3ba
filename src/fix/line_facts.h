#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "game/catalogue.h"
#include "game/line_words.h"
#include "game/script_line.h"

// What a change needs to know of a line of a script.
struct LineFacts {
  ScriptLine::Kind kind = ScriptLine::kBlank;
  int cvar = -1;            // an assignment's CVAR
  bool header = false;      // the editor's header comment line of the file's own script
  int glued = -1;           // a broken exec line: the script whose name its name begins with
  std::size_t nameEnd = 0;  // there: where that script's name ends in the line
};

// Where a line is read: the names the game knows, the character script the
// file is (-1 for another file), and whether a file has a name, so that an
// exec line naming one whole is not taken for a broken one.
struct LineContext {
  const Catalogue& catalogue;
  int script = -1;
  std::function<bool(std::string_view name)> fileExists;
};

// Takes a line in parts, as a LineHandler gets it, and says what it is once
// it has ended.
class LineLooking {
 public:
  explicit LineLooking(const LineContext& context) : context_(context) {}

  // The start of a line, and more of it.
  void Begin(std::string_view text, bool ends);
  void More(std::string_view text, bool ends);
  const LineFacts& Facts() const { return facts_; }

 private:
  bool Quickly(std::string_view text);
  void Conclude();

  const LineContext& context_;
  LineWords words_;
  std::size_t secondAt_ = 0;
  LineFacts facts_;
};

// Where the second word of a line begins, if it begins within `text`; npos
// when it does not.
std::size_t SecondWordAt(std::string_view text);
