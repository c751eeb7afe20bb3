/*
 * Backtracking search over index-ordered crystals. Visit settles the lowest undecided one,
 * Complete fills the set it starts and calls Visit again for the next, and each call leaves used_
 * as it found it.
 */
#include "tests/batch_match/ExhaustiveMatch.h"

#include <algorithm>
#include <limits>

#include "tests/batch_match/ReferenceSpread.h"

namespace ldfo::batch {
namespace {

class Search {
 public:
  Search(const std::vector<double>& fo, int setSize, double toleranceHz, std::size_t cap)
      : fo_(fo),
        setSize_(static_cast<std::size_t>(setSize)),
        tolerance_(toleranceHz),
        cap_(cap),
        used_(fo.size(), false) {}

  ExhaustiveBest Run() {
    Visit(0, 0, 0);
    return best_;
  }

 private:
  void Consider(std::size_t sets, std::int64_t total) {
    // More sets beat a smaller spread: 2 sets at 90 replace 1 set at 5.
    if (sets > best_.sets || (sets == best_.sets && total < best_.totalSpread)) {
      best_ = {sets, total};
    }
  }

  // The lowest-numbered crystal not yet decided is either in no set or the first of a new one.
  void Visit(std::size_t from, std::size_t sets, std::int64_t total) {
    while (from < fo_.size() && used_[from]) ++from;
    Consider(sets, total);
    if (from == fo_.size() || sets == cap_) return;
    // The mark stays on in both branches, because Visit restarts from 0 after a full set and would
    // otherwise pick up a crystal already left out.
    used_[from] = true;
    Visit(from + 1, sets, total);  // left out for good
    members_.assign(1, from);
    Complete(from + 1, sets, total);
    used_[from] = false;
  }

  void Complete(std::size_t next, std::size_t sets, std::int64_t total) {
    if (members_.size() == setSize_) {
      // Members are in index order, not Fo order, so the extremes have to be searched for.
      double lowest = fo_[members_[0]];
      double highest = lowest;
      for (const std::size_t m : members_) {
        lowest = std::min(lowest, fo_[m]);
        highest = std::max(highest, fo_[m]);
      }
      if (!ReferenceWithin(lowest, highest, tolerance_)) return;
      // Every member is already marked; the sets after this one start afresh.
      const std::vector<std::size_t> saved = members_;
      Visit(0, sets + 1, total + LastPlaces(highest) - LastPlaces(lowest));
      // The nested Visit has overwritten members_, and the caller's pop_back needs this set back.
      members_ = saved;
      return;
    }
    // Taking only higher indices forms each combination once: {0, 2} but not {2, 0}.
    for (std::size_t k = next; k < fo_.size(); ++k) {
      if (used_[k]) continue;
      used_[k] = true;
      members_.push_back(k);
      Complete(k + 1, sets, total);
      members_.pop_back();
      used_[k] = false;
    }
  }

  // Held by reference, so the vector must outlive the Search.
  const std::vector<double>& fo_;
  std::size_t setSize_;
  double tolerance_;
  std::size_t cap_;
  std::vector<bool> used_;
  std::vector<std::size_t> members_;
  ExhaustiveBest best_;
};

}  // namespace

ExhaustiveBest ExhaustiveMatch(const std::vector<double>& foKHz, int setSize, double toleranceHz,
                               std::optional<std::size_t> cap) {
  return Search(foKHz, setSize, toleranceHz, cap.value_or(std::numeric_limits<std::size_t>::max()))
      .Run();
}

}  // namespace ldfo::batch
