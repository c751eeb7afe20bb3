#pragma once
// The Calculate command's table of cases: six texts under the comma as the decimal separator,
// and the result text or the first error. The core's own tests run it through Calculate, and
// ldfo-batch's tests run every case through the program, which must give the same digits and
// the same message.

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace ldfo {

using Texts = std::array<std::string, 6>;  // C1, C2, C3, Cs, F1, F2
inline const Texts kDefaultTexts{"22", "360", "220", "6,3", "8862,729", "8867,343"};

inline Texts With(std::size_t field, std::string text, Texts base = kDefaultTexts) {
  base[field] = std::move(text);
  return base;
}

struct CalculateCase {
  const char* name;
  Texts texts;
  std::string outcome;  // the result text, or "<kind>: <message>"
};

inline void PrintTo(const CalculateCase& c, std::ostream* os) { *os << c.name; }

inline const std::vector<CalculateCase>& CalculateCases() {
  static const std::vector<CalculateCase> cases{
      // "\r" line breaks only; the letters are UTF-8 Cyrillic: "Lкв", "мГн", "кГц".
      CalculateCase{"Defaults", kDefaultTexts,
                    "\rL\xD0\xBA\xD0\xB2 =10,1 \xD0\xBC\xD0\x93\xD0\xBD;\rFo =8861,738 "
                    "\xD0\xBA\xD0\x93\xD1\x86;"},
      CalculateCase{"Crystal1843kHz", With(5, "1843,406", With(4, "1843,105")),
                    "\rLкв =744,4 мГн;\rFo =1843,04 кГц;"},
      CalculateCase{"SwappedFrequencies", With(5, "8862,729", With(4, "8867,343")),
                    "\rLкв =-10,1 мГн;\rFo =8868,333 кГц;"},
      CalculateCase{"NotANumber", With(0, "abc"),
                    "EConvertError: 'abc' is not a valid floating point value"},
      CalculateCase{"FirstWrongInputWins", With(2, "x", With(0, "")),
                    "EConvertError: '' is not a valid floating point value"},
      CalculateCase{"LastInputWrong", With(5, " 8867.343 "),
                    "EConvertError: ' 8867.343 ' is not a valid floating point value"},
      CalculateCase{"EqualFrequencies", With(5, "8862,729"),
                    "EZeroDivide: Floating point division by zero"},
      CalculateCase{"ZeroFrequencies", With(5, "0", With(4, "0")),
                    "EInvalidOp: Invalid floating point operation"},
      CalculateCase{"BeyondDoubleRange", With(3, "1E400"), "EOverflow: Floating point overflow"},
      // The overflowing store of C1 ends the command before C2 is looked at.
      CalculateCase{"OverflowBeforeLaterConversion", With(1, "abc", With(0, "1E400")),
                    "EOverflow: Floating point overflow"},
      CalculateCase{"ConversionBeforeArithmetic", With(4, "x", With(1, "0")),
                    "EConvertError: 'x' is not a valid floating point value"},
      // Below the double range an input becomes zero without notice: Cs = 0.
      CalculateCase{"BelowDoubleRange", With(3, "1E-400"), "\rLкв =14,07 мГн;\rFo =8861,985 кГц;"},
      CalculateCase{"NoStrayCapacitance", With(3, "0"), "\rLкв =14,07 мГн;\rFo =8861,985 кГц;"},
      CalculateCase{"SpacesAndExponents", With(3, " 63E-1 ", With(0, "+2,2e1")),
                    "\rLкв =10,1 мГн;\rFo =8861,738 кГц;"}};
  return cases;
}

}  // namespace ldfo
