// Whole sessions of the editor on arbitrary bytes, in process and in memory:
// the first byte picks the marker, the rest is what the user types.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "session_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      SessionFault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "session fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
