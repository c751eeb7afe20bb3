#pragma once
// The three tables of powers of ten that ScaleByPowerOfTen combines: 10^0..10^31,
// 10^32, 10^64, ..., 10^480 and 10^512, 10^1024, ..., 10^4608, each the nearest extended value.

#include "calc/float/Extended.h"

namespace ldfo {
#include "calc/text/PowersOfTen.inc"
}  // namespace ldfo
