#pragma once
// NumberFromText for the core's own callers that go on computing with the value: the same
// reading, the same errors, but the value handed back as the backend keeps it (on the x87's
// register stack), so that storing it into a double does not first take it through memory.

#include <string_view>

#include "calc/float/ExtendedArithmetic.h"

namespace ldfo {

fast::Value NumberValueFromText(std::string_view text);

}  // namespace ldfo
