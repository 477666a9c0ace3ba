#pragma once

// The real file code's tests run in a scratch folder made the process's
// working folder, where the program's bare file names land.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "files/working_folder.h"
#include "scratch_dir.h"

// The file's first word, read no further than the editor reads the marker.
inline std::string FirstWordOf(GameFolder& folder, std::string_view name) {
  std::string word;
  folder.FirstWord(name, 4, &word);
  return word;
}

class InWorkingFolder : public testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(home_); }

  ScratchDir dir;
  WorkingFolder folder;

 private:
  std::filesystem::path home_;
};
