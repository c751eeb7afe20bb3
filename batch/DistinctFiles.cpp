/*
 * Finds outputs that would land on the input or on one another by comparing the platform's file
 * keys instead of the paths' spelling. The outputs are listed with their options, then each is
 * held against the input and the outputs listed before it; the first clash throws.
 */
#include "batch/DistinctFiles.h"

#include <optional>
#include <string>
#include <vector>

#include "batch/ExitCode.h"
#include "batch/platform/FileIdentity.h"

namespace ldfo::batch {

namespace {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

struct Output {
  const char* option;
  std::string path;
  // Empty when the platform gives no key for the path; such an output then takes no part in the
  // comparisons.
  std::optional<platform::FileKey> key;
};

std::optional<platform::FileKey> KeyOf(const std::string& path, int standard) {
  // "-" is not a path to look up but a descriptor already open, so its key comes from the
  // descriptor.
  return path == "-" ? platform::KeyOfOpenFile(standard) : platform::KeyOfPath(path);
}

std::string Shown(const std::string& path) { return path == "-" ? "standard output" : path; }

}  // namespace

void CheckDistinctFiles(const BatchOptions& options, int inputFd) {
  const std::optional<platform::FileKey> input =
      platform::KeyOfOpenFile(options.input == "-" ? kStandardInput : inputFd);
  // -o has to stay first in the list: the loop below exempts index 0 from the comparison with the
  // input.
  std::vector<Output> outputs = {{"-o", options.output, KeyOf(options.output, kStandardOutput)}};
  if (options.setsOut)
    outputs.push_back({"--sets-out", *options.setsOut, KeyOf(*options.setsOut, kStandardOutput)});
  if (options.plot)
    outputs.push_back({"--plot", *options.plot, KeyOf(*options.plot, kStandardOutput)});

  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const Output& a = outputs[i];
    if (!a.key) continue;
    if (i > 0 && input && *a.key == *input) {
      throw BatchError(ExitCode::Usage, "",
                       std::string(a.option) + " " + Shown(a.path) +
                           " names the input file: it would replace the measurements; "
                           "name another file");
    }
    // Looking only at earlier outputs takes each pair once. With -o and --plot on one file and no
    // --sets-out, the clash is found at i = 1, j = 0, and the message names -o first.
    for (std::size_t j = 0; j < i; ++j) {
      const Output& b = outputs[j];
      if (b.key && *a.key == *b.key) {
        throw BatchError(ExitCode::Usage, "",
                         std::string(b.option) + " " + Shown(b.path) + " and " + a.option + " " +
                             Shown(a.path) +
                             " name one file: one output would replace the "
                             "other; name two files");
      }
    }
  }
}

}  // namespace ldfo::batch
