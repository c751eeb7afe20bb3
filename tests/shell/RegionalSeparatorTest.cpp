// The decimal separator from the numeric locale of the environment. The machine that runs these
// has no C library locale generated beyond C.UTF-8, so every locale below other than C works
// from Qt's own locale data alone.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "EnvironmentGuard.h"
#include "calc/text/DecimalSeparator.h"
#include "ui/qt/shell/RegionalSeparator.h"

namespace {

using ldfo::DecimalSymbolOfLocale;
using ldfo::NumericLocaleName;
using ldfo::SeparatorFromSymbol;

using Value = std::optional<std::string>;

struct LocaleVariables {
  Value lcAll, lcNumeric, lang;
  const char* expectedName;
};

class NumericLocaleNameTest : public testing::TestWithParam<LocaleVariables> {};

TEST_P(NumericLocaleNameTest, FirstSetAndNonEmptyVariableWins) {
  const LocaleVariables& c = GetParam();
  EnvironmentGuard environment;
  environment.Set("LC_ALL", c.lcAll);
  environment.Set("LC_NUMERIC", c.lcNumeric);
  environment.Set("LANG", c.lang);
  EXPECT_EQ(NumericLocaleName().toStdString(), c.expectedName);
}

INSTANTIATE_TEST_SUITE_P(
    Precedence, NumericLocaleNameTest,
    testing::Values(LocaleVariables{"ru_RU.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"},
                    LocaleVariables{std::nullopt, "en_US.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"},
                    LocaleVariables{std::nullopt, std::nullopt, "de_DE.UTF-8", "de_DE.UTF-8"},
                    // An empty variable counts as not set, as the C library reads it.
                    LocaleVariables{"", "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"},
                    LocaleVariables{"", "", "de_DE.UTF-8", "de_DE.UTF-8"},
                    LocaleVariables{std::nullopt, std::nullopt, std::nullopt, ""},
                    LocaleVariables{"", "", "", ""}));

struct LocaleSymbol {
  const char* name;
  const char* symbol;  // UTF-8
};

class DecimalSymbolTest : public testing::TestWithParam<LocaleSymbol> {};

TEST_P(DecimalSymbolTest, IsTheLocalesOwn) {
  EXPECT_EQ(DecimalSymbolOfLocale(QString::fromUtf8(GetParam().name)).toStdString(),
            GetParam().symbol);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DecimalSymbolTest,
    testing::Values(LocaleSymbol{"ru_RU.UTF-8", ","}, LocaleSymbol{"ru_RU", ","},
                    LocaleSymbol{"ru_RU.KOI8-R", ","}, LocaleSymbol{"uk_UA.UTF-8", ","},
                    LocaleSymbol{"de_DE@euro", ","}, LocaleSymbol{"de_CH.UTF-8", "."},
                    LocaleSymbol{"fr_FR.UTF-8", ","}, LocaleSymbol{"sr_RS@latin", ","},
                    LocaleSymbol{"en_US.UTF-8", "."}, LocaleSymbol{"en_GB", "."},
                    LocaleSymbol{"ja_JP.eucJP", "."},
                    // Arabic as written in Egypt has a decimal symbol of its own, U+066B.
                    LocaleSymbol{"ar_EG.UTF-8", "\xD9\xAB"},
                    // No locale to be had: the full stop.
                    LocaleSymbol{"C", "."}, LocaleSymbol{"C.UTF-8", "."},
                    LocaleSymbol{"POSIX", "."}, LocaleSymbol{"", "."},
                    LocaleSymbol{"xx_YY.UTF-8", "."}, LocaleSymbol{"garbage", "."}));

struct SymbolSeparator {
  const char16_t* symbol;
  char32_t separator;
};

class SeparatorFromSymbolTest : public testing::TestWithParam<SymbolSeparator> {};

TEST_P(SeparatorFromSymbolTest, OneCharacterOrFullStop) {
  EXPECT_EQ(SeparatorFromSymbol(QString::fromUtf16(GetParam().symbol)), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SeparatorFromSymbolTest,
    testing::Values(SymbolSeparator{u",", U','}, SymbolSeparator{u".", U'.'},
                    SymbolSeparator{u"\u066B", U'\u066B'},
                    // One character outside the Basic Multilingual Plane: two UTF-16 units.
                    SymbolSeparator{u"\U0001D7D8", U'\U0001D7D8'}, SymbolSeparator{u"", U'.'},
                    SymbolSeparator{u",,", U'.'}, SymbolSeparator{u" ,", U'.'},
                    // A letter with a combining accent is two characters.
                    SymbolSeparator{u"a\u0301", U'.'}));

struct ProcessSeparator {
  Value lcAll, lcNumeric, lang;
  char32_t separator;
};

class ReadRegionalSeparatorTest : public testing::TestWithParam<ProcessSeparator> {
 protected:
  void TearDown() override { ldfo::SetDecimalSeparator(U'.'); }
};

TEST_P(ReadRegionalSeparatorTest, SetsTheProcessSeparator) {
  const ProcessSeparator& c = GetParam();
  EnvironmentGuard environment;
  environment.Set("LC_ALL", c.lcAll);
  environment.Set("LC_NUMERIC", c.lcNumeric);
  environment.Set("LANG", c.lang);
  // Start from the other separator, so that a read that changes nothing is seen.
  ldfo::SetDecimalSeparator(c.separator == U',' ? U'.' : U',');
  ldfo::ReadRegionalSeparator();
  EXPECT_EQ(ldfo::DecimalSeparator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ReadRegionalSeparatorTest,
    testing::Values(ProcessSeparator{std::nullopt, "ru_RU.UTF-8", "C.UTF-8", U','},
                    ProcessSeparator{"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", U'.'},
                    ProcessSeparator{std::nullopt, std::nullopt, "de_DE.UTF-8", U','},
                    ProcessSeparator{std::nullopt, std::nullopt, "C.UTF-8", U'.'},
                    ProcessSeparator{std::nullopt, std::nullopt, std::nullopt, U'.'},
                    ProcessSeparator{"ar_EG.UTF-8", std::nullopt, std::nullopt, U'\u066B'}));

}  // namespace
