#pragma once
// What a run did, said on standard error at its end (off with -q): the crystals read, computed
// and failed, the lines skipped, the warnings, and with matching the sets found and what became
// of every crystal. A list of lines or names is cut after its first kListed entries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ldfo::batch {

struct RunSummary {
  static constexpr std::size_t kListed = 10;

  std::uint64_t crystals = 0;  // records after the header that are no empty line
  std::uint64_t computed = 0;
  std::uint64_t failed = 0;
  std::vector<std::uint64_t> failedLines;  // the first kListed
  std::uint64_t skippedLines = 0;          // blank, empty (";;;") and title lines
  std::uint64_t warnings = 0;              // warnings said on standard error

  // With matching: the bounds, and what the matching made of the crystals.
  struct Matching {
    int setSize = 0;
    double toleranceHz = 0;
    bool refused = false;  // duplicate ids: nothing matched
    std::size_t sets = 0;
    std::size_t used = 0;
    std::size_t ldExcluded = 0;
    std::vector<std::string> ldExcludedNames;  // the first kListed
    std::size_t notPositive = 0;               // Ld or Cq not positive: in no set
    std::size_t unmatched = 0;
  };
  std::optional<Matching> matching;

  void NoteFailed(std::uint64_t line) {
    ++failed;
    if (failedLines.size() < kListed) failedLines.push_back(line);
  }
  // The summary's lines, each without its "ldfo-batch: FILE: " and its line break.
  std::vector<std::string> Lines() const;
};

// "3, 7 and 9", or "3, 7, … and 40 more" when `total` exceeds the numbers listed.
std::string ListOfNumbers(const std::vector<std::uint64_t>& listed, std::uint64_t total);
std::string ListOfNames(const std::vector<std::string>& listed, std::uint64_t total);

}  // namespace ldfo::batch
