#pragma once
// A message box written out as text, for Ctrl+C in the box: what a user pastes into a mail or a
// bug report to say what the program told them.

#include <QString>
#include <QStringList>

namespace ldfo {

// The caption, the message and the buttons' captions between rules of dashes, a line each, as
// message boxes on Windows copy themselves, with Linux line ends:
//
//   ---------------------------
//   Ld & Fo
//   ---------------------------
//   Floating point division by zero.
//   ---------------------------
//   OK
//   ---------------------------
//
// The message goes in as it is, its own line breaks included; several buttons share one line,
// three spaces apart.
QString MessageBoxText(const QString& caption, const QString& message, const QStringList& buttons);

// A button's caption as the button shows it: a "&" that marks the mnemonic is dropped, "&&"
// stands for one "&".
QString ShownCaption(const QString& caption);

}  // namespace ldfo
