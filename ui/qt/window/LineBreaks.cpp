#include "ui/qt/window/LineBreaks.h"

namespace ldfo {

QString WithUnifiedLineBreaks(const QString& text) {
  QString lines;
  lines.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      lines += u'\n';
      // The LF of a CR LF pair belongs to the break the CR has already made.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      lines += c;
    }
  }
  return lines;
}

QString FirstLine(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029') return text.left(i);
  }
  return text;
}

}  // namespace ldfo
