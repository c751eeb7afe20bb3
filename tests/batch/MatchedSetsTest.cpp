// Matching and the picture through the program: the two columns a held batch adds, the sets
// file, the caps and the Ld filter, failed rows never in a set, and every output whole or not at
// all. (The matching's optimality against exhaustive search is its library's own test.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "BatchProgram.h"

namespace ldfo::batch::test {
namespace {

// Crystals of one 8.86 MHz batch whose Fo lie in groups (offsets from the first, in Hz, roughly
// those of F1 since F2 - F1 is the same for all): {0, 3, 5}, {20, 22}, {100}, {200, 204, 206,
// 209}, one row that fails, and one crystal whose Ld is 2 % off (another F2 - F1) at 0.4 Hz.
std::string Batch() {
  std::string csv = "id,F1,F2,lot\n";
  const struct {
    const char* id;
    double offsetHz;
  } crystals[] = {{"a", 0},   {"b", 3},   {"c", 5},   {"d", 20},  {"e", 22},
                  {"f", 100}, {"g", 200}, {"h", 204}, {"i", 206}, {"j", 209}};
  for (const auto& c : crystals) {
    char row[96];
    std::snprintf(row, sizeof row, "%s,%.3f,%.3f,L7\n", c.id, 8862.729 + c.offsetHz / 1000,
                  8867.343 + c.offsetHz / 1000);
    csv += row;
  }
  csv += "bad,x,8867.343,L7\n";
  csv += "odd,8862.709,8867.228,L7\n";  // Fo 0.4 Hz above a's, Ld about 2 % higher
  return csv;
}

struct Output {
  ProgramResult result;
  std::vector<std::vector<std::string>> rows, sets;
};

Output RunWithSets(std::vector<std::string> args, const ScratchDirectory& dir) {
  args.insert(args.end(), {"--sets-out", (dir / "sets.csv").string()});
  Output out;
  out.result = RunProgram(args, Batch());
  out.rows = ParseCsv(out.result.out);
  out.sets = ParseCsv(ReadFile(dir / "sets.csv"));
  return out;
}

// Columns of a row: id, F1, F2, lot, Ld_mH, Fo_kHz, Cq_fF, error, warning, Fo_offset_Hz, set.
constexpr std::size_t kFo = 5, kError = 7, kOffset = 9, kSet = 10;
// Columns of the sets file, one row per member.
constexpr std::size_t kSetNumber = 0, kSetId = 1, kSetFo = 2, kSetFromMean = 3, kSetLd = 4,
                      kSetLine = 6;

struct SetsCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t sets;  // how many the batch has under these bounds
  int setSize;
  double toleranceHz;
};

void PrintTo(const SetsCase& c, std::ostream* os) { *os << c.name; }

class MatchedSets : public testing::TestWithParam<SetsCase> {};

TEST_P(MatchedSets, AreConsistentInBothFiles) {
  const ScratchDirectory dir;
  const Output out = RunWithSets(GetParam().args, dir);
  EXPECT_EQ(out.result.exitCode, 65) << out.result.err;  // the row "bad"
  ASSERT_EQ(out.rows.size(), 13u);
  EXPECT_EQ(out.rows[0],
            (std::vector<std::string>{"id", "F1", "F2", "lot", "Ld_mH", "Fo_kHz", "Cq_fF", "error",
                                      "warning", "Fo_offset_Hz", "set"}));
  const auto setSize = static_cast<std::size_t>(GetParam().setSize);
  ASSERT_EQ(out.sets.size(), GetParam().sets * setSize + 1);
  EXPECT_EQ(out.sets[0], (std::vector<std::string>{"set", "id", "Fo_kHz", "Fo_from_set_mean_Hz",
                                                   "Ld_mH", "Cq_fF", "line"}));

  // The rows' set column against the sets file: the same members, with the rows' own digits
  // and input lines.
  std::map<std::string, std::set<std::string>> members;
  std::map<std::string, const std::vector<std::string>*> rowOf;
  std::map<std::string, std::string> lineOf;
  for (std::size_t i = 1; i < out.rows.size(); ++i) {
    const auto& r = out.rows[i];
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(r[3], "L7");  // the user's column, in place
    if (!r[kSet].empty()) members[r[kSet]].insert(r[0]);
    rowOf[r[0]] = &r;
    lineOf[r[0]] = std::to_string(i + 1);  // no blank line in the input
    if (!r[kError].empty()) {
      EXPECT_EQ(r[kSet], "") << "a failed row is in a set";
      EXPECT_EQ(r[kOffset], "");
    }
  }
  std::map<std::string, std::vector<const std::vector<std::string>*>> setRows;
  for (std::size_t k = 1; k < out.sets.size(); ++k) {
    const auto& s = out.sets[k];
    ASSERT_EQ(s.size(), 7u);
    setRows[s[kSetNumber]].push_back(&s);
    ASSERT_TRUE(rowOf.count(s[kSetId])) << s[kSetId];
    const auto& row = *rowOf[s[kSetId]];
    EXPECT_EQ(s[kSetFo], row[kFo]);
    EXPECT_EQ(s[kSetLd], row[4]);
    EXPECT_EQ(s[kSetLine], lineOf[s[kSetId]]);
  }
  ASSERT_EQ(setRows.size(), GetParam().sets);
  double previousMean = 0;
  for (std::size_t k = 1; k <= GetParam().sets; ++k) {
    const auto& rows = setRows[std::to_string(k)];
    ASSERT_EQ(rows.size(), setSize) << "set " << k;
    std::set<std::string> ids;
    double lowest = INFINITY, highest = -INFINITY, sum = 0, previous = -INFINITY, fromMean = 0;
    for (const auto* s : rows) {
      ids.insert((*s)[kSetId]);
      const double fo = Number((*s)[kSetFo]);
      EXPECT_GE(fo, previous) << "members in ascending Fo";
      previous = fo;
      lowest = std::min(lowest, fo);
      highest = std::max(highest, fo);
      sum += fo;
      fromMean += Number((*s)[kSetFromMean]);
    }
    EXPECT_EQ(ids, members[std::to_string(k)]);
    const double mean = sum / static_cast<double>(setSize);
    for (const auto* s : rows) {
      EXPECT_NEAR(Number((*s)[kSetFromMean]), (Number((*s)[kSetFo]) - mean) * 1000, 2e-3);
    }
    EXPECT_NEAR(fromMean, 0, 1e-2);
    EXPECT_LE((highest - lowest) * 1000, GetParam().toleranceHz + 1e-6);
    EXPECT_GT(mean, previousMean) << "sets are numbered by ascending Fo";
    previousMean = mean;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, MatchedSets,
    testing::Values(
        SetsCase{"PairsWithin10Hz", {"--set-size", "2", "--tolerance", "10"}, 5, 2, 10},
        SetsCase{"TriplesWithin10Hz", {"--set-size", "3", "--tolerance", "10"}, 2, 3, 10},
        SetsCase{"CappedAtOne", {"--set-size", "2", "--tolerance", "10", "--sets", "1"}, 1, 2, 10},
        SetsCase{"WideTolerance", {"--set-size", "5", "--tolerance", "300"}, 2, 5, 300},
        SetsCase{"OneWithin1Hz", {"--set-size", "2", "--tolerance", "1"}, 1, 2, 1},
        SetsCase{"NoneWithinATenthOfAHz", {"--set-size", "2", "--tolerance", "0.1"}, 0, 2, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

// The crystal with the odd Ld joins the lowest group unless the Ld filter leaves it out; either
// way its row is there, computed, in its place.
TEST(MatchedSetsLd, FilterLeavesOutTheOddCrystal) {
  const ScratchDirectory dir;
  auto setOfOdd = [&](std::vector<std::string> args) -> std::optional<std::string> {
    const Output out = RunWithSets(std::move(args), dir);
    if (out.rows.size() != 13u || out.rows[12].size() != 11u || out.rows[12][0] != "odd") {
      return std::nullopt;
    }
    EXPECT_EQ(out.rows[12][kError], "");
    EXPECT_NE(out.rows[12][kOffset], "");
    return out.rows[12][kSet];
  };
  EXPECT_EQ(setOfOdd({"--set-size", "4", "--tolerance", "10"}), "1");
  EXPECT_EQ(setOfOdd({"--set-size", "4", "--tolerance", "10", "--ld-tolerance", "1"}), "");
}

// The picture is told which crystal the Ld filter left out (its tooltip says so), and only that
// one.
TEST(MatchedSetsLd, PictureMarksTheCrystalLeftOut) {
  const ScratchDirectory dir;
  const std::string svg = (dir / "p.svg").string();
  ASSERT_EQ(
      RunProgram({"--set-size", "4", "--tolerance", "10", "--ld-tolerance", "1", "--plot", svg},
                 Batch())
          .exitCode,
      65);
  const std::string picture = ReadFile(svg);
  const std::size_t odd = picture.find("<title>odd:");
  ASSERT_NE(odd, std::string::npos);
  EXPECT_NE(picture.substr(odd, picture.find("</title>", odd) - odd).find("Ld filter"),
            std::string::npos);
  const std::size_t a = picture.find("<title>a:");
  ASSERT_NE(a, std::string::npos);
  EXPECT_EQ(picture.substr(a, picture.find("</title>", a) - a).find("Ld filter"),
            std::string::npos);
}

// Offsets from the median Fo of the computed crystals: 11 of them, the median is the sixth.
TEST(MatchedSetsOffsets, AreFromTheMedianInHertz) {
  const ScratchDirectory dir;
  const Output out = RunWithSets({"--set-size", "2", "--tolerance", "10"}, dir);
  std::vector<double> fo;
  for (std::size_t i = 1; i < out.rows.size(); ++i) {
    if (out.rows[i][kError].empty()) fo.push_back(Number(out.rows[i][kFo]));
  }
  ASSERT_EQ(fo.size(), 11u);
  std::vector<double> sorted = fo;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[5];
  std::size_t k = 0;
  for (std::size_t i = 1; i < out.rows.size(); ++i) {
    if (!out.rows[i][kError].empty()) continue;
    EXPECT_NEAR(Number(out.rows[i][kOffset]), (fo[k++] - median) * 1000, 2e-3) << out.rows[i][0];
  }
}

// The picture alone holds the batch too: offsets, no sets, the picture written.
TEST(Picture, AloneAddsOffsetsAndDraws) {
  const ScratchDirectory dir;
  const ProgramResult result = RunProgram({"--plot", (dir / "spread.svg").string()}, Batch());
  EXPECT_EQ(result.exitCode, 65);
  const auto rows = ParseCsv(result.out);
  ASSERT_EQ(rows.size(), 13u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i][kSet], "");
    EXPECT_EQ(rows[i][kOffset].empty(), !rows[i][kError].empty());
  }
  const std::string svg = ReadFile(dir / "spread.svg");
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_NE(svg.find("bad"), std::string::npos) << "the failed row is listed";
  const std::string png = (dir / "spread.png").string();
  EXPECT_EQ(std::system(
                ("rsvg-convert -o '" + png + "' '" + (dir / "spread.svg").string() + "'").c_str()),
            0);
}

// The picture's kind follows its name, in any case: the SVG document, or librsvg's drawing of it
// as a PNG at twice its size or a PDF page of its size in points (3/4 of a CSS pixel).
struct PictureSize {
  double width = 0, height = 0;
};

// The size the document declares, in px.
PictureSize SvgSize(const std::string& svg) {
  const std::smatch m = [&] {
    std::smatch found;
    std::regex_search(svg, found, std::regex(R"re(<svg[^>]* width="([0-9.]+)" height="([0-9.]+)")re"));
    return found;
  }();
  return m.empty() ? PictureSize{} : PictureSize{Number(m[1]), Number(m[2])};
}

// The PNG's size from its header: the signature, then the IHDR chunk's width and height.
std::optional<PictureSize> PngSize(const std::string& png) {
  if (!png.starts_with("\x89PNG\r\n\x1a\n") || png.size() < 24 || png.substr(12, 4) != "IHDR") {
    return std::nullopt;
  }
  auto big = [&](std::size_t at) {
    double value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
    return value;
  };
  return PictureSize{big(16), big(20)};
}

std::optional<PictureSize> PdfPageSize(const std::string& pdf) {
  std::smatch m;
  if (!pdf.starts_with("%PDF-") ||
      !std::regex_search(pdf, m, std::regex(R"(/MediaBox \[ *0 0 ([0-9.]+) ([0-9.]+) *\])"))) {
    return std::nullopt;
  }
  return PictureSize{Number(m[1]), Number(m[2])};
}

TEST(PictureKinds, FollowTheName) {
  const ScratchDirectory dir;
  for (const char* name : {"spread.svg", "spread.png", "Spread.PDF"}) {
    const ProgramResult result = RunProgram({"-q", "--plot", (dir / name).string()}, Batch());
    EXPECT_EQ(result.exitCode, 65) << name << ": " << result.err;  // the row "bad"
  }
  const PictureSize svg = SvgSize(ReadFile(dir / "spread.svg"));
  ASSERT_GT(svg.width, 0);
  const std::optional<PictureSize> png = PngSize(ReadFile(dir / "spread.png"));
  ASSERT_TRUE(png) << "not a PNG";
  EXPECT_EQ(png->width, 2 * svg.width);
  EXPECT_EQ(png->height, std::ceil(2 * svg.height));
  const std::optional<PictureSize> pdf = PdfPageSize(ReadFile(dir / "Spread.PDF"));
  ASSERT_TRUE(pdf) << "not a PDF page";
  EXPECT_NEAR(pdf->width, 0.75 * svg.width, 0.01);
  EXPECT_NEAR(pdf->height, 0.75 * svg.height, 0.01);
}

// A batch past a few thousand crystals is drawn as its density: a document of a bounded size that
// lists the first sets' members by their ids.
TEST(PictureKinds, LargeBatchDrawsItsDensity) {
  const ScratchDirectory dir;
  std::string csv = "id,F1,F2\n";
  for (int i = 0; i < 6000; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, "Z%d,%.3f,%.3f\n", i, 8862.729 + (i % 400) * 0.001,
                  8867.343 + (i % 400) * 0.001);
    csv += row;
  }
  const ProgramResult result =
      RunProgram({"-q", "--set-size", "4", "--tolerance", "2", "--plot", (dir / "p.svg").string(),
                  "-o", (dir / "rows.csv").string()},
                 csv);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string svg = ReadFile(dir / "p.svg");
  EXPECT_LT(svg.size(), 1u << 20);
  EXPECT_EQ(svg.find("<circle"), std::string::npos);
  EXPECT_NE(svg.find("Fo of 6000 crystals"), std::string::npos);
  // Set 1 holds four of the lowest Fo: Z0, Z400, Z800 and Z1200, the first of fifteen equal ones.
  EXPECT_NE(svg.find(">Set 1 (0.00 Hz): Z0, Z400, Z800, Z1200</text>"), std::string::npos);
}

// Any other name is a usage error, before anything is written.
class PictureNames : public testing::TestWithParam<const char*> {};

TEST_P(PictureNames, OtherThanSvgPngPdfAreRefused) {
  const ScratchDirectory dir;
  const std::string name = (dir / GetParam()).string();
  const ProgramResult result = RunProgram({"--plot", name, "-o", (dir / "rows.csv").string()}, Batch());
  EXPECT_EQ(result.exitCode, 64);
  EXPECT_NE(result.err.find("--plot: '" + name + "' names no picture: its name ends in .svg, .png or .pdf"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Names, PictureNames,
                         testing::Values("spread.jpg", "spread", "spread.svg.txt", "spread.svgz",
                                         ".png", "pictures.pdf/"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Without an id column the line numbers name the crystals of a set.
TEST(MatchedSetsIds, LineNumbersStandIn) {
  const ScratchDirectory dir;
  const ProgramResult result =
      RunProgram({"--set-size", "2", "--tolerance", "10", "--sets-out", (dir / "s.csv").string()},
                 "F1,F2\n8862.729,8867.343\n\n8862.730,8867.344\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto sets = ParseCsv(ReadFile(dir / "s.csv"));
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[1][1], "line 2");
  EXPECT_EQ(sets[1][6], "2");
  EXPECT_EQ(sets[2][1], "line 4");
  EXPECT_EQ(sets[2][6], "4");
}

// A ";" file with decimal commas gives its rows and its sets in the same notation.
TEST(MatchedSetsIds, CommaLocaleFileGivesCommaLocaleSets) {
  const ScratchDirectory dir;
  const ProgramResult result =
      RunProgram({"--set-size", "2", "--tolerance", "10", "--sets-out", (dir / "s.csv").string()},
                 "id;F1;F2\nA;8862,729;8867,343\nB;8862,730;8867,344\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "id;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning;Fo_offset_Hz;set\n"
            "A;8862,729;8867,343;10,0966;8861,738151;31,9469;;;-0,5;1\n"
            "B;8862,730;8867,344;10,0966;8861,739151;31,9469;;;0,5;1\n");
  EXPECT_EQ(ReadFile(dir / "s.csv"),
            "set;id;Fo_kHz;Fo_from_set_mean_Hz;Ld_mH;Cq_fF;line\n"
            "1;A;8861,738151;-0,5;10,0966;31,9469;2\n"
            "1;B;8861,739151;0,5;10,0966;31,9469;3\n");
}

// In a held batch the offsets and the sets are written with the outputs' decimal symbol too,
// whatever the input's, and whether or not the last row was computed.
struct NotationCase {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string rows;  // standard output, exactly
  std::string sets;  // the sets file, exactly; "" for none asked for
};

void PrintTo(const NotationCase& c, std::ostream* os) { *os << c.name; }

class HeldNotation : public testing::TestWithParam<NotationCase> {};

TEST_P(HeldNotation, OffsetsAndSetsFollowTheOutputDecimal) {
  const ScratchDirectory dir;
  std::vector<std::string> args = GetParam().args;
  args.insert(args.end(), {"--plot", (dir / "p.svg").string()});
  if (!GetParam().sets.empty()) args.insert(args.end(), {"--sets-out", (dir / "s.csv").string()});
  const ProgramResult result = RunProgram(args, GetParam().input);
  EXPECT_EQ(result.exitCode, 65) << result.err;  // the last row, C
  EXPECT_EQ(result.out, GetParam().rows);
  if (!GetParam().sets.empty()) {
    EXPECT_EQ(ReadFile(dir / "s.csv"), GetParam().sets);
  }
}

const std::string kCommaFile = "id;F1;F2\nA;8862,729;8867,343\nB;8862,730;8867,344\nC;x;1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, HeldNotation,
    testing::Values(
        NotationCase{"PictureOnly",
                     {"--output-decimal", "."},
                     kCommaFile,
                     "id;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning;Fo_offset_Hz;set\n"
                     "A;8862,729;8867,343;10.0966;8861.738151;31.9469;;;-0.5;\n"
                     "B;8862,730;8867,344;10.0966;8861.739151;31.9469;;;0.5;\n"
                     "C;x;1;;;;'x' is not a valid floating point value.;;;\n",
                     ""},
        NotationCase{"WithSets",
                     {"--output-decimal", ".", "--set-size", "2", "--tolerance", "10"},
                     kCommaFile,
                     "id;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning;Fo_offset_Hz;set\n"
                     "A;8862,729;8867,343;10.0966;8861.738151;31.9469;;;-0.5;1\n"
                     "B;8862,730;8867,344;10.0966;8861.739151;31.9469;;;0.5;1\n"
                     "C;x;1;;;;'x' is not a valid floating point value.;;;\n",
                     "set;id;Fo_kHz;Fo_from_set_mean_Hz;Ld_mH;Cq_fF;line\n"
                     "1;A;8861.738151;-0.5;10.0966;31.9469;2\n"
                     "1;B;8861.739151;0.5;10.0966;31.9469;3\n"},
        NotationCase{"CommaFromAPointFile",
                     {"--output-decimal", ",", "--output-delimiter", ";"},
                     "id,F1,F2\nA,8862.729,8867.343\nB,8862.730,8867.344\nC,x,1\n",
                     "id;F1;F2;Ld_mH;Fo_kHz;Cq_fF;error;warning;Fo_offset_Hz;set\n"
                     "A;8862.729;8867.343;10,0966;8861,738151;31,9469;;;-0,5;\n"
                     "B;8862.730;8867.344;10,0966;8861,739151;31,9469;;;0,5;\n"
                     "C;x;1;;;;'x' is not a valid floating point value.;;;\n",
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A sets file or picture that cannot be made stops the run before the rows' file is touched.
TEST(HeldOutputs, UnwritableSetsFileLeavesEverythingAlone) {
  const ScratchDirectory dir;
  WriteFile(dir / "rows.csv", "old\n");
  const ProgramResult result =
      RunProgram({"--set-size", "2", "--tolerance", "10", "--sets-out", "/nonexistent/s.csv",
                  "--plot", (dir / "p.svg").string(), "-o", (dir / "rows.csv").string()},
                 Batch());
  EXPECT_EQ(result.exitCode, 74);
  EXPECT_EQ(ReadFile(dir / "rows.csv"), "old\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"rows.csv"});
}

}  // namespace
}  // namespace ldfo::batch::test
