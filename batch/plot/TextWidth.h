#pragma once
// How wide a line of text comes out, to wrap and place texts without a font library. The
// document asks for Liberation Sans (metric-compatible with Arial and Helvetica); the estimate
// uses its advance widths by class of character and errs on the wide side.

#include <string_view>

namespace ldfo::batch {

double TextWidthPx(std::string_view utf8, double fontSizePx);

}  // namespace ldfo::batch
