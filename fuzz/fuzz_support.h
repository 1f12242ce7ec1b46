// What every fuzz target shares: a scratch folder of its own made current, the input written
// where the game looks for the file, and quiet message boxes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Enters a fresh scratch folder (once per process) holding an empty Klocki/ and dane/, and
// silences the message boxes. The fuzzer reads its corpus later, so give it absolute paths.
void enter_fuzz_folder();
// Writes the input to path (relative to the scratch folder) and returns path.
std::string write_fuzz_file(const std::string& path, const uint8_t* data, size_t size);
// Ends the process loudly, so the fuzzer keeps the input: a property of the reader broke.
[[noreturn]] void fuzz_fault(const char* what);
