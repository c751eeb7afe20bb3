#include "BoxWatcher.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "ui/qt/shell/errors/ErrorBox.h"

namespace {

int VisibleErrorBoxes() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<ldfo::ErrorBox*>(w) != nullptr && w->isVisible()) ++count;
  return count;
}

// Long enough for any box to be dismissed by its action on a loaded machine; a box still open
// after it would otherwise hang the test.
constexpr int kBoxTimeoutMs = 20000;

}  // namespace

BoxWatcher::BoxWatcher() : dismiss_(&BoxWatcher::ClickOk) { qApp->installEventFilter(this); }

BoxWatcher::~BoxWatcher() { qApp->removeEventFilter(this); }

void BoxWatcher::ClickOk(ldfo::ErrorBox& box) { QTest::mouseClick(box.OkButton(), Qt::LeftButton); }

bool BoxWatcher::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<ldfo::ErrorBox*>(watched);
  if (box != nullptr && event->type() == QEvent::Show) {
    const QPointer<ldfo::ErrorBox> open = box;
    // Once the box is up and its own event loop runs: noted, probed, then dismissed.
    QTimer::singleShot(0, box, [this, open] {
      if (!open) return;
      seen_.push_back({open->windowTitle(), open->Text(), open->parentWidget(),
                       open->windowModality(), VisibleErrorBoxes()});
      if (probe_) probe_(*open);
      if (open) dismiss_(*open);
    });
    QTimer::singleShot(kBoxTimeoutMs, box, [open] {
      if (!open) return;
      ADD_FAILURE() << "the error box was not dismissed";
      open->done(QDialog::Rejected);
    });
  }
  return QObject::eventFilter(watched, event);
}
