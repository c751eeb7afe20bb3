#include "batch/RowComputation.h"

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

}  // namespace

void ComputeRow(const CsvRecord& record, const ColumnLayout& layout, const RowSettings& settings,
                RowOutcome& outcome) {
  outcome.computed = false;
  outcome.ld.clear();
  outcome.fo.clear();
  outcome.cq.clear();
  outcome.error.clear();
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
  }

  SetDecimalSeparator(settings.inputDecimal);
  try {
    const TCrystalInputs inputs = ReadCrystalInputs(
        texts, settings.fixture, settings.correction ? &*settings.correction : nullptr);
    outcome.results = ComputeCrystalParameters(inputs);
    SetDecimalSeparator(settings.outputDecimal);
    AppendResultText(outcome.ld, outcome.results.Ld, settings.ldDigits);
    AppendResultText(outcome.fo, outcome.results.Fo, settings.foDigits);
    AppendInFemtofarads(outcome.cq, outcome.results.Cq, settings.ldDigits);
    outcome.computed = true;
  } catch (const EExternal& e) {
    // As after the window's error box: the next row starts with a clean unit.
    ResetFloatUnit();
    Fail(outcome, e.Message());
  } catch (const Exception& e) {
    Fail(outcome, e.Message());
  }
}

}  // namespace ldfo::batch
