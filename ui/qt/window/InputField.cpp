#include "ui/qt/window/InputField.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextFormat>
#include <algorithm>
#include <limits>
#include <utility>

#include "ui/qt/window/LineBreaks.h"

namespace ldfo {

namespace {

// The fields are narrow (50 px for a capacitor) and their text starts right at the frame's
// inner edge: the field takes back the 2 px by which Qt's line edit insets its text on either
// side (as text margins of -2 px did on Qt's line edit), so that the text is clipped 2 px beyond
// the contents on the left and the right and starts at their left edge.
constexpr int kTextInset = 2;
// What an input method is told of the text around the caret.
constexpr int kSurroundingReach = 1000;

// Qt's standard context menu entries carry their shortcut after a tab, unless the application
// asks for none.
QString WithShortcut(const QString& entry, QKeySequence::StandardKey key) {
  if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) return entry;
  const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
  return shortcut.isEmpty() ? entry : entry + u'\t' + shortcut;
}

void SetThemeIcon(QAction* action, const QString& name) {
  const QIcon icon = QIcon::fromTheme(name);
  if (!icon.isNull()) action->setIcon(icon);
}

// Whether a key's text is something to type, as Qt's text controls decide: printable, or a
// formatting character, and not a Ctrl (or Ctrl+Shift) combination.
bool IsTypedText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) return false;
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return true;
  if (event->modifiers() == Qt::ControlModifier ||
      event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
    return false;
  if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
  return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

}  // namespace

InputField::InputField(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression);
  setAttribute(Qt::WA_MacShowFocusRect);
  setCursor(Qt::IBeamCursor);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setMouseTracking(true);
  setAcceptDrops(true);
}

InputField::~InputField() = default;

// ---- The text, the caret and the selection -----------------------------------------------

void InputField::setText(const QString& text) {
  const QString old = model_.text();
  const int oldCaret = model_.caret();
  const int oldStart = model_.selectionStart();
  const int oldEnd = model_.selectionEnd();
  const bool wasSelected = model_.hasSelection();
  model_.setText(text);
  model_.takeChanges();
  preedit_.clear();
  preeditFormats_.clear();
  slice_.NewText(model_.size());
  if (QAccessible::isActive()) {
    QAccessibleTextUpdateEvent event(this, 0, old, text);
    QAccessible::updateAccessibility(&event);
  }
  Invalidate();
  if (old != text) emit textChanged(model_.text());
  ReportChanges(false, oldCaret, oldStart, oldEnd, wasSelected);
}

void InputField::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void InputField::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
  UpdateCursorBlinking();
  update();
}

template <class Step>
void InputField::Change(Step step, bool edited) {
  const int oldCaret = model_.caret();
  const int oldStart = model_.selectionStart();
  const int oldEnd = model_.selectionEnd();
  const bool wasSelected = model_.hasSelection();
  step();
  ReportChanges(edited, oldCaret, oldStart, oldEnd, wasSelected);
}

