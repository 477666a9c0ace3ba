// The roster against the listing of characters, forms and names that the
// player meets, written out by hand in the tests' texts: a typo in either
// shows here.

#include "game/roster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "texts.h"

namespace {

TEST(Roster, MatchesTheListingEntryByEntry) {
  ASSERT_EQ(g_Roster.size(), texts::kCharacters.size());
  for (std::size_t i = 0; i < g_Roster.size(); ++i) {
    const RosterEntry& entry = g_Roster[i];
    const texts::Character& listed = texts::kCharacters[i];
    const texts::Item& item = texts::kSelectionItems[i];
    SCOPED_TRACE(listed.script);
    EXPECT_EQ(entry.number, static_cast<int>(i + 1));
    EXPECT_EQ(entry.label, item.text);
    EXPECT_EQ(entry.colour, item.colour);
    EXPECT_EQ(entry.title, listed.title);
    EXPECT_EQ(scriptname(entry), listed.script);
    ASSERT_EQ(entry.forms.size(), listed.forms.size());
    for (std::size_t k = 0; k < listed.forms.size(); ++k) {
      EXPECT_EQ(entry.forms[k].label, listed.forms[k].label);
      EXPECT_EQ(entry.forms[k].cvarToken, listed.forms[k].token);
    }
  }
}

// Every name in page order, from "class_talvin_dash_speed_end" to
// "class_uhypnerith_trans_pl": 35 forms of twelve, all of them distinct.
TEST(Roster, NamesEveryVariableOfEveryFormInPageOrder) {
  std::set<std::string> names;
  std::size_t forms = 0;
  for (std::size_t i = 0; i < g_Roster.size(); ++i) {
    for (std::size_t k = 0; k < g_Roster[i].forms.size(); ++k, ++forms) {
      const std::string& token = texts::kCharacters[i].forms[k].token;
      for (std::size_t n = 1; n <= 12; ++n) {
        const std::string name = cvarname(g_Roster[i].forms[k], static_cast<int>(n));
        EXPECT_EQ(name, texts::CvarName(token, n));
        names.insert(name);
      }
    }
  }
  EXPECT_EQ(forms, 35u);
  EXPECT_EQ(names.size(), 420u);
  EXPECT_EQ(cvarname(g_Roster.front().forms.front(), 1), "class_talvin_dash_speed_end");
  EXPECT_EQ(cvarname(g_Roster.back().forms.back(), 12), "class_uhypnerith_trans_pl");
}

}  // namespace
