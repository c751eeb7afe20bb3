/*
 * Reads the capacitor and calibration texts of the options into numbers. Every read goes through
 * Value, which turns the core's exception into a usage error; the decimal separator is set before
 * the first of them, because the text reader depends on it.
 */
#include "batch/FixtureValues.h"

#include "batch/ExitCode.h"
#include "calc/CrystalReading.h"
#include "calc/ErrorBoxText.h"
#include "calc/Errors.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace ldfo::batch {

namespace {

// The read comes as a callable so that it runs inside the try; the option's name then leads the
// message, telling the user which of the values was refused.
template <typename Read>
auto Value(const char* option, Read&& read) {
  try {
    return read();
  } catch (const Exception& e) {
    ResetFloatUnit();
    std::string message = std::string(option) + ": ";
    AppendErrorBoxText(message, e.Message());
    throw BatchError(ExitCode::Usage, "", message);
  }
}

}  // namespace

FixtureValues ReadFixtureValues(const BatchOptions& options) {
  SetDecimalSeparator(U'.');
  FixtureValues values;
  values.fixture.C1 = Value("--C1", [&] { return StoredInput(options.C1); });
  values.fixture.C2 = Value("--C2", [&] { return StoredInput(options.C2); });
  values.fixture.C3 = Value("--C3", [&] { return StoredInput(options.C3); });
  values.fixture.Cs = Value("--Cs", [&] { return StoredInput(options.Cs); });
  if (options.ppm) {
    const Extended ppm = Value("--ppm", [&] { return NumberFromText(*options.ppm); });
    values.correction = FrequencyCorrection::FromPpm(ppm);
    // Text that is not a number has already thrown inside Value, so an empty correction means a
    // number out of range, such as -1000000 itself.
    if (!values.correction) {
      throw BatchError(ExitCode::Usage, "",
                       "--ppm: '" + *options.ppm +
                           "' is not above -1000000 (no counter reads "
                           "every frequency as zero or below)");
    }
  }
  return values;
}

}  // namespace ldfo::batch
