// The editing keys, the mouse and the context menu do in a field what they do in Qt's line edit,
// the editor users know: each row does the same to both, from the same text and caret, and
// compares text, caret, selection and clipboard, or the menu's entries. (What the window gives
// rules of its own, Up, Down, Enter, Alt, Paste, a press that brings the focus, is in
// KeyboardTest and FieldInputTest.)

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <memory>

#include "WindowTestMain.h"
#include "ui/qt/window/InputField.h"

using namespace ldfo;

namespace {

// One key press of a row, played the same way into both fields. An empty text means that QTest
// makes up the event's text from the key itself; a row gives text where the event must carry
// exactly that, as with typed digits or a letter QTest has no ASCII for.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString text = {};
};

// What a field shows of its state, read the same way from both kinds.
template <class Field>
QString StateOf(const Field* field) {
  // Carets and lengths count UTF-16 units, so a character outside the first plane adds two. The
  // template needs only these four getters and no common base class.
  return QStringLiteral("text \"%1\" caret %2 selection %3+%4")
      .arg(field->text())
      .arg(field->cursorPosition())
      .arg(field->selectionStart())
      .arg(field->selectedText().size());
}

}  // namespace

// Lets a list of keys be a column of the test table. The macro specializes a Qt template, so it
// has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Key>)

class FieldKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs this before the test of the same name, then runs that test once for each row. The
  // column names and types here must match the QFETCH lines there.
  void keysAsInQtsLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<Key>>("keys");
    const auto ctrl = Qt::KeyboardModifiers(Qt::ControlModifier);
    const auto shift = Qt::KeyboardModifiers(Qt::ShiftModifier);
    const auto ctrlShift = Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    // Sixteen units long, with the comma at 4, the space at 8 and the dot at 12, so that word
    // moves meet digits, punctuation and a space. Caret 16 is the end.
    const QString value = QStringLiteral("8862,729 abc.def");
    // Nine units: a at 0, the surrogate pair at 1 and 2, b at 3, a space at 4, e at 5 with its
    // mark at 6, a space at 7, c at 8. Stepping by whole characters from 0 goes 1, 3, 4, 5, 7, 8,
    // which is why the row for Right has six presses; the row for Left starts at 8 and walks the
    // same stops back.
    const QString clef = QStringLiteral("a\U0001D11Eb e\u0301 c");
    struct Row {
      const char* name;
      QString text;
      int caret;
      QList<Key> keys;
    };
    // No row says what should come out: QLineEdit's own result is the expected one. A new row
    // needs only a start and keys, and its name should tell the case, since a failure is reported
    // under it.
    const Row rows[] = {
        {"Left, Right", value, 4, {{Qt::Key_Left}, {Qt::Key_Left}, {Qt::Key_Right}}},
        {"Shift+Left then Left",
         value,
         6,
         {{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Left}}},
        {"Shift+Right then Right", value, 2, {{Qt::Key_Right, shift}, {Qt::Key_Right}}},
        {"Ctrl+Right across",
         value,
         0,
         {{Qt::Key_Right, ctrl},
          {Qt::Key_Right, ctrl},
          {Qt::Key_Right, ctrl},
          {Qt::Key_Right, ctrl},
          {Qt::Key_Right, ctrl}}},
        {"Ctrl+Left across",
         value,
         16,
         {{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}}},
        {"Ctrl+Shift+Right", value, 1, {{Qt::Key_Right, ctrlShift}, {Qt::Key_Right, ctrlShift}}},
        {"Ctrl+Shift+Left", value, 12, {{Qt::Key_Left, ctrlShift}, {Qt::Key_Left, ctrlShift}}},
        {"Home, End", value, 5, {{Qt::Key_Home}, {Qt::Key_End}}},
        {"Shift+Home", value, 5, {{Qt::Key_Home, shift}}},
        {"Shift+End", value, 5, {{Qt::Key_End, shift}}},
        {"Backspace", value, 5, {{Qt::Key_Backspace}, {Qt::Key_Backspace}}},
        {"Shift+Backspace", value, 5, {{Qt::Key_Backspace, shift}}},
        {"Delete", value, 5, {{Qt::Key_Delete}, {Qt::Key_Delete}}},
        {"Ctrl+Backspace", value, 12, {{Qt::Key_Backspace, ctrl}}},
        {"Ctrl+Delete", value, 1, {{Qt::Key_Delete, ctrl}}},
        {"Ctrl+K", value, 6, {{Qt::Key_K, ctrl}}},
        {"Ctrl+U", value, 6, {{Qt::Key_U, ctrl}}},
        {"Ctrl+A", value, 6, {{Qt::Key_A, ctrl}}},
        {"Ctrl+A then typing", value, 6, {{Qt::Key_A, ctrl}, {Qt::Key_7, {}, "7"}}},
        {"typing", value, 4, {{Qt::Key_0, {}, "0"}, {Qt::Key_1, {}, "1"}}},
        {"typing undone",
         value,
         4,
         {{Qt::Key_0, {}, "0"}, {Qt::Key_1, {}, "1"}, {Qt::Key_Z, ctrl}}},
        {"typing, a move, typing, undone twice",
         value,
         4,
         {{Qt::Key_0, {}, "0"},
          {Qt::Key_Left},
          {Qt::Key_1, {}, "1"},
          {Qt::Key_Z, ctrl},
          {Qt::Key_Z, ctrl}}},
        {"Backspaces undone",
         value,
         8,
         {{Qt::Key_Backspace}, {Qt::Key_Backspace}, {Qt::Key_Z, ctrl}}},
        {"typing after Backspace undone",
         value,
         8,
         {{Qt::Key_Backspace}, {Qt::Key_5, {}, "5"}, {Qt::Key_Z, ctrl}}},
        {"selection typed over, undone",
         value,
         2,
         {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_9, {}, "9"}, {Qt::Key_Z, ctrl}}},
        {"undone, redone by Ctrl+Shift+Z",
         value,
         4,
         {{Qt::Key_0, {}, "0"}, {Qt::Key_Z, ctrl}, {Qt::Key_Z, ctrlShift}}},
        {"undone, redone by Ctrl+Y",
         value,
         4,
         {{Qt::Key_0, {}, "0"}, {Qt::Key_Z, ctrl}, {Qt::Key_Y, ctrl}}},
        {"Ctrl+X", value, 2, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_X, ctrl}}},
        {"Ctrl+X undone", value, 2, {{Qt::Key_Right, shift}, {Qt::Key_X, ctrl}, {Qt::Key_Z, ctrl}}},
        {"Shift+Delete", value, 2, {{Qt::Key_Right, shift}, {Qt::Key_Delete, shift}}},
        {"Ctrl+C", value, 2, {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_C, ctrl}}},
        {"Ctrl+Insert", value, 2, {{Qt::Key_Right, shift}, {Qt::Key_Insert, ctrl}}},
        {"a selection and Left",
         value,
         2,
         {{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left}}},
        {"a selection and Right", value, 6, {{Qt::Key_Left, shift}, {Qt::Key_Right}}},
        {"a selection and Delete", value, 6, {{Qt::Key_Left, shift}, {Qt::Key_Delete}}},
        {"a selection and Backspace", value, 6, {{Qt::Key_Left, shift}, {Qt::Key_Backspace}}},
        {"Right over a surrogate pair and a mark",
         clef,
         0,
         {{Qt::Key_Right},
          {Qt::Key_Right},
          {Qt::Key_Right},
          {Qt::Key_Right},
          {Qt::Key_Right},
          {Qt::Key_Right}}},
        {"Left over them",
         clef,
         8,
         {{Qt::Key_Left},
          {Qt::Key_Left},
          {Qt::Key_Left},
          {Qt::Key_Left},
          {Qt::Key_Left},
          {Qt::Key_Left}}},
        {"Backspace over them",
         clef,
         8,
         {{Qt::Key_Backspace},
          {Qt::Key_Backspace},
          {Qt::Key_Backspace},
          {Qt::Key_Backspace},
          {Qt::Key_Backspace},
          {Qt::Key_Backspace}}},
        {"Delete over them",
         clef,
         0,
         {{Qt::Key_Delete}, {Qt::Key_Delete}, {Qt::Key_Delete}, {Qt::Key_Delete}}},
        {"a Cyrillic letter", value, 0, {{Qt::Key(0x0412), {}, QStringLiteral("в")}}},
        {"a character outside the first plane",
         value,
         0,
         {{Qt::Key_unknown, {}, QStringLiteral("\U0001D11E")}}},
        {"Ctrl with a letter types nothing", value, 0, {{Qt::Key_Q, ctrl, "q"}}},
        {"Escape types nothing", value, 0, {{Qt::Key_Escape, {}, "\x1b"}}},
    };
    for (const Row& row : rows) QTest::newRow(row.name) << row.text << row.caret << row.keys;
  }
  // Each row gets a new window with a new pair of fields, so no undo history or selection passes
  // from one row to the next.
  void keysAsInQtsLineEdit() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QList<Key>, keys);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* qts = new QLineEdit(&window);
    auto* ours = new InputField(&window);
    layout->addWidget(qts);
    layout->addWidget(ours);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget holds the focus only in an active window. Without this wait the setFocus calls
    // below might not take effect yet, and the keys would meet fields in another state.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList clipboards;
    QStringList states;
    // Keys with their own text go as events carrying it.
    const auto press = [&](QWidget* field, auto* typed) {
      // Both runs share one clipboard, so it is set anew for each. Otherwise a field that failed
      // to copy would show what the other had copied and pass. Keys that copy nothing must leave
      // "before" in place.
      QApplication::clipboard()->setText(QStringLiteral("before"));
      // The reason matters: QLineEdit selects all its text when the focus comes by Tab, but not
      // for this one.
      field->setFocus(Qt::OtherFocusReason);
      // In QLineEdit setText clears the undo history and moves the caret to the end. So it comes
      // before the caret is placed, and Ctrl+Z in a row can undo only what that row's keys did.
      typed->setText(text);
      typed->setCursorPosition(caret);
      for (const Key& key : keys) {
        if (key.text.isEmpty())
          QTest::keyClick(field, key.key, key.modifiers);
        else
          QTest::sendKeyEvent(QTest::Click, field, key.key, key.text, key.modifiers);
      }
      // For the row "Ctrl+X" two Shift+Rights from 2 select "62", so the clipboard should hold
      // "62" here and the text should be "88,729 abc.def" with the caret at 2.
      clipboards << QApplication::clipboard()->text();
      // Read while the field has the focus: leaving it drops the selection.
      states << StateOf(typed);
    };
    // Qt's field goes first, so index 0 is the expected value and index 1 the actual one in the
    // comparisons. The field is passed twice: as a QWidget to receive events, and as its own type
    // for the text calls.
    press(qts, qts);
    press(ours, ours);
    QCOMPARE(states.at(1), states.at(0));
    QCOMPARE(clipboards.at(1), clipboards.at(0));
  }

  // The positions are pixels from the field's left edge, not characters, so what a row hits
  // depends on the font. That does no harm, as both fields are hit at the same pixel and only
  // their agreement is checked.
  void theMouseAsInQtsLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("moves");  // kind, x, [x]: 0 click, 1 shift-click, 2 double
                                            // click, 3 drag to, 4 triple click
    const QString value = QStringLiteral("8862,729 abc  def");
    QTest::newRow("a click") << value << QList<int>{0, 30};
    QTest::newRow("a click past the end") << value << QList<int>{0, 190};
    QTest::newRow("a click, a shift-click") << value << QList<int>{0, 12, 1, 60};
    // A drag takes three numbers where the other kinds take two: press at 8, then move to 70 and
    // release there.
    QTest::newRow("a drag") << value << QList<int>{3, 8, 70};
    QTest::newRow("a drag backwards") << value << QList<int>{3, 70, 12};
    QTest::newRow("a double click in a number") << value << QList<int>{2, 12};
    QTest::newRow("a double click on the comma") << value << QList<int>{2, 31};
    QTest::newRow("a double click on the spaces") << value << QList<int>{2, 85};
    QTest::newRow("a triple click") << value << QList<int>{4, 20};
  }
  void theMouseAsInQtsLineEdit() {
    QFETCH(QString, text);
    QFETCH(QList<int>, moves);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* qts = new QLineEdit(&window);
    // QLineEdit keeps two pixels of its own on each side of the text, besides these margins. Minus
    // two cancels them, so that one x can mean the same character in both fields.
    qts->setTextMargins(-2, 0, -2, 0);
    auto* ours = new InputField(&window);
    layout->addWidget(qts);
    layout->addWidget(ours);
    window.resize(200, 80);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The rows' pixels are comparable only between fields of one size; a difference here fails by
    // itself instead of showing up as a puzzling caret.
    QCOMPARE(ours->size(), qts->size());
    QStringList states;
    const auto mouse = [&](QWidget* field, auto* typed) {
      field->setFocus(Qt::OtherFocusReason);
      typed->setText(text);
      typed->setCursorPosition(0);
      const int y = field->height() / 2;
      // Steps by a pair of kind and x; the drag case moves i once more for its third number. {0,
      // 12, 1, 60} is read at i = 0 and 2, while {3, 8, 70} is read once and leaves i at 3, past
      // the end.
      for (qsizetype i = 0; i < moves.size(); i += 2) {
        const QPoint at(moves[i + 1], y);
        switch (moves[i]) {
          case 0:
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
            break;
          case 1:
            QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, at);
            break;
          case 2:
            QTest::mouseDClick(field, Qt::LeftButton, {}, at);
            break;
          case 3: {
            QTest::mousePress(field, Qt::LeftButton, {}, at);
            const QPoint to(moves[i + 2], y);
            // The event is built by hand so that it says the left button is held. A move changes
            // no button, hence NoButton first, but QLineEdit extends the selection only when the
            // held buttons include the left one.
            QMouseEvent move(QEvent::MouseMove, QPointF(to), field->mapToGlobal(QPointF(to)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &move);
            QTest::mouseRelease(field, Qt::LeftButton, {}, to);
            ++i;
            break;
          }
          case 4:
            // QLineEdit takes a press soon after a double click, and close to it, as the third
            // click and selects all. So the click must follow at once and at the same point, with
            // no wait between.
            QTest::mouseDClick(field, Qt::LeftButton, {}, at);
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
            break;
        }
      }
      states << StateOf(typed);
    };
    mouse(qts, qts);
    mouse(ours, ours);
    QCOMPARE(states.at(1), states.at(0));
  }

  // From "8862,729" the rows should give "8862ё,729", "88ё729", "8899,729" and "886,729". In the
  // third, -2 and 2 at caret 4 name the units 2 and 3, "62", which "99" replaces.
  void anInputMethodAsInQtsLineEdit_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaceFrom");  // from the caret
    QTest::addColumn<int>("replaceLength");
    QTest::newRow("a commit at the caret") << 4 << 0 << QStringLiteral("ё") << 0 << 0;
    QTest::newRow("a commit over a selection") << 2 << 3 << QStringLiteral("ё") << 0 << 0;
    QTest::newRow("a commit replacing before the caret")
        << 4 << 0 << QStringLiteral("99") << -2 << 2;
    QTest::newRow("a replacement with nothing") << 4 << 0 << QString() << -1 << 1;
  }
  void anInputMethodAsInQtsLineEdit() {
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, commit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* qts = new QLineEdit(&window);
    auto* ours = new InputField(&window);
    layout->addWidget(qts);
    layout->addWidget(ours);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList states;
    const auto compose = [&](QWidget* field, auto* typed) {
      field->setFocus(Qt::OtherFocusReason);
      typed->setText(QStringLiteral("8862,729"));
      typed->setCursorPosition(caret);
      // Selecting moves the caret to the selection's end: 2 and 3 select "62," and leave the caret
      // at 5. With nothing to select, the caret stays where it was just placed.
      if (selected) typed->setSelection(caret, selected);
      // Composing comes before the commit, as with a real input method. The composed letter is
      // shown but is not part of text(), so if it turned up in the state, the composition would
      // have leaked into the value.
      QInputMethodEvent preedit(QStringLiteral("е"), {});
      QApplication::sendEvent(field, &preedit);
      // This event's own composed text is empty, so it ends the composition as well as committing.
      // In the last row the commit is empty too, and only the replacement does something.
      QInputMethodEvent event;
      event.setCommitString(commit, replaceFrom, replaceLength);
      QApplication::sendEvent(field, &event);
      states << StateOf(typed);
    };
    compose(qts, qts);
    compose(ours, ours);
    QCOMPARE(states.at(1), states.at(0));
  }

  // The rows vary what decides whether an entry is enabled: a selection, whether it covers
  // everything, any text at all, something to undo, and text on the clipboard.
  void theMenuAsInQtsLineEdit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");  // characters selected from the start
    QTest::addColumn<bool>("typed");    // a character typed first, for Undo
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("a caret") << "8862,729" << 0 << false << "1";
    QTest::newRow("a part selected") << "8862,729" << 3 << false << "1";
    QTest::newRow("all selected") << "8862,729" << 8 << false << "1";
    QTest::newRow("empty") << "" << 0 << false << "1";
    QTest::newRow("empty clipboard") << "8862,729" << 0 << false << "";
    QTest::newRow("after typing") << "8862,729" << 0 << true << "1";
  }
  void theMenuAsInQtsLineEdit() {
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(bool, typed);
    QFETCH(QString, clipboard);
    // Set before either menu is made, since QLineEdit decides whether Paste is enabled while it
    // builds the menu.
    QApplication::clipboard()->setText(clipboard);
    // Neither field is shown: the menu is only built and read, never opened, so no active window
    // is needed.
    QLineEdit qts;
    InputField ours;
    QStringList entries[2];
    const auto menu = [&](auto* field, QStringList& seen) {
      field->setText(text);
      // Comes after setText, which would clear the undo history, and goes through insert, which an
      // undo can take back. The text is then "8862,7295".
      if (typed) field->insert(QStringLiteral("5"));
      if (selected) field->setSelection(0, selected);
      // The caller owns the menu that QLineEdit hands out. The pointer deletes it when the lambda
      // ends, after its entries are copied into strings and while the field still lives.
      std::unique_ptr<QMenu> shown(field->createStandardContextMenu());
      for (const QAction* action : shown->actions())
        seen << (action->isSeparator()
                     ? QStringLiteral("----")
                     : action->text() +
                           (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    };
    menu(&qts, entries[0]);
    menu(&ours, entries[1]);
    // One comparison covers the labels, their order, the separators and which entries are off,
    // because each of these is part of the strings.
    QCOMPARE(entries[1], entries[0]);
  }
};

LDFO_WINDOW_TEST_MAIN(FieldKeysTest)

#include "FieldKeysTest.moc"
