#include "console/program_output.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

#include "console/descriptor_buffer.h"

namespace {

DescriptorBuffer g_Buffer(STDOUT_FILENO);
std::ostream g_Output(&g_Buffer);

}  // namespace

std::ostream& ProgramOutput() {
  return g_Output;
}

std::string OutputFailure() {
  return std::strerror(g_Buffer.error());
}

// A closed output is found by the process's setup, which opens the null
// device in its place.
bool OutputWritable() {
  return true;
}

bool OutputIsTerminal() {
  return isatty(STDOUT_FILENO) != 0;
}

std::size_t TerminalColumns() {
  winsize size{};
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

void PauseIfOwnConsole() {}
