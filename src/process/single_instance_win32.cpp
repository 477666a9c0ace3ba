/*
 * Claims the name through a named Windows mutex; the last error, read straight after creation,
 * tells whether another copy made it first.
 */
#include "process/single_instance.h"

#include <windows.h>

CLimitSingleInstance::CLimitSingleInstance() {
  const HANDLE mutex = CreateMutexA(NULL, FALSE, "VOXAMutex");
  m_LastError = GetLastError();
  m_MutexHandle = mutex != NULL ? reinterpret_cast<std::intptr_t>(mutex) : kNoHandle;
}

CLimitSingleInstance::~CLimitSingleInstance() {
  if (m_MutexHandle != kNoHandle) {
    CloseHandle(reinterpret_cast<HANDLE>(m_MutexHandle));
    m_MutexHandle = kNoHandle;
  }
}
