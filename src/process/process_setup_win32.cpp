#include "process/process_setup.h"

#include <windows.h>

// Windows gives every console process its standard handles and ends none for
// a lost reader or a file's size: there is only the output to look at, which
// a launcher may have left without a handle.
ProcessSetup::ProcessSetup() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  outputClosed_ = output == nullptr || output == INVALID_HANDLE_VALUE;
}
