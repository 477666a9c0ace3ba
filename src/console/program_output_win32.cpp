#include "console/program_output.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "console/console_text.h"

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console takes the text as UTF-16. A character whose bytes are cut by the
// end of the buffer waits for the rest.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    std::u16string wide;
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t whole = AppendUtf16(std::string_view(pbase(), size), &wide);
    DWORD written = 0;
    const bool done =
        wide.empty() || WriteConsoleW(console_, reinterpret_cast<const wchar_t*>(wide.data()),
                                      static_cast<DWORD>(wide.size()), &written, nullptr) != 0;
    const std::string rest(pbase() + whole, pptr());
    setp(buffer_, buffer_ + sizeof buffer_);
    sputn(rest.data(), static_cast<std::streamsize>(rest.size()));
    return done ? 0 : -1;
  }

 private:
  HANDLE console_;
  char buffer_[4096];
};

HANDLE StandardOutput() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

}  // namespace

std::ostream& ProgramOutput() {
  if (!IsConsole(StandardOutput())) {
    return std::cout;
  }
  static ConsoleBuffer buffer(StandardOutput());
  static std::ostream console(&buffer);
  return console;
}

// The system's reason where the C library's own would hide it, as it does
// for a reader gone away; else the C library's.
std::string OutputFailure() {
  switch (_doserrno) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
    case ERROR_PIPE_NOT_CONNECTED:
      return "Broken pipe";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_INVALID_HANDLE:
      return "Bad file descriptor";
    default:
      return std::strerror(errno);
  }
}

// A write of nothing to a file changes nothing, and fails where the handle
// takes no writes.
bool OutputWritable() {
  const HANDLE output = StandardOutput();
  DWORD written = 0;
  return GetFileType(output) != FILE_TYPE_DISK || WriteFile(output, "", 0, &written, nullptr) ||
         GetLastError() != ERROR_INVALID_HANDLE;
}

bool OutputIsTerminal() {
  return IsConsole(StandardOutput());
}

std::size_t TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(StandardOutput(), &info) == 0) {
    return 0;
  }
  return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

// A console made for the program alone lists no other process: one started
// from a console shares it with that console's shell.
void PauseIfOwnConsole() {
  DWORD processes[2];
  if (!OutputIsTerminal() || GetConsoleProcessList(processes, 2) != 1) {
    return;
  }
  ProgramOutput() << "Press Enter to close." << std::flush;
  std::string line;
  std::getline(std::cin, line);
}
