#pragma once
// The columns the batch reads, by the names a header gives them: the crystal's id and the core's
// six inputs in its reading order (C1, C2, C3, Cs, F1, F2).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/CrystalReading.h"

namespace ldfo::batch {

inline constexpr std::size_t kIdColumn = kCrystalInputCount;  // after the six inputs
inline constexpr std::size_t kReadColumnCount = kCrystalInputCount + 1;
inline constexpr std::array<std::string_view, kReadColumnCount> kReadColumnNames = {
    "C1", "C2", "C3", "Cs", "F1", "F2", "id"};
inline constexpr std::size_t kFirstFrequency = 4;  // F1 and F2, the measurement itself

// The index of the column `name` stands for, without regard to ASCII case; none for another.
std::optional<std::size_t> ReadColumnOf(std::string_view name);

// ASCII letters compared without regard to case.
bool SameLetters(std::string_view a, std::string_view b);

}  // namespace ldfo::batch
