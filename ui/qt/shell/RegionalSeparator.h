#pragma once
// The decimal separator of the user's regional settings.
//
// On Linux the regional settings of numbers are the numeric locale named by the environment:
// LC_ALL if it is set and not empty, else LC_NUMERIC, else LANG, the order in which the C library
// and every other program read them. The locale's decimal symbol is taken from Qt's own locale
// data, so the separator is right whether or not the C library's files for that locale have been
// generated on the machine.

#include <QString>

namespace ldfo {

// The name of the numeric locale: the first of LC_ALL, LC_NUMERIC and LANG that is set and not
// empty; empty when none is.
QString NumericLocaleName();

// The decimal symbol of the locale called name ("ru_RU.UTF-8", "de_CH", "sr_RS@latin"; the
// codeset and the modifier do not change it). "." for "C", "POSIX", an empty name and a name Qt
// knows no locale for.
QString DecimalSymbolOfLocale(const QString& name);

// The separator for a decimal symbol: the symbol when it is one character (one Unicode scalar
// value, which may take two UTF-16 units), "." when it is empty or longer.
char32_t SeparatorFromSymbol(const QString& symbol);

// Sets the process's decimal separator from the numeric locale. Runs at start-up, before the
// first conversion, and again whenever the application is told the settings changed.
void ReadRegionalSeparator();

}  // namespace ldfo
