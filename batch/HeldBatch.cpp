#include "batch/HeldBatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"
#include "batch/HeaderName.h"
#include "batch/TerminalText.h"
#include "batch/match/LdFilter.h"
#include "batch/plot/PictureRendering.h"
#include "batch/plot/SpreadPlot.h"
#include "calc/CrystalReading.h"
#include "calc/float/ExtendedIntegers.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace ldfo::batch {

namespace {

// Offsets and spreads in Hz: 6 significant digits reach a millihertz below 1 kHz of offset, finer
// than any counter of this oscillator reads. A deviation of Ld in percent: 3 digits.
constexpr int kHertzDigits = 6;
constexpr int kPercentDigits = 3;
constexpr Extended kHertzPerKilohertz = ExtendedFromUint64(1000);

// One row per member, so that a spreadsheet sorts and filters the file as it stands and no id
// can run into another.
constexpr const char* kSetColumns[] = {"set",   "id",    "Fo_kHz", "Fo_from_set_mean_Hz",
                                       "Ld_mH", "Cq_fF", "line"};

// (Fo - reference) x 1000 in extended, through the core's checked operations, as
// GeneralNumberText writes it.
void AppendOffsetHz(std::string& out, double foKHz, double referenceKHz) {
  out += GeneralNumberText(EvaluateStep([&](auto& ops) {
                             const Extended difference =
                                 ops.Subtract(ops.Widen(foKHz), ops.Widen(referenceKHz));
                             return ops.Multiply(difference, kHertzPerKilohertz);
                           }),
                           kHertzDigits);
}

std::string Number(double value, int digits) {
  std::string text;
  AppendResultText(text, value, digits);
  return text;
}

// An id on more than one line: its rows, in input order.
struct DuplicateId {
  std::vector<std::size_t> rows;
};

}  // namespace

HeldBatch::HeldBatch(const BatchOptions& options, const RowSettings& settings, char delimiter,
                     std::string inputName)
    : options_(options),
      settings_(settings),
      delimiter_(delimiter),
      inputName_(std::move(inputName)) {
  if (options.setsOut) setsOut_.emplace(*options.setsOut);
  if (options.plot) plotOut_.emplace(*options.plot);
}

std::string_view HeldBatch::Text(std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : rows_[i - 1].textEnd;
  return std::string_view(texts_).substr(begin, rows_[i].textEnd - begin);
}

std::string_view HeldBatch::Id(std::size_t i) const {
  const std::size_t begin = i == 0 ? 0 : rows_[i - 1].idEnd;
  return std::string_view(ids_).substr(begin, rows_[i].idEnd - begin);
}

std::string HeldBatch::Name(std::size_t i) const {
  if (rows_[i].blankId) return "line " + std::to_string(rows_[i].line);
  return std::string(Id(i));
}

void HeldBatch::Add(const CsvRecord& record, const ColumnLayout& layout, const RowOutcome& outcome,
                    std::string_view text, const std::size_t (&lateAt)[kLateCount]) {
  texts_ += text;
  hasIdColumn_ = layout.id.has_value();
  std::string_view id;
  if (layout.id && *layout.id < record.fields.size()) id = record.fields[*layout.id];
  // Ids are compared and shown without the spaces a spreadsheet leaves around them.
  id = TrimmedCell(id);
  ids_ += id;
  if (!outcome.warning.empty()) ownWarnings_.emplace_back(rows_.size(), outcome.warning);
  const TCrystalResults& r = outcome.results;
  rows_.push_back({texts_.size(),
                   {static_cast<std::uint32_t>(lateAt[0]), static_cast<std::uint32_t>(lateAt[1]),
                    static_cast<std::uint32_t>(lateAt[2])},
                   outcome.computed,
                   id.empty(),
                   ids_.size(),
                   record.line,
                   r.Fo,
                   r.Ld,
                   r.Cq * 1000});
}

