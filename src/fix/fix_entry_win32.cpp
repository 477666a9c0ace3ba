#include "files/utf16.h"
#include "fix/fix_main.h"

// The wide entry point gets the command line in the letters it was typed in,
// whatever the system's code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    words.push_back(Narrow(argv[i]));
  }
  return FixMain(words);
}
