// Writes the Calculate command's table of cases (CalculateCases.h) as JSON to standard output,
// for the end-to-end scripts, which drive the window with the same cases in another language:
// a list of {"name", "texts": [C1, C2, C3, Cs, F1, F2], "outcome"}, in the table's order.
// calculate_cases.json beside it is this program's output, and the test calc.cases_json keeps
// the two the same.

#include <cstdio>
#include <string>

#include "tests/calc/CalculateCases.h"

namespace {

// A JSON string of UTF-8 text: the quote, the backslash and the control characters escaped,
// everything else as it is.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

}  // namespace

int main() {
  const auto& cases = ldfo::CalculateCases();
  std::string out = "[\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const ldfo::CalculateCase& c = cases[i];
    out += "  {\"name\": " + Quoted(c.name) + ",\n   \"texts\": [";
    for (std::size_t t = 0; t < c.texts.size(); ++t)
      out += (t ? ", " : "") + Quoted(c.texts[t]);
    out += "],\n   \"outcome\": " + Quoted(c.outcome) + "}" +
           (i + 1 < cases.size() ? ",\n" : "\n");
  }
  out += "]\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
