/*
 * Holds the table of sweeps, each row pairing an operation with a family of operands and a number
 * of cases, and derives the seed each row starts from. The parameterized test takes its instances
 * from SweepCases(), multiplies the count by the scale unless the row is exhaustive, and seeds the
 * sweep with RowSeed. Operation and family name together form the test's name and also its seed,
 * so a pair may appear only once.
 */
#include "SweepCases.h"

namespace ldfo::portable_test {

namespace {

// One unit of a random sweep: large enough to reach rare combinations (a tie in the denormal
// range needs several independent choices to line up), small enough that the whole table stays
// within a few seconds.
constexpr std::uint64_t kUnit = 100000;
// Both signs of every biased exponent.
constexpr std::uint64_t kAllExponents = 2 * 0x8000;

// 480 grid values give 480 * 480 = 230400 ordered pairs; a smaller count would leave some pairs
// unvisited.
constexpr std::uint64_t kGridPairs = BoundaryGridSize() * BoundaryGridSize();

// Fills two neighbouring fields, the name and the function, from one token so they cannot
// disagree: LDFO_FAMILY(Any) becomes "Any", families::Any. Renaming a family therefore also
// changes its seed.
#define LDFO_FAMILY(f) #f, families::f

// The last column marks grid rows, whose count already covers the whole grid, so a larger scale
// would only repeat cases. The other rows grow with it: 2 * kUnit at scale 3 runs 600000 cases.
// EveryExponent rows stay scalable too, and a whole multiple of 65536 keeps their passes complete.
constexpr SweepCase kCases[] = {
    {Operation::Add, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Add, LDFO_FAMILY(BoundaryPairs), kGridPairs, true},
    {Operation::Add, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Add, LDFO_FAMILY(NearExponents), 2 * kUnit, false},
    {Operation::Add, LDFO_FAMILY(CloseMagnitudes), kUnit, false},
    {Operation::Add, LDFO_FAMILY(SparseSignificands), kUnit, false},
    {Operation::Add, LDFO_FAMILY(SumDenormalRange), kUnit, false},
    {Operation::Add, LDFO_FAMILY(SumOverflowEdge), kUnit, false},
    {Operation::Add, LDFO_FAMILY(EqualValues), kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(BoundaryPairs), kGridPairs, true},
    {Operation::Subtract, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Subtract, LDFO_FAMILY(NearExponents), 2 * kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(CloseMagnitudes), 2 * kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(SparseSignificands), kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(SumDenormalRange), kUnit, false},
    {Operation::Subtract, LDFO_FAMILY(EqualValues), kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(BoundaryPairs), kGridPairs, true},
    {Operation::Multiply, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Multiply, LDFO_FAMILY(SparseSignificands), 2 * kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(ProductOverflowEdge), kUnit, false},
    {Operation::Multiply, LDFO_FAMILY(ProductDenormalRange), 2 * kUnit, false},
    {Operation::Divide, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Divide, LDFO_FAMILY(BoundaryPairs), kGridPairs, true},
    {Operation::Divide, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Divide, LDFO_FAMILY(SparseSignificands), kUnit, false},
    {Operation::Divide, LDFO_FAMILY(CloseMagnitudes), kUnit, false},
    {Operation::Divide, LDFO_FAMILY(QuotientOverflowEdge), kUnit, false},
    {Operation::Divide, LDFO_FAMILY(QuotientDenormalRange), 2 * kUnit, false},
    {Operation::SquareRoot, LDFO_FAMILY(Any), kUnit, false},
    {Operation::SquareRoot, LDFO_FAMILY(BoundaryValues), BoundaryGridSize(), true},
    {Operation::SquareRoot, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::SquareRoot, LDFO_FAMILY(NearSquares), 3 * kUnit, false},
    {Operation::RoundToInteger, LDFO_FAMILY(Any), kUnit, false},
    {Operation::RoundToInteger, LDFO_FAMILY(BoundaryValues), BoundaryGridSize(), true},
    {Operation::RoundToInteger, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::RoundToInteger, LDFO_FAMILY(NearHalfIntegers), 2 * kUnit, false},
    {Operation::ToDouble, LDFO_FAMILY(Any), kUnit, false},
    {Operation::ToDouble, LDFO_FAMILY(BoundaryValues), BoundaryGridSize(), true},
    {Operation::ToDouble, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::ToDouble, LDFO_FAMILY(DoubleEdges), 3 * kUnit, false},
    {Operation::FromDouble, LDFO_FAMILY(AnyDouble), 2 * kUnit, false},
    {Operation::FromInt32, LDFO_FAMILY(AnyInt32), kUnit, false},
    {Operation::Compare, LDFO_FAMILY(Any), 2 * kUnit, false},
    {Operation::Compare, LDFO_FAMILY(BoundaryPairs), kGridPairs, true},
    {Operation::Compare, LDFO_FAMILY(EveryExponent), kAllExponents, false},
    {Operation::Compare, LDFO_FAMILY(EqualValues), kUnit, false},
    {Operation::Compare, LDFO_FAMILY(CloseMagnitudes), kUnit, false},
};

#undef LDFO_FAMILY

// FNV-1a of the family's name: the same on every machine and compiler.
std::uint64_t NameHash(std::string_view name) {
  std::uint64_t h = 0xCBF29CE484222325ULL;  // the FNV-1a offset basis and prime for 64 bits
  // The cast keeps the hash independent of whether plain char is signed; a negative char would
  // otherwise be sign-extended into the upper bits. The product wraps modulo 2^64, as the hash
  // intends.
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return h;
}

}  // namespace

// The span views a constant array that lives as long as the program, so begin() and end() taken
// from two separate calls still belong to the same range.
std::span<const SweepCase> SweepCases() { return kCases; }

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SweepCase; it makes a failing parameter read as "Add over Any".
void PrintTo(const SweepCase& c, std::ostream* os) {
  *os << NameOf(c.op) << " over " << c.familyName;
}

// The seed depends on the row's content and not on its position, so reordering the table leaves
// each sweep's operands unchanged. The operation sits from bit 48 up, so Add (0) and Subtract (1)
// over the same family differ in that bit and draw from different seeds. Inserting an enumerator
// ahead of others shifts their values and thus their seeds.
std::uint64_t RowSeed(std::uint64_t runSeed, const SweepCase& c) {
  return runSeed ^ (std::uint64_t(c.op) << 48) ^ NameHash(c.familyName);
}

}  // namespace ldfo::portable_test
