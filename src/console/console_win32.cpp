#include <cstdlib>
#include <iostream>

#include "console/console.h"

#include <windows.h>

namespace {

// The console's attribute as the program found it, and whether standard
// output is a console at all: where it is none, no colour is set, and none
// given back.
WORD g_StartAttribute = 0;
bool g_OnConsole = false;

// Taken by every change of the attribute. Once the attribute has been given
// back, at the end, no colour is set any more, whichever thread got there
// first: the control handler runs on a thread of its own.
SRWLOCK g_Lock = SRWLOCK_INIT;
bool g_GivenBack = false;

HANDLE StandardOutput() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

void GiveBack() {
  AcquireSRWLockExclusive(&g_Lock);
  if (!g_GivenBack) {
    g_GivenBack = true;
    SetConsoleTextAttribute(StandardOutput(), g_StartAttribute);
  }
  ReleaseSRWLockExclusive(&g_Lock);
}

void GiveBackAtExit() {
  std::cout.flush();
  GiveBack();
}

// Ctrl-C, Ctrl-Break, a closed window: the attribute goes back, then the
// next handler, the system's, ends the program as it would have.
BOOL WINAPI GiveBackOnEvent(DWORD) {
  GiveBack();
  return FALSE;
}

// The console's attribute is ours to give back once we change it: at the end
// of the program, however it ends.
void GiveBackWhenEnding() {
  std::atexit(GiveBackAtExit);
  SetConsoleCtrlHandler(GiveBackOnEvent, TRUE);
}

void SetAttribute(std::ostream& out, ConsoleColour colour) {
  // The console colours text as it reaches the screen, so whatever is still
  // buffered must get there in the colour it was written in.
  out.flush();
  if (!g_OnConsole) {
    return;
  }
  static const bool armed = (GiveBackWhenEnding(), true);
  (void)armed;
  AcquireSRWLockExclusive(&g_Lock);
  if (!g_GivenBack) {
    SetConsoleTextAttribute(StandardOutput(), colour);
  }
  ReleaseSRWLockExclusive(&g_Lock);
}

}  // namespace

Console StandardConsole() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  g_OnConsole = GetConsoleScreenBufferInfo(StandardOutput(), &info) != 0;
  g_StartAttribute = g_OnConsole ? info.wAttributes : 0;
  return Console{std::cin, std::cout, SetAttribute};
}
