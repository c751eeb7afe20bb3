// The field's look: the slice of the text it shows, laid out and painted, and the caret.

#include "ui/qt/window/InputField.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <algorithm>

namespace ldfo {

namespace {

// The fields are narrow (50 px for a capacitor) and their text starts right at the frame's
// inner edge: the field takes back the 2 px by which Qt's line edit insets its text on either
// side (as text margins of -2 px did on Qt's line edit), so that the text is clipped 2 px beyond
// the contents on the left and the right and starts at their left edge.
constexpr int kTextInset = 2;

}  // namespace

// ---- Layout and paint ----------------------------------------------------------------------

void InputField::InitStyleOption(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  if (readOnly_) option->state |= QStyle::State_ReadOnly;
  option->features = QStyleOptionFrame::None;
}

void InputField::Invalidate() { layoutDirty_ = true; }

int InputField::CaretWidth() const {
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  return style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel);
}

bool InputField::CaretShownOverSelection() const {
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
}

void InputField::EnsureLayout() {
  if (!layoutDirty_) return;
  layoutDirty_ = false;
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  const QRect clip = style()
                         ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                         .adjusted(-kTextInset, 0, kTextInset, 0);
  slice_.Lay(model_.text(), model_.caret(), preedit_, preeditFormats_, font(), clip, alignment_);
}

void InputField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  EnsureLayout();
  // The caret shows in the field that has the focus, and where a drag would drop its text.
  int caret = -1;
  // While an input method composes, the caret is where it puts it inside the composed text, or
  // nowhere.
  const bool hidden = !preedit_.isEmpty() && preeditCursor_ == -1;
  if (cursorVisible_ && !readOnly_ && blinkOn_ && !hidden && (hasFocus() || dropCaretShown_))
    caret = model_.caret() + (preedit_.isEmpty() ? 0 : preeditCursor_);
  slice_.Draw(&painter, palette(), model_.selectionStart(), model_.selectionEnd(), caret,
              CaretWidth());
}

QRect InputField::cursorRect() {
  EnsureLayout();
  return slice_.CaretBox(model_.caret(), CaretWidth());
}

int InputField::characterX(int position) {
  EnsureLayout();
  return slice_.XOf(position);
}

int InputField::PositionAt(int x) {
  EnsureLayout();
  return slice_.PositionAt(x, model_.size());
}

int InputField::cursorPositionAt(const QPoint& point) { return PositionAt(point.x()); }

void InputField::resizeEvent(QResizeEvent* event) {
  Invalidate();
  QWidget::resizeEvent(event);
}

void InputField::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
      Invalidate();
      update();
      break;
    case QEvent::ActivationChange:
      if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

QSize InputField::sizeHint() const {
  ensurePolished();
  const QFontMetrics fm(font());
  const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  const int h =
      std::max(fm.height(), std::max(14, iconSize - 2)) + 2 * VisibleSlice::kVerticalMargin;
  const int w =
      fm.horizontalAdvance(u'x') * 17 + 2 * VisibleSlice::kHorizontalMargin - 2 * kTextInset;
  QStyleOptionFrame option;
  InitStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize InputField::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics fm = fontMetrics();
  const int h = fm.height() + std::max(2 * VisibleSlice::kVerticalMargin, fm.leading());
  const int w = fm.maxWidth() - 2 * kTextInset;
  QStyleOptionFrame option;
  InitStyleOption(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

// ---- The caret -----------------------------------------------------------------------------

void InputField::SetCursorVisible(bool visible) {
  if (cursorVisible_ == visible) return;
  cursorVisible_ = visible;
  UpdateCaret();
}

void InputField::UpdateCursorBlinking() {
  blinkTimer_.stop();
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && !readOnly_ && flashTime >= 2) blinkTimer_.start(flashTime / 2, this);
  blinkOn_ = true;
  UpdateCaret();
}

void InputField::UpdateCaret() { update(cursorRect().intersected(rect())); }

void InputField::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blinkTimer_.timerId()) {
    blinkOn_ = !blinkOn_;
    UpdateCaret();
    return;
  }
  if (event->timerId() == tripleClickTimer_.timerId()) {
    tripleClickTimer_.stop();
    return;
  }
  QWidget::timerEvent(event);
}

}  // namespace ldfo
