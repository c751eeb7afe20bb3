#pragma once
// A one-line input field of the window: C1, C2, C3, Cs, F1 or F2.

#include <QClipboard>
#include <QLineEdit>
#include <optional>

namespace ldfo {

class InputField : public QLineEdit {
  Q_OBJECT

 public:
  explicit InputField(QWidget* parent = nullptr);

 protected:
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
  // focus, the middle button pastes the first line of the X11 selection where Qt would paste
  // all of it.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The context menu's Paste, like every other way in, keeps the first line.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A dropped text is cut at its first line break too.
  void dropEvent(QDropEvent* event) override;

 private:
  // Replaces the selection, or inserts at the caret, the first line of the clipboard's text or
  // the X11 selection's.
  void PasteFirstLine(QClipboard::Mode mode);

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

}  // namespace ldfo