void InputField::ReportChanges(bool edited, int oldCaret, int oldStart, int oldEnd,
                               bool wasSelected) {
  const std::vector<FieldText::Change> changes = model_.takeChanges();
  for (const FieldText::Change& change : changes) {
    slice_.TextChanged(change.position, static_cast<int>(change.removed.size()),
                       static_cast<int>(change.inserted.size()), model_.size());
    if (QAccessible::isActive()) {
      if (!change.removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, change.position, change.removed);
        QAccessible::updateAccessibility(&event);
      }
      if (!change.inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(this, change.position, change.inserted);
        QAccessible::updateAccessibility(&event);
      }
    }
  }
  if (!changes.empty()) {
    emit textChanged(model_.text());
    if (edited) emit textEdited(model_.text());
  }
  const bool selected = model_.hasSelection();
  const bool selectionMoved =
      selected != wasSelected ||
      (selected && (model_.selectionStart() != oldStart || model_.selectionEnd() != oldEnd));
  const bool caretMoved = model_.caret() != oldCaret;
  if (!changes.empty() || selectionMoved || caretMoved) {
    Invalidate();
    update();
  }
  if (selectionMoved) {
    if (preedit_.isEmpty()) {
      QStyleOptionFrame option;
      InitStyleOption(&option);
      SetCursorVisible(
          selected ? style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this)
                   : hasFocus());
    }
    emit selectionChanged();
    if (QAccessible::isActive()) {
      QAccessibleTextSelectionEvent event(this, selected ? model_.selectionStart() : -1,
                                          selected ? model_.selectionEnd() : -1);
      event.setCursorPosition(model_.caret());
      QAccessible::updateAccessibility(&event);
    }
  }
  if (caretMoved) {
    emit cursorPositionChanged(oldCaret, model_.caret());
    if (QAccessible::isActive()) {
      QAccessibleTextCursorEvent event(this, model_.caret());
      QAccessible::updateAccessibility(&event);
    }
  }
  if (caretMoved || !changes.empty()) updateMicroFocus();
}

void InputField::setCursorPosition(int position) {
  if (position < 0 || position > model_.size()) return;
  MoveCursor(position, false);
}

void InputField::MoveCursor(int position, bool mark) {
  Change([&] { model_.moveCaret(position, mark); }, false);
}

void InputField::setSelection(int start, int length) {
  if (start < 0 || start > model_.size()) return;
  Change([&] { model_.select(start, std::clamp(start + length, 0, model_.size())); }, false);
}

void InputField::selectAll() {
  Change([&] { model_.selectAll(); }, false);
}

void InputField::deselect() {
  Change([&] { model_.deselect(); }, false);
}

void InputField::insert(const QString& text) {
  Change([&] { model_.insert(text); }, true);
}

void InputField::home(bool mark) { MoveCursor(0, mark); }
void InputField::end(bool mark) { MoveCursor(model_.size(), mark); }

void InputField::cursorForward(bool mark, int steps) {
  int position = model_.caret();
  for (; steps > 0; --steps) position = model_.nextCluster(position);
  for (; steps < 0; ++steps) position = model_.previousCluster(position);
  MoveCursor(position, mark);
}

void InputField::cursorBackward(bool mark, int steps) { cursorForward(mark, -steps); }

void InputField::cursorWordForward(bool mark) { MoveCursor(model_.nextWord(model_.caret()), mark); }

void InputField::cursorWordBackward(bool mark) {
  MoveCursor(model_.previousWord(model_.caret()), mark);
}

void InputField::backspace() {
  Change([&] { model_.backspace(); }, true);
}

void InputField::del() {
  Change([&] { model_.del(); }, true);
}

void InputField::undo() {
  if (readOnly_) return;
  Change([&] { model_.undo(); }, true);
}

void InputField::redo() {
  if (readOnly_) return;
  Change([&] { model_.redo(); }, true);
}

void InputField::CopyTo(QClipboard::Mode mode) const {
  const QString selected = model_.selectedText();
  if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected, mode);
}

void InputField::copy() const { CopyTo(QClipboard::Clipboard); }

void InputField::cut() {
  if (!model_.hasSelection()) return;
  copy();
  del();
}

void InputField::paste() { PasteFirstLine(QClipboard::Clipboard); }

void InputField::PasteFirstLine(QClipboard::Mode mode) {
  if (readOnly_) return;
  const QString line = FirstLine(QGuiApplication::clipboard()->text(mode));
  // As Qt's own paste: an empty text still replaces a selection.
  if (line.isEmpty() && !model_.hasSelection()) return;
  insert(line);
}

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
              style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
}

