// The report, byte for byte, over folders in memory: each section as a
// player reads it, laid out for 80 columns, and what needs attention last,
// which sets the exit status.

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

// The report writes this path in its first line; it is never looked up in the folder.
const std::string kPath = "/games/KDX";

// Runs the status program over the folder in memory with the game folder already found at kPath,
// and returns what it wrote to out and err and its exit status.
StatusRun Report(MemoryFolder& folder) {
  return RunStatusOn(folder, {}, false, {FolderPath::kFound, kPath});
}

TEST(Report, FolderAfterASessionNeedsNothing) {
  MemoryFolder folder;
  folder.files = {
      {"firstruncheck.voxa", "no"},
      {"autoexec.cfg", "bind x jump" + texts::kExecBlock + "\nclass_hypraik_start_hp 900\n"},
      {"talvin_cvars.cfg", "// Talvin CVARs...\n"},
      {"raik_cvars.cfg",
       "// Raik CVARs...\r\nclass_hypraik_start_hp 500\r\nclass_raik_ki_cost -25\r\n"
       "// Raik CVARs...\r\nbind \x1b[31m red\r\nclass_raik_ki_cost 10\r\n"},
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
                            "\n"
                            "No script yet: Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy), "
                            "Dastrel (Buddy),\n"
                            "  Warden 5, Husk, Zog, Kolvar, Captain Orlek, Tenro, Osmer, Yarrel, "
                            "Drovan,\n"
                            "  Nerith.\n"
                            "\n" +
                            kNothingNeedsAttention);
  EXPECT_EQ(report.err, "");
  EXPECT_EQ(report.status, 0);
}

// A folder with nothing in it gives the "may not be the game folder" item and exit status 1.
TEST(Report, EmptyFolderMayNotBeTheGameFolder) {
  MemoryFolder folder;
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out,
            FolderLine(kPath) + kMarkerMissing + kAutoexecMissing + "\n" + kNoScriptAtAll +
                kAttentionHeading +
                "  - The folder holds neither autoexec.cfg, nor the first-run marker, nor any\n"
                "    character script: it may not be the game folder. Run kdx-cvar-status in the\n"
                "    game folder, or name it: kdx-cvar-status FOLDER.\n");
  EXPECT_EQ(report.status, 1);
}

