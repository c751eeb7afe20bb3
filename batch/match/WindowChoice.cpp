#include "batch/match/WindowChoice.h"

#include <array>
#include <utility>

namespace ldfo::batch {
namespace {

// The programme looks back at most N <= 14 prefixes; a ring of 16 holds them.
constexpr std::size_t kRing = 16;

struct Prefix {
  GridUnits value = 0;  // total cost - penalty x runs
  std::size_t runs = 0;
};

}  // namespace

WindowChoice::WindowChoice(std::vector<GridUnits> costs, std::size_t runLength)
    : costs_(std::move(costs)), runLength_(runLength) {}

WindowChoice::Pass WindowChoice::Run(Prefer prefer, GridUnits penalty, bool keepChoices) const {
  const std::size_t n = costs_.size();
  Pass pass;
  if (keepChoices) pass.closes.assign(n + 1, 0);
  std::array<Prefix, kRing> ring{};
  for (std::size_t p = 1; p <= n; ++p) {
    Prefix best = ring[(p - 1) % kRing];  // crystal p - 1 left out
    const GridUnits cost = costs_[p - 1];
    if (cost != kNoRun) {
      const Prefix& before = ring[(p - runLength_) % kRing];
      const Prefix closed{before.value + cost - penalty, before.runs + 1};
      const bool better =
          prefer == Prefer::kMostRuns
              ? closed.runs > best.runs || (closed.runs == best.runs && closed.value < best.value)
              : closed.value < best.value ||
                    (closed.value == best.value &&
                     (prefer == Prefer::kFewerOnTie ? closed.runs < best.runs
                                                    : closed.runs > best.runs));
      if (better) {
        best = closed;
        if (keepChoices) pass.closes[p] = 1;
      }
    }
    ring[p % kRing] = best;
  }
  pass.runs = ring[n % kRing].runs;
  return pass;
}

std::vector<std::size_t> WindowChoice::Ends(const Pass& pass) const {
  std::vector<std::size_t> ends(pass.runs);
  std::size_t p = costs_.size();
  std::size_t k = pass.runs;
  while (k > 0) {
    if (pass.closes[p]) {
      ends[--k] = p - 1;
      p -= runLength_;
    } else {
      --p;
    }
  }
  return ends;
}

GridUnits WindowChoice::Total(const std::vector<std::size_t>& ends) const {
  GridUnits total = 0;
  for (const std::size_t e : ends) total += costs_[e];
  return total;
}

std::vector<std::size_t> WindowChoice::Most() const {
  return Ends(Run(Prefer::kMostRuns, 0, true));
}

std::vector<std::size_t> WindowChoice::AtMost(std::size_t cap) const {
  std::vector<std::size_t> most = Most();
  if (most.size() <= cap) return most;
  if (cap == 0) return {};
  // The marginal cost of a run never exceeds the total of the most runs (convexity), so with a
  // penalty above it every run pays; bisect for the least penalty at which cap runs are among
  // the best. Costs are integers, so are the marginal costs, and an integer penalty suffices.
  GridUnits low = 0;
  GridUnits high = Total(most) + 1;
  while (low < high) {
    const GridUnits middle = low + (high - low) / 2;
    if (Run(Prefer::kMoreOnTie, middle, false).runs >= cap) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  const std::vector<std::size_t> fewer = Ends(Run(Prefer::kFewerOnTie, low, true));
  if (fewer.size() == cap) return fewer;
  const std::vector<std::size_t> more = Ends(Run(Prefer::kMoreOnTie, low, true));
  if (more.size() == cap) return more;
  return Trade(fewer, more, cap);
}

// Both answers are best under the same penalty. Runs of the two that overlap form groups along
// the Fo order; a group holds at most one run more of one answer than of the other (a run of N
// meets at most two disjoint runs of N). Taking a group from the other answer keeps the sum of
// the two answers' penalised costs, so both stay best: trading groups where `more` has the extra
// run walks from `fewer` one run at a time, at the best cost for every count on the way.
std::vector<std::size_t> WindowChoice::Trade(const std::vector<std::size_t>& fewer,
                                             const std::vector<std::size_t>& more,
                                             std::size_t cap) const {
  std::vector<std::size_t> chosen;
  std::size_t runs = fewer.size();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < fewer.size() || j < more.size()) {
    std::vector<std::size_t> fromFewer;
    std::vector<std::size_t> fromMore;
    std::size_t groupEnd = 0;
    bool first = true;
    // Runs are compared by their ends: same length, so the same order as by their starts.
    while (i < fewer.size() || j < more.size()) {
      const bool takeFewer = j == more.size() || (i < fewer.size() && fewer[i] <= more[j]);
      const std::size_t end = takeFewer ? fewer[i] : more[j];
      if (!first && end - runLength_ + 1 > groupEnd) break;
      first = false;
      groupEnd = end;
      if (takeFewer) {
        fromFewer.push_back(fewer[i++]);
      } else {
        fromMore.push_back(more[j++]);
      }
    }
    if (runs < cap && fromMore.size() > fromFewer.size()) {
      runs += fromMore.size() - fromFewer.size();
      chosen.insert(chosen.end(), fromMore.begin(), fromMore.end());
    } else {
      chosen.insert(chosen.end(), fromFewer.begin(), fromFewer.end());
    }
  }
  return chosen;
}

}  // namespace ldfo::batch
