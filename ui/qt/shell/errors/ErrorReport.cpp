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
#include "ui/qt/shell/taskbar/ApplicationWindow.h"

namespace ldfo {

namespace {

// A drag or a press that holds the mouse would keep it from the box.
void CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

// The window the box stands over and gives the activation back to: the active one. A key or a
// click can also reach the main window while none of the program's windows is active: on X11,
// while the window manager passes the focus on after an earlier box (the focus following the
// pointer meanwhile), a held Enter's next repeat does. The box then stands over the main window
// all the same: were it to stand over nothing, nothing would be activated after it, and
// openbox, which gives the focus back to no window that skips the taskbar, would leave it with
// another program's window.
QWidget* WindowOfWork() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowType() == Qt::Window && window->isVisible() && !window->isMinimized() &&
        !ApplicationWindow::IsOne(window))
      return window;
  return nullptr;
}

void ShowErrorBox(const std::exception_ptr& error) {
  const ErrorDescription description = DescribeError(error);
  // The fault's conditions may still stand in the unit; the next calculation must start clean.
  if (description.processorFault) ResetFloatUnit();
  CancelMouseCapture();
  if (description.silent) return;

  const QPointer<QWidget> owner = WindowOfWork();
  {
    ErrorBox box(ApplicationTitle(), ErrorBoxText(QString::fromStdString(description.message)),
                 owner);
    box.exec();
  }
  if (owner && owner->isVisible()) owner->activateWindow();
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
