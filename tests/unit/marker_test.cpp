// The first-run marker's rule, which the editor starts by and the status
// program predicts that start with: the first word, exactly, with case.

#include "game/marker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "memory_folder.h"

namespace {

TEST(Marker, FirstWordAloneCounts) {
  const std::optional<std::string> kNone;
  const struct {
    std::optional<std::string> marker;
    MarkerWord meaning;
  } cases[] = {
      {"yes", MarkerWord::kYes},
      {"yes\n", MarkerWord::kYes},
      {" \t\nyes  \n", MarkerWord::kYes},
      {"yes no", MarkerWord::kYes},
      {"\v\fyes\r\n", MarkerWord::kYes},
      {"no", MarkerWord::kNo},
      {"no\n", MarkerWord::kNo},
      {"\r\nno\r\n", MarkerWord::kNo},
      {" \t\r\nno  yes", MarkerWord::kNo},
      {kNone, MarkerWord::kNeither},
      {"", MarkerWord::kNeither},
      {"\n \r\n\v\f\t", MarkerWord::kNeither},
      {"YES", MarkerWord::kNeither},
      {"Yes", MarkerWord::kNeither},
      {"No", MarkerWord::kNeither},
      {"yes.", MarkerWord::kNeither},
      {"yesno", MarkerWord::kNeither},
      {"noyes", MarkerWord::kNeither},
      {"yess", MarkerWord::kNeither},
      {"nox", MarkerWord::kNeither},
      {"yes" + std::string(100'000, 's'), MarkerWord::kNeither},
      {std::string("no\0", 3), MarkerWord::kNeither},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.marker.value_or("(none)").substr(0, 20)));
    MemoryFolder folder;
    if (c.marker) {
      folder.files["firstruncheck.voxa"] = *c.marker;
    }
    const MarkerRead read = ReadMarkerWord(folder);
    EXPECT_EQ(read.state, c.marker ? ReadState::kRead : ReadState::kMissing);
    EXPECT_EQ(MeaningOf(read.word), c.meaning);
    EXPECT_LE(read.word.size(), kMarkerMeaningBytes);
    EXPECT_FALSE(folder.Has("firstruncheck.voxa") && !c.marker);
  }
}

// What is kept of a word is as much as the caller asks for, never less than
// its meaning needs.
TEST(Marker, WordIsKeptAsFarAsAsked) {
  MemoryFolder folder;
  folder.files["firstruncheck.voxa"] = "\n  yesterday and more";
  EXPECT_EQ(ReadMarkerWord(folder, 6).word, "yester");
  EXPECT_EQ(ReadMarkerWord(folder, 100).word, "yesterday");
  EXPECT_EQ(ReadMarkerWord(folder, 1).word, "yest");
  folder.entries["firstruncheck.voxa"] = EntryState::kFolder;
  EXPECT_EQ(ReadMarkerWord(folder).state, ReadState::kUnreadable);
}

}  // namespace
