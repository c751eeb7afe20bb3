// What reaches a field's text besides typing: every way of pasting and dropping keeps the first
// line of what comes in; Alt with a key types nothing; and the focus that a press of another
// button than the left one brings selects the whole text.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// The ways a text comes into a field from outside.
enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop };

QMenu* OpenContextMenu(InputField* field) {
  const QPoint inside(4, field->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
  QApplication::sendEvent(field, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The menu entry whose text (in the C locale, Qt's own English) starts with the word given.
QAction* Entry(QMenu* menu, const QString& word) {
  for (QAction* action : menu->actions())
    if (action->text().remove(u'&').startsWith(word)) return action;
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Way)

class FieldInputTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
    // F1, with its whole text selected, as Tab leaves it.
    field_ = Find<InputField>(form_.get(), "Edit5");
    field_->setFocus(Qt::TabFocusReason);
    QCOMPARE(field_->selectedText(), QStringLiteral("8862,729"));
  }
  void cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    form_.reset();
  }

  void aPasteKeepsTheFirstLine_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("kept");
    struct Row {
      const char* name;
      const char16_t* incoming;
      const char16_t* kept;
    };
    const Row rows[] = {
        // F2's reading copied over F1's, which the field holds.
        {"a terminal's line", u"8867,343\n", u"8867,343"},
        {"a spreadsheet cell", u"8867,343\r\n", u"8867,343"},
        {"two lines", u"8867,343\n1843,105", u"8867,343"},
        {"a lone CR", u"8867,343\r1843,105", u"8867,343"},
        {"a line separator", u"8867,343\u20281843,105", u"8867,343"},
        {"a paragraph separator", u"8867,343\u20291843,105", u"8867,343"},
        {"one line", u"8867,343", u"8867,343"},
        // The first line is empty: the selection goes and nothing comes in its place.
        {"a leading break", u"\n1843,105", u""},
    };
    const std::pair<Way, const char*> ways[] = {{Way::CtrlV, "Ctrl+V"},
                                                {Way::ShiftInsert, "Shift+Insert"},
                                                {Way::ContextMenu, "context menu"},
                                                {Way::Drop, "drop"}};
    for (const auto& [way, wayName] : ways)
      for (const Row& row : rows)
        QTest::addRow("%s, %s", wayName, row.name)
            << way << QString::fromUtf16(row.incoming) << QString::fromUtf16(row.kept);
  }
  void aPasteKeepsTheFirstLine() {
    QFETCH(Way, way);
    QFETCH(QString, incoming);
    QFETCH(QString, kept);
    switch (way) {
      case Way::CtrlV:
        QApplication::clipboard()->setText(incoming);
        QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
        break;
      case Way::ShiftInsert:
        QApplication::clipboard()->setText(incoming);
        QTest::keyClick(field_, Qt::Key_Insert, Qt::ShiftModifier);
        break;
      case Way::ContextMenu: {
        QApplication::clipboard()->setText(incoming);
        QMenu* menu = OpenContextMenu(field_);
        QVERIFY(menu);
        QAction* paste = Entry(menu, QStringLiteral("Paste"));
        QVERIFY(paste);
        paste->trigger();
        menu->close();
        break;
      }
      case Way::Drop: {
        // Dropped on the field's left end, where the selection starts; a drop replaces nothing,
        // so the text comes in before the old one.
        field_->setText(QString());
        QMimeData data;
        data.setText(incoming);
        // A drag comes in before it drops, as from another program.
        const QPoint at(2, field_->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field_, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field_, &drop);
        QVERIFY(drop.isAccepted());
        break;
      }
    }
    QCOMPARE(field_->text(), kept);
  }

  void aPasteGoesInAtTheCaret() {
    // Into the middle of a text, the first line alone: what follows the caret stays.
    field_->setCursorPosition(4);
    QApplication::clipboard()->setText(QStringLiteral("00\n11"));
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field_->text(), QStringLiteral("886200,729"));
    QCOMPARE(field_->cursorPosition(), 6);
    // One step of Undo takes the whole paste back.
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field_->text(), QStringLiteral("8862,729"));
  }

  void altWithAKeyTypesNothing_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("after");  // the field's text, which was "22" with the caret after it
    const auto alt = Qt::KeyboardModifiers(Qt::AltModifier);
    const auto altShift = Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Alt+X") << Qt::Key_X << "x" << alt << "22";
    QTest::newRow("Alt+Shift+X") << Qt::Key_X << "X" << altShift << "22";
    // The Cyrillic layout's letter on the same key as Latin D.
    QTest::newRow("Alt+в") << Qt::Key(0x0412) << QStringLiteral("в") << alt << "22";
    QTest::newRow("Alt+Р (Расчёт)") << Qt::Key(0x0420) << QStringLiteral("р") << alt << "22";
    QTest::newRow("Alt+5") << Qt::Key_5 << "5" << alt << "22";
    QTest::newRow("Alt+,") << Qt::Key_Comma << "," << alt << "22";
    // Without Alt the same keys type their letters: the rows above test the Alt, not the key.
    QTest::newRow("X") << Qt::Key_X << "x" << Qt::KeyboardModifiers() << "22x";
    QTest::newRow("в") << Qt::Key(0x0412) << QStringLiteral("в") << Qt::KeyboardModifiers()
                       << QStringLiteral("22в");
  }
  void altWithAKeyTypesNothing() {
    QFETCH(Qt::Key, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, after);
    auto* edit1 = Find<InputField>(form_.get(), "Edit1");
    edit1->setFocus(Qt::TabFocusReason);
    edit1->end(false);
    QTest::sendKeyEvent(QTest::Click, edit1, key, text, modifiers);
    QCOMPARE(edit1->text(), after);
    QCOMPARE(QApplication::focusWidget(), edit1);
    QVERIFY(form_->isVisible());
  }

  void aPressOfAnotherButtonSelectsAll_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
    QTest::newRow("back") << Qt::BackButton;
  }
  void aPressOfAnotherButtonSelectsAll() {
    QFETCH(Qt::MouseButton, button);
    auto* edit2 = Find<InputField>(form_.get(), "Edit2");
    // Something a middle click could paste, were it to paste.
    QApplication::clipboard()->setText(QStringLiteral("777"));
    if (QApplication::clipboard()->supportsSelection())
      QApplication::clipboard()->setText(QStringLiteral("777"), QClipboard::Selection);
    // The focus elsewhere, so that the press is what brings it; the press at the text's end.
    Find<QWidget>(form_.get(), "Button1")->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(edit2, button, {}, QPoint(edit2->width() - 4, edit2->height() / 2));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCOMPARE(QApplication::focusWidget(), edit2);
    QCOMPARE(edit2->text(), QStringLiteral("360"));
    QCOMPARE(edit2->selectedText(), QStringLiteral("360"));
    // The first key typed replaces the whole value, as after Tab.
    QTest::keyClick(edit2, Qt::Key_4);
    QCOMPARE(edit2->text(), QStringLiteral("4"));
  }

  void aLeftPressPlacesTheCaretAfterAnotherButtonsFocus() {
    // The press that brought the focus is the only one that selects: the next left click into
    // the field places the caret as ever.
    auto* edit2 = Find<InputField>(form_.get(), "Edit2");
    Find<QWidget>(form_.get(), "Button1")->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(edit2, Qt::BackButton, {}, QPoint(4, edit2->height() / 2));
    QCOMPARE(edit2->selectedText(), QStringLiteral("360"));
    QTest::mouseClick(edit2, Qt::LeftButton, {}, QPoint(edit2->width() - 4, edit2->height() / 2));
    QVERIFY(!edit2->hasSelectedText());
    QCOMPARE(edit2->cursorPosition(), 3);
  }

 private:
  std::unique_ptr<TForm1> form_;
  InputField* field_ = nullptr;
};

LDFO_WINDOW_TEST_MAIN(FieldInputTest)

#include "FieldInputTest.moc"
