#pragma once
// The text of an error box: read-only, selectable and copyable, complete whatever its length.

#include <QPlainTextEdit>
#include <QSize>

#include "ui/qt/shell/errors/ErrorTextBlocks.h"

class QMimeData;

namespace ldfo {

class ErrorText : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ErrorText(const QString& text, QWidget* parent = nullptr);

  // The complete text, as given.
  const QString& Text() const { return blocks_.Text(); }
  // The text with its display blocks, and the way between positions in the two.
  const ErrorTextBlocks& Blocks() const { return blocks_; }
  // The selected part of Text(), line breaks as in Text().
  QString SelectedText() const;

  // The size the box gives the text; it stays within what the box allows, and the view scrolls
  // beyond it.
  void SetPreferredSize(QSize size);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // Copying, dragging and the X11 selection all take the selection through here: they get the
  // text itself, without the cuts between display blocks.
  QMimeData* createMimeDataFromSelection() const override;
  // Ctrl+C with nothing selected is left to the box, which copies itself whole.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ErrorTextBlocks blocks_;
  QSize preferredSize_;
};

}  // namespace ldfo
