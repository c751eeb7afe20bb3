#include "batch/RowComputation.h"

#include "batch/DecimalShift.h"
#include "batch/HeaderName.h"
#include "calc/ErrorBoxText.h"
#include "calc/Errors.h"
#include "calc/float/ExtendedIntegers.h"
#include "calc/float/FloatUnit.h"
#include "calc/float/StepEvaluation.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace ldfo::batch {

namespace {

// The model's Cq is in pF; the batch writes it in fF, 1000 times as many. The product of a
// double with 1000 (10 bits) fits the 64-bit significand: the text is that of Cq exactly.
constexpr Extended kFemtoPerPico = ExtendedFromUint64(1000);

void AppendInFemtofarads(std::string& out, double cq, int digits) {
  out += GeneralNumberText(
      EvaluateStep([&](auto& ops) { return ops.Multiply(ops.Widen(cq), kFemtoPerPico); }), digits);
}

void Fail(RowOutcome& outcome, std::string_view message) {
  outcome.computed = false;
  outcome.ld.clear();
  outcome.fo.clear();
  outcome.cq.clear();
  AppendErrorBoxText(outcome.error, message);
}

// The first column whose text alone fails to read: the reading stopped there.
std::optional<std::size_t> FailingColumn(const CrystalInputTexts& texts,
                                         const RowSettings& settings) {
  for (std::size_t k = 0; k < kCrystalInputCount; ++k) {
    if (!texts[k]) continue;
    CrystalInputTexts one;
    one[k] = texts[k];
    try {
      ReadCrystalInputs(one, settings.fixture,
                        settings.correction ? &*settings.correction : nullptr);
    } catch (const EExternal&) {
      ResetFloatUnit();
      return k;
    } catch (const Exception&) {
      return k;
    }
  }
  return std::nullopt;
}

void FailReading(RowOutcome& outcome, const RowSettings& settings, const Exception& e) {
  outcome.failedColumn = FailingColumn(outcome.texts, settings);
  Fail(outcome, e.Message());
}

// Ld or Cq not positive: the two frequencies the wrong way round, as a rule.
void CheckPlausible(RowOutcome& outcome) {
  const TCrystalResults& r = outcome.results;
  if (r.Ld > 0 && r.Cq > 0) return;
  if (!(outcome.inputs.F2 > outcome.inputs.F1)) {
    AddWarning(outcome.warning, kSwappedWarning);
  } else {
    AddWarning(outcome.warning,
               "Ld or Cq is not positive: are the capacitors and the frequencies right?");
  }
}

}  // namespace

void ComputeRow(const CsvRecord& record, const ColumnLayout& layout, const RowSettings& settings,
                RowOutcome& outcome) {
  outcome.computed = false;
  outcome.ld.clear();
  outcome.fo.clear();
  outcome.cq.clear();
  outcome.error.clear();
  outcome.warning.clear();
  outcome.failedColumn.reset();
  outcome.numberError = false;
  if (layout.id) {
    const std::string_view id =
        *layout.id < record.fields.size() ? record.fields[*layout.id] : std::string_view();
    if (TrimmedCell(id).empty()) {
      AddWarning(outcome.warning,
                 "the id is blank: the crystal is called line " + std::to_string(record.line));
    }
  }
  if (record.unterminatedQuote) {
    Fail(outcome, "The input ends inside a quoted field");
    return;
  }
  if (record.fields.size() > layout.width) {
    Fail(outcome, "The row has " + std::to_string(record.fields.size()) +
                      " fields where the header has " + std::to_string(layout.width));
    return;
  }

  // A column the file has is read in every row, as the window reads each of its fields: an
  // empty cell is reported as the window reports an empty field. A short row's missing cells
  // are empty ones. A column the file lacks leaves the fixture's value.
  CrystalInputTexts& texts = outcome.texts;
  for (std::size_t k = 0; k < kCrystalInputCount; ++k) {
    const std::optional<std::size_t> column = layout.inputs[k];
    if (!column) continue;
    texts[k] = *column < record.fields.size() ? record.fields[*column] : std::string_view();
    // A column in MHz, Hz or nF: the text the user would have typed in kHz or pF.
    if (layout.decimalShift[k] != 0) {
      std::string& moved = outcome.inWindowUnits[k];
      moved.clear();
      if (AppendWithDecimalPointMoved(moved, *texts[k], layout.decimalShift[k],
                                      static_cast<char>(settings.inputDecimal))) {
        texts[k] = moved;
      }
    }
  }

  SetDecimalSeparator(settings.inputDecimal);
  try {
    outcome.inputs = ReadCrystalInputs(texts, settings.fixture,
                                       settings.correction ? &*settings.correction : nullptr);
  } catch (const EConvertError& e) {
    outcome.numberError = true;
    FailReading(outcome, settings, e);
    return;
  } catch (const EExternal& e) {
    ResetFloatUnit();  // a value beyond the double range, or a correction that overflows
    FailReading(outcome, settings, e);
    return;
  } catch (const Exception& e) {
    FailReading(outcome, settings, e);
    return;
  }
  try {
    outcome.results = ComputeCrystalParameters(outcome.inputs);
    SetDecimalSeparator(settings.outputDecimal);
    AppendResultText(outcome.ld, outcome.results.Ld, settings.ldDigits);
    AppendResultText(outcome.fo, outcome.results.Fo, settings.foDigits);
    AppendInFemtofarads(outcome.cq, outcome.results.Cq, settings.ldDigits);
    outcome.computed = true;
    CheckPlausible(outcome);
  } catch (const EExternal& e) {
    // As after the window's error box: the next row starts with a clean unit.
    ResetFloatUnit();
    Fail(outcome, e.Message());
  } catch (const Exception& e) {
    Fail(outcome, e.Message());
  }
}

bool ReadsWithDecimal(const CsvRecord& record, const ColumnLayout& layout, char32_t decimal) {
  SetDecimalSeparator(decimal);
  for (std::size_t k = 0; k < kCrystalInputCount; ++k) {
    const std::optional<std::size_t> column = layout.inputs[k];
    if (!column) continue;
    const std::string_view text =
        *column < record.fields.size() ? record.fields[*column] : std::string_view();
    try {
      NumberFromText(text);
    } catch (const Exception&) {
      return false;
    }
  }
  return true;
}

void AddWarning(std::string& warnings, std::string_view warning) {
  if (!warnings.empty()) warnings += "; ";
  warnings += warning;
}

}  // namespace ldfo::batch
