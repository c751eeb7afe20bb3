// What the fields and the result box show of their selection as the focus comes and goes: shown
// only while the control has the focus, kept with the caret while another window is active; a
// field gives it up when the focus moves to another control of the window, the result box gives
// it back when the focus returns; a field's context menu, opened and closed, leaves both as they
// were.

#include <QContextMenuEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/ResultBox.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

namespace {

// Where a selection starts and where the caret stands; the two are equal without a selection.
struct Selection {
  int anchor = 0;
  int caret = 0;
  bool operator==(const Selection&) const = default;
};

Selection SelectionOf(const QWidget* control) {
  if (const auto* field = qobject_cast<const InputField*>(control)) {
    const int caret = field->cursorPosition();
    if (!field->hasSelectedText()) return {caret, caret};
    const int start = field->selectionStart();
    return {start == caret ? field->selectionEnd() : start, caret};
  }
  const QTextCursor cursor = qobject_cast<const ResultBox*>(control)->textCursor();
  return {cursor.anchor(), cursor.position()};
}

}  // namespace

namespace QTest {
template <>
char* toString(const Selection& s) {
  return qstrdup(qPrintable(QStringLiteral("anchor %1, caret %2").arg(s.anchor).arg(s.caret)));
}
}  // namespace QTest

class FocusSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
    // Something in the result box to select.
    form_->Button2Click();
  }
  void cleanup() { form_.reset(); }

  void comingBackToTheWindowKeepsCaretAndSelection_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("keys");  // pressed after a click at the end of the text
    QTest::addColumn<QList<int>>("modifiers");
    const QList<int> none;
    const int shift = int(Qt::ShiftModifier);
    for (const char* control : {"Edit2", "Edit5", "Memo1"}) {
      QTest::addRow("%s caret placed by a click", control) << control << none << none;
      QTest::addRow("%s caret moved", control)
          << control << QList<int>{Qt::Key_Left, Qt::Key_Left} << QList<int>{0, 0};
      QTest::addRow("%s part selected backwards", control)
          << control << QList<int>{Qt::Key_Left, Qt::Key_Left} << QList<int>{shift, shift};
      QTest::addRow("%s part selected forwards", control)
          << control << QList<int>{Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
          << QList<int>{0, shift, shift, shift};
    }
  }
  void comingBackToTheWindowKeepsCaretAndSelection() {
    QFETCH(QString, control);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, modifiers);
    auto* widget = Find<QWidget>(form_.get(), qPrintable(control));
    // Focus elsewhere first, so that the click is what brings it.
    Find<QWidget>(form_.get(), "Button1")->setFocus(Qt::OtherFocusReason);
    QWidget* surface =
        qobject_cast<ResultBox*>(widget) ? static_cast<ResultBox*>(widget)->viewport() : widget;
    QTest::mouseClick(surface, Qt::LeftButton, {},
                      QPoint(surface->width() - 4, surface->height() / 2));
    QCOMPARE(QApplication::focusWidget(), widget);
    for (qsizetype i = 0; i < keys.size(); ++i)
      QTest::keyClick(widget, Qt::Key(keys[i]), Qt::KeyboardModifiers(modifiers[i]));
    const Selection before = SelectionOf(widget);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Nothing selected is shown while the window is in the background.
    QCOMPARE(SelectionOf(widget), (Selection{before.caret, before.caret}));

    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), widget);
    QCOMPARE(SelectionOf(widget), before);
    // The next key goes where the caret is, instead of replacing the whole text.
    if (auto* field = qobject_cast<InputField*>(widget)) {
      const QString text = field->text();
      const int from = std::min(before.anchor, before.caret);
      const int length = std::abs(before.caret - before.anchor);
      QTest::keyClick(field, Qt::Key_9);
      QCOMPARE(field->text(), QString(text).replace(from, length, QStringLiteral("9")));
    }
  }

  void leavingForAnotherControlDropsTheSelection_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("next");
    QTest::newRow("field, by Tab") << "Edit3"
                                   << "Tab";
    QTest::newRow("field, by a click") << "Edit3"
                                       << "Edit1";
    QTest::newRow("result box, by Tab") << "Memo1"
                                        << "Tab";
    QTest::newRow("result box, by a click") << "Memo1"
                                            << "Edit1";
  }
  void leavingForAnotherControlDropsTheSelection() {
    QFETCH(QString, control);
    QFETCH(QString, next);
    auto* widget = Find<QWidget>(form_.get(), qPrintable(control));
    widget->setFocus(Qt::TabFocusReason);
    // To the end of the text: Ctrl+End in the box, whose first line is empty.
    QTest::keyClick(widget, Qt::Key_End,
                    qobject_cast<ResultBox*>(widget) ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClick(widget, Qt::Key_Left, Qt::ShiftModifier);
    const Selection before = SelectionOf(widget);
    QVERIFY(before.anchor != before.caret);
    if (next == QLatin1String("Tab")) {
      QTest::keyClick(widget, Qt::Key_Tab);
    } else {
      auto* target = Find<QWidget>(form_.get(), qPrintable(next));
      QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
    }
    QVERIFY(QApplication::focusWidget() != widget);
    // The caret stays where it was; nothing is selected, so nothing is drawn as selected.
    QCOMPARE(SelectionOf(widget), (Selection{before.caret, before.caret}));
  }

  void theResultBoxGivesItsSelectionBack_data() {
    QTest::addColumn<int>("away");  // the key that takes the focus to a neighbour
    QTest::addColumn<int>("back");  // the key that brings it back
    QTest::newRow("Tab to Exit, Shift+Tab back") << int(Qt::Key_Tab) << int(Qt::Key_Backtab);
    QTest::newRow("Shift+Tab to F2, Tab back") << int(Qt::Key_Backtab) << int(Qt::Key_Tab);
  }
  void theResultBoxGivesItsSelectionBack() {
    QFETCH(int, away);
    QFETCH(int, back);
    auto* box = Find<ResultBox>(form_.get(), "Memo1");
    box->setFocus(Qt::TabFocusReason);
    // The Ld line selected from its end backwards, as a user selects it to copy.
    QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    const Selection before = SelectionOf(box);
    QVERIFY(before.anchor > before.caret);
    const auto shift = [](int key) {
      return key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
    };
    QTest::keyClick(box, Qt::Key(away), shift(away));
    QWidget* neighbour = QApplication::focusWidget();
    QVERIFY(neighbour != box);
    // Away, the box shows nothing selected.
    QCOMPARE(SelectionOf(box), (Selection{before.caret, before.caret}));
    QTest::keyClick(neighbour, Qt::Key(back), shift(back));
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(SelectionOf(box), before);
    QCOMPARE(box->textCursor().selectedText(), box->document()->findBlockByNumber(1).text());
  }

  void aFieldsContextMenuLeavesFocusAndSelection_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("reason");  // how the menu is asked for
    // Edit5 holds "8862,729".
    const int mouse = int(QContextMenuEvent::Mouse);
    const int keyboard = int(QContextMenuEvent::Keyboard);
    QTest::newRow("part selected backwards, right button") << "Edit5" << 6 << 2 << mouse;
    QTest::newRow("part selected forwards, menu key") << "Edit5" << 1 << 4 << keyboard;
    QTest::newRow("caret alone, right button") << "Edit5" << 3 << 3 << mouse;
    QTest::newRow("all selected, menu key") << "Edit1" << 0 << 2 << keyboard;
  }
  void aFieldsContextMenuLeavesFocusAndSelection() {
    QFETCH(QString, control);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(int, reason);
    auto* field = Find<InputField>(form_.get(), qPrintable(control));
    field->setFocus(Qt::TabFocusReason);
    field->setSelection(anchor, caret - anchor);
    if (anchor == caret) field->setCursorPosition(caret);
    const Selection before{anchor, caret};
    QCOMPARE(SelectionOf(field), before);

    QContextMenuEvent ask(QContextMenuEvent::Reason(reason), QPoint(4, field->height() / 2),
                          field->mapToGlobal(QPoint(4, field->height() / 2)));
    QApplication::sendEvent(field, &ask);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    QWidget* menu = QApplication::activePopupWidget();
    // While the menu is open its Copy needs the selection: it stays.
    QCOMPARE(SelectionOf(field), before);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(SelectionOf(field), before);
  }

  void aClickBackIntoTheResultBoxPlacesTheCaret() {
    auto* box = Find<ResultBox>(form_.get(), "Memo1");
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(box->textCursor().hasSelection());
    QTest::keyClick(box, Qt::Key_Tab);
    // Near the top left, on the empty first line.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(!box->textCursor().hasSelection());
    QCOMPARE(box->textCursor().position(), 0);
  }

 private:
  std::unique_ptr<TForm1> form_;
};

LDFO_WINDOW_TEST_MAIN(FocusSelectionTest)

#include "FocusSelectionTest.moc"
