// The keyboard and the focus: the tab order, the arrow keys on the buttons, Enter, Space and Esc,
// the missing Alt shortcuts, the frame of the focused button, and what a field selects when the
// focus arrives by key or by click.

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <memory>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/FormButton.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/ResultBox.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Qt::LayoutDirection)

namespace {

// The tab order of the window, which wraps around at both ends.
const char* const kTabOrder[] = {"Button1", "Button2", "Edit1", "Edit2", "Edit3",
                                 "Edit4",   "Edit5",   "Edit6", "Memo1"};
constexpr int kTabStops = int(std::size(kTabOrder));

// A push button of the window that lets the test see how it is about to be drawn.
class ButtonProbe : public FormButton {
 public:
  using FormButton::FormButton;
  bool DrawnAsDefault() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return option.features.testFlag(QStyleOptionButton::DefaultButton);
  }
};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
  }
  void cleanup() { form_.reset(); }

  void startsInTheFirstFieldWithItsTextSelected() {
    auto* edit1 = Find<InputField>(form_.get(), "Edit1");
    QCOMPARE(QApplication::focusWidget(), edit1);
    QCOMPARE(edit1->selectedText(), QStringLiteral("22"));
    // The first key typed replaces the whole value.
    QTest::keyClick(edit1, Qt::Key_5);
    QCOMPARE(edit1->text(), QStringLiteral("5"));
  }

  void tabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("to");
    for (int i = 0; i < kTabStops; ++i) {
      const QString from = QString::fromLatin1(kTabOrder[i]);
      const QString next = QString::fromLatin1(kTabOrder[(i + 1) % kTabStops]);
      const QString previous = QString::fromLatin1(kTabOrder[(i + kTabStops - 1) % kTabStops]);
      QTest::addRow("%s Tab", kTabOrder[i])
          << from << Qt::Key_Tab << Qt::KeyboardModifiers() << next;
      // Shift+Tab as the X server reports it, and as a synthesised key may come.
      QTest::addRow("%s Shift+Backtab", kTabOrder[i])
          << from << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << previous;
      QTest::addRow("%s Shift+Tab", kTabOrder[i])
          << from << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::ShiftModifier) << previous;
    }
  }
  void tabOrder() {
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, to);
    QWidget* start = Find<QWidget>(form_.get(), qPrintable(from));
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);
    QTest::keyClick(start, key, modifiers);
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>(form_.get(), qPrintable(to)));
    // A field the keyboard brings the focus to has its whole text selected.
    if (auto* edit = qobject_cast<InputField*>(QApplication::focusWidget()))
      QCOMPARE(edit->selectedText(), edit->text());
  }

  void arrowsOnAButtonWalkTheTabOrder_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("to");
    struct Step {
      const char* from;
      Qt::Key key;
      const char* to;
    };
    const Step steps[] = {
        {"Button1", Qt::Key_Right, "Button2"}, {"Button1", Qt::Key_Down, "Button2"},
        {"Button1", Qt::Key_Left, "Memo1"},    {"Button1", Qt::Key_Up, "Memo1"},
        {"Button2", Qt::Key_Right, "Edit1"},   {"Button2", Qt::Key_Down, "Edit1"},
        {"Button2", Qt::Key_Left, "Button1"},  {"Button2", Qt::Key_Up, "Button1"},
    };
    // The reading order does not turn the arrows round.
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft})
      for (const Step& step : steps)
        QTest::addRow("%s %s %s", direction == Qt::LeftToRight ? "ltr" : "rtl", step.from,
                      qPrintable(QKeySequence(step.key).toString()))
            << direction << QString::fromLatin1(step.from) << step.key
            << QString::fromLatin1(step.to);
  }
  void arrowsOnAButtonWalkTheTabOrder() {
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, from);
    QFETCH(Qt::Key, key);
    QFETCH(QString, to);
    form_->setLayoutDirection(direction);
    QWidget* start = Find<QWidget>(form_.get(), qPrintable(from));
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, key);
    QCOMPARE(QApplication::focusWidget(), Find<QWidget>(form_.get(), qPrintable(to)));
    if (auto* edit = qobject_cast<InputField*>(QApplication::focusWidget()))
      QCOMPARE(edit->selectedText(), edit->text());
  }

  void arrowChordsOnAButtonKeepTheFocus_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Ctrl and Alt with an arrow are the desktop's (switching workspaces, moving windows): the
    // button leaves them alone, and neither the focus nor anything else moves.
    const Qt::KeyboardModifiers chords[] = {
        Qt::ControlModifier, Qt::AltModifier, Qt::ControlModifier | Qt::AltModifier,
        Qt::ControlModifier | Qt::ShiftModifier, Qt::AltModifier | Qt::ShiftModifier};
    for (const char* button : {"Button1", "Button2"})
      for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
        for (Qt::KeyboardModifiers chord : chords)
          QTest::addRow("%s %s", button, qPrintable(QKeySequence(key | chord).toString()))
              << QString::fromLatin1(button) << key << chord;
  }
  void arrowChordsOnAButtonKeepTheFocus() {
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    auto* start = Find<QPushButton>(form_.get(), qPrintable(button));
    start->setFocus(Qt::OtherFocusReason);
    QSignalSpy clicks(start, &QPushButton::clicked);
    QTest::keyClick(start, key, modifiers);
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(clicks.count(), 0);
  }

  void arrowsInAFieldMoveTheCaret_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("step");
    // Edit5 holds "8862,729"; the caret starts after "8862".
    QTest::newRow("Right") << Qt::Key_Right << 1;
    QTest::newRow("Left") << Qt::Key_Left << -1;
    QTest::newRow("Down") << Qt::Key_Down << 1;
    QTest::newRow("Up") << Qt::Key_Up << -1;
  }
  void arrowsInAFieldMoveTheCaret() {
    QFETCH(Qt::Key, key);
    QFETCH(int, step);
    auto* edit5 = Find<InputField>(form_.get(), "Edit5");
    edit5->setFocus(Qt::TabFocusReason);
    // With the whole text selected, an arrow ends the selection and keeps the focus.
    QVERIFY(edit5->hasSelectedText());
    QTest::keyClick(edit5, key);
    QCOMPARE(QApplication::focusWidget(), edit5);
    QVERIFY(!edit5->hasSelectedText());
    edit5->setCursorPosition(4);
    QTest::keyClick(edit5, key);
    QCOMPARE(edit5->cursorPosition(), 4 + step);
    // With Shift it selects.
    QTest::keyClick(edit5, key, Qt::ShiftModifier);
    QCOMPARE(edit5->selectedText().size(), 1);
    QCOMPARE(QApplication::focusWidget(), edit5);
  }

  void enterSpaceAndEscape_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("exitClicks");
    QTest::addColumn<int>("calculateClicks");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Button2 Enter") << "Button2" << Qt::Key_Return << none << 0 << 1;
    QTest::newRow("Button2 keypad Enter")
        << "Button2" << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0 << 1;
    QTest::newRow("Button2 Space") << "Button2" << Qt::Key_Space << none << 0 << 1;
    QTest::newRow("Button2 Shift+Enter")
        << "Button2" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("Button2 Ctrl+Enter")
        << "Button2" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << 0;
    QTest::newRow("Button2 Alt+Enter")
        << "Button2" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier) << 0 << 0;
    QTest::newRow("Button2 Esc") << "Button2" << Qt::Key_Escape << none << 0 << 0;
    QTest::newRow("Button1 Enter") << "Button1" << Qt::Key_Return << none << 1 << 0;
    QTest::newRow("Button1 Space") << "Button1" << Qt::Key_Space << none << 1 << 0;
    QTest::newRow("Button1 Esc") << "Button1" << Qt::Key_Escape << none << 0 << 0;
    for (const char* field : {"Edit1", "Edit6"}) {
      QTest::addRow("%s Enter", field) << field << Qt::Key_Return << none << 0 << 0;
      QTest::addRow("%s keypad Enter", field)
          << field << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0 << 0;
      QTest::addRow("%s Esc", field) << field << Qt::Key_Escape << none << 0 << 0;
    }
    QTest::newRow("Memo1 Enter") << "Memo1" << Qt::Key_Return << none << 0 << 0;
    QTest::newRow("Memo1 Esc") << "Memo1" << Qt::Key_Escape << none << 0 << 0;
  }
  void enterSpaceAndEscape() {
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, exitClicks);
    QFETCH(int, calculateClicks);
    auto* exit = Find<QPushButton>(form_.get(), "Button1");
    auto* calculate = Find<QPushButton>(form_.get(), "Button2");
    auto* box = Find<ResultBox>(form_.get(), "Memo1");
    QSignalSpy exitSpy(exit, &QPushButton::clicked);
    QSignalSpy calculateSpy(calculate, &QPushButton::clicked);
    QWidget* start = Find<QWidget>(form_.get(), qPrintable(focus));
    start->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(start, key, modifiers);
    QCOMPARE(exitSpy.count(), exitClicks);
    QCOMPARE(calculateSpy.count(), calculateClicks);
    // The clicks ran their handlers: Exit closed the window, Calculate filled the box.
    QCOMPARE(form_->isVisible(), exitClicks == 0);
    QCOMPARE(box->Text().isEmpty(), calculateClicks == 0);
  }

  void noAltShortcuts_data() {
    QTest::addColumn<QChar>("letter");
    // Every letter of both captions, and the initials of the field captions.
    for (QChar letter : QStringLiteral("РАСЧЁТВЫХОДCFL"))
      QTest::addRow("Alt+%s", qPrintable(QString(letter))) << letter;
  }
  void noAltShortcuts() {
    QFETCH(QChar, letter);
    auto* exit = Find<QPushButton>(form_.get(), "Button1");
    auto* calculate = Find<QPushButton>(form_.get(), "Button2");
    QSignalSpy exitSpy(exit, &QPushButton::clicked);
    QSignalSpy calculateSpy(calculate, &QPushButton::clicked);
    QWidget* focus = QApplication::focusWidget();
    QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(letter.unicode()), QString(letter.toLower()),
                        Qt::AltModifier);
    QCOMPARE(exitSpy.count(), 0);
    QCOMPARE(calculateSpy.count(), 0);
    QCOMPARE(QApplication::focusWidget(), focus);
    QVERIFY(form_->isVisible());
  }

  void neitherButtonIsTheDefault() {
    for (const char* name : {"Button1", "Button2"}) {
      auto* button = Find<QPushButton>(form_.get(), name);
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
      button->setFocus(Qt::TabFocusReason);
      QVERIFY(!button->isDefault());
    }
  }

  void theFocusedButtonWearsTheDefaultFrame() {
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* first = new ButtonProbe(&window);
    auto* second = new ButtonProbe(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    struct Case {
      QWidget* focus;
      bool firstFramed;
      bool secondFramed;
    };
    for (const Case& c : {Case{field, false, false}, Case{first, true, false},
                          Case{second, false, true}, Case{field, false, false}}) {
      c.focus->setFocus(Qt::TabFocusReason);
      QCOMPARE(QApplication::focusWidget(), c.focus);
      QCOMPARE(first->DrawnAsDefault(), c.firstFramed);
      QCOMPARE(second->DrawnAsDefault(), c.secondFramed);
    }
  }

  void aClickPlacesTheCaretAKeySelectsAll_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      QTest::newRow(field) << QString::fromLatin1(field);
  }
  void aClickPlacesTheCaretAKeySelectsAll() {
    QFETCH(QString, field);
    auto* edit = Find<InputField>(form_.get(), qPrintable(field));
    // Focus elsewhere first, so that the click is what brings it.
    Find<QWidget>(form_.get(), "Button1")->setFocus(Qt::OtherFocusReason);
    // Right of the text: the caret goes to the end.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    // Leaving takes the selection away; coming back by Shift+Tab and Tab selects it all.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasSelectedText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    // A click into the field that has the focus places the caret as well.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QVERIFY(!edit->hasSelectedText());
  }

  void fieldsTakeAnyText_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("Cyrillic and signs") << QStringLiteral("пФ-кГц;€ ¼");
    QTest::newRow("both separators") << QStringLiteral("1.5,7e+3");
  }
  void fieldsTakeAnyText() {
    QFETCH(QString, typed);
    auto* edit4 = Find<InputField>(form_.get(), "Edit4");
    edit4->setFocus(Qt::TabFocusReason);
    // Key by key with its text, as a keyboard layout delivers letters beyond Latin-1.
    for (QChar c : typed)
      QTest::sendKeyEvent(QTest::Click, edit4, Qt::Key(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
    QCOMPARE(edit4->text(), typed);
  }

  void fieldsTakeTextOfAnyLength() {
    // Longer than Qt's usual limit of 32767 characters for a line edit.
    const QString pasted(40000, u'7');
    QApplication::clipboard()->setText(pasted);
    auto* edit2 = Find<InputField>(form_.get(), "Edit2");
    edit2->setFocus(Qt::TabFocusReason);
    QTest::keySequence(edit2, QKeySequence::Paste);
    QCOMPARE(edit2->text(), pasted);
  }

 private:
  std::unique_ptr<TForm1> form_;
};

LDFO_WINDOW_TEST_MAIN(KeyboardTest)

#include "KeyboardTest.moc"
