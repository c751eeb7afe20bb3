#pragma once
// The box that shows the result of Calculate: Ld and Fo, one centred line each.

#include <QString>
#include <QTextCursor>
#include <QTextEdit>

class QMimeData;

namespace ldfo {

class ResultBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit ResultBox(QWidget* parent = nullptr);

  // The text as the box holds it, its lines joined by CR LF.
  QString Text() const;
  // Replaces the text. CR LF, a lone CR and a lone LF each end a line. A text that comes out
  // equal to what the box already shows leaves the box alone: no redraw, the caret and the
  // selection stay where they are.
  void SetText(const QString& text);

 protected:
  // The user reads and copies the result but never changes it: nothing from the clipboard, from
  // the X11 selection or from a drop gets in, whatever path it takes.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  // Nor does a text composed by an input method: read-only alone lets its commit through.
  void inputMethodEvent(QInputMethodEvent* event) override;
  // Enter stays in the box and does nothing, so it cannot reach the window and click anything.
  void keyPressEvent(QKeyEvent* event) override;
  // The selection is shown only while the box has the focus, as in the fields; it comes back as
  // it was with the focus, whether the focus went to another window or to another control of
  // this one (a click into the box places the caret instead).
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The lines of the document joined by "\n", exactly as they are stored.
  QString Lines() const;
  // Takes the selection off the screen; the caret stays.
  void HideSelection();

  // The selection as it stood when the box lost the focus; empty when there is none to give
  // back, or when the text has changed since.
  QTextCursor kept_;
};

}  // namespace ldfo
