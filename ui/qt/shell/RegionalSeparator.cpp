#include "ui/qt/shell/RegionalSeparator.h"

#include <QLocale>
#include <QtGlobal>

#include "calc/text/DecimalSeparator.h"

namespace ldfo {

QString NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) return value;
  }
  return {};
}

QString DecimalSymbolOfLocale(const QString& name) {
  // The codeset and the modifier name an encoding and a variant of spelling; no modifier in use
  // changes how a number is written. Qt would read "C.UTF-8" as a language it does not know and
  // come back to "C" anyway; stripping them here keeps that from depending on Qt's parser.
  QString bare = name;
  for (const QChar mark : {QLatin1Char('.'), QLatin1Char('@')}) {
    const qsizetype at = bare.indexOf(mark);
    if (at >= 0) bare.truncate(at);
  }
  if (bare.isEmpty() || bare == QLatin1String("C") || bare == QLatin1String("POSIX"))
    return QStringLiteral(".");
  // A name whose language Qt does not know gives the "C" locale, whose symbol is ".".
  return QLocale(bare).decimalPoint();
}

char32_t SeparatorFromSymbol(const QString& symbol) {
  const QList<uint> characters = symbol.toUcs4();
  return characters.size() == 1 ? static_cast<char32_t>(characters.front()) : U'.';
}

void ReadRegionalSeparator() {
  SetDecimalSeparator(SeparatorFromSymbol(DecimalSymbolOfLocale(NumericLocaleName())));
}

}  // namespace ldfo
