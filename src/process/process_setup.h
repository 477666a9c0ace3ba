#pragma once

// Readies the process for the program, before anything of its own opens a
// file: built as the first of the program's globals.
class ProcessSetup {
 public:
  ProcessSetup();
  ProcessSetup(const ProcessSetup&) = delete;
  ProcessSetup& operator=(const ProcessSetup&) = delete;

  // Standard output was closed when the program started, so that nothing it
  // writes there can reach anyone.
  bool OutputWasClosed() const { return outputClosed_; }

 private:
  bool outputClosed_ = false;
};
