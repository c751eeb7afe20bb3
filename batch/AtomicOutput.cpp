#include "batch/AtomicOutput.h"

#include "batch/platform/TerminationSignals.h"

namespace ldfo::batch {

void CommitTogether(const std::vector<AtomicOutput*>& outputs) {
  for (AtomicOutput* output : outputs) output->Complete();
  // A signal now waits for the last rename: the outputs change together, or not at all.
  const platform::TerminationHeld held;
  for (AtomicOutput* output : outputs) output->Publish();
}

void RemoveTemporariesOnSignal() { platform::RemoveTemporariesOnTermination(); }

}  // namespace ldfo::batch
