/*
 * Binds each option with CLI11 either straight to a field of BatchOptions or to a local text that
 * is converted after the parse, so that a bad value is refused in this program's own words.
 * Conversion comes first, then the picture's kind, then the rules on which options need each
 * other. Refusals made here go through Usage, which throws, so a BatchOptions that is returned has
 * passed them all. Fields whose option was absent keep the defaults of the struct.
 */
#include "batch/BatchOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <vector>

#include "batch/Diagnostics.h"
#include "batch/ExitCode.h"
#include "batch/plot/PictureKind.h"
#include "batch/plot/PictureRendering.h"
#include "batch/platform/FileIdentity.h"
#include "batch/OptionNumbers.h"
#include "calc/Calculate.h"

namespace ldfo::batch {

namespace {

// The range GeneralNumberText writes.
constexpr int kMinDigits = 2;
// DigitCount's message and the help of --digits spell out 2 and 18 as text, so they must change
// together with these two constants.
constexpr int kMaxDigits = 18;
// The window's Ld and Fo digits (Calculate.h), by the name users know them.
constexpr std::string_view kWindowDigits = "window";
constexpr int kMinSetSize = 2;
// The help of --set-size repeats this range as text.
constexpr int kMaxSetSize = 14;  // the largest ladder filters built from one batch

// Being noreturn, it lets Delimiter and DecimalSymbol end in a call to it without a return value.
// The empty text is the error's place: a bad command line has no file or line to point to.
[[noreturn]] void Usage(const std::string& message) {
  throw BatchError(ExitCode::Usage, "", message);
}

int DigitCount(std::string_view text) {
  int value = 0;
  // from_chars takes no leading space or plus sign and stops at the first character that is no
  // digit. "6x" leaves end before the x and is refused, an empty text gives an error, and so does
  // a number too large for int.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < kMinDigits ||
      value > kMaxDigits) {
    Usage("--digits: '" + std::string(text) + "' is not a number of digits from 2 to 18");
  }
  return value;
}

void ReadDigits(const std::string& text, BatchOptions& options, int windowLd, int windowFo) {
  if (text == kWindowDigits) {
    options.ldDigits = windowLd;
    options.foDigits = windowFo;
    return;
  }
  // The first comma splits the text: "6,10" gives 6 for Ld and 10 for Fo. In "6,10,2" the second
  // part is "10,2", which DigitCount refuses because it is not read to its end.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) Usage("--digits: expected 'window' or L,F such as 6,10");
  options.ldDigits = DigitCount(std::string_view(text).substr(0, comma));
  options.foDigits = DigitCount(std::string_view(text).substr(comma + 1));
}

char Delimiter(const std::string& option, const std::string& text) {
  if (text == "," || text == ";" || text == "\t") return text[0];
  // Besides a real tab character, the word and the two characters backslash and t are taken, since
  // a shell may pass the latter on unchanged.
  if (text == "tab" || text == "\\t") return '\t';
  Usage(option + ": '" + text + "' is not one of ',', ';' or 'tab'");
}

// KEY=NAME: the column NAME of the header read as KEY.
void ReadColumnName(const std::string& text, BatchOptions& options) {
  // Only the first equals sign separates, so a header name may contain one: "F1=a=b" reads the
  // column "a=b" as F1. An empty NAME is refused here, an empty KEY by ReadColumnOf below, which
  // finds no such column.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals + 1 == text.size()) {
    Usage("--column: '" + text + "' is not KEY=NAME, such as F1=f_closed");
  }
  const std::string key = text.substr(0, equals);
  const std::optional<std::size_t> column = ReadColumnOf(key);
  if (!column) {
    Usage("--column: '" + key + "' is none of the columns read: id, C1, C2, C3, Cs, F1, F2");
  }
  // ReadColumnOf ignores case, so "f1=a" and "F1=b" meet in the same slot and the second is
  // refused instead of replacing the first.
  if (options.columnNames[*column]) {
    Usage("--column: " + std::string(kReadColumnNames[*column]) + " is named twice");
  }
  options.columnNames[*column] = text.substr(equals + 1);
}

