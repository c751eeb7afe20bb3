#include "batch/HeldBatch.h"

#include <cmath>

#include "batch/plot/SpreadPlot.h"
#include "calc/CrystalReading.h"
#include "calc/float/ExtendedIntegers.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace ldfo::batch {

namespace {

// Offsets and spreads in Hz: 6 significant digits reach a millihertz below 1 kHz of offset, finer
// than any counter of this oscillator reads. The Ld spread in percent: 4 digits.
constexpr int kHertzDigits = 6;
constexpr int kPercentDigits = 4;
constexpr Extended kHertzPerKilohertz = ExtendedFromUint64(1000);

constexpr const char* kSetColumns[] = {"set",          "size",       "ids",        "Fo_mean_kHz",
                                       "Fo_spread_Hz", "Ld_mean_mH", "Cq_mean_fF", "Ld_spread_pct"};

// (Fo - median) x 1000 in extended, through the core's checked operations, as GeneralNumberText
// writes it.
void AppendOffsetHz(std::string& out, double foKHz, double medianKHz) {
  out += GeneralNumberText(EvaluateStep([&](auto& ops) {
                             const Extended difference =
                                 ops.Subtract(ops.Widen(foKHz), ops.Widen(medianKHz));
                             return ops.Multiply(difference, kHertzPerKilohertz);
                           }),
                           kHertzDigits);
}

std::string Number(double value, int digits) {
  std::string text;
  AppendResultText(text, value, digits);
  return text;
}

}  // namespace

HeldBatch::HeldBatch(const BatchOptions& options, const RowSettings& settings, char delimiter)
    : options_(options), settings_(settings), delimiter_(delimiter) {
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

void HeldBatch::Add(const CsvRecord& record, const ColumnLayout& layout, const RowOutcome& outcome,
                    std::string_view text) {
  texts_ += text;
  // Without an id column the line number names the crystal.
  if (layout.id && *layout.id < record.fields.size()) {
    ids_ += record.fields[*layout.id];
  } else if (!layout.id) {
    ids_ += std::to_string(record.line);
  }
  const TCrystalResults& r = outcome.results;
  rows_.push_back({texts_.size(), ids_.size(), outcome.computed, r.Fo, r.Ld, r.Cq * 1000});
}

void HeldBatch::Finish(CsvWriter& writer) {
  std::vector<MatchCrystal> crystals;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].computed) crystals.push_back({i, rows_[i].foKHz, rows_[i].ldMH, rows_[i].cqFF});
  }
  std::optional<MatchOutcome> outcome;
  if (options_.setSize) {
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
  std::string field;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    writer.Raw(Text(i));
    field.clear();
    if (rows_[i].computed && !std::isnan(median)) {
      AppendOffsetHz(field, rows_[i].foKHz, median);
    }
    // Through the writer's quoting like every other field: a comma decimal under a comma
    // delimiter is quoted.
    std::string& out = writer.Pending();
    out += delimiter_;
    CsvWriter::AppendField(out, field, delimiter_);
    out += delimiter_;
    if (setOf[i] != 0) CsvWriter::AppendField(out, std::to_string(setOf[i]), delimiter_);
    writer.EndRecord();
  }
  if (outcome && setsOut_) WriteSets(*outcome);
  if (plotOut_) WritePicture(setOf, ldExcluded, median);
}

void HeldBatch::WriteSets(const MatchOutcome& outcome) {
  CsvWriter sets(setsOut_->Fd(), setsOut_->Name(), delimiter_);
  for (const char* name : kSetColumns) sets.Field(name);
  sets.EndRecord();
  std::string ids;
  for (std::size_t k = 0; k < outcome.sets.size(); ++k) {
    const MatchedSet& set = outcome.sets[k];
    ids.clear();
    for (const std::size_t row : set.rows) {
      if (!ids.empty()) ids += ' ';
      ids += Id(row);
    }
    sets.Field(std::to_string(k + 1));
    sets.Field(std::to_string(set.rows.size()));
    sets.Field(ids);
    sets.Field(Number(set.meanFoKHz, settings_.foDigits));
    sets.Field(Number(set.spreadHz, kHertzDigits));
    sets.Field(Number(set.meanLdMH, settings_.ldDigits));
    sets.Field(Number(set.meanCqFF, settings_.ldDigits));
    sets.Field(Number(set.ldSpreadPct, kPercentDigits));
    sets.EndRecord();
  }
  sets.Flush();
}

void HeldBatch::WritePicture(const std::vector<int>& setOf, const std::vector<bool>& ldExcluded,
                             double medianFoKHz) {
  PlotInput input;
  input.medianFoKHz = medianFoKHz;
  input.setSize = options_.setSize.value_or(0);
  input.toleranceHz = options_.toleranceHz.value_or(0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].computed) {
      input.crystals.push_back(
          {std::string(Id(i)), rows_[i].foKHz, rows_[i].ldMH, setOf[i], ldExcluded[i]});
    } else {
      input.failedIds.emplace_back(Id(i));
    }
  }
  CsvWriter picture(plotOut_->Fd(), plotOut_->Name(), delimiter_);
  picture.Raw(SpreadPlotSvg(input));
  picture.Flush();
}

void HeldBatch::AddOutputs(std::vector<AtomicOutput*>& outputs) {
  if (setsOut_) outputs.push_back(&*setsOut_);
  if (plotOut_) outputs.push_back(&*plotOut_);
}

}  // namespace ldfo::batch
