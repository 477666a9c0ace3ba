#include "process/process_setup.h"

// Windows gives every console process its standard handles and ends none for
// a lost reader or a file's size: there is nothing to ready.
ProcessSetup::ProcessSetup() = default;