bool HeldBatch::CheckDuplicateIds(LateWarnings& extra, RunSummary& summary) const {
  if (!hasIdColumn_) return false;
  // Every id into a table of open addressing, at most half full: one pass, no order of the ids
  // taken. A slot holds the row of the first line an id is on, with the high half of the id's
  // hash beside it, so that a probe compares ids only where the hashes agree; a later line of the
  // same id joins that row's group.
  std::size_t capacity = 2;
  while (capacity < 2 * rows_.size()) capacity *= 2;
  constexpr std::uint64_t kFree = ~std::uint64_t{0};
  constexpr std::uint64_t kRowMask = 0xFFFFFFFF;
  // Past 2^32 - 1 rows the row takes the whole slot and every probe compares ids.
  const bool tagged = rows_.size() < kRowMask;
  std::vector<std::uint64_t> slots(capacity, kFree);
  const std::hash<std::string_view> hash;
  std::map<std::size_t, DuplicateId> groups;  // by the first row: in input order
  // The slots are far apart in memory: the hashes of a few rows ahead are taken first and
  // their slots asked for, so that the probes do not wait for memory one after the other.
  constexpr std::size_t kAhead = 16;
  std::uint64_t hashes[kAhead];
  for (std::size_t begin = 0; begin < rows_.size(); begin += kAhead) {
    const std::size_t end = std::min(rows_.size(), begin + kAhead);
    for (std::size_t i = begin; i < end; ++i) {
      hashes[i - begin] = hash(Id(i));
      __builtin_prefetch(&slots[hashes[i - begin] & (capacity - 1)]);
    }
    for (std::size_t i = begin; i < end; ++i) {
      if (rows_[i].blankId) continue;
      const std::string_view id = Id(i);
      const std::uint64_t h = hashes[i - begin];
      const std::uint64_t tag = tagged ? h & ~kRowMask : 0;
      const std::uint64_t entry = tagged ? tag | i : i;
      for (std::size_t slot = h & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
        const std::uint64_t held = slots[slot];
        if (held == kFree) {
          slots[slot] = entry;
          break;
        }
        if (tagged && (held & ~kRowMask) != tag) continue;
        const std::size_t first = tagged ? held & kRowMask : held;
        if (Id(first) != id) continue;
        DuplicateId& group = groups[first];
        if (group.rows.empty()) group.rows.push_back(first);
        group.rows.push_back(i);
        break;
      }
    }
  }
  std::vector<DuplicateId> duplicates;
  duplicates.reserve(groups.size());
  for (auto& [first, group] : groups) duplicates.push_back(std::move(group));
  if (duplicates.empty()) return false;

  const bool matching = options_.setSize.has_value();
  for (const DuplicateId& group : duplicates) {
    std::vector<std::uint64_t> lines;
    for (std::size_t k = 0; k < group.rows.size() && k < RunSummary::kListed; ++k) {
      lines.push_back(rows_[group.rows[k]].line);
    }
    const std::string message = "id '" + ShownValue(Id(group.rows[0])) + "' is on lines " +
                                ListOfNumbers(lines, group.rows.size());
    if (matching) {
      Diagnose(inputName_, message);
    } else {
      Diagnose(inputName_, "warning: " + message);
      ++summary.warnings;
    }
    for (const std::size_t row : group.rows) {
      AddWarning(extra[row], "the id is on lines " + ListOfNumbers(lines, group.rows.size()));
    }
  }
  if (matching) {
    Diagnose(inputName_, "nothing is matched: a set needs every crystal under an id of its own");
  }
  return true;
}

void HeldBatch::CheckLd(const std::vector<MatchCrystal>& crystals, double median,
                        const std::vector<bool>& ldExcluded, LateWarnings& extra,
                        RunSummary& summary) const {
  if (std::isnan(median)) return;
  const double tolerance = options_.ldTolerancePct.value_or(kDefaultLdWarningPct);
  const std::string medianText = Number(median, settings_.ldDigits);
  for (const MatchCrystal& c : crystals) {
    if (!LdBeyondTolerance(c.ldMH, median, tolerance)) continue;
    std::string warning = "Ld lies " + Number(LdDeviationPct(c.ldMH, median), kPercentDigits) +
                          " % from the batch's median " + medianText + " mH";
    warning += ldExcluded[c.row] ? ": left out of the sets by the Ld filter"
                                 : ": a misread cell, or a crystal of another type?";
    Diagnose(Place(inputName_, rows_[c.row].line), "warning: " + warning);
    ++summary.warnings;
    AddWarning(extra[c.row], warning);
  }
}

