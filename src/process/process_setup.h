#pragma once

// Readies the process for the program, before anything of its own opens a
// file: built as the first of the program's globals.
class ProcessSetup {
 public:
  ProcessSetup();
  ProcessSetup(const ProcessSetup&) = delete;
  ProcessSetup& operator=(const ProcessSetup&) = delete;
};
