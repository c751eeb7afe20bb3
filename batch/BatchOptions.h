#pragma once
// What the command line of ldfo-batch asks for, read with CLI11.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "batch/plot/PictureKind.h"

#include "batch/ColumnNames.h"

namespace ldfo::batch {

struct BatchOptions {
  std::string input = "-";   // "-": standard input
  std::string output = "-";  // "-": standard output
  // The fixture's capacitors in pF, as texts read by the core's text reader with a point; a
  // column of the same name in the file wins. The defaults are the window's default texts.
  std::string C1 = "22";
  std::string C2 = "360";
  std::string C3 = "220";
  std::string Cs = "6.3";
  std::optional<std::string> ppm;  // the counter reads this many parts per million high
  int ldDigits = 6;                // also Cq's
  int foDigits = 10;
  char delimiter = 0;          // 0: detected from the header row
  char32_t decimal = 0;        // 0: "," for a ";"-delimited file, else "."
  char outputDelimiter = 0;    // 0: the input's
  char32_t outputDecimal = 0;  // 0: the input's
  // Matching and the picture; with either, the whole batch is held.
  std::optional<int> setSize;
  std::optional<double> toleranceHz;
  std::optional<std::size_t> maxSets;
  std::optional<double> ldTolerancePct;
  std::optional<std::string> setsOut;
  std::optional<std::string> plot;
  std::optional<PictureKind> plotKind;  // with plot: from its name, SVG for a device or a pipe
  // --column KEY=NAME: the header's column NAME read as KEY (ColumnNames.h order), whatever the
  // usual names in the header.
  std::array<std::optional<std::string>, kReadColumnCount> columnNames;
  bool quiet = false;  // -q: no summary at the end

  bool HoldsBatch() const { return setSize.has_value() || plot.has_value(); }
};

// The options, or nothing when --help or --version was answered (on standard output). Throws
// BatchError (64) for a bad command line.
std::optional<BatchOptions> ParseOptions(int argc, char** argv);

}  // namespace ldfo::batch
