#include "CalculateCheck.h"

#include <optional>
#include <tuple>

#include "FuzzInput.h"
#include "HardwareFloatState.h"
#include "NumberTextLayout.h"
#include "ReportText.h"
#include "calc/Calculate.h"
#include "calc/Errors.h"
#include "calc/Messages.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "calc/text/NumberText.h"
#include "calc/text/Utf8.h"

namespace ldfo::fuzz {

namespace {

constexpr const char* kFieldNames[6] = {"C1", "C2", "C3", "Cs", "F1", "F2"};
constexpr int kLdDigits = 4;
constexpr int kFoDigits = 7;
constexpr std::string_view kBeforeLd = "\rLкв =";
constexpr std::string_view kBetween = " мГн;\rFo =";
constexpr std::string_view kAfterFo = " кГц;";

// The outcome of one run: the error kind and its message, or no kind and the result text.
struct Outcome {
  std::string kind;
  std::string text;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string Show(const Outcome& o) {
  return (o.kind.empty() ? "the result " : o.kind + " ") + Quoted(o.text);
}

template <typename Run>
std::optional<Outcome> OutcomeOf(Run run, std::string& foreign) {
  try {
    return Outcome{"", run()};
  } catch (const EConvertError& e) {
    return Outcome{"EConvertError", e.Message()};
  } catch (const EZeroDivide& e) {
    return Outcome{"EZeroDivide", e.Message()};
  } catch (const EInvalidOp& e) {
    return Outcome{"EInvalidOp", e.Message()};
  } catch (const EOverflow& e) {
    return Outcome{"EOverflow", e.Message()};
  } catch (const Exception& e) {
    foreign = std::string(e.ClassName()) + ": " + e.Message();
  } catch (const std::exception& e) {
    foreign = std::string("a foreign exception: ") + e.what();
  }
  return std::nullopt;
}

// Reads one number piece back and writes it again: the layout is a fixed point of the two
// conversions, since a text of at most 18 significant digits reads to within far less than half
// a unit of its 18th digit.
std::string RoundTripProblem(const std::string& piece, int digits) {
  try {
    const std::string again = GeneralNumberText(NumberFromText(piece), digits);
    if (again != piece) return Quoted(piece) + " reads back and is written as " + Quoted(again);
  } catch (const Exception& e) {
    return Quoted(piece) + " does not read back: " + e.Message();
  }
  return "";
}

std::string ResultProblem(const std::string& result, char32_t separatorCode) {
  if (!result.starts_with(kBeforeLd) || !result.ends_with(kAfterFo))
    return "the result text is not framed as the result box expects";
  const std::size_t between = result.find(kBetween, kBeforeLd.size());
  if (between == std::string::npos) return "the result text has no units between the numbers";
  const std::string ld = result.substr(kBeforeLd.size(), between - kBeforeLd.size());
  const std::size_t foAt = between + kBetween.size();
  const std::string fo = result.substr(foAt, result.size() - kAfterFo.size() - foAt);

  // With a digit or "E" as the separator the layout is ambiguous; nothing more can be said.
  if ((separatorCode >= U'0' && separatorCode <= U'9') || separatorCode == U'E') return "";
  const Utf8Char separator(separatorCode);
  for (const auto& [piece, digits, name] :
       {std::tuple{ld, kLdDigits, "Ld"}, std::tuple{fo, kFoDigits, "Fo"}}) {
    const std::string layout = LayoutProblem(piece, separator.View(), digits);
    if (!layout.empty()) return std::string(name) + " " + Quoted(piece) + ": " + layout;
    const std::string trip = RoundTripProblem(piece, digits);
    if (!trip.empty()) return std::string(name) + ": " + trip;
  }
  return "";
}

// One run of Calculate from the start-up state, with `stale` after earlier work has left masked
// conditions in the float status and any in the processor's; nullopt, with `problem` said, when
// something else than an outcome came out or the environment is not as it must be afterwards.
std::optional<Outcome> Run(const CalculateTexts& in, bool stale, std::string& problem) {
  ResetFloatUnit();
  if (stale) {
    NoteFloatConditions(kAllFloatFlags & StartupFloatControl);
    LeaveStaleProcessorConditions();
  }
  const HardwareFloatState hardware = ReadHardwareFloatState();
  const std::optional<Outcome> outcome = OutcomeOf(
      [&] {
        return Calculate(in.texts[0], in.texts[1], in.texts[2], in.texts[3], in.texts[4],
                         in.texts[5]);
      },
      problem);
  if (!outcome) {
    problem = "raised " + problem;
  } else if (FloatControlWord() != StartupFloatControl) {
    problem = "control word " + std::to_string(FloatControlWord()) + " afterwards";
  } else if (!outcome->kind.empty() && FloatStatus() != 0) {
    problem = outcome->kind + " left the float status " + std::to_string(FloatStatus());
  } else if (ReadHardwareFloatState() != hardware) {
    problem = "the processor's float settings changed";
  }
  ResetFloatUnit();
  return problem.empty() ? outcome : std::nullopt;
}

}  // namespace

std::string CheckCalculate(std::string_view input) {
  std::string_view bytes = input;
  SetDecimalSeparator(TakeSeparator(bytes));
  const char32_t separatorCode = DecimalSeparator();
  const CalculateTexts in = SplitCalculateTexts(bytes, Utf8Char(separatorCode).View());
  std::string what = "Calculate(";
  for (std::size_t i = 0; i < in.texts.size(); ++i) what += (i ? ", " : "") + Quoted(in.texts[i]);
  what += ")";

  // The first input that cannot be read or stored, found one input at a time.
  ResetFloatUnit();
  std::optional<Outcome> inputError;
  for (std::size_t i = 0; i < in.texts.size() && !inputError; ++i) {
    std::string foreign;
    const std::optional<Outcome> stored = OutcomeOf(
        [&] {
          fp::Narrow(NumberFromText(in.texts[i]));
          return std::string();
        },
        foreign);
    if (!stored) return what + ": reading " + kFieldNames[i] + " raised " + foreign;
    if (!stored->kind.empty()) inputError = stored;
  }

  std::string problem;
  const std::optional<Outcome> first = Run(in, false, problem);
  if (!first) return what + ": " + problem;
  if (inputError && *first != *inputError)
    return what + " gave " + Show(*first) + ", but its first unreadable input gives " +
           Show(*inputError);
  if (!inputError && first->kind == "EConvertError")
    return what + " gave " + Show(*first) + " although every input reads";
  if (!inputError && !first->kind.empty()) {
    const Msg message = first->kind == "EZeroDivide"  ? Msg::SZeroDivide
                        : first->kind == "EInvalidOp" ? Msg::SInvalidOp
                                                      : Msg::SOverflow;
    if (first->text != MessageText(message))
      return what + " gave " + Show(*first) + ": not its kind's message";
  }
  if (first->kind.empty()) {
    const std::string layout = ResultProblem(first->text, separatorCode);
    if (!layout.empty()) return what + ": " + layout;
  }

  const std::optional<Outcome> second = Run(in, true, problem);
  if (!second) return what + " after earlier conditions: " + problem;
  if (*second != *first)
    return what + " gave " + Show(*first) + " and then, after earlier conditions, " + Show(*second);
  ResetFloatUnit();
  return "";
}

}  // namespace ldfo::fuzz
