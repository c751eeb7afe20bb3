#include "ui/qt/shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ldfo {

void LoadQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  // qtbase_ru.qm, else qtbase_ru_RU.qm...: QTranslator tries each interface language in turn.
  if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace ldfo
