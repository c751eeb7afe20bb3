#include "ui/qt/shell/errors/ErrorBox.h"

#include <QAccessible>
#include <QClipboard>
#include <QCursor>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "ui/qt/shell/errors/ErrorBoxAccessible.h"
#include "ui/qt/shell/errors/ErrorText.h"
#include "ui/qt/shell/errors/MessageBoxText.h"

namespace ldfo {

namespace {

QScreen* ScreenFor(const QWidget* owner) {
  if (owner != nullptr && owner->screen() != nullptr) return owner->screen();
  if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
  return QGuiApplication::primaryScreen();
}

}  // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& text, QWidget* owner)
    // A message box's title bar offers only Close: there is nothing to minimize or maximize.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      icon_(new QLabel(this)),
      text_(new ErrorText(text, this)) {
  InstallErrorBoxAccessibility();
  setWindowTitle(caption);
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(false);

  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon_->setPixmap(style()
                       ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                       .pixmap(QSize(iconSize, iconSize), devicePixelRatio()));
  icon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  // A screen reader names the picture as it names the box's kind.
  icon_->setAccessibleName(QStringLiteral("Error"));

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // The caption alone, as on a message box: some styles give the standard buttons an icon.
  ok->setIcon(QIcon());
  ok->setDefault(true);
  ok_ = ok;
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(icon_, 0, 0, Qt::AlignTop);
  layout->addWidget(text_, 0, 1);
  layout->addWidget(buttons, 1, 0, 1, 2);
  FitText();
  ok->setFocus(Qt::OtherFocusReason);
}

const QString& ErrorBox::Text() const { return text_->Text(); }

QString ErrorBox::AsText() const {
  return MessageBoxText(windowTitle(), Text(), {ShownCaption(ok_->text())});
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
  // The OK button has no use for Ctrl+C, and the text view passes it on when nothing in it is
  // selected; a selection left behind when the focus went back to OK is still what is copied.
  if (event->matches(QKeySequence::Copy)) {
    if (text_->textCursor().hasSelection())
      text_->copy();
    else
      QGuiApplication::clipboard()->setText(AsText());
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ErrorBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void ErrorBox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Some window managers offer Minimize on every dialog, whatever the box asks for, and take the
  // window it stands over down with it: nothing would be left on screen to answer. The box
  // comes straight back instead, and the window manager restores its owner with it.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void ErrorBox::FitText() {
  // Half the screen either way for the text leaves room for the icon, the button row and the
  // frame on any screen, and still shows some fifty lines on a common one.
  const QSize limit = ScreenFor(parentWidget())->availableGeometry().size() / 2;
  const QTextDocument* document = text_->document();
  const qreal margin = document->documentMargin();

  // Each block laid out as the view lays it out, at the widest the box allows: the widest line
  // gives the width the text needs, the lines the height. Only as many blocks as fill the limit
  // are laid out; the view scrolls through the rest.
  qreal widest = 0;
  qreal height = 2 * margin;
  for (QTextBlock block = document->begin(); block.isValid() && height <= limit.height();
       block = block.next()) {
    QTextLayout layout(block.text(), text_->font());
    layout.setTextOption(document->defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(limit.width() - 2 * margin);
      height += line.height();
      widest = std::max(widest, line.naturalTextWidth());
      if (height > limit.height()) break;
    }
    layout.endLayout();
  }
  // The caret stands after the last character of a line, one cursor width wide.
  int width = std::min(limit.width(),
                       static_cast<int>(std::ceil(widest + 2 * margin)) + text_->cursorWidth());
  // The view counts its last line as visible only with one pixel to spare below the margin.
  int shownHeight = static_cast<int>(std::ceil(height)) + 1;
  // Whether the view scrolls is settled here, once: left to the view, a scroll bar shown while
  // the box is still being laid out would narrow the text, wrap its lines and so stay.
  const bool scrolls = shownHeight > limit.height();
  if (scrolls) {
    // The scroll bar takes its width beside the text.
    shownHeight = limit.height();
    width = std::min(limit.width(), width + text_->verticalScrollBar()->sizeHint().width());
  }
  text_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  text_->SetPreferredSize(QSize(width, shownHeight));
}

}  // namespace ldfo
