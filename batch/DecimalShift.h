#pragma once
// A number's text in another unit by moving its decimal point: "8.862729" MHz becomes "8862.729"
// kHz and "8862729" Hz becomes "8862.729", so that the number read is the very one the user would
// have typed in kHz (or pF), digit for digit, and the window's digits follow from it.

#include <string>
#include <string_view>

namespace ldfo::batch {

// Appends to `out` the text with its decimal point moved `places` to the right (to the left for
// a negative count), for a text of the form the core reads (spaces, sign, digits, the separator
// and digits, an exponent, spaces); the exponent and the spaces stay as they are. Leading zeros
// of the integer part are dropped, one kept before the separator. Returns false and appends
// nothing for any other text, which is then read as it stands and reported as the user wrote it.
bool AppendWithDecimalPointMoved(std::string& out, std::string_view text, int places,
                                 char separator);

}  // namespace ldfo::batch
