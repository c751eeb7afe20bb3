#pragma once
// Where the value a conversion error quotes stands in the text of its error box.

#include "ui/qt/shell/errors/ErrorTextBlocks.h"

namespace ldfo {

// For a box text made from the conversion message, "'<value>' is not a valid floating point
// value" with the full stop the box adds, the span of <value> (the field's text, whatever it
// holds, apostrophes included); for any other text an empty span.
TextSpan QuotedValue(const QString& boxText);

}  // namespace ldfo
