// The fixer's command line, and the names `reset` takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fix/fix_arguments.h"
#include "fix/target.h"
#include "game/catalogue.h"

namespace {

// The folder defaults to ".". "--" ends the options, so "-odd" is taken as a folder and "-1" as
// WHAT. --help, -h and --version take the place of any command given with them.
TEST(FixArguments, CommandsTheirArgumentsAndTheFolder) {
  using A = FixRequest::Action;
  const struct {
    std::vector<std::string> args;
    A action;
    std::string what;
    std::string folder;
    bool dryRun;
    std::string problem;
  } cases[] = {
      {{}, A::kMenu, "", ".", false, ""},
      {{"register"}, A::kRegister, "", ".", false, ""},
      {{"register", "/games/KDX"}, A::kRegister, "", "/games/KDX", false, ""},
      {{"reset", "Captain Orlek", "KDX"}, A::kReset, "Captain Orlek", "KDX", false, ""},
      {{"--dry-run", "tidy"}, A::kTidy, "", ".", true, ""},
      {{"tidy", "--dry-run", "KDX"}, A::kTidy, "", "KDX", true, ""},
      {{"import", "friend.cfg"}, A::kImport, "friend.cfg", ".", false, ""},
      {{"undo", "--", "-odd"}, A::kUndo, "", "-odd", false, ""},
      {{"reset", "--", "-1"}, A::kReset, "-1", ".", false, ""},
      {{"tidy", "--help"}, A::kHelp, "", ".", false, ""},
      {{"-h"}, A::kHelp, "", ".", false, ""},
      {{"--version", "undo"}, A::kVersion, "", ".", false, ""},
      {{"--dry-run"}, A::kBadUsage, "", "", false, "--dry-run needs a command"},
      {{"fix"}, A::kBadUsage, "", "", false, "unknown command \"fix\""},
      {{"-x", "tidy"}, A::kBadUsage, "", "", false, "unknown option \"-x\""},
      {{"import"}, A::kBadUsage, "", "", false, "import needs FILE"},
      {{"reset"}, A::kBadUsage, "", "", false, "reset needs WHAT"},
      {{"undo", "a", "b"},
       A::kBadUsage,
       "",
       "",
       false,
       "one folder at most, and \"b\" is a second one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const FixRequest request = ParseFixArguments(c.args);
    EXPECT_EQ(request.action, c.action);
    EXPECT_EQ(request.problem, c.problem);
    // For bad usage, only the action and the problem text are checked.
    if (c.action != A::kBadUsage) {
      // A reset's WHAT and an import's FILE are compared as one joined string, so one expected
      // value covers both.
      EXPECT_EQ(request.what + request.file, c.what);
      EXPECT_EQ(request.folder, c.folder);
      EXPECT_EQ(request.folderGiven, c.folder != ".");
      EXPECT_EQ(request.dryRun, c.dryRun);
    }
  }
}

// Characters are accepted by a number from 1 to 16, by script name, or by name in any letter case.
// CVARs are matched in any case and come back in lower case. A form token such as "dastral", a
// leading zero, and numbers out of range find nothing.
TEST(FixTarget, CharacterByNumberScriptOrNameAndCvarByName) {
  const Catalogue catalogue;
  const struct {
    const char* what;
    // The character found counts from 0, so "12" gives 11.
    int character;  // from 0; -1: none
    const char* cvar;
  } cases[] = {
      {"12", 11, nullptr},
      {"1", 0, nullptr},
      {"16", 15, nullptr},
      {"raik", 11, nullptr},
      {"RAIK", 11, nullptr},
      {"raik_cvars.cfg", 11, nullptr},
      {"Captain Orlek", 9, nullptr},
      {"captain orlek", 9, nullptr},
      {"Orlek", 9, nullptr},
      {"Talvin (Buddy)", 0, nullptr},
      {"talvin", 0, nullptr},
      {"Warden 4", 1, nullptr},
      {"dastrel_cvars.cfg", 4, nullptr},
      {"class_hypraik_start_hp", -1, "class_hypraik_start_hp"},
      {"CLASS_DASTRAL_KI_COST", -1, "class_dastral_ki_cost"},
      {"0", -1, nullptr},
      {"17", -1, nullptr},
      {"012", -1, nullptr},
      {"dastral", -1, nullptr},
      {"class_raik", -1, nullptr},
      {"", -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Target target = FindTarget(c.what, catalogue);
    EXPECT_EQ(target.character, c.character);
    // A target with no CVAR (cvar below 0) is compared as the empty string.
    EXPECT_EQ(target.cvar >= 0 ? catalogue.CvarName(target.cvar) : "", c.cvar ? c.cvar : "");
  }
}

// Misspelt character names, CVARs and script names each get the nearest real name. A word near
// nothing, or a very long one, gets no suggestion.
TEST(FixTarget, UnknownNamesComeWithTheNearest) {
  const Catalogue catalogue;
  const struct {
    std::string what;
    std::vector<std::string> closest;
  } cases[] = {
      {"rayk", {"Raik"}},
      {"nerit", {"Nerith"}},
      {"class_hypraik_strat_hp", {"class_hypraik_start_hp"}},
      {"raik_cvar.cfg", {"raik_cvars.cfg"}},
      {"bind", {}},
      {std::string(5000, 'x'), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what.substr(0, 30));
    EXPECT_EQ(ClosestNames(c.what, catalogue), c.closest);
  }
}

TEST(FixTarget, CharacterStandsForEveryCvarOfItsForms) {
  const Catalogue catalogue;
  // Raik has four forms with 12 CVARs each, which gives 48. Talvin's single form gives 12. A CVAR
  // target stands only for itself.
  EXPECT_EQ(TargetCvars(FindTarget("raik", catalogue), catalogue).size(), 48u);
  EXPECT_EQ(TargetCvars(FindTarget("1", catalogue), catalogue).size(), 12u);
  const std::vector<int> one = TargetCvars(FindTarget("class_wd5_trans_pl", catalogue), catalogue);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(catalogue.CvarName(one.front()), "class_wd5_trans_pl");
}

}  // namespace
