#include "ui/qt/shell/errors/MessageBoxText.h"

namespace ldfo {

namespace {

// The rule between the parts: 27 dashes, as wide as the usual copy of a message box has it.
constexpr QStringView kRule = u"---------------------------\n";

}  // namespace

QString MessageBoxText(const QString& caption, const QString& message, const QStringList& buttons) {
  const QString buttonLine = buttons.join(QStringLiteral("   "));
  QString text;
  // Made to measure: the message may be a field of megabytes.
  text.reserve(4 * kRule.size() + caption.size() + message.size() + buttonLine.size() + 3);
  text.append(kRule).append(caption).append(u'\n');
  text.append(kRule).append(message).append(u'\n');
  text.append(kRule).append(buttonLine).append(u'\n');
  text.append(kRule);
  return text;
}

QString ShownCaption(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // A "&" is not shown; the character after it is, a second "&" included.
    if (caption[i] == u'&' && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

}  // namespace ldfo
