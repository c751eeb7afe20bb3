// Widening a 32-bit integer (FILD m32): every such integer fits the 64-bit significand.

#include "calc/float/ExtendedIntegers.h"
#include "calc/soft/Operations.h"

namespace ldfo::soft {

Extended FromInt32(std::int32_t i) {
  // The magnitude in 64 bits, so that -2^31 has one too.
  const std::int64_t wide = i;
  const Extended magnitude =
      ExtendedFromUint64(static_cast<std::uint64_t>(wide < 0 ? -wide : wide));
  return i < 0 ? Negate(magnitude) : magnitude;
}

}  // namespace ldfo::soft
