#pragma once
// What must hold for the batch's CSV reader on any bytes:
//   - the bytes read in one piece and in small pieces (the first byte says how small, 1 to 16)
//     give the same records, lines, unclosed quotes and skipped records, or the same refusal;
//   - the records written back by the batch's CSV writer and read again are the same fields.
// The second byte chooses the delimiter (detected, ",", ";" or tab) and the record limit
// (the program's 64 MiB, or a few hundred bytes, so that skipping is reached); the rest is the
// file. Returns "" or what went wrong.

#include <string>
#include <string_view>

namespace ldfo::fuzz {

std::string CheckCsvReader(std::string_view bytes);

}  // namespace ldfo::fuzz
