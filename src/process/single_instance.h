#pragma once

#include <cstdint>

// Keeps a second copy of the program from running beside the first. The
// claim is made once, when the object is built, and held until it is
// destroyed or the process ends, however it ends.
class CLimitSingleInstance {
 public:
  // The last-error code that says the name was claimed already.
  static constexpr std::uint32_t kAlreadyExists = 183;

  CLimitSingleInstance();
  ~CLimitSingleInstance();
  CLimitSingleInstance(const CLimitSingleInstance&) = delete;
  CLimitSingleInstance& operator=(const CLimitSingleInstance&) = delete;

  bool IsAnotherInstanceRunning() const { return m_LastError == kAlreadyExists; }

 private:
  // What no handle looks like: the claim could not be set up, or is let go.
  static constexpr std::intptr_t kNoHandle = -1;

  std::uint32_t m_LastError;
  // The system's handle of the claim: a mutex on Windows, a lock file's
  // descriptor elsewhere.
  std::intptr_t m_MutexHandle;
};
