#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/colour.h"

// The game's sixteen characters, their forms and the twelve variables of
// every form: fixed when the programs are built, and known at compile time,
// so that whatever depends on their sizes is sized from them.

// One form of a character, with its own twelve variables.
struct FormEntry {
  std::string_view label;      // its line in the forms menu; empty for a lone form
  std::string_view cvarToken;  // stands between "class_" and the suffix
};

// A character's forms, in forms-menu order: a view of a constant array.
class FormList {
 public:
  template <std::size_t N>
  constexpr FormList(const FormEntry (&forms)[N]) : first_(forms), size_(N) {}  // NOLINT

  constexpr std::size_t size() const { return size_; }
  constexpr const FormEntry* begin() const { return first_; }
  constexpr const FormEntry* end() const { return first_ + size_; }
  constexpr const FormEntry& front() const { return first_[0]; }
  constexpr const FormEntry& back() const { return first_[size_ - 1]; }
  constexpr const FormEntry& operator[](std::size_t at) const { return first_[at]; }

 private:
  const FormEntry* first_;
  std::size_t size_;
};

// One character of the selection menu.
struct RosterEntry {
  int number;
  std::string_view label;
  ConsoleColour colour;
  std::string_view fileToken;  // names the character script
  std::string_view title;      // the name in the script's header comment line
  FormList forms;
};

namespace roster_forms {
inline constexpr FormEntry kTalvin[] = {{"", "talvin"}};
inline constexpr FormEntry kWarden4[] = {{"", "wd4"}};
inline constexpr FormEntry kMerok[] = {{"", "merok"}};
inline constexpr FormEntry kVorne[] = {{"", "vorne"}};
inline constexpr FormEntry kDastrel[] = {{"", "dastral"}};
inline constexpr FormEntry kWarden5[] = {{"", "wd5"}};
inline constexpr FormEntry kHusk[] = {{"Form 1", "husk"}, {"Form 2", "husk2"}, {"Form 3", "phusk"}};
inline constexpr FormEntry kZog[] = {{"Pale Zog", "palezog"},
                                     {"Dark Zog", "darkzog"},
                                     {"Grand Zog", "grandzog"},
                                     {"Wild Zog", "wildzog"}};
inline constexpr FormEntry kKolvar[] = {
    {"Form 1", "kolvar"}, {"Form 2", "kolvar2"}, {"Form 3", "kolvar3"}, {"Form 4", "kolvar4"}};
inline constexpr FormEntry kOrlek[] = {{"", "orlek"}};
inline constexpr FormEntry kTenro[] = {
    {"Normal", "tenro"}, {"HYP", "hyptenro"}, {"HYP2", "hyp2tenro"}};
inline constexpr FormEntry kRaik[] = {
    {"Normal", "raik"}, {"HYP", "hypraik"}, {"HYP2", "hyp2raik"}, {"HYP3", "hyp3raik"}};
inline constexpr FormEntry kOsmer[] = {{"Form 1", "osmer"}, {"Form 2", "osmer2"}};
inline constexpr FormEntry kYarrel[] = {{"Form 1", "yarrel"}, {"Form 2", "yarrel2"}};
inline constexpr FormEntry kDrovan[] = {
    {"Normal", "drovan"}, {"HYP", "hypdrovan"}, {"HYP2", "hyp2drovan"}};
inline constexpr FormEntry kNerith[] = {
    {"Normal", "nerith"}, {"HYP", "hypnerith"}, {"UHYP", "uhypnerith"}};
}  // namespace roster_forms

inline constexpr std::array<RosterEntry, 16> g_Roster = {{
    {1, "Talvin (Buddy)", 1, "talvin", "Talvin", roster_forms::kTalvin},
    {2, "Warden 4 (Buddy)", 2, "warden4", "Warden 4", roster_forms::kWarden4},
    {3, "Merok (Buddy)", 3, "merok", "Merok", roster_forms::kMerok},
    {4, "Vorne (Buddy)", 4, "vorne", "Vorne", roster_forms::kVorne},
    {5, "Dastrel (Buddy)", 5, "dastrel", "Dastrel", roster_forms::kDastrel},
    {6, "Warden 5", 6, "warden5", "Warden 5", roster_forms::kWarden5},
    {7, "Husk", 7, "husk", "Husk", roster_forms::kHusk},
    {8, "Zog", 8, "zog", "Zog", roster_forms::kZog},
    {9, "Kolvar", 9, "kolvar", "Kolvar", roster_forms::kKolvar},
    {10, "Captain Orlek", 10, "orlek", "Orlek", roster_forms::kOrlek},
    {11, "Tenro", 11, "tenro", "Tenro", roster_forms::kTenro},
    {12, "Raik", 12, "raik", "Raik", roster_forms::kRaik},
    {13, "Osmer", 13, "osmer", "Osmer", roster_forms::kOsmer},
    {14, "Yarrel", 14, "yarrel", "Yarrel", roster_forms::kYarrel},
    {15, "Drovan", 15, "drovan", "Drovan", roster_forms::kDrovan},
    {16, "Nerith", 2, "nerith", "Nerith", roster_forms::kNerith},
}};

inline constexpr std::array<std::string_view, 12> g_CvarSuffixes = {
    "dash_speed_end", "dash_speed_start",   "ki_cost",           "ki_efficiency",
    "pl_bonus",       "stamina_efficiency", "start_hp",          "start_pl",
    "start_speed",    "swoop_speed_end",    "swoop_speed_start", "trans_pl",
};

// What the two naming rules put around the tokens.
inline constexpr std::string_view kCvarPrefix = "class_";
inline constexpr std::string_view kScriptSuffix = "_cvars.cfg";

// "class_", the form's token, "_" and the n-th suffix, n from 1 to 12.
std::string cvarname(const FormEntry& form, int n);

// The file name of the entry's character script.
std::string scriptname(const RosterEntry& entry);

// How many forms, and so how many CVAR names, the roster has in all.
constexpr std::size_t CountForms() {
  std::size_t forms = 0;
  for (const RosterEntry& entry : g_Roster) {
    forms += entry.forms.size();
  }
  return forms;
}
inline constexpr std::size_t kFormCount = CountForms();
inline constexpr std::size_t kCvarCount = kFormCount * g_CvarSuffixes.size();

// The lengths of the longest and the shortest CVAR name: storage for names,
// and the ways of comparing them, are sized from these.
constexpr std::size_t CvarNameLength(bool longest) {
  std::size_t token = longest ? 0 : ~std::size_t{0};
  for (const RosterEntry& entry : g_Roster) {
    for (const FormEntry& form : entry.forms) {
      const std::size_t size = form.cvarToken.size();
      token = (longest ? size > token : size < token) ? size : token;
    }
  }
  std::size_t suffix = longest ? 0 : ~std::size_t{0};
  for (std::string_view each : g_CvarSuffixes) {
    suffix = (longest ? each.size() > suffix : each.size() < suffix) ? each.size() : suffix;
  }
  return kCvarPrefix.size() + token + 1 + suffix;
}
inline constexpr std::size_t kLongestCvarName = CvarNameLength(true);
inline constexpr std::size_t kShortestCvarName = CvarNameLength(false);
