/*
 * Turns a run's counters into the sentences of its closing summary. Lines builds the first line
 * from the crystal counts and, when matching ran, adds a second on the sets, or on the refusal to
 * match. The lists of failed lines and excluded names hold only the first few entries, so their
 * true totals are passed alongside.
 */
#include "batch/RunSummary.h"

#include <charconv>

namespace ldfo::batch {

namespace {

std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "lines 3, 7 and 9", "… and 40 more" past the entries listed.
template <typename Entry, typename Text>
std::string List(const std::vector<Entry>& entries, std::uint64_t total, Text text) {
  std::string list;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The last entry gets " and " only if the list is complete. With 12 failures and 10 listed,
    // commas join all ten and " and 2 more" ends the list.
    if (i > 0) list += i + 1 == entries.size() && total == entries.size() ? " and " : ", ";
    list += text(entries[i]);
  }
  if (total > entries.size()) list += " and " + std::to_string(total - entries.size()) + " more";
  return list;
}

// The tolerance as the shortest text that reads back as it: 30, 0.1, 12.5.
std::string Hertz(double value) {
  char text[32];
  // to_chars without a precision ignores the locale and writes no terminating null, hence the
  // string is built up to result.ptr. The shortest form of any double fits in 32 characters.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string ListOfNumbers(const std::vector<std::uint64_t>& listed, std::uint64_t total) {
  return List(listed, total, [](std::uint64_t n) { return std::to_string(n); });
}

std::string ListOfNames(const std::vector<std::string>& listed, std::uint64_t total) {
  return List(listed, total, [](const std::string& s) { return s; });
}

std::vector<std::string> RunSummary::Lines() const {
  std::string line = Count(crystals, "crystal", "crystals") + " read: " + std::to_string(computed) +
                     " computed, " + std::to_string(failed) + " failed";
  if (failed > 0) {
    line += failed == 1 ? " (line " : " (lines ";
    line += ListOfNumbers(failedLines, failed) + ")";
  }
  line += "; " + Count(skippedLines, "line", "lines") + " skipped; " +
          Count(warnings, "warning", "warnings");
  std::vector<std::string> lines{line};
  if (!matching) return lines;

  const Matching& m = *matching;
  const std::string bounds =
      "of " + std::to_string(m.setSize) + " within " + Hertz(m.toleranceHz) + " Hz";
  if (m.refused) {
    lines.push_back("no sets " + bounds + " matched: the ids above are on more than one line");
    return lines;
  }
  // `bounds` starts with "of", so the nouns carry the space before it: "3 sets of 4 within 30 Hz".
  line = m.sets == 0 ? "no set " + bounds : Count(m.sets, "set ", "sets ") + bounds;
  line += ": " + Count(m.used, "crystal", "crystals") + " used, " + std::to_string(m.ldExcluded) +
          " left out by the Ld filter";
  // Exclusions and non-positive crystals add their details only when there are some; the unmatched
  // count always closes the line.
  if (m.ldExcluded > 0) {
    line += " (" + ListOfNames(m.ldExcludedNames, m.ldExcluded) + ")";
  }
  if (m.notPositive > 0) {
    line += ", " + std::to_string(m.notPositive) + " with Ld or Cq not positive";
  }
  line += ", " + std::to_string(m.unmatched) + " unmatched";
  lines.push_back(line);
  return lines;
}

}  // namespace ldfo::batch
