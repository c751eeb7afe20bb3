// The result box: the line-break rule, a text equal to the shown one leaving the box alone,
// centred lines that wrap at the box's width, room for four lines, and a text that can be read,
// selected and copied but never changed.

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/ResultBox.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

namespace {

// A result as Calculate gives it: single CR line breaks, the first line empty.
const QString kResult = QStringLiteral("\rLкв =10,1 мГн;\rFo =8861,738 кГц;");

// Walks the document's blocks, one per paragraph. A line that only wraps at the box's width stays
// one entry, and an empty document still has one block, so it gives a list with one empty string,
// not an empty list.
QStringList DocumentLines(const QTextDocument* document) {
  QStringList lines;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    lines << block.text();
  return lines;
}

}  // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each case has a
// new window with an empty box, and no text, selection or focus is carried over. The clipboard is
// the exception: it belongs to the application, so a test that reads it first puts its own text
// there.
class ResultBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // A failed check here keeps Qt Test from running the test function, so the tests use form_ and
  // box_ without checking them again.
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
    box_ = Find<ResultBox>(form_.get(), "Memo1");
    QVERIFY(box_);
  }
  void cleanup() {
    // The box is a child of the form and is destroyed with it, so the pointer is cleared first.
    box_ = nullptr;
    form_.reset();
  }

  void startsEmpty() {
    QCOMPARE(box_->Text(), QString());
    QCOMPARE(box_->toPlainText(), QString());
  }

  void lineBreaks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no break") << QStringLiteral("Ld") << QStringList{"Ld"};
    QTest::newRow("empty") << QString() << QStringList{""};
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringList{"a", "b"};
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    // Only a CR directly followed by an LF counts as one break. In the other order each character
    // breaks the line on its own, which leaves an empty line between a and b.
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    // The first CR stands alone and the second pairs with the LF: two breaks, not three.
    QTest::newRow("CR CR LF is two breaks")
        << QStringLiteral("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("CR LF CR LF") << QStringLiteral("\r\n\r\n") << QStringList{"", "", ""};
    QTest::newRow("break at the end") << QStringLiteral("a\r") << QStringList{"a", ""};
    QTest::newRow("mixed") << QStringLiteral("a\rb\nc\r\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("Calculate's result")
        << kResult << QStringList{"", "Lкв =10,1 мГн;", "Fo =8861,738 кГц;"};
  }
  void lineBreaks() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    box_->SetText(text);
    QCOMPARE(DocumentLines(box_->document()), lines);
    // Read back as the box's text, every break is a CR LF pair.
    QCOMPARE(box_->Text(), lines.join(QStringLiteral("\r\n")));
  }

  void anEqualTextLeavesTheBoxAlone_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("replaced");
    // The copy is needed because replace changes the string in place and kResult is constant.
    QTest::newRow("CR against CR LF")
        << kResult << QString(kResult).replace(u'\r', QStringLiteral("\r\n")) << false;
    QTest::newRow("LF against CR") << QStringLiteral("a\nb") << QStringLiteral("a\rb") << false;
    QTest::newRow("the same text") << kResult << kResult << false;
    QTest::newRow("one more line") << QStringLiteral("a\nb") << QStringLiteral("a\nb\n") << true;
    // QTextDocument::toPlainText turns U+00A0 into an ordinary space, so a comparison made through
    // it would take these two texts for equal.
    QTest::newRow("a no-break space is not a space")
        << QStringLiteral("a b") << QStringLiteral("a\u00a0b") << true;
    // Every 1 becomes a 2 (10,1 to 20,2 and 8861,738 to 8862,738), so length and line count stay
    // the same and only the characters differ.
    QTest::newRow("another number") << kResult << QString(kResult).replace(u'1', u'2') << true;
  }
  void anEqualTextLeavesTheBoxAlone() {
    QFETCH(QString, shown);
    QFETCH(QString, set);
    QFETCH(bool, replaced);
    box_->SetText(shown);
    // textCursor returns a copy, which takes effect only through setTextCursor. Positions 1 to 3
    // exist in every row, since the shortest shown text, such as a, a break and b, has three
    // characters.
    QTextCursor selection = box_->textCursor();
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    box_->setTextCursor(selection);
    // Created after the first SetText, so that it records only what the second one does to the
    // document.
    QSignalSpy changes(box_->document(), &QTextDocument::contentsChange);
    box_->SetText(set);
    QCOMPARE(!changes.isEmpty(), replaced);
    // The order matters: CR LF pairs become LF first, or the CR of a pair would turn into a second
    // break. Then lone CRs become LF, and last each LF becomes a pair, so a CR b ends as a CR LF
    // b.
    QCOMPARE(box_->Text(), QString(set)
                               .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                               .replace(u'\r', u'\n')
                               .replace(u'\n', QStringLiteral("\r\n")));
    if (!replaced) {
      QCOMPARE(box_->textCursor().anchor(), 1);
      QCOMPARE(box_->textCursor().position(), 3);
    }
  }

  void fourLinesFitWithoutScrollBars() {
    // The leading CR makes an empty first line, so three results fill four lines.
    box_->SetText(QStringLiteral("\rLкв =-744,4 мГн;\rFo =1843,04 кГц;\rLкв =-744,4 мГн;"));
    QCOMPARE(box_->document()->blockCount(), 4);
    // Blocks count paragraphs and lines count what the layout made of them; four of both means
    // that no result wrapped.
    QCOMPARE(box_->document()->lineCount(), 4);
    QVERIFY2(box_->document()->size().height() <= box_->viewport()->height(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(box_->document()->size().height())
                            .arg(box_->viewport()->height())));
    QCOMPARE(box_->verticalScrollBar()->maximum(), 0);
    QVERIFY(!box_->verticalScrollBar()->isVisible());
    QVERIFY(!box_->horizontalScrollBar()->isVisible());
  }

  void everyLineIsCentred_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
  }
  void everyLineIsCentred() {
    QFETCH(Qt::LayoutDirection, direction);
    form_->setLayoutDirection(direction);
    form_->Button2Click();
    // The lines lie between the document's two margins, so both come off the width before the gap
    // on the right is measured.
    const qreal width = box_->document()->textWidth() - 2 * box_->document()->documentMargin();
    int checked = 0;
    for (QTextBlock block = box_->document()->begin(); block.isValid(); block = block.next()) {
      if (block.text().isEmpty()) continue;
      const QTextLine line = block.layout()->lineAt(0);
      const qreal left = line.naturalTextRect().left();
      const qreal right = width - line.naturalTextRect().right();
      QVERIFY2(std::abs(left - right) <= 1, qPrintable(block.text()));
      // A line as wide as the box would have equal gaps of 0 and pass the check above without
      // being centred.
      QVERIFY(left > 1);
      ++checked;
    }
    // Button2Click gives an empty line and two results. The count makes sure that the loop has
    // measured both and has not passed by skipping everything.
    QCOMPARE(checked, 2);
  }

  void aLongLineWrapsAtTheBoxWidth() {
    const QString longLine =
        QStringLiteral("Lкв =1,234567890123456789E+300 мГн; Fo =8861,738 кГц;");
    box_->SetText(longLine);
    const QTextBlock block = box_->document()->begin();
    QVERIFY(block.layout()->lineCount() > 1);
    const qreal width = box_->viewport()->width();
    for (int i = 0; i < block.layout()->lineCount(); ++i)
      QVERIFY(block.layout()->lineAt(i).naturalTextWidth() <= width);
    // A word wider than the box breaks too.
    box_->SetText(QString(40, u'8'));
    QVERIFY(box_->document()->begin().layout()->lineCount() > 1);
    QCOMPARE(box_->horizontalScrollBar()->maximum(), 0);
  }

  void nothingChangesTheText_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("a letter") << QKeySequence(Qt::Key_X);
    QTest::newRow("space") << QKeySequence(Qt::Key_Space);
    QTest::newRow("Enter") << QKeySequence(Qt::Key_Return);
    QTest::newRow("Backspace") << QKeySequence(Qt::Key_Backspace);
    QTest::newRow("Delete") << QKeySequence(Qt::Key_Delete);
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste);
    QTest::newRow("Shift+Insert") << QKeySequence(Qt::ShiftModifier | Qt::Key_Insert);
    QTest::newRow("cut") << QKeySequence(QKeySequence::Cut);
    QTest::newRow("Shift+Delete") << QKeySequence(Qt::ShiftModifier | Qt::Key_Delete);
    // Undo could take back the text the program itself set, even though the user has typed
    // nothing.
    QTest::newRow("undo") << QKeySequence(QKeySequence::Undo);
    QTest::newRow("redo") << QKeySequence(QKeySequence::Redo);
    QTest::newRow("delete word") << QKeySequence(QKeySequence::DeleteStartOfWord);
  }
  void nothingChangesTheText() {
    QFETCH(QKeySequence, keys);
    form_->Button2Click();
    const QString before = box_->Text();
    // This text occurs in no result, so a paste would show in the box and a cut or copy would show
    // on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    box_->setFocus(Qt::TabFocusReason);
    // With everything selected, a deletion, a cut or a typed character would have the whole text
    // to remove or replace.
    QTest::keySequence(box_, QKeySequence::SelectAll);
    QVERIFY(box_->textCursor().hasSelection());
    QTest::keySequence(box_, keys);
    QCOMPARE(box_->Text(), before);
    QCOMPARE(QApplication::focusWidget(), box_);
    // A cut that copied without cutting would still leave the clipboard changed.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("pasted"));
  }

  void dropsAndInputMethodsAreRefused() {
    form_->Button2Click();
    const QString before = box_->Text();
    box_->setFocus(Qt::TabFocusReason);

    QMimeData dragged;
    dragged.setText(QStringLiteral("dropped"));
    const QPoint at = box_->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    // Sent although the drag was refused, because the box must also keep its text when a drop
    // reaches it directly.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box_->viewport(), &drop);
    QCOMPARE(box_->Text(), before);

    // An input method commits its text without a key press, so the key rows above do not cover
    // this way in.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("typed"));
    QApplication::sendEvent(box_, &composed);
    QCOMPARE(box_->Text(), before);
  }

  void theTextCanBeSelectedAndCopied() {
    form_->Button2Click();
    box_->setFocus(Qt::TabFocusReason);
    // The arrows move the caret; Shift extends a selection.
    QTest::keySequence(box_, QKeySequence::MoveToStartOfDocument);
    QCOMPARE(box_->textCursor().position(), 0);
    // The first line is empty, so one step down reaches the first result.
    QTest::keyClick(box_, Qt::Key_Down);
    QCOMPARE(box_->textCursor().blockNumber(), 1);
    QTest::keySequence(box_, QKeySequence::MoveToStartOfLine);
    QTest::keySequence(box_, QKeySequence::SelectEndOfLine);
    QCOMPARE(box_->textCursor().selectedText(), QStringLiteral("Lкв =10,1 мГн;"));
    QTest::keySequence(box_, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Lкв =10,1 мГн;"));
    QTest::keySequence(box_, QKeySequence::SelectAll);
    QTest::keySequence(box_, QKeySequence::Copy);
    // Copied text has a single LF for each break, unlike Text, which gives CR LF pairs. The
    // leading LF is the empty first line.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("\nLкв =10,1 мГн;\nFo =8861,738 кГц;"));
  }

 private:
  std::unique_ptr<TForm1> form_;
  // Not owned: it points into form_ and is valid only between init and cleanup.
  ResultBox* box_ = nullptr;
};

LDFO_WINDOW_TEST_MAIN(ResultBoxTest)

#include "ResultBoxTest.moc"
