#include "ui/qt/shell/errors/ErrorReport.h"

#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QStringView>
#include <QWidget>
#include <deque>

#include "calc/ErrorBoxText.h"
#include "calc/ErrorDescription.h"
#include "calc/float/FloatUnit.h"
#include "ui/qt/shell/ApplicationIdentity.h"
#include "ui/qt/shell/errors/ErrorBox.h"

namespace ldfo {

namespace {

// A drag or a press that holds the mouse would keep it from the box.
void CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void ShowErrorBox(const std::exception_ptr& error) {
  const ErrorDescription description = DescribeError(error);
  // The fault's conditions may still stand in the unit; the next calculation must start clean.
  if (description.processorFault) ResetFloatUnit();
  CancelMouseCapture();
  if (description.silent) return;

  const QPointer<QWidget> active = QApplication::activeWindow();
  {
    ErrorBox box(ApplicationTitle(), ErrorBoxText(QString::fromStdString(description.message)),
                 active);
    box.exec();
  }
  if (active && active->isVisible()) active->activateWindow();
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  // The rule reads the last character's UTF-8 form; converting that one unit keeps it as fast
  // for a 10 MB message as for a short one. A surrogate, half of a character beyond U+FFFF,
  // converts to a replacement above "." as the whole character would.
  const QByteArray last = QStringView(message).right(1).toUtf8();
  if (!ErrorBoxAddsFullStop(std::string_view(last.constData(), last.size()))) return message;
  // Made to measure: the box holds its text as long as it is open, and message + '.' would
  // leave room to grow, for a 10 MB field as much again as the text.
  QString text;
  text.reserve(message.size() + 1);
  text.append(message).append(u'.');
  return text;
}

void ReportError(std::exception_ptr error) {
  static std::deque<std::exception_ptr> pending;
  static bool showing = false;
  pending.push_back(std::move(error));
  if (showing) return;  // the loop below, further up this thread's stack, shows it next
  showing = true;
  struct Done {
    ~Done() { showing = false; }
  } done;
  while (!pending.empty()) {
    const std::exception_ptr next = pending.front();
    pending.pop_front();
    ShowErrorBox(next);
  }
}

}  // namespace ldfo
