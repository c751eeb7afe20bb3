/*
 * Builds the batches the plot tests draw, with crystals placed by their offset in Hz from a given
 * median. Sets, the median and Ld exclusions are assigned by hand; nothing is matched or filtered
 * here. The random batches use fixed seeds, so they repeat from run to run with one standard
 * library, though another may turn the same seed into other normal values.
 */
#include "tests/batch_plot/PlotFixtures.h"

#include <algorithm>
#include <random>
#include <utility>

namespace ldfo::batch {

PlotCrystal CrystalAt(std::string id, double offsetHz, double ldMH, int set) {
  // Hz to kHz: an offset of -80 gives 9999.92 kHz.
  return {std::move(id), kMedianKHz + offsetHz / 1000.0, ldMH, set};
}

PlotInput Separated() {
  PlotInput input{{}, {"F13"}, kMedianKHz, 2, 25.0};
  const double offsets[] = {-100, -80, -62, -45, -30, -12, 0, 12, 30, 55, 80, 110};
  const int sets[] = {1, 1, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) {
    input.crystals.push_back(
        CrystalAt("S" + std::to_string(i + 1), offsets[i], 18.0 + 0.1 * i, sets[i]));
  }
  input.crystals[4].ldExcluded = true;
  return input;
}

PlotInput FortyOfOneBatch() {
  PlotInput input{{}, {"Q17"}, 9999.8312, 4, 12.0};
  std::mt19937_64 random(40);
  std::normal_distribution<double> offset(0.0, 60.0);
  std::normal_distribution<double> ld(18.2, 0.15);
  for (int i = 0; i < 40; ++i) {
    input.crystals.push_back(
        {"Q" + std::to_string(i + 1), input.medianFoKHz + offset(random) / 1000.0, ld(random), 0});
  }
  // Three sets of four neighbours in Fo, as the matching would hand them over.
  std::vector<std::size_t> order(input.crystals.size());
  // Sorts indices rather than crystals, so the ids Q1 to Q40 stay in the order drawn.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return input.crystals[a].foKHz < input.crystals[b].foKHz;
  });
  for (int set = 0; set < 3; ++set) {
    // Ranks 10 to 13, 16 to 19 and 22 to 25 in Fo, which leaves two crystals in no set between
    // neighbouring sets.
    for (int k = 0; k < 4; ++k) input.crystals[order[10 + set * 6 + k]].set = set + 1;
  }
  // One of odd Ld, which the Ld filter left out.
  input.crystals[order[5]].ldMH = 19.6;
  // Rank 5 lies below the first set's rank 10, so the excluded crystal keeps set 0.
  input.crystals[order[5]].ldExcluded = true;
  return input;
}

PlotInput AllEqual(int n) {
  PlotInput input{{}, {}, kMedianKHz, 0, 0.0};
  for (int i = 0; i < n; ++i)
    input.crystals.push_back(CrystalAt("E" + std::to_string(i), 0, 18, 0));
  return input;
}

PlotInput Crowd() {
  PlotInput input{{}, {}, kMedianKHz, 0, 0.0};
  std::mt19937_64 random(2000);
  std::normal_distribution<double> offset(0.0, 40.0);
  std::normal_distribution<double> ld(18.2, 0.15);
  for (int i = 0; i < 2000; ++i) {
    input.crystals.push_back(CrystalAt("C" + std::to_string(i), offset(random), ld(random), 0));
  }
  return input;
}

PlotInput HugeSpread() {
  PlotInput input{{}, {}, kMedianKHz, 2, 100.0};
  input.crystals = {CrystalAt("7M", -3e6, 25.0, 0), CrystalAt("10M", 0, 18.0, 1),
                    CrystalAt("10M'", 0.05, 18.0, 1), CrystalAt("13M", 3e6, 12.0, 0)};
  return input;
}

}  // namespace ldfo::batch
