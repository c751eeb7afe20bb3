// The display blocks of an error text: nothing lost, nothing added to what is copied, no block
// too long, no cut inside a character.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "ui/qt/shell/errors/ErrorTextBlocks.h"

namespace {

using ldfo::ErrorTextBlocks;
using ldfo::TextSpan;

struct BlocksCase {
  const char* name;
  QString text;
  qsizetype maximumBlock;
  TextSpan isolated = {};
};

constexpr QChar kFsi(0x2068);
constexpr QChar kPdi(0x2069);

QString Repeated(const QString& piece, int times) { return piece.repeated(times); }

// Small maximum blocks, so that short texts are cut many times over.
const BlocksCase kCases[] = {
    {"Empty", QString(), 8},
    {"Short", QStringLiteral("Floating point division by zero."), ErrorTextBlocks::MaximumBlock},
    {"OneLinePerBreakKind",
     QStringLiteral("Exception EConvertError in module ldfo at 0000ABCD.\r\nnext\rthird\nfourth") +
         QChar(QChar::ParagraphSeparator) + QStringLiteral("fifth"),
     64},
    {"EmptyLines", QStringLiteral("\n\n\r\n\r\rx\n"), 4},
    {"WordsCutAtSpaces", Repeated(QStringLiteral("abc def "), 40), 16},
    {"NoBreakOpportunity", QString(300, QLatin1Char('x')), 16},
    {"LongLinesAndBreaks", Repeated(QStringLiteral("'") + QString(50, u'7') + "'\n", 9), 16},
    // Characters outside the Basic Multilingual Plane, two UTF-16 units each, at odd and even
    // positions, so that some fall on the maximum.
    {"SurrogatePairs", Repeated(QStringLiteral("a\U0001D7D8\U0001F600"), 40), 15},
    {"CombiningMarks", Repeated(QStringLiteral("e\u0301\u0302"), 50), 16},
    // One character of a base letter and more combining marks than a block holds.
    {"CharacterLongerThanABlock", QStringLiteral("e") + QString(40, QChar(0x0301)) + "x", 16},
    {"ViewMarkers", QStringLiteral("a\uFDD0b\uFDD1c\uFFFCd"), 8},
    {"CyrillicWords", Repeated(QStringLiteral("Расчёт Ld и Fo "), 20), 24},
    // Right-to-left values inside the conversion message, shown as isolates.
    {"HebrewValue",
     QStringLiteral("'שלום 22' is not a valid floating point value."),
     ErrorTextBlocks::MaximumBlock,
     {1, 8}},
    {"ArabicValueCutIntoBlocks",
     QStringLiteral("'") + Repeated(QStringLiteral("سلام "), 30) + "' is not a valid value.",
     16,
     {1, 151}},
    {"ValueAcrossLineBreaks", QStringLiteral("'אב\nגד\r\n\nה' is not"), 64, {1, 11}},
    {"ValueCutWhereItEnds", QStringLiteral("'") + QString(15, QChar(0x05D0)) + "'x", 16, {1, 16}},
    {"ValueAtTheVeryEnd", QStringLiteral("x '") + QString(20, QChar(0x0627)), 8, {3, 23}},
    {"ValueWithDirectionMarks", QStringLiteral("'a\u202Eb' c"), 64, {1, 4}},
    {"RightToLeftBeyondTheBasicPlane", QStringLiteral("'\U00010900\U00010901' c"), 64, {1, 5}},
};

class ErrorTextBlocksTest : public testing::TestWithParam<BlocksCase> {};

TEST_P(ErrorTextBlocksTest, CopyingEverythingGivesTheText) {
  const ErrorTextBlocks blocks(GetParam().text, GetParam().maximumBlock, GetParam().isolated);
  EXPECT_EQ(blocks.Text(), GetParam().text);
  EXPECT_EQ(blocks.TextOf(0, blocks.Display().size()), GetParam().text);
}

TEST_P(ErrorTextBlocksTest, EveryShownCharacterMapsToItself) {
  const ErrorTextBlocks blocks(GetParam().text, GetParam().maximumBlock, GetParam().isolated);
  const QString& display = blocks.Display();
  const QString& text = blocks.Text();
  for (qsizetype p = 0; p < display.size(); ++p) {
    const qsizetype t = blocks.TextPosition(p);
    const QString piece = blocks.TextOf(p, p + 1);
    if ((display.at(p) == kFsi || display.at(p) == kPdi) && piece.isEmpty()) {
      // A mark of the isolated part, which stands for nothing in the text.
      EXPECT_NE(GetParam().isolated.begin, GetParam().isolated.end) << "position " << p;
    } else if (display.at(p) == u'\n') {
      // A line break of the text, or a cut that stands for nothing at all.
      EXPECT_TRUE(piece.isEmpty() || piece == "\n" || piece == "\r" || piece == "\r\n" ||
                  piece == QString(QChar(QChar::ParagraphSeparator)))
          << "position " << p;
    } else {
      ASSERT_LT(t, text.size());
      EXPECT_EQ(piece.size(), 1) << "position " << p;
      const QChar c = text.at(t);
      const bool marker = c == QChar(0xFDD0) || c == QChar(0xFDD1) || c == QChar(0xFFFC);
      EXPECT_EQ(display.at(p), marker ? QChar(QChar::ReplacementCharacter) : c) << "position " << p;
    }
  }
}

TEST_P(ErrorTextBlocksTest, EverySelectionCopiesItsPartOfTheText) {
  const ErrorTextBlocks blocks(GetParam().text, GetParam().maximumBlock, GetParam().isolated);
  const qsizetype size = blocks.Display().size();
  // Selections split the text into a prefix, a middle and a suffix that must join up again.
  for (qsizetype from = 0; from <= size; ++from)
    for (qsizetype to = from; to <= size; to += 7) {
      const QString joined =
          blocks.TextOf(0, from) + blocks.TextOf(from, to) + blocks.TextOf(to, size);
      ASSERT_EQ(joined, GetParam().text) << "selection " << from << " to " << to;
      // Selected backwards, the same text.
      ASSERT_EQ(blocks.TextOf(to, from), blocks.TextOf(from, to));
    }
}

// What a screen reader asks by positions in the text itself comes back to the same places.
TEST_P(ErrorTextBlocksTest, EveryTextPositionHasItsPlaceOnScreen) {
  const ErrorTextBlocks blocks(GetParam().text, GetParam().maximumBlock, GetParam().isolated);
  const QString& text = blocks.Text();
  qsizetype previous = 0;
  for (qsizetype t = 0; t <= text.size(); ++t) {
    const qsizetype p = blocks.DisplayPosition(t);
    ASSERT_LE(p, blocks.Display().size()) << "position " << t;
    EXPECT_GE(p, previous) << "position " << t;  // in order
    previous = p;
    const bool insideCrLf =
        t > 0 && t < text.size() && text.at(t - 1) == u'\r' && text.at(t) == u'\n';
    // There and back again; inside a CR LF the way back lands on the CR.
    EXPECT_EQ(blocks.TextPosition(p), insideCrLf ? t - 1 : t) << "position " << t;
    // A character of a line is found where the view shows it.
    if (t < text.size() && text.at(t) != u'\r' && text.at(t) != u'\n' &&
        text.at(t) != QChar(QChar::ParagraphSeparator)) {
      ASSERT_LT(p, blocks.Display().size()) << "position " << t;
      const QChar c = text.at(t);
      const bool marker = c == QChar(0xFDD0) || c == QChar(0xFDD1) || c == QChar(0xFFFC);
      EXPECT_EQ(blocks.Display().at(p), marker ? QChar(QChar::ReplacementCharacter) : c)
          << "position " << t;
    }
  }
  EXPECT_EQ(blocks.DisplayPosition(text.size()), blocks.Display().size());
}

// The view takes the display over; selections in it still copy their part of the text.
TEST_P(ErrorTextBlocksTest, PositionsMapAfterTheDisplayIsHandedOver) {
  const BlocksCase& c = GetParam();
  ErrorTextBlocks blocks(c.text, c.maximumBlock, c.isolated);
  const ErrorTextBlocks kept(c.text, c.maximumBlock, c.isolated);
  const QString display = blocks.TakeDisplay();
  EXPECT_EQ(display, kept.Display());
  EXPECT_TRUE(blocks.Display().isEmpty());
  EXPECT_EQ(blocks.TextOf(0, display.size()), c.text);
  for (qsizetype p = 0; p <= display.size(); p += 3)
    ASSERT_EQ(blocks.TextPosition(p), kept.TextPosition(p)) << "position " << p;
  EXPECT_EQ(blocks.TextPosition(display.size() + 5), c.text.size());
  for (qsizetype t = 0; t <= c.text.size(); t += 3)
    ASSERT_EQ(blocks.DisplayPosition(t), kept.DisplayPosition(t)) << "position " << t;
  EXPECT_EQ(blocks.DisplayPosition(c.text.size()), display.size());
}

TEST_P(ErrorTextBlocksTest, BlocksStayWithinTheMaximum) {
  const BlocksCase& c = GetParam();
  const ErrorTextBlocks blocks(c.text, c.maximumBlock, c.isolated);
  for (const QString& block : blocks.Display().split(u'\n')) {
    // The isolate's two marks come on top of a block's characters.
    if (block.size() > c.maximumBlock + 2) {
      ADD_FAILURE() << "block of " << block.size() << " units";
    }
  }
}

TEST_P(ErrorTextBlocksTest, NoCutSplitsASurrogatePair) {
  const ErrorTextBlocks blocks(GetParam().text, GetParam().maximumBlock, GetParam().isolated);
  const QString& display = blocks.Display();
  for (qsizetype p = 0; p + 1 < display.size(); ++p) {
    EXPECT_FALSE(display.at(p).isHighSurrogate() && display.at(p + 1) == u'\n') << "position " << p;
  }
}

// Every character of the isolated part, and no other, is shown inside an isolate; each display
// block opens and closes its own, since an isolate does not reach past the end of its block.
TEST_P(ErrorTextBlocksTest, TheIsolatedPartAndNothingElseStandsInIsolates) {
  const BlocksCase& c = GetParam();
  const ErrorTextBlocks blocks(c.text, c.maximumBlock, c.isolated);
  const QString& display = blocks.Display();
  bool inside = false;
  qsizetype marks = 0;
  for (qsizetype p = 0; p < display.size(); ++p) {
    const QChar shown = display.at(p);
    const bool mark = (shown == kFsi || shown == kPdi) && blocks.TextOf(p, p + 1).isEmpty();
    if (mark) {
      ++marks;
      ASSERT_EQ(shown == kFsi, !inside) << "unbalanced mark at " << p;
      inside = shown == kFsi;
    } else if (shown == u'\n') {
      ASSERT_FALSE(inside) << "an isolate open across the block break at " << p;
    } else {
      const qsizetype t = blocks.TextPosition(p);
      EXPECT_EQ(inside, t >= c.isolated.begin && t < c.isolated.end) << "position " << p;
    }
  }
  EXPECT_FALSE(inside);
  EXPECT_EQ(marks > 0, c.isolated.begin != c.isolated.end);
}

std::string CaseName(const testing::TestParamInfo<BlocksCase>& info) { return info.param.name; }

// A value of left-to-right letters, digits and punctuation reads the same inside the sentence
// as in an isolate: it is shown as it is.
TEST(ErrorTextBlocksIsolates, LeftToRightValuesAreShownAsTheyAre) {
  for (const QString& value : {QStringLiteral("abc"), QStringLiteral("22,5"),
                               QStringLiteral("Ёлка 1"), QStringLiteral("'; ()")}) {
    const QString text = "'" + value + "' is not a valid floating point value.";
    EXPECT_EQ(ErrorTextBlocks(text, ErrorTextBlocks::MaximumBlock, {1, 1 + value.size()}).Display(),
              text);
  }
}

TEST(ErrorTextBlocksIsolates, AHebrewValueIsShownBetweenIsolates) {
  const QString text = QStringLiteral("'שלום 22' is not a valid floating point value.");
  EXPECT_EQ(ErrorTextBlocks(text, ErrorTextBlocks::MaximumBlock, {1, 8}).Display(),
            QStringLiteral("'\u2068שלום 22\u2069' is not a valid floating point value."));
}

INSTANTIATE_TEST_SUITE_P(Texts, ErrorTextBlocksTest, testing::ValuesIn(kCases), CaseName);

// Where the text offers places to break a line, the cuts fall there, after the space.
TEST(ErrorTextBlocksCuts, FallAfterSpacesWhereThereAreAny) {
  const QString text = QStringLiteral("abc def ").repeated(40);
  const ErrorTextBlocks blocks(text, 16);
  const QStringList shown = blocks.Display().split(u'\n');
  ASSERT_GT(shown.size(), 1);
  for (qsizetype i = 0; i + 1 < shown.size(); ++i)
    EXPECT_TRUE(shown.at(i).endsWith(u' ')) << shown.at(i).toStdString();
}

// Combining marks stay with their letter: no block starts with one.
TEST(ErrorTextBlocksCuts, KeepCombiningMarksWithTheirLetter) {
  const QString text = QStringLiteral("e\u0301\u0302").repeated(50);
  const ErrorTextBlocks blocks(text, 16);
  for (const QString& block : blocks.Display().split(u'\n')) {
    if (!block.isEmpty()) {
      EXPECT_EQ(block.front(), u'e');
    }
  }
}

struct ShownCase {
  const char16_t* text;
  const char16_t* shown;
};

class ErrorTextShownTest : public testing::TestWithParam<ShownCase> {};

// Short texts, the common case, are shown as they are: each line break as one, and the view's
// own markers as U+FFFD.
TEST_P(ErrorTextShownTest, ShortTextsAsTheyAre) {
  EXPECT_EQ(ErrorTextBlocks(QString::fromUtf16(GetParam().text)).Display(),
            QString::fromUtf16(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ErrorTextShownTest,
    testing::Values(ShownCase{u"Exception EConvertError in module ldfo at 0000ABCD.\n"
                              u"'abc' is not a valid floating point value.",
                              u"Exception EConvertError in module ldfo at 0000ABCD.\n"
                              u"'abc' is not a valid floating point value."},
                    ShownCase{u"a\r\nb", u"a\nb"}, ShownCase{u"a\rb", u"a\nb"},
                    ShownCase{u"a\u2029b", u"a\nb"}, ShownCase{u"a\n\r\n\rb", u"a\n\n\nb"},
                    ShownCase{u"a\r", u"a\n"}, ShownCase{u"a\u2028b", u"a\u2028b"},
                    ShownCase{u"a\uFDD0b\uFDD1c\uFFFCd", u"a\uFFFDb\uFFFDc\uFFFDd"},
                    ShownCase{u"\tx\u00A0", u"\tx\u00A0"}, ShownCase{u"", u""}));

}  // namespace