QRect InputField::cursorRect() {
  EnsureLayout();
  QStyleOptionFrame panel;
  InitStyleOption(&panel);
  return slice_.CaretBox(model_.caret(), style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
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

// ---- Focus ---------------------------------------------------------------------------------

void InputField::focusInEvent(QFocusEvent* event) {
  const std::optional<Kept> kept = std::exchange(kept_, std::nullopt);
  bool selectsAll = true;
  switch (event->reason()) {
    case Qt::MouseFocusReason:
      // The press that follows decides: a left one places the caret, any other selects all.
      pressBringsFocus_ = true;
      selectsAll = false;
      break;
    case Qt::PopupFocusReason:  // the context menu hands the focus back; its selection stays
      selectsAll = false;
      break;
    case Qt::ActiveWindowFocusReason:
      // Back to the window; without anything kept this is the window's first focus.
      if (kept) {
        Change([&] { model_.select(kept->anchor, kept->caret); }, false);
        selectsAll = false;
      }
      break;
    default:
      break;
  }
  if (selectsAll) selectAll();
  QStyleOptionFrame option;
  InitStyleOption(&option);
  if (!model_.hasSelection() || !preedit_.isEmpty() ||
      style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
    SetCursorVisible(true);
  UpdateCursorBlinking();
  update();
  QWidget::focusInEvent(event);
}

void InputField::focusOutEvent(QFocusEvent* event) {
  pressBringsFocus_ = false;
  // Qt's line edit keeps the selection drawn when the window merely loses activation; here it
  // goes with the focus in every case but the context menu, whose Copy needs it. Where only the
  // window went to the background, the field remembers it for the window's return.
  if (event->reason() != Qt::PopupFocusReason) {
    if (event->reason() == Qt::ActiveWindowFocusReason)
      kept_ = Kept{model_.anchor(), model_.caret()};
    deselect();
  }
  SetCursorVisible(false);
  blinkTimer_.stop();
  update();
  QWidget::focusOutEvent(event);
}

// ---- Keys ----------------------------------------------------------------------------------

bool InputField::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The editing keys belong to the field, before any shortcut of the window.
    auto* key = static_cast<QKeyEvent*>(event);
    static constexpr QKeySequence::StandardKey kEditing[] = {QKeySequence::Copy,
                                                             QKeySequence::Paste,
                                                             QKeySequence::Cut,
                                                             QKeySequence::Redo,
                                                             QKeySequence::Undo,
                                                             QKeySequence::MoveToNextWord,
                                                             QKeySequence::MoveToPreviousWord,
                                                             QKeySequence::MoveToStartOfDocument,
                                                             QKeySequence::MoveToEndOfDocument,
                                                             QKeySequence::SelectNextWord,
                                                             QKeySequence::SelectPreviousWord,
                                                             QKeySequence::SelectStartOfLine,
                                                             QKeySequence::SelectEndOfLine,
                                                             QKeySequence::SelectStartOfBlock,
                                                             QKeySequence::SelectEndOfBlock,
                                                             QKeySequence::SelectStartOfDocument,
                                                             QKeySequence::SelectAll,
                                                             QKeySequence::SelectEndOfDocument,
                                                             QKeySequence::DeleteStartOfWord,
                                                             QKeySequence::DeleteEndOfWord,
                                                             QKeySequence::DeleteEndOfLine};
    for (QKeySequence::StandardKey editing : kEditing)
      if (key->matches(editing)) {
        key->accept();
        return true;
      }
    const Qt::KeyboardModifiers plain = key->modifiers() & ~Qt::KeypadModifier;
    if (plain == Qt::NoModifier || plain == Qt::ShiftModifier) {
      switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
          key->accept();
          return true;
        default:
          if (key->key() < Qt::Key_Escape) {
            key->accept();
            return true;
          }
      }
    }
  }
  return QWidget::event(event);
}

