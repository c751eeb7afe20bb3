// Compiled into each renamed copy of the core, with LDFO_BENCH_CORE the table it fills and
// LDFO_BENCH_CORE_NAME its name in the benchmark's output.

#include "BenchCore.h"
#include "calc/Calculate.h"
#include "calc/float/ExtendedArithmetic.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"

namespace {

using bench_core::Bits;

// Bits holds the significand first while MakeExtended takes it second, so the two cross over here;
// swapped integers could convert silently.
ldfo::Extended In(Bits b) { return ldfo::MakeExtended(b.signExponent, b.significand); }
Bits Out(ldfo::Extended x) { return {x.significand, x.signExponent}; }

// Has to run before texts such as "6,3" are converted, since they need the comma. It calls this
// copy's own functions, so each table is prepared through its own entry.
void Prepare() {
  ldfo::ResetFloatUnit();
  ldfo::SetDecimalSeparator(U',');
}

Bits NumberFromText(std::string_view text) { return Out(ldfo::NumberFromText(text)); }
std::string GeneralNumberText(Bits v, int precision) {
  return ldfo::GeneralNumberText(In(v), precision);
}

// The flags word goes straight through to the raw operation: the wrappers neither clear it nor act
// on it.
Bits Add(Bits a, Bits b, unsigned& f) { return Out(ldfo::raw::Add(In(a), In(b), f)); }
Bits Multiply(Bits a, Bits b, unsigned& f) { return Out(ldfo::raw::Multiply(In(a), In(b), f)); }
Bits Divide(Bits a, Bits b, unsigned& f) { return Out(ldfo::raw::Divide(In(a), In(b), f)); }
Bits SquareRoot(Bits a, unsigned& f) { return Out(ldfo::raw::SquareRoot(In(a), f)); }
Bits RoundToInteger(Bits a, unsigned& f) { return Out(ldfo::raw::RoundToInteger(In(a), f)); }
Bits FromDouble(double d, unsigned& f) { return Out(ldfo::raw::FromDouble(d, f)); }
double ToDouble(Bits a, unsigned& f) { return ldfo::raw::ToDouble(In(a), f); }

}  // namespace

// The entries are matched by position. Add, Multiply and Divide share one signature, so a swapped
// pair would still compile and be timed under the wrong name.
const bench_core::Core bench_core::LDFO_BENCH_CORE = {
    LDFO_BENCH_CORE_NAME,
    Prepare,
    ldfo::Calculate,
    NumberFromText,
    GeneralNumberText,
    Add,
    Multiply,
    Divide,
    SquareRoot,
    RoundToInteger,
    FromDouble,
    ToDouble,
};
