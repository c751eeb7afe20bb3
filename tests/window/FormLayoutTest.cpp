// The window as it is drawn: its settings, every control's rectangle, text, font and colours,
// the picture, the icon, what a screen reader hears, and the reading order.

#include <QAccessible>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/ResultBox.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

namespace {

// A palette in which every role the window uses has a colour of its own, so that a control
// painted with the wrong role shows it.
struct RoleColour {
  QPalette::ColorRole role;
  QColor colour;
};
const RoleColour kDistinctColours[] = {
    {QPalette::Window, QColor(200, 0, 0)},
    {QPalette::Button, QColor(0, 200, 0)},
    {QPalette::Base, QColor(0, 0, 200)},
    {QPalette::ToolTipBase, QColor(200, 200, 0)},
    {QPalette::AlternateBase, QColor(0, 200, 200)},
    {QPalette::WindowText, QColor(10, 20, 30)},
    {QPalette::ButtonText, QColor(40, 50, 60)},
    {QPalette::Text, QColor(70, 80, 90)},
    {QPalette::ToolTipText, QColor(100, 110, 120)},
};

QPalette DistinctPalette() {
  QPalette palette = QApplication::palette();
  for (const RoleColour& entry : kDistinctColours)
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, entry.role, entry.colour);
  return palette;
}

// How many pixels of an image have exactly this colour.
int CountColour(const QImage& image, const QColor& colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int count = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (rgb.pixelColor(x, y) == colour) ++count;
  return count;
}

// The leftmost and rightmost columns holding a pixel that differs from the background colour.
std::pair<int, int> InkColumns(const QImage& image, const QColor& background) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int left = rgb.width();
  int right = -1;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (rgb.pixelColor(x, y) != background) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

// Counts the font changes Qt announces to each control once it is made: while the QWidget base
// of a control is being constructed, Qt tells it of the font it inherits and the control is not
// yet of its own class; every change after that makes the control lay out its text again.
class FontChangeCounter : public QObject {
 public:
  FontChangeCounter() { qApp->installEventFilter(this); }
  ~FontChangeCounter() override { qApp->removeEventFilter(this); }
  int changesAfterMade(const QObject* control) const {
    const auto seen = changes_.find(control);
    if (seen == changes_.end()) return 0;
    int count = 0;
    for (const QMetaObject* asWhat : seen->second) count += asWhat == control->metaObject();
    return count;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FontChange) changes_[watched].push_back(watched->metaObject());
    return false;
  }

 private:
  std::map<const QObject*, std::vector<const QMetaObject*>> changes_;
};

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ++count;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

class FormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
  }
  void cleanup() {
    form_.reset();
    if (restorePalette_) QApplication::setPalette(*std::exchange(restorePalette_, std::nullopt));
  }

  void windowSettings() {
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(Form1, form_.get());
    QVERIFY(form_->isWindow());
    QCOMPARE(form_->windowTitle(), QStringLiteral("Расчёт Ld и Fo"));
    QCOMPARE(form_->size(), QSize(438, 398));
    // The window manager is told that the window has one size only.
    QCOMPARE(form_->minimumSize(), QSize(438, 398));
    QCOMPARE(form_->maximumSize(), QSize(438, 398));
    QCOMPARE(form_->windowHandle()->minimumSize(), QSize(438, 398));
    QCOMPARE(form_->windowHandle()->maximumSize(), QSize(438, 398));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
  }

  void controlGeometry_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("text");
    auto row = [](const char* name, const char* kind, QRect rect, const char* text) {
      QTest::newRow(name) << QString::fromLatin1(kind) << rect << QString::fromUtf8(text);
    };
    row("Label1", "QLabel", {4, 3, 61, 18}, "C1(пФ)=");
    row("Label2", "QLabel", {4, 31, 61, 18}, "C2(пФ)=");
    row("Label3", "QLabel", {4, 59, 61, 18}, "C3(пФ)=");
    row("Label4", "QLabel", {124, 3, 61, 18}, "Cs(пФ)=");
    row("Label5", "QLabel", {122, 31, 62, 18}, "F1(кГц)=");
    row("Label6", "QLabel", {122, 59, 62, 18}, "F2(кГц)=");
    row("Edit1", "ldfo::InputField", {68, 0, 50, 26}, "22");
    row("Edit2", "ldfo::InputField", {68, 28, 50, 26}, "360");
    row("Edit3", "ldfo::InputField", {68, 56, 50, 26}, "220");
    row("Edit4", "ldfo::InputField", {190, 0, 50, 26}, "6,3");
    row("Edit5", "ldfo::InputField", {190, 28, 85, 26}, "8862,729");
    row("Edit6", "ldfo::InputField", {190, 56, 85, 26}, "8867,343");
    row("Memo1", "ldfo::ResultBox", {280, 0, 153, 81}, "");
    row("Image1", "QLabel", {4, 88, 430, 275}, "");
    row("Button2", "ldfo::FormButton", {320, 368, 57, 25}, "Расчёт");
    row("Button1", "ldfo::FormButton", {378, 368, 57, 25}, "Выход");
  }
  void controlGeometry() {
    QFETCH(QString, kind);
    QFETCH(QRect, rect);
    QFETCH(QString, text);
    QWidget* control = Find<QWidget>(form_.get(), QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->parentWidget(), form_.get());
    QVERIFY(control->isVisible());
    if (auto* label = qobject_cast<QLabel*>(control); label && !text.isEmpty()) {
      // A caption sizes itself to its text. Its corner is fixed; its size is that of the text in
      // the font that stands in for Arial, which is Arial's metric twin: within a pixel of the
      // size real Arial gives.
      QCOMPARE(label->text(), text);
      QCOMPARE(label->pos(), rect.topLeft());
      QCOMPARE(label->size(), label->sizeHint());
      QVERIFY2(std::abs(label->width() - rect.width()) <= 1,
               qPrintable(QString::number(label->width())));
      QVERIFY2(std::abs(label->height() - rect.height()) <= 1,
               qPrintable(QString::number(label->height())));
      // It never runs into its field.
      QVERIFY(label->buddy());
      QVERIFY(label->geometry().right() < label->buddy()->x());
      return;
    }
    QCOMPARE(control->geometry(), rect);
    if (auto* edit = qobject_cast<InputField*>(control)) QCOMPARE(edit->text(), text);
    if (auto* button = qobject_cast<QPushButton*>(control)) QCOMPARE(button->text(), text);
    if (auto* box = qobject_cast<ResultBox*>(control)) QCOMPARE(box->Text(), text);
  }

  void everyControlInsideTheClientArea() {
    for (const QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      QVERIFY2(form_->rect().contains(control->geometry()), qPrintable(control->objectName()));
  }

  void fonts_data() {
    QTest::addColumn<int>("pixelSize");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Edit1",
                             "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Memo1"})
      QTest::newRow(name) << 15;
    QTest::newRow("Button2") << 13;
    QTest::newRow("Button1") << 13;
  }
  void fonts() {
    QFETCH(int, pixelSize);
    const QWidget* control = Find<QWidget>(form_.get(), QTest::currentDataTag());
    QVERIFY(control);
    const QFont font = control->font();
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QVERIFY(font.bold());
    QCOMPARE(font.pixelSize(), pixelSize);
    // What is really drawn: bold at that em height, whatever font stands in for Arial.
    const QFontInfo drawn(font);
    QCOMPARE(drawn.pixelSize(), pixelSize);
    QVERIFY(drawn.bold());
  }

  // The controls in the form's font are made in it: none is told of a font change, which would
  // make it lay out its text a second time while the window is being built.
  void controlsMadeInTheirFont_data() {
    QTest::addColumn<int>("pixelSize");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Edit1",
                             "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Memo1"})
      QTest::newRow(name) << 15;
  }
  void controlsMadeInTheirFont() {
    QFETCH(int, pixelSize);
    FontChangeCounter counter;
    const TForm1 form;
    const QWidget* control = Find<QWidget>(&form, QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(counter.changesAfterMade(control), 0);
  }

  void backgroundColours_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("role");
    // Points where no text, frame or focus mark is drawn, in the control's own coordinates.
    QTest::newRow("Form1 top left") << QPoint(1, 1) << int(QPalette::Button);
    QTest::newRow("Form1 left of the buttons") << QPoint(100, 380) << int(QPalette::Button);
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"})
      QTest::newRow(label) << QPoint(-1, 0) << int(QPalette::Button);
    for (const char* edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      QTest::newRow(edit) << QPoint(-5, 12) << int(QPalette::Base);
    QTest::newRow("Memo1") << QPoint(-8, -8) << int(QPalette::ToolTipBase);
  }
  void backgroundColours() {
    QFETCH(QPoint, at);
    QFETCH(int, role);
    QVERIFY(ReopenWith(DistinctPalette()));
    const QString name = QString::fromLatin1(QTest::currentDataTag()).section(u' ', 0, 0);
    const QWidget* control =
        name == u"Form1" ? form_.get() : Find<QWidget>(form_.get(), qPrintable(name));
    QVERIFY(control);
    // Negative coordinates count from the right and bottom edges.
    const QPoint inside(at.x() < 0 ? control->width() + at.x() : at.x(),
                        at.y() < 0 ? control->height() + at.y() : at.y());
    const QPoint onForm = control == form_.get() ? inside : control->mapTo(form_.get(), inside);
    const QImage shown = form_->grab().toImage();
    QCOMPARE(shown.pixelColor(onForm), form_->palette().color(QPalette::ColorRole(role)));
  }

  void textColours_data() {
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("notRole");
    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"})
      QTest::newRow(label) << int(QPalette::WindowText) << int(QPalette::ButtonText);
    for (const char* edit : {"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"})
      QTest::newRow(edit) << int(QPalette::Text) << int(QPalette::WindowText);
    QTest::newRow("Memo1") << int(QPalette::Text) << int(QPalette::ToolTipText);
  }
  void textColours() {
    QFETCH(int, role);
    QFETCH(int, notRole);
    QVERIFY(ReopenWith(DistinctPalette()));
    form_->Button2Click();
    const QWidget* control = Find<QWidget>(form_.get(), QTest::currentDataTag());
    QVERIFY(control);
    const QImage shown = form_->grab(control->geometry()).toImage();
    QVERIFY(CountColour(shown, form_->palette().color(QPalette::ColorRole(role))) > 0);
    QCOMPARE(CountColour(shown, form_->palette().color(QPalette::ColorRole(notRole))), 0);
  }

  void pictureShowsTheSchematic() {
    const QImage schematic(QStringLiteral(":/schematic.bmp"));
    QCOMPARE(schematic.size(), QSize(431, 277));
    // Drawn at its own size from the picture's top-left corner, its last column and its two
    // last rows cut off by the 430 x 275 picture.
    const QImage shown = form_->grab(QRect(4, 88, 430, 275)).toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             schematic.copy(0, 0, 430, 275).convertToFormat(QImage::Format_RGB32));
    const auto* picture = Find<QLabel>(form_.get(), "Image1");
    QVERIFY(picture);
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
  }

  void windowIcon() {
    const QIcon icon = form_->windowIcon();
    QVERIFY(!icon.isNull());
    const QImage crystal(QStringLiteral(":/ldfo.ico"));
    QCOMPARE(crystal.size(), QSize(32, 32));
    QCOMPARE(icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32),
             crystal.convertToFormat(QImage::Format_RGB32));
  }

  void accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Edit1") << QStringLiteral("C1(пФ)=");
    QTest::newRow("Edit2") << QStringLiteral("C2(пФ)=");
    QTest::newRow("Edit3") << QStringLiteral("C3(пФ)=");
    QTest::newRow("Edit4") << QStringLiteral("Cs(пФ)=");
    QTest::newRow("Edit5") << QStringLiteral("F1(кГц)=");
    QTest::newRow("Edit6") << QStringLiteral("F2(кГц)=");
    QTest::newRow("Button2") << QStringLiteral("Расчёт");
    QTest::newRow("Button1") << QStringLiteral("Выход");
    QTest::newRow("Memo1") << QStringLiteral("Результат");
    QTest::newRow("Image1") << QStringLiteral("Схема измерительного генератора");
  }
  void accessibleNames() {
    QFETCH(QString, name);
    QWidget* control = Find<QWidget>(form_.get(), QTest::currentDataTag());
    QVERIFY(control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
  }

  // A screen reader meets the window as a frame, and the picture tells what the circuit is.
  void windowAndPictureAsAScreenReaderSeesThem() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Расчёт Ld и Fo"));
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(Find<QWidget>(form_.get(), "Image1"));
    QVERIFY(picture);
    const QString description = picture->text(QAccessible::Description);
    for (const char* part : {"VT1", "VT2", "ZQ", "K1", "C1", "C2", "C3", "+12"})
      QVERIFY2(description.contains(QString::fromUtf8(part)), part);
  }

  // After Calculate a notification shows with the result's lines, the focus staying where it
  // was; the same result again shows it again.
  void calculateShowsTheResultAsANotification() {
    auto* calculate = Find<QWidget>(form_.get(), "Button2");
    calculate->setFocus(Qt::TabFocusReason);
    QWidget* notice = nullptr;
    for (QWidget* child : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(child);
      if (accessible && accessible->role() == QAccessible::Notification) notice = child;
    }
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());
    // Each showing is what a screen reader hears: a notice left visible would be heard once.
    ShowCounter shows;
    notice->installEventFilter(&shows);
    for (int press = 1; press <= 3; ++press) {
      form_->Button2Click();
      QVERIFY(notice->isVisible());
      QCOMPARE(shows.count, press);
      QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name),
               QStringLiteral("Lкв =10,1 мГн; Fo =8861,738 кГц;"));
      QCOMPARE(QApplication::focusWidget(), calculate);
    }
    // It takes neither the focus nor the mouse, and draws nothing.
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  void resultBoxReadsItsText() {
    form_->Button2Click();
    auto* box = Find<ResultBox>(form_.get(), "Memo1");
    QVERIFY(box);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    QVERIFY(accessible->textInterface());
    const QString read =
        accessible->textInterface()->text(0, accessible->textInterface()->characterCount());
    QCOMPARE(read, box->toPlainText());
    QVERIFY(read.contains(QStringLiteral("Fo =8861,738 кГц;")));
  }

  // Where the user's language writes right to left, the texts read that way while the form
  // keeps its positions and alignments, and the Exit button keeps left to right.
  void rightToLeftKeepsTheLayout() {
    QHash<QString, QRect> before;
    for (const QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      before.insert(control->objectName(), control->geometry());
    const QImage leftToRight = form_->grab().toImage();

    form_->setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    for (const QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      QCOMPARE(control->geometry(), before.value(control->objectName()));
      QCOMPARE(control->layoutDirection(),
               control->objectName() == u"Button1" ? Qt::LeftToRight : Qt::RightToLeft);
    }
    // The fields stay left-aligned. Qt takes a text's reading order from its letters, so the
    // alignment shows with a text that reads right to left: an Arabic word ("capacitance") keeps
    // to the left edge, nearer to it than to the right one.
    for (const char* name : {"Edit2", "Edit3", "Edit4"}) {
      auto* edit = Find<InputField>(form_.get(), name);
      edit->setText(QStringLiteral("سعة"));
      const QRect inner = edit->rect().adjusted(3, 3, -3, -3);
      const QImage shown = edit->grab(inner).toImage();
      const auto [left, right] = InkColumns(shown, edit->palette().color(QPalette::Base));
      QVERIFY2(right >= 0 && left < inner.width() - 1 - right, name);
    }
    // The picture is not mirrored.
    QCOMPARE(form_->grab(QRect(4, 88, 430, 275)).toImage(),
             leftToRight.copy(QRect(4, 88, 430, 275)));
  }

  void readingOrderFollowsTheLocale() {
    // The test is run once in a left-to-right and once in a right-to-left locale; CTest says
    // which.
    const QByteArray expected = qgetenv("LDFO_EXPECTED_READING_ORDER");
    QVERIFY(expected == "LeftToRight" || expected == "RightToLeft");
    QCOMPARE(form_->layoutDirection(),
             expected == "RightToLeft" ? Qt::RightToLeft : Qt::LeftToRight);
    QCOMPARE(Find<QWidget>(form_.get(), "Edit1")->layoutDirection(), form_->layoutDirection());
    QCOMPARE(Find<QWidget>(form_.get(), "Button1")->layoutDirection(), Qt::LeftToRight);
  }

 private:
  // Opens the window again under another application palette; cleanup() puts the old one back.
  bool ReopenWith(const QPalette& palette) {
    form_.reset();
    if (!restorePalette_) restorePalette_ = QApplication::palette();
    QApplication::setPalette(palette);
    form_ = OpenForm();
    return form_ != nullptr;
  }

  std::unique_ptr<TForm1> form_;
  std::optional<QPalette> restorePalette_;
};

LDFO_WINDOW_TEST_MAIN(FormLayoutTest)

#include "FormLayoutTest.moc"
