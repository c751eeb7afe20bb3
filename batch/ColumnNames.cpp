/*
 * Finds a column by comparing names in index order. Only A to Z are folded, so the locale plays no
 * part and other bytes must match exactly.
 */
#include "batch/ColumnNames.h"

namespace ldfo::batch {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<std::size_t> ReadColumnOf(std::string_view name) {
  for (std::size_t k = 0; k < kReadColumnCount; ++k) {
    if (SameLetters(name, kReadColumnNames[k])) return k;
  }
  return std::nullopt;
}

}  // namespace ldfo::batch
