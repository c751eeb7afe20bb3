// The field under the mouse: presses, drags, double-clicks and drops.

#include "ui/qt/window/InputField.h"

#include <QApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <utility>

#include "ui/qt/window/LineBreaks.h"

namespace ldfo {

// ---- The mouse -----------------------------------------------------------------------------

void InputField::mousePressEvent(QMouseEvent* event) {
  // The exchange comes first in the condition so that any press, the left one included, uses up
  // the flag; a later press is then an ordinary one.
  if (std::exchange(pressBringsFocus_, false) && event->button() != Qt::LeftButton) {
    selectAll();
    // A line edit moves the caret on the press of any button but the right one, whose context
    // menu comes next and keeps the selection.
    if (event->button() != Qt::RightButton) {
      // Remembered until the release, which would otherwise paste the X11 selection for a middle
      // button.
      swallowedRelease_ = event->button();
      event->accept();
      return;
    }
  }
  if (event->button() == Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  // A third press soon after a double-click and close to it selects the whole text. With a drag
  // distance of 10, a press 6 right and 3 down of the double-click counts (9), one 6 right and 4
  // down (10) just places the caret.
  if (tripleClickTimer_.isActive() &&
      (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    selectAll();
    return;
  }
  // With Shift held the anchor stays, so the press extends the selection.
  MoveCursor(PositionAt(at.x()), event->modifiers() & Qt::ShiftModifier);
}

void InputField::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no button of its own, so the held ones are asked. Marking keeps the anchor
  // where the press put it.
  if (event->buttons() & Qt::LeftButton)
    MoveCursor(PositionAt(event->position().toPoint().x()), true);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
  if (swallowedRelease_ != Qt::NoButton && event->button() == swallowedRelease_) {
    swallowedRelease_ = Qt::NoButton;
    event->accept();
    return;
  }
  // What follows concerns the X11 selection alone; platforms without one stop here.
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    CopyTo(QClipboard::Selection);
  } else if (event->button() == Qt::MiddleButton && !readOnly_) {
    // The text goes in at the caret, which the press has placed; the first line alone.
    deselect();
    // The selection is dropped first because this call would replace it, for instance one that a
    // Shift press has just extended.
    PasteFirstLine(QClipboard::Selection);
    event->accept();
  }
}

void InputField::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int position = PositionAt(at.x());
  // Selecting a word leaves the text alone, hence no edit is reported.
  Change([&] { model_.selectWordAt(position); }, false);
  // Opens the time in which mousePressEvent() takes a press for the third click.
  tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
  tripleClickAt_ = at;
}


// ---- Drops -------------------------------------------------------------------------------

void InputField::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

// Also serves dragEnterEvent(). The caret follows the pointer to show where the text would land,
// which drops any selection on the way.
void InputField::dragMoveEvent(QDragMoveEvent* event) {
  if (readOnly_ || !event->mimeData()->hasFormat(QStringLiteral("text/plain"))) return;
  event->acceptProposedAction();
  MoveCursor(PositionAt(event->position().toPoint().x()), false);
  // Shows the caret even in a field without the focus.
  cursorVisible_ = dropCaretShown_ = true;
  update();
}

void InputField::dragLeaveEvent(QDragLeaveEvent*) {
  dropCaretShown_ = false;
  // A field that has the focus keeps its own caret when the drag leaves.
  if (cursorVisible_ && !hasFocus()) cursorVisible_ = false;
  update();
}

void InputField::dropEvent(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  // A null text means no text at all.
  if (readOnly_ || dropped == nullptr || dropped->text().isNull()) {
    event->ignore();
    update();
    return;
  }
  // The caret must be placed before insert(), which writes there. Moving without marking also
  // clears the selection, so a drop replaces nothing.
  MoveCursor(PositionAt(event->position().toPoint().x()), false);
  dropCaretShown_ = false;
  cursorVisible_ = hasFocus();
  event->acceptProposedAction();
  insert(FirstLine(dropped->text()));
}

}  // namespace ldfo
