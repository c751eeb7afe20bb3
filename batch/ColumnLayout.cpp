#include "batch/ColumnLayout.h"

#include <string>

#include "batch/ExitCode.h"

namespace ldfo::batch {

namespace {

constexpr std::array<std::string_view, kCrystalInputCount> kInputNames = {"C1", "C2", "C3",
                                                                          "Cs", "F1", "F2"};
constexpr std::size_t kFirstRequired = 4;  // F1 and F2 are the measurement itself

std::string_view Trimmed(std::string_view name) {
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void Take(std::optional<std::size_t>& column, std::size_t index, std::string_view name,
          const std::string& place) {
  if (column) {
    throw BatchError(ExitCode::DataError, place,
                     "the header names column " + std::string(name) + " twice");
  }
  column = index;
}

}  // namespace

ColumnLayout ColumnLayout::FromHeader(const std::vector<std::string_view>& header,
                                      const std::string& place) {
  ColumnLayout layout;
  layout.width = header.size();
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = Trimmed(header[i]);
    if (SameName(name, "id")) Take(layout.id, i, "id", place);
    for (std::size_t k = 0; k < kCrystalInputCount; ++k) {
      if (SameName(name, kInputNames[k])) Take(layout.inputs[k], i, kInputNames[k], place);
    }
  }
  std::string missing;
  int count = 0;
  for (std::size_t k = kFirstRequired; k < kCrystalInputCount; ++k) {
    if (layout.inputs[k]) continue;
    if (count++ > 0) missing += " and ";
    missing += kInputNames[k];
  }
  if (count > 0) {
    throw BatchError(
        ExitCode::DataError, place,
        std::string(count > 1 ? "the header has no columns " : "the header has no column ") +
            missing + " (kHz), which every row needs");
  }
  return layout;
}

}  // namespace ldfo::batch