TEST(Report, WhatAutoexecRunsAndWhatItLeavesOut) {
  MemoryFolder folder;
  // "cfg/x.cfg" makes "cfg" a folder, and entries makes husk_cvars.cfg one. talvin_cvars.cfg is
  // missing yet counts among the 2 scripts run, so an exec line naming a script counts whether or
  // not the file exists.
  folder.files = {
      {"firstruncheck.voxa", "no\n"},
      {"autoexec.cfg",
       "// VOXA execution commands...\nexec talvin_cvars.cfg\nexec raik_cvars.cfg\n"
       "exec raik_cvars.cfg\nexec nerith_cvars.cfgbind k kill\nexec binds.cfg\n"
       "exec gone.cfg\nexec gone.cfg\nexec gone.cfg\nexec gone.cfg\nexec cfg\n"},
      {"raik_cvars.cfg", "class_raik_ki_cost 1\na\nb\nc\nd\ne\n"},
      {"zog_cvars.cfg", "// Zog CVARs...\nclass_palezog_trans_pl 3\n"},
      {"cfg/x.cfg", ""},
  };
  folder.entries = {{"husk_cvars.cfg", EntryState::kFolder}};
  const StatusRun report = Report(folder);
  // Missing files are named for two lines and the other two are counted. nerith_cvars.cfg is named
  // as not run above but left out of the attention list, where the broken-line item covers it.
  // Raik's five other lines show three and then "and 2 more". zog_cvars.cfg is never run, so its
  // value is "set but not applied".
  EXPECT_EQ(
      report.out,
      FolderLine(kPath) + kMarkerNo +
          "autoexec.cfg runs 2 of the 16 character scripts. It does not run\n"
          "  warden4_cvars.cfg, merok_cvars.cfg, vorne_cvars.cfg, dastrel_cvars.cfg,\n"
          "  warden5_cvars.cfg, husk_cvars.cfg, zog_cvars.cfg, kolvar_cvars.cfg,\n"
          "  orlek_cvars.cfg, tenro_cvars.cfg, osmer_cvars.cfg, yarrel_cvars.cfg,\n"
          "  drovan_cvars.cfg, nerith_cvars.cfg.\n"
          "  raik_cvars.cfg runs 2 times.\n"
          "  Line 5 of autoexec.cfg looks like a broken exec line: \"exec\n"
          "    nerith_cvars.cfgbind\".\n"
          "  Line 6 of autoexec.cfg runs binds.cfg, which is missing.\n"
          "  Line 7 of autoexec.cfg runs gone.cfg, which is missing.\n"
          "  Line 8 of autoexec.cfg runs gone.cfg, which is missing.\n"
          "  And 2 more lines like that.\n"
          "  Line 11 of autoexec.cfg runs cfg, which cannot be read: a folder.\n"
          "\n"
          "Husk: husk_cvars.cfg cannot be read, a folder\n"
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
          "\n"
          "No script yet: Talvin (Buddy), Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy),\n"
          "  Dastrel (Buddy), Warden 5, Kolvar, Captain Orlek, Tenro, Osmer, Yarrel,\n"
          "  Drovan, Nerith.\n"
          "\n" +
          kAttentionHeading +
          "  - husk_cvars.cfg is a folder, so the game applies none of its values. Rename\n"
          "    that folder or move it out of the game folder.\n"
          "  - Line 5 of autoexec.cfg is a broken exec line: \"exec nerith_cvars.cfgbind k\n"
          "    kill\". kdx-cvar-fix register mends it. By hand: put a line break right after\n"
          "    \"nerith_cvars.cfg\" on line 5 of autoexec.cfg, so that the line reads \"exec\n"
          "    nerith_cvars.cfg\" and what followed goes on a line of its own.\n"
          "  - autoexec.cfg does not run warden4_cvars.cfg, merok_cvars.cfg,\n"
          "    vorne_cvars.cfg, dastrel_cvars.cfg, warden5_cvars.cfg, husk_cvars.cfg,\n"
          "    zog_cvars.cfg, kolvar_cvars.cfg, orlek_cvars.cfg, tenro_cvars.cfg,\n"
          "    osmer_cvars.cfg, yarrel_cvars.cfg, drovan_cvars.cfg. kdx-cvar-fix register\n"
          "    adds the exec lines it lacks. By hand: add these lines at its end, each on a\n"
          "    line of its own:\n"
          "      exec warden4_cvars.cfg\n"
          "      exec merok_cvars.cfg\n"
          "      exec vorne_cvars.cfg\n"
          "      exec dastrel_cvars.cfg\n"
          "      exec warden5_cvars.cfg\n"
          "      exec husk_cvars.cfg\n"
          "      exec zog_cvars.cfg\n"
          "      exec kolvar_cvars.cfg\n"
          "      exec orlek_cvars.cfg\n"
          "      exec tenro_cvars.cfg\n"
          "      exec osmer_cvars.cfg\n"
          "      exec yarrel_cvars.cfg\n"
          "      exec drovan_cvars.cfg\n");
  EXPECT_EQ(report.status, 1);
}

