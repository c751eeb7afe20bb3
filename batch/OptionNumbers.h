#pragma once
// The numbers of the matching options, read as a shell command writes them and refused in plain
// words: "--tolerance: '30Hz' is not a number", never a bound of 309 digits.

#include <cstddef>
#include <string_view>

namespace ldfo::batch {

// Each throws BatchError (64) with the option's name and the text as given.
// A whole number from `lowest` to `highest`.
int WholeNumberIn(std::string_view option, std::string_view text, int lowest, int highest);
// A whole number of at least 1.
std::size_t CountOfAtLeastOne(std::string_view option, std::string_view text);
// A finite number of at least 0, or with `aboveZero` above 0; "nan" and "inf" are no number.
double FiniteNumber(std::string_view option, std::string_view text, bool aboveZero);

}  // namespace ldfo::batch
