#include "ui/qt/window/ResultNotice.h"

#include <QRegularExpression>
#include <QStringList>

namespace ldfo {

ResultNotice::ResultNotice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ResultNotice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Nothing to see: one pixel in the window's corner that paints nothing of its own, so the
  // form's background shows through.
  setGeometry(0, 0, 1, 1);
  hide();
}

void ResultNotice::Announce(const QString& resultText) {
  static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
  const QString lines = resultText.split(lineBreaks, Qt::SkipEmptyParts).join(u' ');
  // Hidden first, so that each result is a new showing, the same result twice included.
  hide();
  setAccessibleName(lines);
  show();
}

}  // namespace ldfo
