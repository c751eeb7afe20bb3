// What a screen reader learns of a field is what it learns of Qt's line edit: the same answers to
// the same questions about text, caret, selection and boundaries (the events as they change go
// over AT-SPI, which the end-to-end tests hear); and in a field of megabytes a question about a
// word is answered from the text around it.

#include <QAccessible>
#include <QLineEdit>
#include <QVBoxLayout>

#include "WindowTestMain.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/WindowAccessible.h"

using namespace ldfo;

namespace {

QAccessibleTextInterface* TextOf(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->textInterface() : nullptr;
}

}  // namespace

class FieldAccessibleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallWindowAccessibility(); }

  void init() {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    qts_ = new QLineEdit(window_.get());
    ours_ = new InputField(window_.get());
    layout->addWidget(qts_);
    layout->addWidget(ours_);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void theSameAnswers() {
    const QString text = QStringLiteral("8862,729 abc. Def ghi");
    for (QWidget* field : {static_cast<QWidget*>(qts_), static_cast<QWidget*>(ours_)})
      QVERIFY(field->setProperty("text", text));
    qts_->setSelection(3, 5);
    ours_->setSelection(3, 5);
    QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(qts_);
    QAccessibleInterface* mine = QAccessible::queryAccessibleInterface(ours_);
    QVERIFY(mine && mine->textInterface() && mine->editableTextInterface());
    QCOMPARE(mine->role(), theirs->role());
    QCOMPARE(mine->state().editable, theirs->state().editable);
    QCOMPARE(mine->state().selectableText, theirs->state().selectableText);
    QCOMPARE(mine->state().multiLine, theirs->state().multiLine);
    QCOMPARE(mine->text(QAccessible::Value), theirs->text(QAccessible::Value));
    QAccessibleTextInterface* t = theirs->textInterface();
    QAccessibleTextInterface* m = mine->textInterface();
    QCOMPARE(m->characterCount(), t->characterCount());
    QCOMPARE(m->cursorPosition(), t->cursorPosition());
    QCOMPARE(m->selectionCount(), t->selectionCount());
    int ts = 0, te = 0, ms = 0, me = 0;
    t->selection(0, &ts, &te);
    m->selection(0, &ms, &me);
    QCOMPARE(QPair(ms, me), QPair(ts, te));
    QCOMPARE(m->text(2, 11), t->text(2, 11));
    using B = QAccessible::TextBoundaryType;
    for (B boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary})
      for (int offset : {0, 3, 4, 5, 9, 12, 14, 20, 21, -2}) {
        const QString where = QStringLiteral("boundary %1 offset %2").arg(boundary).arg(offset);
        if (offset == 21 &&
            (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary)) {
          // Qt 6.4's line edit never answers this one (its search runs past the end for ever);
          // the field answers that nothing is there.
          QCOMPARE(m->textAtOffset(offset, boundary, &ms, &me), QString());
          QCOMPARE(QPair(ms, me), QPair(21, 21));
        } else {
          QCOMPARE(m->textAtOffset(offset, boundary, &ms, &me) + where,
                   t->textAtOffset(offset, boundary, &ts, &te) + where);
          QCOMPARE(QPair(ms, me), QPair(ts, te));
        }
        QCOMPARE(m->textBeforeOffset(offset, boundary, &ms, &me) + where,
                 t->textBeforeOffset(offset, boundary, &ts, &te) + where);
        QCOMPARE(QPair(ms, me), QPair(ts, te));
        QCOMPARE(m->textAfterOffset(offset, boundary, &ms, &me) + where,
                 t->textAfterOffset(offset, boundary, &ts, &te) + where);
        QCOMPARE(QPair(ms, me), QPair(ts, te));
      }
    // A screen reader's own edits and moves.
    m->setSelection(0, 1, 4);
    t->setSelection(0, 1, 4);
    QCOMPARE(ours_->selectedText(), qts_->selectedText());
    m->setCursorPosition(7);
    t->setCursorPosition(7);
    QCOMPARE(ours_->cursorPosition(), qts_->cursorPosition());
    mine->editableTextInterface()->replaceText(0, 4, QStringLiteral("12"));
    theirs->editableTextInterface()->replaceText(0, 4, QStringLiteral("12"));
    QCOMPARE(ours_->text(), qts_->text());
  }

  // In ten megabytes of words a word is found around the offset, and its offsets are the
  // text's.
  void aWordInMegabytes() {
    QString text = QStringLiteral("abcdefgh ").repeated(1111112).left(10 * 1000 * 1000);
    text.replace(5000000 - 2, 5, QStringLiteral("xyzzy"));
    ours_->setText(text);
    QAccessibleTextInterface* m = TextOf(ours_);
    int start = 0, end = 0;
    const QString word = m->textAtOffset(5000000, QAccessible::WordBoundary, &start, &end);
    QCOMPARE(word, text.mid(start, end - start));
    QVERIFY2(word.contains(QStringLiteral("xyzzy")), qPrintable(word));
    QVERIFY(start <= 5000000 && 5000000 < end);
    QCOMPARE(m->characterCount(), text.size());
    QCOMPARE(m->text(4999990, 5000010), text.mid(4999990, 20));
  }

 private:
  std::unique_ptr<QWidget> window_;
  QLineEdit* qts_ = nullptr;
  InputField* ours_ = nullptr;
};

LDFO_WINDOW_TEST_MAIN(FieldAccessibleTest)

#include "FieldAccessibleTest.moc"
