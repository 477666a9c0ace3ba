#pragma once

// Game folders the real editor's logic wrote, for the tests of what else
// reads or changes them.

#include <random>
#include <sstream>
#include <string>

#include "editor/program.h"
#include "game/catalogue.h"
#include "game/game_start.h"
#include "memory_folder.h"
#include "scripted_console.h"
#include "status/values.h"
#include "texts.h"

// Runs an editor session on `input` in `folder`, whose marker is set first:
// "yes" makes it a first run.
inline void RunEditorOn(MemoryFolder& folder, const std::string& input,
                        const std::string& marker = "no") {
  folder.files["firstruncheck.voxa"] = marker;
  ScriptedConsole console(input);
  Session session{console.con, folder};
  RunEditor(session);
}

// Every file of the folder with each line end as CR LF, as the Windows
// editor writes it.
inline void WithCrLf(MemoryFolder& folder) {
  for (auto& [name, text] : folder.files) {
    text = texts::WithLineEnds(text, "\r\n");
  }
}

// What `kdx-cvar-status --values` prints for the folder.
inline std::string ValuesOf(GameFolder& folder) {
  const Catalogue catalogue;
  std::ostringstream out;
  WriteValues(out, FollowGameStart(folder, catalogue), catalogue, false);
  return out.str();
}

// A session of random visits and values, for a random generator's seed:
// characters, forms and items at random, now and then Back, values of any
// size, then Exit.
inline std::string RandomSession(unsigned seed, int visits) {
  std::mt19937 random(seed);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  static const int kForms[] = {1, 1, 1, 1, 1, 1, 3, 4, 4, 1, 3, 4, 2, 2, 3, 3};
  std::string input;
  for (int visit = 0; visit < visits; ++visit) {
    const int character = pick(1, 16);
    const int forms = kForms[character - 1];
    input += std::to_string(character) + "\n";
    for (int page = forms > 1 ? pick(1, 2) : 1; page > 0; --page) {
      if (forms > 1) {
        input += std::to_string(pick(1, forms)) + "\n";
      }
      for (int value = pick(0, 6); value > 0; --value) {
        input += std::to_string(pick(1, 12)) + " " + std::to_string(pick(-100000, 100000)) + "\n";
      }
      input += "13\n";
    }
    input += forms > 1 ? std::to_string(forms + 1) + "\n" : "";
  }
  return input + "17\n";
}
