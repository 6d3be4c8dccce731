// Reading a file whole, for the small files the program takes in at once
// (settings, language files, tables to be copied).
#pragma once

#include <string>

namespace pelk {

// The whole file into `out`; false, with `errorCode` (when given) set to
// the errno value, when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out, int* errorCode = nullptr);

}  // namespace pelk
