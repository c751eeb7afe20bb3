#pragma once
// Qt's own words in the user's language: the fields' and the result box's context menus (Undo,
// Paste, Select All), the buttons of Qt's dialogs. The program's own texts are fixed and stay as
// they are.

class QCoreApplication;

namespace ldfo {

// Loads Qt's translation catalogue (qtbase_<language>.qm, from Debian's qt6-translations-l10n)
// for the first of the user's interface languages that has one (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG, as Qt reads them) and installs it in app. Without a catalogue for any of them, Qt's
// English stays.
void LoadQtTranslations(QCoreApplication& app);

}  // namespace ldfo