void InputField::keyPressEvent(QKeyEvent* event) {
  pressBringsFocus_ = false;
  if (event->matches(QKeySequence::Paste)) {
    PasteFirstLine(QClipboard::Clipboard);
    event->accept();
    UpdateCursorBlinking();
    return;
  }
  // AltGr is no Alt here: X11 reports it as a level shift, and the characters it writes go in.
  if ((event->modifiers() & Qt::AltModifier) && !event->text().isEmpty() &&
      event->text().front().isPrint()) {
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      // A one-line field has no line above or below: Up and Down move the caret back and forward
      // like Left and Right, so that no arrow key is dead in a field.
      QKeyEvent along(event->type(), event->key() == Qt::Key_Up ? Qt::Key_Left : Qt::Key_Right,
                      event->modifiers(), event->text(), event->isAutoRepeat());
      ProcessKey(&along);
      event->setAccepted(along.isAccepted());
      break;
    }
    default:
      ProcessKey(event);
  }
  if (event->isAccepted()) UpdateCursorBlinking();
}

// The editing keys of Qt's line edit, as Qt binds them on this desktop.
void InputField::ProcessKey(QKeyEvent* event) {
  const bool leftToRight = VisibleSlice::ReadingOrder(model_.text()) == Qt::LeftToRight;
  const int forward = leftToRight ? 1 : -1;
  bool known = true;
  if (event == QKeySequence::Undo) {
    undo();
  } else if (event == QKeySequence::Redo) {
    redo();
  } else if (event == QKeySequence::SelectAll) {
    selectAll();
  } else if (event == QKeySequence::Copy) {
    copy();
  } else if (event == QKeySequence::Cut) {
    if (!readOnly_) cut();
  } else if (event == QKeySequence::DeleteEndOfLine) {
    if (!readOnly_) {
      setSelection(model_.caret(), model_.size() - model_.caret());
      copy();
      del();
    }
  } else if (event == QKeySequence::MoveToStartOfLine ||
             event == QKeySequence::MoveToStartOfBlock) {
    home(false);
  } else if (event == QKeySequence::MoveToEndOfLine || event == QKeySequence::MoveToEndOfBlock) {
    end(false);
  } else if (event == QKeySequence::SelectStartOfLine ||
             event == QKeySequence::SelectStartOfBlock) {
    home(true);
  } else if (event == QKeySequence::SelectEndOfLine || event == QKeySequence::SelectEndOfBlock) {
    end(true);
  } else if (event == QKeySequence::MoveToNextChar) {
    // With a selection too the caret goes one step from where it is, dropping the selection.
    cursorForward(false, forward);
  } else if (event == QKeySequence::SelectNextChar) {
    cursorForward(true, forward);
  } else if (event == QKeySequence::MoveToPreviousChar) {
    cursorForward(false, -forward);
  } else if (event == QKeySequence::SelectPreviousChar) {
    cursorForward(true, -forward);
  } else if (event == QKeySequence::MoveToNextWord) {
    leftToRight ? cursorWordForward(false) : cursorWordBackward(false);
  } else if (event == QKeySequence::MoveToPreviousWord) {
    leftToRight ? cursorWordBackward(false) : cursorWordForward(false);
  } else if (event == QKeySequence::SelectNextWord) {
    leftToRight ? cursorWordForward(true) : cursorWordBackward(true);
  } else if (event == QKeySequence::SelectPreviousWord) {
    leftToRight ? cursorWordBackward(true) : cursorWordForward(true);
  } else if (event == QKeySequence::Delete) {
    if (!readOnly_) del();
  } else if (event == QKeySequence::DeleteEndOfWord) {
    if (!readOnly_) {
      cursorWordForward(true);
      del();
    }
  } else if (event == QKeySequence::DeleteStartOfWord) {
    if (!readOnly_) {
      cursorWordBackward(true);
      del();
    }
  } else if (event == QKeySequence::DeleteCompleteLine) {
    if (!readOnly_) {
      setSelection(0, model_.size());
      copy();
      del();
    }
  } else if (event->key() == Qt::Key_Backspace) {
    if (!readOnly_) {
      if (event->modifiers() & Qt::ControlModifier) {
        cursorWordBackward(true);
        del();
      } else {
        backspace();
      }
    }
  } else {
    known = false;
  }
  if (!known && !readOnly_ && IsTypedText(event)) {
    insert(event->text());
    known = true;
  }
  event->setAccepted(known);
}

