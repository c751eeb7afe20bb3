// Ids come from the user's CSV: whatever they hold, the document stays well-formed XML, gains no
// element, and says the id back as the user wrote it (or with U+FFFD where XML cannot hold it).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "batch/plot/SpreadPlot.h"
#include "tests/batch_plot/PlotFixtures.h"
#include "tests/batch_plot/RenderedSvg.h"
#include "tests/batch_plot/SvgQuery.h"

namespace ldfo::batch {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

struct HostileCase {
  const char* name;
  std::string id;
  std::string inTooltip;  // the text a reader of the document gets back
  std::string listed;     // the same, cut short in the list of failed rows
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

HostileCase Shown(const char* name, std::string id, std::string shown) {
  return {name, std::move(id), shown, shown};
}

class HostileId : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileId, WellFormedAndSaidBack) {
  const HostileCase& c = GetParam();
  PlotInput input = Separated();
  input.crystals[0].id = c.id;
  input.failedIds = {c.id};
  const RenderedSvg picture(SpreadPlotSvg(input));
  ASSERT_TRUE(picture.Ok()) << picture.Problem();
  const std::string& path = picture.SvgPath();
  ASSERT_TRUE(WellFormed(path)) << path;

  // The elements the picture is made of, and no other: nothing injected.
  EXPECT_EQ(XPath(path,
                  "count(//*[not(local-name() = 'svg' or local-name() = 'title' or "
                  "local-name() = 'rect' or local-name() = 'line' or "
                  "local-name() = 'text' or local-name() = 'circle' or "
                  "local-name() = 'polyline')])"),
            "0");
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'svg'])"), "1");
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'circle'])"),
            std::to_string(2 * input.crystals.size()));
  EXPECT_EQ(XPath(path, "string(//*[local-name() = 'text'][starts-with(., 'Not computed')])"),
            "Not computed (1): " + c.listed);
  // Drawn beside its mark as it is listed, with its set's number: one upright id among twelve.
  EXPECT_EQ(XPath(path, "count(//*[local-name() = 'text'][@transform][@text-anchor = 'end'])"),
            "12");
  EXPECT_EQ(
      XPath(path, "string((//*[local-name() = 'text'][@transform][@text-anchor = 'end'])[1])"),
      c.listed + " (1)");
  const std::string tooltip =
      XPath(path, "string((//*[local-name() = 'circle'])[1]/*[local-name() = 'title'])");
  EXPECT_EQ(tooltip.substr(0, c.inTooltip.size() + 1), c.inTooltip + ":");
}

const std::string kLong(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Ids, HostileId,
    ::testing::Values(Shown("script", "<script>alert(1)</script>", "<script>alert(1)</script>"),
                      Shown("element_end", "</text></svg><svg onload=\"x()\">",
                            "</text></svg><svg onload=\"x()\">"),
                      Shown("ampersands", "R&D &amp; &#60;", "R&D &amp; &#60;"),
                      Shown("quotes", "\"double\" 'single'", "\"double\" 'single'"),
                      Shown("cdata_end_and_comment", "]]> <!-- -->", "]]> <!-- -->"),
                      Shown("cyrillic", "Кварц №5", "Кварц №5"),
                      Shown("control_characters",
                            "a\x01"
                            "b\x1b"
                            "c",
                            "a" + kFffd + "b" + kFffd + "c"),
                      Shown("nul", std::string("a\0b", 3), "a" + kFffd + "b"),
                      Shown("invalid_utf8",
                            "\xff\xfe"
                            "ok",
                            kFffd + kFffd + "ok"),
                      Shown("surrogate_in_utf8", "\xed\xa0\x80", kFffd + kFffd + kFffd),
                      Shown("truncated_sequence", "ab\xd0", "ab" + kFffd),
                      Shown("noncharacter_fffe", "\xef\xbf\xbe", kFffd),
                      HostileCase{"very_long", kLong, kLong,
                                  std::string(39, 'x') + "\xE2\x80\xA6"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ldfo::batch
