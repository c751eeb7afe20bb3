#pragma once
// One crystal's inputs read from their texts and its results written as texts, exactly as the
// window's Calculate does it; ldfo-batch goes through the same two routines for every row, so
// that a row of a batch gives the digits the window would show for it.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/CrystalModel.h"

namespace ldfo {

class FrequencyCorrection;

// The fields of TCrystalInputs in the order they are read: C1, C2, C3, Cs, F1, F2.
inline constexpr std::size_t kCrystalInputCount = 6;
using CrystalInputTexts = std::array<std::optional<std::string_view>, kCrystalInputCount>;

// The text converted by NumberFromText and stored into a double at once. Raises EConvertError
// for a text that is not a number and EOverflow for a value beyond the double range; a value
// below it becomes a subnormal or zero without notice.
double StoredInput(std::string_view text);

// Reads the fields in order, each converted and stored before the next is looked at, so that the
// first wrong field raises its error and the later ones are never read. A field without a text
// keeps its value from `preset`. With a correction, F1 and F2 are corrected in extended precision
// between their conversion and their store (FrequencyCorrection.h); without one they are stored
// as read.
TCrystalInputs ReadCrystalInputs(const CrystalInputTexts& texts, const TCrystalInputs& preset = {},
                                 const FrequencyCorrection* correction = nullptr);

// Appends the result, widened to extended, as GeneralNumberText writes it with `digits`
// significant digits (2..18; others are brought into that range).
void AppendResultText(std::string& out, double value, int digits);

}  // namespace ldfo
