#pragma once
// A one-line input field of the window: C1, C2, C3, Cs, F1 or F2.
//
// It looks and answers as Qt's line edit does, but it lays out and paints only the part of its
// text that it shows: the text itself, however long, lives in a FieldText (text, caret, anchor,
// Undo), and a VisibleSlice lays out some two thousand characters around what is on screen.
// A field that a user has pasted megabytes into stays as quick as one holding a number, its
// caret's blink included.

#include <QBasicTimer>
#include <QClipboard>
#include <QWidget>
#include <optional>

#include "ui/qt/window/field/FieldText.h"
#include "ui/qt/window/field/VisibleSlice.h"

class QMenu;
class QStyleOptionFrame;

namespace ldfo {

class InputField : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
  Q_PROPERTY(int cursorPosition READ cursorPosition WRITE setCursorPosition)
  Q_PROPERTY(QString selectedText READ selectedText)
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

 public:
  explicit InputField(QWidget* parent = nullptr);
  ~InputField() override;

  // As Qt's line edit names them.
  QString text() const { return model_.text(); }
  void setText(const QString& text);
  Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  int cursorPosition() const { return model_.caret(); }
  void setCursorPosition(int position);
  // The caret's position for a point in the field's own coordinates.
  int cursorPositionAt(const QPoint& point);
  bool hasSelectedText() const { return model_.hasSelection(); }
  QString selectedText() const { return model_.selectedText(); }
  // The selection's start; -1 without a selection.
  int selectionStart() const { return model_.hasSelection() ? model_.selectionStart() : -1; }
  int selectionEnd() const { return model_.hasSelection() ? model_.selectionEnd() : -1; }
  int selectionLength() const { return model_.selectionEnd() - model_.selectionStart(); }
  // `length` characters from `start`; the caret goes to the far end, to `start` where the
  // length is negative.
  void setSelection(int start, int length);
  void selectAll();
  void deselect();
  void insert(const QString& text);
  void home(bool mark);
  void end(bool mark);
  void cursorForward(bool mark, int steps = 1);
  void cursorBackward(bool mark, int steps = 1);
  void cursorWordForward(bool mark);
  void cursorWordBackward(bool mark);
  void backspace();
  void del();
  bool isUndoAvailable() const { return !readOnly_ && model_.canUndo(); }
  bool isRedoAvailable() const { return !readOnly_ && model_.canRedo(); }
  // Qt's own entries, in Qt's translations: Undo, Redo, Cut, Copy, Paste, Delete, Select All.
  QMenu* createStandardContextMenu();
  // Where the text and the caret are drawn, for the screen reader's character boxes.
  QRect cursorRect();
  int characterX(int position);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // How many characters the last layout held: a slice around what the field shows.
  int laidOutLength() const { return slice_.laidOut(); }

 public slots:
  void clear() { setText(QString()); }
  void undo();
  void redo();
  void cut();
  void copy() const;
  // Replaces the selection, or inserts at the caret, the first line of the clipboard's text.
  void paste();

 signals:
  void textChanged(const QString& text);
  void textEdited(const QString& text);
  void cursorPositionChanged(int oldPosition, int newPosition);
  void selectionChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  // Focus that arrives by the keyboard or as the window's first focus selects the whole text, so
  // that typing replaces the old value; a mouse click places the caret and selects nothing.
  // Coming back to the window gives the field its caret and selection as the user left them.
  void focusInEvent(QFocusEvent* event) override;
  // The selection is shown only while the field has the focus. Leaving the window hides it
  // until the window is active again; leaving the field for another control drops it.
  void focusOutEvent(QFocusEvent* event) override;
  // Enter belongs to no one while a field has the focus: it is taken here so that it cannot
  // travel up to the window and click anything. All four arrow keys move the caret. Alt with a
  // letter (or any key that writes a character) types nothing: the window has no Alt shortcuts,
  // and a held Alt is never part of a value. Paste keeps the first line of the clipboard.
  void keyPressEvent(QKeyEvent* event) override;
  // A press of any button but the left one that brings the focus selects the whole text, as
  // focus by the keyboard does; a middle press then pastes nothing. Into a field that has the
  // focus, the middle button pastes the first line of the X11 selection.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The context menu's Paste, like every other way in, keeps the first line.
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  // A dropped text is cut at its first line break too.
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void InitStyleOption(QStyleOptionFrame* option) const;
  // The style's caret width, and whether it shows the caret over a selection.
  int CaretWidth() const;
  bool CaretShownOverSelection() const;
  // Lays out the slice around the caret, when the text, the caret or the size has changed.
  void EnsureLayout();
  void Invalidate();
  // The text position shown at x in the field.
  int PositionAt(int x);
  // Runs an editing step on the model and tells the field's watchers what changed.
  template <class Step>
  void Change(Step step, bool edited);
  void MoveCursor(int position, bool mark);
  void ReportChanges(bool edited, int oldCaret, int oldStart, int oldEnd, bool wasSelected);
  void SetCursorVisible(bool visible);
  void UpdateCursorBlinking();
  void UpdateCaret();
  void CopyTo(QClipboard::Mode mode) const;
  void ProcessKey(QKeyEvent* event);
  // Replaces the selection, or inserts at the caret, the first line of the clipboard's text or
  // the X11 selection's.
  void PasteFirstLine(QClipboard::Mode mode);

  FieldText model_;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
  bool readOnly_ = false;
  // What an input method is composing, shown at the caret: its text, its formats (from the
  // composed text's start), and the caret's place in it, -1 where the caret is hidden.
  QString preedit_;
  QList<QTextLayout::FormatRange> preeditFormats_;
  int preeditCursor_ = -1;

  VisibleSlice slice_;
  bool layoutDirty_ = true;

  bool cursorVisible_ = false;
  bool blinkOn_ = true;
  QBasicTimer blinkTimer_;
  QBasicTimer tripleClickTimer_;
  QPoint tripleClickAt_;
  bool dropCaretShown_ = false;

  // The focus has come with a mouse press that the field has not yet seen.
  bool pressBringsFocus_ = false;
  // The button whose press brought the focus and whose release must not paste.
  Qt::MouseButton swallowedRelease_ = Qt::NoButton;
  // The caret and the selection as they stood when the window lost the focus.
  struct Kept {
    int anchor;
    int caret;
  };
  std::optional<Kept> kept_;
};

template <class Step>
void InputField::Change(Step step, bool edited) {
  const int oldCaret = model_.caret();
  const int oldStart = model_.selectionStart();
  const int oldEnd = model_.selectionEnd();
  const bool wasSelected = model_.hasSelection();
  step();
  ReportChanges(edited, oldCaret, oldStart, oldEnd, wasSelected);
}

}  // namespace ldfo