bool HeldBatch::Finish(CsvWriter& writer, RunSummary& summary) {
  SetDecimalSeparator(settings_.outputDecimal);
  // The warnings the whole batch adds to a row's own, few as a rule.
  LateWarnings extra;
  const bool duplicates = CheckDuplicateIds(extra, summary);

  // A crystal whose Ld or Cq is not positive is no crystal to build a filter of: it is in no set,
  // and the medians are taken without it.
  std::vector<MatchCrystal> crystals;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].Plausible()) {
      crystals.push_back({i, rows_[i].foKHz, rows_[i].ldMH, rows_[i].cqFF});
    }
  }
  std::optional<MatchOutcome> outcome;
  if (options_.setSize && !duplicates) {
    outcome = MatchSets(crystals, MatchBounds{*options_.setSize, *options_.toleranceHz,
                                              options_.maxSets, options_.ldTolerancePct});
  }
  const double median = outcome ? outcome->medianFoKHz : MedianFoKHz(crystals);
  // Each row's set number, 0 for none, and whether the Ld filter left it out.
  std::vector<int> setOf(rows_.size(), 0);
  std::vector<bool> ldExcluded(rows_.size(), false);
  if (outcome) {
    for (std::size_t k = 0; k < outcome->sets.size(); ++k) {
      for (const std::size_t row : outcome->sets[k].rows) setOf[row] = static_cast<int>(k + 1);
    }
    for (const std::size_t row : outcome->ldExcluded) ldExcluded[row] = true;
  }
  SetDecimalSeparator(settings_.outputDecimal);
  // The matching took the same median of the same crystals for its Ld filter.
  CheckLd(crystals, outcome ? outcome->medianLdMH : MedianLdMH(crystals), ldExcluded, extra,
          summary);

  std::vector<std::string> warnings(plotOut_ ? rows_.size() : 0);
  std::string cells[kLateCount];  // warning, offset, set
  auto own = ownWarnings_.cbegin();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    cells[0].clear();
    if (own != ownWarnings_.end() && own->first == i) cells[0] = (own++)->second;
    if (!extra.empty() && extra.begin()->first == i) {
      AddWarning(cells[0], extra.begin()->second);
      extra.erase(extra.begin());
    }
    cells[1].clear();
    if (rows_[i].computed && !std::isnan(median)) AppendOffsetHz(cells[1], rows_[i].foKHz, median);
    cells[2] = setOf[i] != 0 ? std::to_string(setOf[i]) : std::string();
    // Each cell in its place, the row's text around them (a rows file fed back in has them
    // anywhere); through the writer's quoting like every other field, so that a comma decimal
    // under a comma delimiter is quoted.
    const std::uint32_t* const at = rows_[i].lateAt;
    std::size_t order[kLateCount] = {0, 1, 2};
    std::sort(std::begin(order), std::end(order),
              [at](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    const std::string_view text = Text(i);
    std::string& out = writer.Pending();
    std::size_t from = 0;
    for (const std::size_t k : order) {
      out += text.substr(from, at[k] - from);
      CsvWriter::AppendField(out, cells[k], delimiter_);
      from = at[k];
    }
    out += text.substr(from);
    writer.EndRecord();
    if (plotOut_) warnings[i] = std::move(cells[0]);
  }

  if (options_.setSize) {
    RunSummary::Matching m;
    m.setSize = *options_.setSize;
    m.toleranceHz = *options_.toleranceHz;
    m.refused = duplicates;
    for (const Row& row : rows_) m.notPositive += row.computed && !row.Plausible();
    if (outcome) {
      m.sets = outcome->sets.size();
      for (const MatchedSet& set : outcome->sets) m.used += set.rows.size();
      m.ldExcluded = outcome->ldExcluded.size();
      for (std::size_t k = 0; k < outcome->ldExcluded.size() && k < RunSummary::kListed; ++k) {
        m.ldExcludedNames.push_back(ShownValue(Name(outcome->ldExcluded[k])));
      }
      m.unmatched = crystals.size() - m.used - m.ldExcluded;
    }
    summary.matching = m;
  }
  if (setsOut_) {
    WriteSets(outcome ? *outcome : MatchOutcome{});
  }
  if (plotOut_) WritePicture(setOf, ldExcluded, warnings, median);
  return !(duplicates && options_.setSize);
}

