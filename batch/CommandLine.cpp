#include "batch/CommandLine.h"

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "batch/AtomicOutput.h"
#include "batch/BatchOptions.h"
#include "batch/BatchRun.h"
#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"
#include "batch/platform/StandardStreams.h"
#include "calc/float/FloatUnit.h"

namespace {
constexpr int kInternalError = 70;  // EX_SOFTWARE
}  // namespace

namespace ldfo::batch {

int RunCommandLine(int argc, char** argv) {
  platform::OpenClosedStandardStreams();
  ldfo::ResetFloatUnit();
  try {
    const std::optional<BatchOptions> options = ParseOptions(argc, argv);
    if (!options) return static_cast<int>(ExitCode::Ok);
    // The process's own business, not the run's: a run in another process (a test, a fuzzer)
    // keeps that process's handlers.
    RemoveTemporariesOnSignal();
    return static_cast<int>(RunBatch(*options));
  } catch (const BatchError& e) {
    Diagnose(e.Where(), e.what());
    if (e.Code() == ExitCode::Usage) {
      Diagnose("", "try '" + std::string(kProgramName) + " --help' for more information");
    }
    return static_cast<int>(e.Code());
  } catch (const std::bad_alloc&) {
    Diagnose("", "out of memory");
    return static_cast<int>(ExitCode::IoError);
  } catch (const std::exception& e) {
    // Nothing of ours throws anything else; should a library, the run still ends with a word.
    Diagnose("", e.what());
    return kInternalError;
  }
}

}  // namespace ldfo::batch
