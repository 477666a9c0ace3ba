/*
 * Answers a setting's value from the bytes its last assignment kept, and runs the walk over a
 * GameStart whose two settings tables hold one entry per catalogue CVAR.
 */
#include "game/game_start.h"

#include <cstring>

#include "game/line_words.h"
#include "game/walk.h"

std::string_view Setting::Value() const {
  // Assign copied rests of up to kInPlace bytes into inPlace_ and longer ones into longer_; for a
  // rest of " 150 x" the value is "150".
  std::string_view rest = size_ <= kInPlace ? std::string_view(inPlace_, size_) : longer_;
  std::size_t begin = 0;
  while (begin < rest.size() && IsWhite(rest[begin])) {
    ++begin;
  }
  std::size_t end = begin;
  while (end < rest.size() && !IsWhite(rest[end])) {
    ++end;
  }
  return rest.substr(begin, end - begin);
}

GameStart FollowGameStart(GameFolder& folder, const Catalogue& catalogue, WalkListener* listener,
                          const WalkBounds& bounds) {
  GameStart start;
  start.applied.resize(catalogue.CvarCount());
  start.unapplied.resize(catalogue.CvarCount());
  Walk walk(folder, catalogue, start, listener, bounds);
  walk.Follow();
  return start;
}
