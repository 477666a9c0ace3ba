// Shows what a program leaves behind in the console it shares. With no
// arguments, prints the console's text attribute, as "console attribute
// 0x1f". Given an attribute in hex and a command line, it first makes that
// the console's attribute, runs the command in the same console and waits
// for its end, then prints the command's exit code and the attribute, as
// "exit code 0xc000013a, console attribute 0x1f". Ctrl-C and Ctrl-Break
// reach the command, and leave this program running.

#include <cstdio>
#include <cstdlib>

#include <windows.h>

namespace {

BOOL WINAPI OutliveTheCommand(DWORD) {
  return TRUE;
}

char* SkipBlanks(char* text) {
  while (*text == ' ') {
    ++text;
  }
  return text;
}

// The command line this program was given, without its own name.
char* Arguments(char* line) {
  const bool quoted = *line == '"';
  for (++line; *line != '\0' && (quoted ? *line != '"' : *line != ' '); ++line) {
  }
  return SkipBlanks(quoted && *line == '"' ? line + 1 : line);
}

// Runs `command` in this console; returns its exit code.
DWORD Run(char* command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return GetLastError();
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

}  // namespace

int main() {
  SetConsoleCtrlHandler(OutliveTheCommand, TRUE);
  const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  char* arguments = Arguments(GetCommandLineA());
  if (*arguments != '\0') {
    char* command = arguments;
    SetConsoleTextAttribute(console, static_cast<WORD>(std::strtoul(arguments, &command, 16)));
    const DWORD code = Run(SkipBlanks(command));
    std::printf("exit code 0x%lx, ", static_cast<unsigned long>(code));
  }
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) {
    std::puts("no console");
    return 1;
  }
  std::printf("console attribute 0x%02x\n", static_cast<unsigned>(info.wAttributes & 0xff));
  return 0;
}
