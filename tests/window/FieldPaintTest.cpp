// A field looks as Qt's line edit looks, pixel for pixel: the same frame, text, scroll and
// selection for the window's values and for texts that scroll; and however long its text, a
// paint lays out only a slice of it around what it shows.

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextCharFormat>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

namespace {

// What is done to both fields between two looks at them.
struct Step {
  enum Kind { Caret, Select, Left, Type, Compose };
  Step(Kind kind = Caret, int a = 0, int b = 0, QString typed = {})
      : kind(kind), a(a), b(b), typed(std::move(typed)) {}
  Kind kind;
  int a;
  int b;
  QString typed;
};

QString Repeated(const QString& piece, int length) {
  QString text;
  while (text.size() < length) text += piece;
  return text.left(length);
}

// The largest difference of one colour channel between two pictures of one size, the first
// shifted right by `shift` pixels, inside the frame (3 px).
int LargestDifference(const QImage& a, const QImage& b, int shift) {
  int largest = 0;
  for (int y = 3; y < a.height() - 3; ++y)
    for (int x = 4; x < a.width() - 4; ++x) {
      const QRgb p = a.pixel(x - shift, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// The field's picture against Qt's. A text laid out whole must match to the pixel. A slice of a
// longer text starts its glyphs at whole pixels where the whole line puts them at fractions of
// one, so their edges shade a little differently and the scroll, rounded from other fractions,
// may differ by a pixel; the characters must still stand where Qt's do, within that pixel: a
// character's shift turns whole strokes from ink to paper (a difference near 255), a fraction
// of a pixel changes an edge by less than half of that.
void CompareWithQts(InputField* ours, QLineEdit* qts) {
  const QImage mine = ours->grab().toImage();
  const QImage theirs = qts->grab().toImage();
  QCOMPARE(mine.size(), theirs.size());
  if (ours->text().size() <= 2000) {
    QCOMPARE(mine, theirs);
  } else {
    int largest = 255;
    for (int shift : {-1, 0, 1})
      largest = std::min(largest, LargestDifference(mine, theirs, shift));
    QVERIFY2(largest < 112, qPrintable(QString::number(largest)));
  }
}

}  // namespace

Q_DECLARE_METATYPE(QList<Step>)

class FieldPaintTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
    // No caret anywhere: the blink is time, not look.
    Find<QWidget>(form_.get(), "Button1")->setFocus(Qt::TabFocusReason);
  }
  void cleanup() { form_.reset(); }

  void looksAsQtsLineEdit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("rightToLeft");
    const QString longValue = QStringLiteral("8862,72912345678901234567890");
    const QString lines = Repeated(QStringLiteral("8862,729 "), 3000);
    const QString huge = Repeated(QStringLiteral("abcdefgh "), 100000);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      QTest::addRow("%s as it opens", name) << name << QString() << QList<Step>{} << false;
    QTest::newRow("a part selected")
        << "Edit5" << QStringLiteral("8862,729") << QList<Step>{{Step::Select, 2, 4}} << false;
    QTest::newRow("all selected") << "Edit1" << QStringLiteral("22")
                                  << QList<Step>{{Step::Select, 0, 2}} << false;
    QTest::newRow("empty") << "Edit4" << QString() << QList<Step>{} << false;
    QTest::newRow("tab and a control character") << "Edit5"
                                                 << QStringLiteral(
                                                        "88\t6\x01"
                                                        "2")
                                                 << QList<Step>{} << false;
    QTest::newRow("scrolled to its end") << "Edit5" << longValue << QList<Step>{} << false;
    QTest::newRow("scrolled back home")
        << "Edit5" << longValue << QList<Step>{{Step::Caret, 0}} << false;
    QTest::newRow("caret walked left from the end")
        << "Edit5" << longValue << QList<Step>{{Step::Left, 6}, {Step::Left, 6}, {Step::Left, 6}}
        << false;
    QTest::newRow("typed into the middle")
        << "Edit2" << longValue
        << QList<Step>{{Step::Caret, 10}, {Step::Type, 0, 0, QStringLiteral("55")}} << false;
    QTest::newRow("selection across the edge")
        << "Edit5" << longValue << QList<Step>{{Step::Select, 25, -20}} << false;
    QTest::newRow("an input method composing")
        << "Edit5" << QStringLiteral("8862,729")
        << QList<Step>{{Step::Caret, 4}, {Step::Compose, 0, 1, QStringLiteral("ёж")}} << false;
    QTest::newRow("an input method composing, plain")
        << "Edit5" << QStringLiteral("8862,729")
        << QList<Step>{{Step::Caret, 2}, {Step::Compose, 0, 0, QStringLiteral("ёж")}} << false;
    QTest::newRow("Arabic") << "Edit3" << QStringLiteral("سعة") << QList<Step>{} << false;
    QTest::newRow("Arabic, right to left")
        << "Edit3" << QStringLiteral("سعة") << QList<Step>{} << true;
    QTest::newRow("digits, right to left")
        << "Edit5" << QStringLiteral("8862,729") << QList<Step>{} << true;
    QTest::newRow("mixed") << "Edit6" << QStringLiteral("12 سعة ab") << QList<Step>{} << false;
    // Beyond what is laid out whole: the field shows a slice, and it must show the same.
    QTest::newRow("long, at its end") << "Edit5" << lines << QList<Step>{} << false;
    QTest::newRow("long, home") << "Edit5" << lines << QList<Step>{{Step::Caret, 0}} << false;
    QTest::newRow("long, walked left")
        << "Edit5" << lines
        << QList<Step>{{Step::Left, 5}, {Step::Left, 5}, {Step::Left, 5}, {Step::Left, 5}} << false;
    QTest::newRow("long, walked right from home")
        << "Edit6" << lines
        << QList<Step>{{Step::Caret, 0}, {Step::Caret, 10}, {Step::Caret, 20}, {Step::Caret, 30}}
        << false;
    QTest::newRow("long, selected from home")
        << "Edit6" << lines << QList<Step>{{Step::Caret, 0}, {Step::Select, 3, 20}} << false;
    QTest::newRow("a megabyte, at its end") << "Edit5" << huge << QList<Step>{} << false;
    QTest::newRow("a megabyte, back from the end")
        << "Edit5" << huge << QList<Step>{{Step::Left, 30}, {Step::Left, 30}} << false;
  }
  void looksAsQtsLineEdit() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QList<Step>, steps);
    QFETCH(bool, rightToLeft);
    auto* ours = Find<InputField>(form_.get(), qPrintable(field));
    QVERIFY(ours);
    // Qt's line edit as the field stood on it: margins, alignment, font, palette, place.
    auto* qts = new QLineEdit(form_.get());
    qts->setTextMargins(-2, 0, -2, 0);
    qts->setMaxLength(std::numeric_limits<int>::max());
    qts->setAlignment(ours->alignment());
    qts->setFont(ours->font());
    qts->setPalette(ours->palette());
    qts->setGeometry(ours->geometry());
    if (rightToLeft) {
      ours->setLayoutDirection(Qt::RightToLeft);
      qts->setLayoutDirection(Qt::RightToLeft);
    }
    if (!text.isNull() || QTest::currentDataTag() == QByteArray("empty")) ours->setText(text);
    qts->setText(ours->text());
    qts->show();
    CompareWithQts(ours, qts);
    if (QTest::currentTestFailed()) return;
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::Caret:
          ours->setCursorPosition(step.a);
          qts->setCursorPosition(step.a);
          break;
        case Step::Select:
          ours->setSelection(step.a, step.b);
          qts->setSelection(step.a, step.b);
          break;
        case Step::Left:
          ours->cursorBackward(false, step.a);
          qts->cursorBackward(false, step.a);
          break;
        case Step::Type:
          ours->insert(step.typed);
          qts->insert(step.typed);
          break;
        case Step::Compose: {
          // An input method's composed text, underlined when b says so.
          QList<QInputMethodEvent::Attribute> attributes;
          if (step.b) {
            QTextCharFormat underline;
            underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            attributes.append(
                {QInputMethodEvent::TextFormat, 0, static_cast<int>(step.typed.size()), underline});
          }
          for (QWidget* field : {static_cast<QWidget*>(ours), static_cast<QWidget*>(qts)}) {
            QInputMethodEvent compose(step.typed, attributes);
            QApplication::sendEvent(field, &compose);
          }
          break;
        }
      }
      QCOMPARE(ours->text(), qts->text());
      QCOMPARE(ours->cursorPosition(), qts->cursorPosition());
      CompareWithQts(ours, qts);
      if (QTest::currentTestFailed()) return;
    }
    delete qts;
  }

  // With ten megabytes in the field a paint lays out a slice of a few thousand characters,
  // wherever the caret is and whatever was done last.
  void aPaintLaysOutASlice() {
    auto* field = Find<InputField>(form_.get(), "Edit5");
    field->setText(Repeated(QStringLiteral("abcdefgh "), 10 * 1000 * 1000));
    const auto check = [field](const char* after) {
      field->grab();
      QVERIFY2(field->laidOutLength() > 0 && field->laidOutLength() <= 4096,
               qPrintable(QStringLiteral("%1 laid out after %2")
                              .arg(field->laidOutLength())
                              .arg(QLatin1String(after))));
    };
    check("the paste");
    field->setFocus(Qt::OtherFocusReason);
    check("the focus");
    field->home(false);
    check("Home");
    field->setCursorPosition(5 * 1000 * 1000);
    check("a jump to the middle");
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    check("Ctrl+Right");
    QTest::keyClick(field, Qt::Key_7);
    check("a key typed");
    QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
    check("Shift+End");
    QCOMPARE(field->selectionLength(), 10 * 1000 * 1000 + 1 - field->selectionStart());
  }

 private:
  std::unique_ptr<TForm1> form_;
};

LDFO_WINDOW_TEST_MAIN(FieldPaintTest)

#include "FieldPaintTest.moc"
