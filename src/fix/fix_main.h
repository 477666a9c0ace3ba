#pragma once

#include <string>
#include <vector>

// The fixer, given the words of its command line after its own name, in
// UTF-8; returns its exit status. Each platform's entry point hands it the
// words as that platform has them.
int FixMain(const std::vector<std::string>& args);
