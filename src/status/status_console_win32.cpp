#include "status/status_console.h"

#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "files/utf16.h"

namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console shows text handed to it as UTF-16 in whatever letters, where the
// bytes of UTF-8 would come out in its code page. A character whose bytes
// are cut by the end of the buffer waits for the rest.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {
    setp(buffer_, buffer_ + sizeof buffer_);
  }

 protected:
  int_type overflow(int_type c) override {
    sync();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      sputc(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
  }

  int sync() override {
    const std::size_t whole = Whole(static_cast<std::size_t>(pptr() - pbase()));
    std::wstring wide;
    DWORD written;
    if (Widen(std::string_view(pbase(), whole), &wide)) {
      WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
      WriteConsoleA(console_, pbase(), static_cast<DWORD>(whole), &written, nullptr);
    }
    const std::string rest(pbase() + whole, pptr());
    setp(buffer_, buffer_ + sizeof buffer_);
    sputn(rest.data(), static_cast<std::streamsize>(rest.size()));
    return 0;
  }

 private:
  // How many of the first `size` bytes make whole characters.
  std::size_t Whole(std::size_t size) const {
    std::size_t start = size;
    while (start > 0 && size - start < 4 && (buffer_[start - 1] & 0xC0) == 0x80) {
      --start;
    }
    if (start == 0) {
      return size;
    }
    const auto lead = static_cast<unsigned char>(buffer_[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return size - (start - 1) < length ? start - 1 : size;
  }

  HANDLE console_;
  char buffer_[4096];
};

}  // namespace

std::ostream& StatusOutput() {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!IsConsole(output)) {
    return std::cout;
  }
  static ConsoleBuffer buffer(output);
  static std::ostream console(&buffer);
  return console;
}

bool OutputIsTerminal() {
  return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

// A console made for the program alone lists no other process: one started
// from a console shares it with that console's shell.
void PauseIfOwnConsole() {
  DWORD processes[2];
  if (!OutputIsTerminal() || GetConsoleProcessList(processes, 2) != 1) {
    return;
  }
  StatusOutput() << "Press Enter to close." << std::flush;
  std::string line;
  std::getline(std::cin, line);
}