// ---- The mouse -----------------------------------------------------------------------------

void InputField::mousePressEvent(QMouseEvent* event) {
  if (std::exchange(pressBringsFocus_, false) && event->button() != Qt::LeftButton) {
    selectAll();
    // A line edit moves the caret on the press of any button but the right one, whose context
    // menu comes next and keeps the selection.
    if (event->button() != Qt::RightButton) {
      swallowedRelease_ = event->button();
      event->accept();
      return;
    }
  }
  if (event->button() == Qt::RightButton) return;
  const QPoint at = event->position().toPoint();
  if (tripleClickTimer_.isActive() &&
      (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
    selectAll();
    return;
  }
  MoveCursor(PositionAt(at.x()), event->modifiers() & Qt::ShiftModifier);
}

void InputField::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton)
    MoveCursor(PositionAt(event->position().toPoint().x()), true);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
  if (swallowedRelease_ != Qt::NoButton && event->button() == swallowedRelease_) {
    swallowedRelease_ = Qt::NoButton;
    event->accept();
    return;
  }
  if (!QGuiApplication::clipboard()->supportsSelection()) return;
  if (event->button() == Qt::LeftButton) {
    CopyTo(QClipboard::Selection);
  } else if (event->button() == Qt::MiddleButton && !readOnly_) {
    // The text goes in at the caret, which the press has placed; the first line alone.
    deselect();
    PasteFirstLine(QClipboard::Selection);
    event->accept();
  }
}

void InputField::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const int position = PositionAt(at.x());
  Change([&] { model_.selectWordAt(position); }, false);
  tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
  tripleClickAt_ = at;
}

// ---- The context menu ----------------------------------------------------------------------

QMenu* InputField::createStandardContextMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("qt_edit_menu"));
  const auto tr = [](const char* text) { return QCoreApplication::translate("QLineEdit", text); };
  QAction* action = nullptr;
  if (!readOnly_) {
    action = menu->addAction(WithShortcut(tr("&Undo"), QKeySequence::Undo));
    action->setEnabled(isUndoAvailable());
    SetThemeIcon(action, QStringLiteral("edit-undo"));
    connect(action, &QAction::triggered, this, &InputField::undo);
    action = menu->addAction(WithShortcut(tr("&Redo"), QKeySequence::Redo));
    action->setEnabled(isRedoAvailable());
    SetThemeIcon(action, QStringLiteral("edit-redo"));
    connect(action, &QAction::triggered, this, &InputField::redo);
    menu->addSeparator();
    action = menu->addAction(WithShortcut(tr("Cu&t"), QKeySequence::Cut));
    action->setEnabled(model_.hasSelection());
    SetThemeIcon(action, QStringLiteral("edit-cut"));
    connect(action, &QAction::triggered, this, &InputField::cut);
  }
  action = menu->addAction(WithShortcut(tr("&Copy"), QKeySequence::Copy));
  action->setEnabled(model_.hasSelection());
  SetThemeIcon(action, QStringLiteral("edit-copy"));
  connect(action, &QAction::triggered, this, &InputField::copy);
  if (!readOnly_) {
    action = menu->addAction(WithShortcut(tr("&Paste"), QKeySequence::Paste));
    action->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    SetThemeIcon(action, QStringLiteral("edit-paste"));
    connect(action, &QAction::triggered, this, &InputField::paste);
    action = menu->addAction(tr("Delete"));
    action->setEnabled(model_.size() > 0 && model_.hasSelection());
    SetThemeIcon(action, QStringLiteral("edit-delete"));
    connect(action, &QAction::triggered, this,
            [this] { Change([&] { model_.removeSelection(); }, true); });
  }
  if (!menu->isEmpty()) menu->addSeparator();
  action = menu->addAction(WithShortcut(tr("Select All"), QKeySequence::SelectAll));
  action->setEnabled(model_.size() > 0 &&
                     !(model_.selectionStart() == 0 && model_.selectionEnd() == model_.size()));
  SetThemeIcon(action, QStringLiteral("edit-select-all"));
  connect(action, &QAction::triggered, this, &InputField::selectAll);
  return menu;
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// ---- Drops and input methods ---------------------------------------------------------------

