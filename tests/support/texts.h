#pragma once

// The program's fixed texts, written out once for every test that compares
// what it shows or writes. They are copied from what the user must see, never
// taken from the code under test, so that a fault there cannot hide here.

#include <string>
#include <vector>

namespace texts {

// Start-up, before the first menu.
inline const std::string kFirstRun = "First run?: yes\n";
inline const std::string kGenerating = "Generating autoexec.cfg...\n";
inline const std::string kLaterRun =
    "Config() executed normally...\n"
    "First run?: no\n"
    "The program has executed normally...\n";
inline const std::string kUnreadableMarker =
    "\aError: unable to read value from firstruncheck.voxa!\n";
inline const std::string kBanner =
    "Welcome to Tavrik's KDX CVAR Editor v1.0.1.0!\n"
    "Please select a character from below...\n"
    "\n";
inline const std::string kRefusal = "\aError: multiple instances detected!\n";

// What a start with a marker that says "no" shows before its first menu.
inline const std::string kStartUp = kLaterRun + kBanner;

// Prompts and answers.
inline const std::string kSelect = "Select: ";
inline const std::string kInvalid = "Invalid choice...\n";
inline const std::string kValuePrompt = "Input value for CVAR: ";

inline std::string WriteError(const std::string& file) {
  return "\aError: unable to write to " + file + "!\n";
}

// What a first run appends to autoexec.cfg, with "\n" for the line end.
inline const std::string kExecBlock =
    "\n"
    "// VOXA execution commands...\n"
    "exec talvin_cvars.cfg\n"
    "exec warden4_cvars.cfg\n"
    "exec merok_cvars.cfg\n"
    "exec vorne_cvars.cfg\n"
    "exec dastrel_cvars.cfg\n"
    "exec warden5_cvars.cfg\n"
    "exec husk_cvars.cfg\n"
    "exec zog_cvars.cfg\n"
    "exec kolvar_cvars.cfg\n"
    "exec orlek_cvars.cfg\n"
    "exec tenro_cvars.cfg\n"
    "exec raik_cvars.cfg\n"
    "exec osmer_cvars.cfg\n"
    "exec yarrel_cvars.cfg\n"
    "exec drovan_cvars.cfg\n"
    "exec nerith_cvars.cfg";

// The twelve variables of every form, in page order.
inline const std::vector<std::string> kSuffixes = {
    "dash_speed_end", "dash_speed_start",   "ki_cost",           "ki_efficiency",
    "pl_bonus",       "stamina_efficiency", "start_hp",          "start_pl",
    "start_speed",    "swoop_speed_end",    "swoop_speed_start", "trans_pl",
};

struct Item {
  std::string text;
  int colour;
  bool blankLineAfter;
};

inline const std::vector<Item> kSelectionItems = {
    {"Talvin (Buddy)", 1, false},
    {"Warden 4 (Buddy)", 2, false},
    {"Merok (Buddy)", 3, false},
    {"Vorne (Buddy)", 4, false},
    {"Dastrel (Buddy)", 5, false},
    {"Warden 5", 6, false},
    {"Husk", 7, false},
    {"Zog", 8, false},
    {"Kolvar", 9, false},
    {"Captain Orlek", 10, false},
    {"Tenro", 11, false},
    {"Raik", 12, false},
    {"Osmer", 13, false},
    {"Yarrel", 14, false},
    {"Drovan", 15, false},
    {"Nerith", 2, true},
    {"Exit", 3, true},
};

// Every character as the player meets it, in menu order: the script its
// values go to, the name in that script's header comment line, and its forms
// as the forms menu shows them with the token each form's names are built
// from. A lone form has no label.
struct Form {
  std::string label;
  std::string token;
};

struct Character {
  std::string script;
  std::string title;
  std::vector<Form> forms;
};

inline const std::vector<Character> kCharacters = {
    {"talvin_cvars.cfg", "Talvin", {{"", "talvin"}}},
    {"warden4_cvars.cfg", "Warden 4", {{"", "wd4"}}},
    {"merok_cvars.cfg", "Merok", {{"", "merok"}}},
    {"vorne_cvars.cfg", "Vorne", {{"", "vorne"}}},
    {"dastrel_cvars.cfg", "Dastrel", {{"", "dastral"}}},
    {"warden5_cvars.cfg", "Warden 5", {{"", "wd5"}}},
    {"husk_cvars.cfg", "Husk", {{"Form 1", "husk"}, {"Form 2", "husk2"}, {"Form 3", "phusk"}}},
    {"zog_cvars.cfg",
     "Zog",
     {{"Pale Zog", "palezog"},
      {"Dark Zog", "darkzog"},
      {"Grand Zog", "grandzog"},
      {"Wild Zog", "wildzog"}}},
    {"kolvar_cvars.cfg",
     "Kolvar",
     {{"Form 1", "kolvar"}, {"Form 2", "kolvar2"}, {"Form 3", "kolvar3"}, {"Form 4", "kolvar4"}}},
    {"orlek_cvars.cfg", "Orlek", {{"", "orlek"}}},
    {"tenro_cvars.cfg", "Tenro", {{"Normal", "tenro"}, {"HYP", "hyptenro"}, {"HYP2", "hyp2tenro"}}},
    {"raik_cvars.cfg",
     "Raik",
     {{"Normal", "raik"}, {"HYP", "hypraik"}, {"HYP2", "hyp2raik"}, {"HYP3", "hyp3raik"}}},
    {"osmer_cvars.cfg", "Osmer", {{"Form 1", "osmer"}, {"Form 2", "osmer2"}}},
    {"yarrel_cvars.cfg", "Yarrel", {{"Form 1", "yarrel"}, {"Form 2", "yarrel2"}}},
    {"drovan_cvars.cfg",
     "Drovan",
     {{"Normal", "drovan"}, {"HYP", "hypdrovan"}, {"HYP2", "hyp2drovan"}}},
    {"nerith_cvars.cfg",
     "Nerith",
     {{"Normal", "nerith"}, {"HYP", "hypnerith"}, {"UHYP", "uhypnerith"}}},
};

// The name of the n-th variable, from 1, of the form with `token`.
inline std::string CvarName(const std::string& token, std::size_t n) {
  return "class_" + token + "_" + kSuffixes[n - 1];
}

inline const std::vector<std::string> kRaikForms = {"Normal", "HYP", "HYP2", "HYP3"};
inline const std::vector<std::string> kOsmerForms = {"Form 1", "Form 2"};

// How a colour change shows in the text a test compares: not at all on a
// pipe, as "<n>" from a console that records it, as an SGR sequence on a
// terminal.
using ColourMark = std::string (*)(int colour);

inline std::string Unmarked(int) {
  return "";
}

inline std::string Tagged(int colour) {
  return "<" + std::to_string(colour) + ">";
}

inline std::string Sgr(int colour) {
  static const char* const kForeground[] = {"",   "34", "32", "36", "31", "35", "33", "37",
                                            "90", "94", "92", "96", "91", "95", "93", "97"};
  return std::string("\x1b[") + kForeground[colour] + ";40m";
}

// What a terminal gets once the program is done with colour: its own back.
inline const std::string kResetColour = "\x1b[0m";

// A whole menu as shown: header, numbered items, a blank line after each
// group, and the prompt in plain colour.
inline std::string Menu(const std::string& header, const std::vector<Item>& items,
                        ColourMark mark = Unmarked) {
  std::string text = header + "\n";
  int number = 1;
  for (const Item& item : items) {
    text += mark(item.colour) + std::to_string(number++) + ". " + item.text;
    text += item.blankLineAfter ? "\n\n" : "\n";
  }
  return text + mark(7) + kSelect;
}

inline std::string Selection(ColourMark mark = Unmarked) {
  return Menu("Characters:", kSelectionItems, mark);
}

inline std::string Forms(const std::vector<std::string>& labels, ColourMark mark = Unmarked) {
  std::vector<Item> items;
  for (const std::string& label : labels) {
    items.push_back({label, static_cast<int>(items.size()) + 1, false});
  }
  items.push_back({"Back to last page...", static_cast<int>(items.size()) + 1, true});
  return Menu("\nForms:", items, mark);
}

// The CVAR page of the form whose token is `token`.
inline std::string Page(const std::string& token, ColourMark mark = Unmarked) {
  std::vector<Item> items;
  for (std::size_t n = 1; n <= kSuffixes.size(); ++n) {
    items.push_back({CvarName(token, n), static_cast<int>(n), false});
  }
  items.push_back({"Back to last page...", 13, true});
  return Menu("\nCVARs:", items, mark);
}

// `text` with each "\n" as `end`: "\r\n" for the line ends of Windows.
inline std::string WithLineEnds(const std::string& text, const std::string& end) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    out += c == '\n' ? end : std::string(1, c);
  }
  return out;
}

// `text` `times` times over.
inline std::string Repeated(const std::string& text, std::size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

// `text` followed by `times` more showings of it, each after "Invalid choice...".
inline std::string Refused(const std::string& text, int times) {
  return text + Repeated(kInvalid + text, static_cast<std::size_t>(times));
}

}  // namespace texts
