// The names the status program reads scripts by: every CVAR name of the
// roster and nothing else, every character script and what looks like one
// glued to what follows it.

#include "game/catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "status_texts.h"
#include "texts.h"

namespace {

// The tokens of the 35 forms in roster order, written out by hand.
const char* const kForms[] = {
    "talvin",  "wd4",     "merok",     "vorne",      "dastral",  "wd5",       "husk",
    "husk2",   "phusk",   "palezog",   "darkzog",    "grandzog", "wildzog",   "kolvar",
    "kolvar2", "kolvar3", "kolvar4",   "orlek",      "tenro",    "hyptenro",  "hyp2tenro",
    "raik",    "hypraik", "hyp2raik",  "hyp3raik",   "osmer",    "osmer2",    "yarrel",
    "yarrel2", "drovan",  "hypdrovan", "hyp2drovan", "nerith",   "hypnerith", "uhypnerith",
};
// The place in the roster of the character each form belongs to.
const int kOwners[] = {0,  1,  2,  3,  4,  5,  6,  6,  6,  7,  7,  7,  7,  8,  8,  8,  8, 9,
                       10, 10, 10, 11, 11, 11, 11, 12, 12, 13, 13, 14, 14, 14, 15, 15, 15};

TEST(Catalogue, EveryCvarIsFoundByItsNumberInRosterOrder) {
  const Catalogue catalogue;
  ASSERT_EQ(catalogue.CvarCount(), 420u);
  int number = 0;
  for (std::size_t form = 0; form < std::size(kForms); ++form) {
    for (const std::string& suffix : texts::kSuffixes) {
      const std::string name = std::string("class_") + kForms[form] + "_" + suffix;
      SCOPED_TRACE(name);
      EXPECT_EQ(catalogue.FindCvar(name), number);
      EXPECT_EQ(catalogue.CvarName(number), name);
      EXPECT_EQ(catalogue.CvarOwner(number), kOwners[form]);
      ++number;
    }
  }
}

TEST(Catalogue, NoOtherWordIsACvar) {
  const Catalogue catalogue;
  const char* const words[] = {
      "",
      "class_",
      "class_raik_ki_cos",
      "class_raik_ki_costs",
      "Class_raik_ki_cost",
      "class_raik_KI_cost",
      "xclass_raik_ki_cost",
      "class_dastrel_ki_cost",
      "class_zog_ki_cost",
      "class_warden4_ki_cost",
      "class_raik_ki_efficiency_",
      "class_raik_speed_end",
      "class_hyp4raik_trans_pl",
      "class_raik__ki_cost",
      "exec",
  };
  for (const char* word : words) {
    EXPECT_EQ(catalogue.FindCvar(word), -1) << word;
  }
}

TEST(Catalogue, ScriptsAreKnownByTheirExactNames) {
  const Catalogue catalogue;
  for (int script = 0; script < 16; ++script) {
    const std::string name = status_texts::kScripts[script];
    EXPECT_EQ(catalogue.FindScript(name), script);
    EXPECT_EQ(catalogue.ScriptName(script), name);
    EXPECT_EQ(catalogue.ScriptGluedTo(name), -1);
    EXPECT_EQ(catalogue.ScriptGluedTo(name + "bind"), script);
    EXPECT_EQ(catalogue.FindScript("./" + name), -1);
    EXPECT_EQ(catalogue.ScriptGluedTo("./" + name + "x"), -1);
  }
  EXPECT_EQ(catalogue.FindScript("Raik_cvars.cfg"), -1);
  EXPECT_EQ(catalogue.FindScript("raik_cvars.cf"), -1);
  EXPECT_EQ(catalogue.Header(0), "// Talvin CVARs...");
  EXPECT_EQ(catalogue.Header(1), "// Warden 4 CVARs...");
  EXPECT_EQ(catalogue.Header(9), "// Orlek CVARs...");
}

}  // namespace