// Values in effect and those set where the game never reaches them, side by
// side, and what they hold made safe and short: what would run beyond 80
// columns goes on, indented, on the next line.
TEST(Report, CharacterShowsEveryValueWhereItWasSet) {
  // 70 digits cannot fit on an 80-column line, so the value goes on the next line cut to 60
  // characters and "...", and its file and line go on the line after that.
  const std::string longValue(70, '7');
  MemoryFolder folder;
  folder.files = {
      {"firstruncheck.voxa", "no"},
      {"autoexec.cfg",
       "class_raik_ki_cost 5\nexec cfg/more.cfg\nclass_uhypnerith_trans_pl "
       "\x1b]0;x\a\xe2\x80\xae\n"},
      {"cfg/more.cfg", "class_talvin_start_pl " + longValue + "\n"},
      {"raik_cvars.cfg", "class_raik_ki_cost 1\nclass_hypraik_ki_cost 2\n"},
  };
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out,
            FolderLine(kPath) + kMarkerNo + kRunsNone + "\n" +
                "Talvin (Buddy): no talvin_cvars.cfg yet\n"
                "  class_talvin_start_pl\n"
                "    " +
                std::string(60, '7') +
                "...\n"
                "    cfg/more.cfg line 1\n"
                "\n"
                "Raik: raik_cvars.cfg, 0 visits\n"
                "  class_raik_ki_cost     5  autoexec.cfg line 1\n"
                "  class_raik_ki_cost     1  set but not applied: raik_cvars.cfg line 1\n"
                "  class_hypraik_ki_cost  2  set but not applied: raik_cvars.cfg line 2\n"
                "\n"
                "Nerith: no nerith_cvars.cfg yet\n"
                "  class_uhypnerith_trans_pl  \\x1B]0;x\\x07\\u202E  autoexec.cfg line 3\n"
                "\n"
                "No script yet: Talvin (Buddy), Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy),\n"
                "  Dastrel (Buddy), Warden 5, Husk, Zog, Kolvar, Captain Orlek, Tenro, Osmer,\n"
                "  Yarrel, Drovan, Nerith.\n"
                "\n" +
                kAttentionHeading +
                "  - autoexec.cfg runs none of the 16 character scripts. kdx-cvar-fix register\n"
                "    adds an exec line for each script it does not run. By hand: put \"yes\" into\n"
                "    firstruncheck.voxa and start the editor once: it appends a whole block of 16\n"
                "    exec lines to autoexec.cfg.\n");
}

// Stopped at a bound, the report says where and draws no conclusion from
// what it did not read: no script "not run", no value "not applied".
TEST(Report, WalkStoppedAtABoundSaysSoAndConcludesNothingFromTheRest) {
  MemoryFolder folder;
  folder.files = {
      {"firstruncheck.voxa", "yes"},
      {"autoexec.cfg", "exec talvin_cvars.cfg\n" + texts::Repeated("exec a.cfg\n", 5000)},
      {"a.cfg", "class_raik_ki_cost 3\n"},
      {"talvin_cvars.cfg", "class_talvin_ki_cost 1\n"},
      {"raik_cvars.cfg", "class_raik_ki_cost 2\n"},
  };
  const StatusRun report = Report(folder);
  EXPECT_EQ(report.out,
            FolderLine(kPath) + kMarkerYes +
                "autoexec.cfg runs 1 of the 16 character scripts before the walk stopped.\n"
                "  The walk stopped at line 4096 of autoexec.cfg, at a bound: what follows is\n"
                "    incomplete.\n"
                "\n"
                "Talvin (Buddy): talvin_cvars.cfg, 0 visits\n"
                "  class_talvin_ki_cost  1  talvin_cvars.cfg line 1\n"
                "\n"
                "Raik: raik_cvars.cfg, not read: the walk stopped first\n"
                "  class_raik_ki_cost  3  a.cfg line 1\n"
                "\n"
                "No script yet: Warden 4 (Buddy), Merok (Buddy), Vorne (Buddy), Dastrel (Buddy),\n"
                "  Warden 5, Husk, Zog, Kolvar, Captain Orlek, Tenro, Osmer, Yarrel, Drovan,\n"
                "  Nerith.\n"
                "\n" +
                kAttentionHeading +
                "  - The walk through the game's start stopped at line 4096 of autoexec.cfg: 4096\n"
                "    files had run by then. Nothing from there on is read, so this report is\n"
                "    incomplete. Exec lines that run the same files over and over cause this:\n"
                "    remove those you do not need.\n"
                "  - The first-run marker firstruncheck.voxa says \"yes\", so the editor's next\n"
                "    start appends a whole block of 16 exec lines to autoexec.cfg and puts \"no\"\n"
                "    into the marker.\n");
  EXPECT_EQ(report.status, 1);
}

}  // namespace
