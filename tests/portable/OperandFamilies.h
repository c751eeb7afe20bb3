#pragma once
// Families of operands for holding the portable operations against the x87: each one aims at a
// region where an implementation of the 80-bit arithmetic goes wrong first (ties, cancellation,
// the denormal range and its edge, the overflow edge, the odd encodings, NaN payloads), and the
// whole exponent range is swept as well.
//
// A family makes the operands of the index-th case of a sweep; random families use the
// generator, grid families enumerate by the index.

#include <cstdint>
#include <string_view>

#include "Random.h"
#include "calc/float/Extended.h"

namespace ldfo::portable_test {

struct Operands {
  Extended a;
  Extended b;
  std::uint64_t doubleBits = 0;  // the operand of a widening
  std::int32_t integer = 0;      // the operand of FromInt32
};

using Family = Operands (*)(Random& random, std::uint64_t index);

// Single values.
std::uint64_t PatternedSignificand(Random& random);  // integer bit set
Extended AnyOperand(Random& random);                 // every class, odd encodings included
Extended NormalWithExponent(Random& random, std::int64_t biasedExponent);
std::uint64_t AnyDoubleBits(Random& random);

// The boundary grid: signs × exponents × significands of the format's edges, so that every
// pair of edge values meets in every operation.
// 2 signs × 20 exponents × 12 significands (OperandFamilies.cpp lists them).
constexpr std::uint64_t BoundaryGridSize() { return 2 * 20 * 12; }
Extended BoundaryGridValue(std::uint64_t i);

namespace families {
Operands Any(Random& random, std::uint64_t index);              // both operands of any class
Operands BoundaryPairs(Random& random, std::uint64_t index);    // every pair of the grid
Operands BoundaryValues(Random& random, std::uint64_t index);   // every value of the grid, alone
Operands EveryExponent(Random& random, std::uint64_t index);    // a sweeps all exponents and signs
Operands NearExponents(Random& random, std::uint64_t index);    // alignment, ties, cancellation
Operands CloseMagnitudes(Random& random, std::uint64_t index);  // deep cancellation, equality
Operands SparseSignificands(Random& random, std::uint64_t index);  // exact results and ties
Operands ProductOverflowEdge(Random& random, std::uint64_t index);
Operands ProductDenormalRange(Random& random, std::uint64_t index);
Operands QuotientOverflowEdge(Random& random, std::uint64_t index);
Operands QuotientDenormalRange(Random& random, std::uint64_t index);
Operands SumDenormalRange(Random& random, std::uint64_t index);  // denormal sums and differences
Operands SumOverflowEdge(Random& random, std::uint64_t index);
Operands NearSquares(Random& random, std::uint64_t index);  // exact roots and their neighbours
Operands NearHalfIntegers(Random& random,
                          std::uint64_t index);  // integers, ties, every fraction width
Operands DoubleEdges(Random& random,
                     std::uint64_t index);  // the double's subnormal and overflow edges
Operands AnyDouble(Random& random, std::uint64_t index);
Operands AnyInt32(Random& random, std::uint64_t index);
Operands EqualValues(Random& random, std::uint64_t index);  // same value, other encoding or sign
}  // namespace families

}  // namespace ldfo::portable_test