char32_t DecimalSymbol(const std::string& option, const std::string& text) {
  if (text == "." || text == ",") return static_cast<char32_t>(text[0]);
  Usage(option + ": '" + text + "' is not '.' or ','");
}

}  // namespace

std::optional<BatchOptions> ParseOptions(int argc, char** argv) {
  BatchOptions options;
  CLI::App app{
      "Computes Ld, Fo and Cq of every crystal of a CSV file of oscillator measurements (F1 with "
      "K1 closed, F2 with K1 open, in kHz), with the digits the window shows; optionally matches "
      "sets for ladder filters and draws the spread.",
      std::string(kProgramName)};
  // The version is the project's, the window's too (the build passes it in).
  app.set_version_flag("--version", std::string(kProgramName) + " " + LDFO_VERSION);
  app.get_formatter()->column_width(30);
  // The same options on every system: on Windows CLI11 would also read "/name" as an option,
  // and so take an absolute path such as /data/crystals.csv for one.
  app.allow_windows_style_options(false);

  app.add_option("input", options.input,
                 "CSV file with columns F1, F2 (kHz, or a unit in the name: 'F1 (MHz)') [id, C1, "
                 "C2, C3, Cs "
                 "(pF)]; - or none: standard input")
      ->type_name("FILE");
  app.add_option("-o,--output", options.output,
                 "write the rows to FILE, replaced whole at the end; -: standard output")
      ->type_name("FILE");
  const struct {
    const char* name;
    std::string* value;
    const char* help;
  } capacitors[] = {
      {"--C1", &options.C1, "C1 of the fixture in pF (a C1 column wins)"},
      {"--C2", &options.C2, "C2 of the fixture in pF"},
      {"--C3", &options.C3, "C3 of the fixture in pF"},
      {"--Cs", &options.Cs, "stray capacitance Cs in pF"},
  };
  for (const auto& c : capacitors) {
    // capture_default_str takes the default from the bound text at this moment, so --help shows
    // the values BatchOptions starts with.
    app.add_option(c.name, *c.value, c.help)->type_name("PF")->capture_default_str();
  }
  app.add_option(
         "--ppm", options.ppm,
         "the counter reads P ppm high (negative: low); F1 and F2 are divided by 1 + P/10^6")
      ->type_name("P");
  // CLI11 keeps references to the variables bound here and below and writes them during the parse,
  // so they must stay alive until app.parse has returned.
  std::string digits;
  app.add_option(
         "--digits", digits,
         "significant digits of Ld (and Cq) and Fo: L,F from 2 to 18, or 'window' for 4,7 [6,10]")
      ->type_name("L,F|window");
  std::string delimiter, decimal, outputDelimiter, outputDecimal;
  app.add_option("--delimiter", delimiter,
                 "field delimiter of the input: , ; or tab [from the header]")
      ->type_name("C");
  app.add_option("--decimal", decimal,
                 "decimal separator of the input: . or , [, for a ;-delimited file, else .]")
      ->type_name("C");
  app.add_option("--output-delimiter", outputDelimiter,
                 "field delimiter of the outputs [the input's]")
      ->type_name("C");
  app.add_option("--output-decimal", outputDecimal,
                 "decimal separator of the outputs [the input's]")
      ->type_name("C");
  // The matching's numbers are read as texts here and refused in plain words below.
  std::optional<std::string> setSize, tolerance, maxSets, ldTolerance;
  app.add_option("--set-size", setSize, "match sets of N crystals (2 to 14)")->type_name("N");
  app.add_option("--tolerance", tolerance, "largest spread of Fo within a set, in Hz")
      ->type_name("HZ");
  app.add_option("--sets", maxSets, "at most K sets [as many as exist]")->type_name("K");
  app.add_option("--ld-tolerance", ldTolerance,
                 "leave out of the sets crystals whose Ld is more than PCT % from the median Ld "
                 "(warn of them) [warn above 5 %]")
      ->type_name("PCT");
  app.add_option("--sets-out", options.setsOut, "write one row per member of a matched set to FILE")
      ->type_name("FILE");
  // The help names PNG and PDF only when both can be drawn; the check after the parse still looks
  // at the one kind asked for.
  const bool imagesDrawn = KindIsDrawn(PictureKind::kPng) && KindIsDrawn(PictureKind::kPdf);
  app.add_option("--plot", options.plot,
                 imagesDrawn
                     ? "draw the spread of Fo and Ld against Fo to FILE: SVG, PNG or PDF by its name"
                     : "draw the spread of Fo and Ld against Fo to FILE as SVG")
      ->type_name(imagesDrawn ? "FILE.svg|.png|.pdf" : "FILE.svg");
  std::vector<std::string> columns;
  app.add_option("--column", columns,
                 "read the header's column NAME as KEY (id, C1, C2, C3, Cs, F1 or F2); repeatable")
      ->type_name("KEY=NAME");
  app.add_flag("-q,--quiet", options.quiet, "no summary on standard error at the end");

  // CLI11 reports --help and --version by throwing too. Success derives from ParseError, so its
  // handler must stand first, or a request for help would end as a usage error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    app.exit(e, std::cout, std::cout);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    Usage(e.what());
  }

  // An empty text means the option was not given, and the default stays, such as 6 and 10 digits.
  if (!digits.empty()) ReadDigits(digits, options, kWindowLdDigits, kWindowFoDigits);
  if (!delimiter.empty()) options.delimiter = Delimiter("--delimiter", delimiter);
  if (!decimal.empty()) options.decimal = DecimalSymbol("--decimal", decimal);
  if (!outputDelimiter.empty())
    options.outputDelimiter = Delimiter("--output-delimiter", outputDelimiter);
  if (!outputDecimal.empty())
    options.outputDecimal = DecimalSymbol("--output-decimal", outputDecimal);

  if (options.plot) {
    // The name decides first; whether it is a device is asked only when the name tells no kind.
    options.plotKind = PictureKindOfName(*options.plot);
    // A device or a pipe (/dev/null, a process substitution's /dev/fd/63) has no name to tell
    // the kind by: it takes the document itself.
    if (!options.plotKind && platform::NamesDevice(*options.plot)) {
      options.plotKind = PictureKind::kSvg;
    }
    if (!options.plotKind) {
      Usage("--plot: '" + *options.plot + "' names no picture: its name ends in " +
            (imagesDrawn ? ".svg, .png or .pdf, which decides what is drawn" : ".svg"));
    }
    // A kind that is recognised but cannot be drawn is refused while options are read, before a
    // batch has been computed for it.
    if (!KindIsDrawn(*options.plotKind)) {
      // Windows: librsvg and cairo, which draw PNG and PDF, are not part of this build.
      Usage("--plot: '" + *options.plot +
            "': this ldfo-batch draws the picture as SVG only; name it with .svg (a browser "
            "opens, prints and converts it)");
    }
  }
  for (const std::string& column : columns) ReadColumnName(column, options);
  if (setSize) options.setSize = WholeNumberIn("--set-size", *setSize, kMinSetSize, kMaxSetSize);
  if (tolerance) options.toleranceHz = FiniteNumber("--tolerance", *tolerance, false);
  if (maxSets) options.maxSets = CountOfAtLeastOne("--sets", *maxSets);
  if (ldTolerance) options.ldTolerancePct = FiniteNumber("--ld-tolerance", *ldTolerance, true);

  if (options.setSize && !options.toleranceHz) Usage("--set-size needs --tolerance");
  // Without a set size, options that only matching uses are refused, not silently ignored:
  // "--tolerance 20" alone is an error, "--set-size 8 --tolerance 20" is complete. --ld-tolerance
  // is the exception, as it is also accepted with --plot.
  if (!options.setSize) {
    if (options.toleranceHz) Usage("--tolerance needs --set-size");
    if (options.maxSets) Usage("--sets needs --set-size");
    if (options.ldTolerancePct && !options.plot) {
      Usage("--ld-tolerance needs --set-size or --plot");
    }
    if (options.setsOut) Usage("--sets-out needs --set-size");
  }
  return options;
}

}  // namespace ldfo::batch