void HeldBatch::WriteSets(const MatchOutcome& outcome) {
  SetDecimalSeparator(settings_.outputDecimal);
  CsvWriter sets(setsOut_->Fd(), setsOut_->Name(), delimiter_);
  for (const char* name : kSetColumns) sets.Field(name);
  sets.EndRecord();
  std::string offset;
  for (std::size_t k = 0; k < outcome.sets.size(); ++k) {
    const MatchedSet& set = outcome.sets[k];
    const std::string number = std::to_string(k + 1);
    for (const std::size_t row : set.rows) {
      const Row& r = rows_[row];
      offset.clear();
      AppendOffsetHz(offset, r.foKHz, set.meanFoKHz);
      sets.Field(number);
      sets.Field(Name(row));
      sets.Field(Number(r.foKHz, settings_.foDigits));
      sets.Field(offset);
      sets.Field(Number(r.ldMH, settings_.ldDigits));
      sets.Field(Number(r.cqFF, settings_.ldDigits));
      sets.Field(std::to_string(r.line));
      sets.EndRecord();
    }
  }
  sets.Flush();
}

void HeldBatch::WritePicture(const std::vector<int>& setOf, const std::vector<bool>& ldExcluded,
                             const std::vector<std::string>& warnings, double medianFoKHz) {
  PlotInput input;
  input.medianFoKHz = medianFoKHz;
  input.setSize = options_.setSize.value_or(0);
  input.toleranceHz = options_.toleranceHz.value_or(0);
  std::size_t computed = 0;
  for (const Row& row : rows_) computed += row.computed ? 1 : 0;
  // A batch too large to draw crystal by crystal goes as points, with only the members of the
  // sets listed under the chart as crystals: a few bytes a crystal instead of its names.
  const bool asPoints = computed > kDrawnOneByOneAtMost;
  if (asPoints) input.points.reserve(computed);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (!rows_[i].computed) {
      input.failedIds.push_back(Name(i));
      continue;
    }
    if (asPoints) {
      input.points.push_back({rows_[i].foKHz, rows_[i].ldMH, setOf[i]});
      input.anyLdExcluded = input.anyLdExcluded || ldExcluded[i];
      if (setOf[i] <= 0 || static_cast<std::size_t>(setOf[i]) > kSetsListedAtMost) continue;
    }
    input.crystals.push_back({Name(i), rows_[i].foKHz, rows_[i].ldMH, setOf[i], ldExcluded[i],
                              rows_[i].line, warnings[i]});
  }
  CsvWriter picture(plotOut_->Fd(), plotOut_->Name(), delimiter_);
  try {
    const std::string svg = SpreadPlotSvg(input);
    // The points' memory goes back before librsvg draws, which needs about as much again.
    input = PlotInput{};
    // Options made in the program's own code (not parsed) may leave the kind to the name.
    const PictureKind kind = options_.plotKind.value_or(
        PictureKindOfName(*options_.plot).value_or(PictureKind::kSvg));
    if (kind == PictureKind::kSvg) {
      picture.Raw(svg);
    } else {
      picture.Raw(RenderedPicture(svg, kind));
    }
  } catch (const std::runtime_error& e) {
    throw BatchError(ExitCode::IoError, plotOut_->Name(), e.what());
  }
  picture.Flush();
}

void HeldBatch::AddOutputs(std::vector<AtomicOutput*>& outputs) {
  if (setsOut_) outputs.push_back(&*setsOut_);
  if (plotOut_) outputs.push_back(&*plotOut_);
}

}  // namespace ldfo::batch
