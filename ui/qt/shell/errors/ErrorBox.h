#pragma once
// The error box: a caption, the error (stop) icon, the message and one OK button.
//
// Its text is shown in full, however long, in a view that scrolls once the text outgrows half
// the screen either way, so the box always fits on the screen; the text can be selected and
// copied with the mouse. The title bar asks for Close alone. OK, Enter, Esc and the close button
// all dismiss it; Tab stays on OK.

#include <QDialog>
#include <QString>

class QAbstractButton;
class QLabel;

namespace ldfo {

class ErrorText;

class ErrorBox : public QDialog {
  Q_OBJECT

 public:
  // owner: the window the box stands over, or null for a box of its own.
  ErrorBox(const QString& caption, const QString& text, QWidget* owner);

  const QString& Text() const;
  // The whole box as text: caption, message and button, as Ctrl+C copies it.
  QString AsText() const;
  ErrorText* TextView() const { return text_; }
  QAbstractButton* OkButton() const { return ok_; }
  QLabel* IconLabel() const { return icon_; }

 protected:
  // Tells screen readers that an alert has appeared, as every message box does.
  void showEvent(QShowEvent* event) override;
  // Minimized by the window manager, the box shows itself again at once.
  void changeEvent(QEvent* event) override;
  // Ctrl+C with nothing selected copies the whole box as text (MessageBoxText.h); with part of
  // the text selected, the text view copies that part.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitText();

  QLabel* icon_;
  ErrorText* text_;
  QAbstractButton* ok_;
};

}  // namespace ldfo
