// The stream string of the settings and high-score files: a signed 32-bit count, then the
// bytes. The empty text is stored as count 2 and 0x01 0x02.
#pragma once

#include "base/byte_io.h"

#include <string>

void write_stream_string(TByteWriter& writer, const std::string& text);
// False (and `at` unchanged) when the count is negative or larger than what is left.
bool read_stream_string(TByteReader& reader, std::string& text);
