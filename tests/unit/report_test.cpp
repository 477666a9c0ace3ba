// The report, byte for byte, over folders in memory: each section as a
// player reads it, and what needs attention, which sets the exit status.

#include "status/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "memory_folder.h"
#include "status_run.h"
#include "status_texts.h"
#include "texts.h"

namespace {

using namespace status_texts;

const std::string kPath = "/games/KDX";

StatusRun Report(MemoryFolder& folder) {
  return RunStatusOn(folder, {}, false, {FolderPath::kFound, kPath});
}

// Every label but those of the characters at `except`, for "No script yet".
std::string LabelsBut(std::initializer_list<std::size_t> except) {
  std::string labels;
  for (std::size_t i = 0; i < texts::kSelectionItems.size() - 1; ++i) {
    if (std::find(except.begin(), except.end(), i) == except.end()) {
      labels += (labels.empty() ? "" : ", ") + texts::kSelectionItems[i].text;
    }
  }
  return "No script yet: " + labels + ".\n\n";
}

TEST(Report, FolderAfterASessionNeedsNothing) {
  MemoryFolder folder;
  folder.files = {
      {"firstruncheck.voxa", "no"},
      {"autoexec.cfg", "bind x jump" + texts::kExecBlock + "\nclass_hypraik_start_hp 900\n"},
      {"talvin_cvars.cfg", "// Talvin CVARs...\n"},
      {"raik_cvars.cfg",
       "// Raik CVARs...\nclass_hypraik_start_hp 500\nclass_raik_ki_cost -25\n"
       "// Raik CVARs...\nbind \x1b[31m red\nclass_raik_ki_cost 10\n"},
  };
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out, FolderLine(kPath) + kMarkerNo + kRunsAll + "\n" +
                            "Talvin (Buddy): talvin_cvars.cfg, 1 visit\n"
                            "\n"
                            "Raik: raik_cvars.cfg, 2 visits\n"
                            "  class_raik_ki_cost      10   raik_cvars.cfg line 6\n"
                            "  class_hypraik_start_hp  900  autoexec.cfg line 19\n"
                            "  1 other line:\n"
                            "    line 5: bind \\x1B[31m red\n"
                            "\n" +
                            LabelsBut({0, 11}) + kNothingNeedsAttention);
  EXPECT_EQ(report.err, "");
  EXPECT_EQ(report.status, 0);
}

TEST(Report, EmptyFolderMayNotBeTheGameFolder) {
  MemoryFolder folder;
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out, FolderLine(kPath) + kMarkerMissing + kAutoexecMissing + "\n" +
                            "No script yet: " + kAllLabels + ".\n\n" +
                            Attention({kMarkerIsMissing, kAutoexecIsMissing, kNotTheGameFolder}));
  EXPECT_EQ(report.status, 1);
}

TEST(Report, WhatAutoexecRunsAndWhatItLeavesOut) {
  MemoryFolder folder;
  folder.files = {
      {"firstruncheck.voxa", "yes\n"},
      {"autoexec.cfg",
       "exec talvin_cvars.cfg\nexec raik_cvars.cfg\nexec raik_cvars.cfg\n"
       "exec nerith_cvars.cfgbind k kill\nexec binds.cfg\n"
       "exec gone.cfg\nexec gone.cfg\nexec gone.cfg\nexec gone.cfg\n"},
      {"raik_cvars.cfg", "class_raik_ki_cost 1\na\nb\nc\nd\ne\n"},
      {"zog_cvars.cfg", "// Zog CVARs...\nclass_palezog_trans_pl 3\n"},
  };
  folder.unreadable = {"husk_cvars.cfg"};
  const std::string notRun =
      "warden4_cvars.cfg, merok_cvars.cfg, vorne_cvars.cfg, dastrel_cvars.cfg, "
      "warden5_cvars.cfg, husk_cvars.cfg, zog_cvars.cfg, kolvar_cvars.cfg, orlek_cvars.cfg, "
      "tenro_cvars.cfg, osmer_cvars.cfg, yarrel_cvars.cfg, drovan_cvars.cfg, nerith_cvars.cfg";
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out,
            FolderLine(kPath) + kMarkerYes + "autoexec.cfg runs 2 of the 16 character scripts." +
                " It does not run " + notRun + ".\n" +
                "  raik_cvars.cfg runs 2 times.\n"
                "  Line 4 of autoexec.cfg looks like a broken exec line: "
                "\"exec nerith_cvars.cfgbind\".\n"
                "  Line 5 of autoexec.cfg runs binds.cfg, which is missing.\n"
                "  Line 6 of autoexec.cfg runs gone.cfg, which is missing.\n"
                "  Line 7 of autoexec.cfg runs gone.cfg, which is missing.\n"
                "  And 2 more lines like that.\n"
                "\n"
                "Husk: husk_cvars.cfg cannot be read\n"
                "\n"
                "Zog: zog_cvars.cfg, 1 visit\n"
                "  class_palezog_trans_pl  3  set but not applied: zog_cvars.cfg line 2\n"
                "\n"
                "Raik: raik_cvars.cfg, 0 visits\n"
                "  class_raik_ki_cost  1  raik_cvars.cfg line 1\n"
                "  5 other lines:\n"
                "    line 2: a\n"
                "    line 3: b\n"
                "    line 4: c\n"
                "    and 2 more.\n"
                "\n" +
                LabelsBut({6, 7, 11}) +
                Attention({kFirstRunToCome, NotRun(notRun), ScriptIsUnreadable("husk_cvars.cfg")}));
  EXPECT_EQ(report.status, 1);
}

// Values in effect and those set where the game never reaches them, side by
// side, and what they hold made safe and short.
TEST(Report, CharacterShowsEveryValueWhereItWasSet) {
  const std::string longValue(70, '7');
  MemoryFolder folder;
  folder.files = {
      {"firstruncheck.voxa", "no"},
      {"autoexec.cfg",
       "class_raik_ki_cost 5\nexec cfg/more.cfg\nclass_uhypnerith_trans_pl \x1b]0;x\a\n"},
      {"cfg/more.cfg", "class_talvin_start_pl " + longValue + "\n"},
      {"raik_cvars.cfg", "class_raik_ki_cost 1\nclass_hypraik_ki_cost 2\n"},
  };
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out,
            FolderLine(kPath) + kMarkerNo + kRunsNone + "\n" +
                "Talvin (Buddy): no talvin_cvars.cfg yet\n"
                "  class_talvin_start_pl  " +
                std::string(60, '7') + "...  cfg/more.cfg line 1\n" +
                "\n"
                "Raik: raik_cvars.cfg, 0 visits\n"
                "  class_raik_ki_cost     5  autoexec.cfg line 1\n"
                "  class_raik_ki_cost     1  set but not applied: raik_cvars.cfg line 1\n"
                "  class_hypraik_ki_cost  2  set but not applied: raik_cvars.cfg line 2\n"
                "\n"
                "Nerith: no nerith_cvars.cfg yet\n"
                "  class_uhypnerith_trans_pl  \\x1B]0;x\\x07  autoexec.cfg line 3\n"
                "\n" +
                LabelsBut({11}) + Attention({NotRun(kAllScripts)}));
}

}  // namespace