void InputField::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void InputField::dragMoveEvent(QDragMoveEvent* event) {
  if (readOnly_ || !event->mimeData()->hasFormat(QStringLiteral("text/plain"))) return;
  event->acceptProposedAction();
  MoveCursor(PositionAt(event->position().toPoint().x()), false);
  cursorVisible_ = dropCaretShown_ = true;
  update();
}

void InputField::dragLeaveEvent(QDragLeaveEvent*) {
  dropCaretShown_ = false;
  if (cursorVisible_ && !hasFocus()) cursorVisible_ = false;
  update();
}

void InputField::dropEvent(QDropEvent* event) {
  const QMimeData* dropped = event->mimeData();
  if (readOnly_ || dropped == nullptr || dropped->text().isNull()) {
    event->ignore();
    update();
    return;
  }
  MoveCursor(PositionAt(event->position().toPoint().x()), false);
  dropCaretShown_ = false;
  cursorVisible_ = hasFocus();
  event->acceptProposedAction();
  insert(FirstLine(dropped->text()));
}

void InputField::inputMethodEvent(QInputMethodEvent* event) {
  if (readOnly_) {
    event->ignore();
    return;
  }
  // Text on its way in, composed or committed, replaces the selection at once, as in a line
  // edit.
  const bool gettingInput = !event->commitString().isEmpty() || !event->preeditString().isEmpty() ||
                            event->replacementLength() > 0;
  if (gettingInput) {
    Change(
        [&] {
          if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const int from =
                std::clamp(model_.caret() + event->replacementStart(), 0, model_.size());
            model_.select(from, std::min(from + event->replacementLength(), model_.size()));
          }
          model_.insert(event->commitString());
        },
        true);
  }
  preedit_ = event->preeditString();
  // The caret stands after the preedit text unless the input method places it, or hides it.
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
    if (attribute.type == QInputMethodEvent::Cursor) {
      preeditCursor_ = attribute.length > 0 ? attribute.start : -1;
    } else if (attribute.type == QInputMethodEvent::TextFormat) {
      const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
      if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
    } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
      const int anchor = std::clamp(attribute.start, 0, model_.size());
      Change([&] { model_.select(anchor, anchor + attribute.length); }, false);
    }
  }
  Invalidate();
  update();
  updateMicroFocus();
}

QVariant InputField::inputMethodQuery(Qt::InputMethodQuery query) const {
  auto* self = const_cast<InputField*>(this);
  // The input method learns of the text around the caret alone: a thousand characters either
  // side, the positions counted from the start of that window.
  const int from = std::max(0, model_.caret() - kSurroundingReach);
  const int to = std::min(model_.size(), model_.caret() + kSurroundingReach);
  switch (query) {
    case Qt::ImEnabled:
      return isEnabled() && !readOnly_;
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle:
      return self->cursorRect();
    case Qt::ImFont:
      return font();
    case Qt::ImCursorPosition:
      return model_.caret() - from;
    case Qt::ImAnchorPosition:
      return std::clamp(model_.anchor(), from, to) - from;
    case Qt::ImSurroundingText:
      return model_.text().mid(from, to - from);
    case Qt::ImTextBeforeCursor:
      return model_.text().mid(from, model_.caret() - from);
    case Qt::ImTextAfterCursor:
      return model_.text().mid(model_.caret(), to - model_.caret());
    case Qt::ImCurrentSelection:
      return model_.selectedText();
    case Qt::ImMaximumTextLength:
      return std::numeric_limits<int>::max();
    case Qt::ImReadOnly:
      return readOnly_;
    case Qt::ImHints:
      return QVariant(int(inputMethodHints()));
    default:
      return QWidget::inputMethodQuery(query);
  }
}

}  // namespace ldfo
