// The encodings of the legacy X11 window names: STRING only for Latin-1, COMPOUND_TEXT with the
// right character sets for the rest, whatever the locale.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "ui/qt/shell/X11TextProperty.h"

namespace {

struct Encoding {
  const char* name;
  const char* text;  // UTF-8
  const char* type;
  QByteArray bytes;
};

class X11TextPropertyTest : public testing::TestWithParam<Encoding> {};

TEST_P(X11TextPropertyTest, Encodes) {
  const Encoding& c = GetParam();
  const ldfo::X11Text encoded = ldfo::IcccmText(QString::fromUtf8(c.text));
  EXPECT_EQ(encoded.type.toStdString(), c.type);
  EXPECT_EQ(encoded.bytes.toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, X11TextPropertyTest,
    testing::Values(
        Encoding{"Ascii", "Ld & Fo", "STRING", QByteArray("Ld & Fo")},
        Encoding{"Empty", "", "STRING", QByteArray()},
        // Latin-1 is STRING's own set, byte for byte; tab and newline are allowed in it.
        Encoding{"Latin1", "Größe\tµ\n", "STRING",
                 QByteArray("Gr\xf6\xdf"
                            "e\t\xb5\n")},
        // The main window's title: ISO 8859-5 designated into the right half once, and the
        // ASCII left half untouched by it. ё is 0xF1 there.
        Encoding{"Title", "Расчёт Ld и Fo", "COMPOUND_TEXT",
                 QByteArray("\x1b-L\xc0\xd0\xe1\xe7\xf1\xe2 Ld \xd8 Fo")},
        // Back and forth between the two right halves, Latin-1 designated again when needed.
        Encoding{"LatinAndCyrillic", "é ж é", "COMPOUND_TEXT",
                 QByteArray("\xe9 \x1b-L\xd6 \x1b-A\xe9")},
        Encoding{"CyrillicEdges", "ЁЌЎяё№џ", "COMPOUND_TEXT",
                 QByteArray("\x1b-L\xa1\xac\xae\xef\xf1\xf0\xff")},
        // Anything else in a UTF-8 segment; after it the right half is named again.
        Encoding{"Hebrew", "'שלום' ж", "COMPOUND_TEXT",
                 QByteArray("'\x1b%G\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\x1b%@' \x1b-L\xd6")},
        Encoding{"BeyondTheBasicPlane", "a😀", "COMPOUND_TEXT",
                 QByteArray("a\x1b%G\xf0\x9f\x98\x80\x1b%@")},
        // Control characters neither encoding may carry.
        Encoding{"ControlInLatin1",
                 "a\x01"
                 "b",
                 "COMPOUND_TEXT", QByteArray("a?b")},
        Encoding{"C1Control",
                 "a\xc2\x85"
                 "ж",
                 "COMPOUND_TEXT", QByteArray("a?\x1b-L\xd6")}),
    [](const testing::TestParamInfo<Encoding>& info) { return info.param.name; });

}  // namespace
