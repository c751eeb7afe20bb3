// The Qt window's form file, ui/qt/window/Unit1.ui, holds the controls of the form's one table
// (ui/form/FormControls.h) that the Windows window is built from: the same names, kinds,
// rectangles, texts, font heights, colours, names for screen readers and tab order. A control
// changed on one side only fails here.

#include <QTest>

#include "FormFile.h"
#include "ui/form/FormControls.h"

using namespace ldfo;
using ldfo::test::FormFile;
using ldfo::test::FormWidget;

namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The Qt class that stands for each kind of control in the form file.
QString QtClassOf(form::ControlKind kind) {
  switch (kind) {
    case form::ControlKind::Label:
    case form::ControlKind::Picture:
      return QStringLiteral("QLabel");
    case form::ControlKind::InputField:
      return QStringLiteral("ldfo::InputField");
    case form::ControlKind::ResultBox:
      return QStringLiteral("ldfo::ResultBox");
    case form::ControlKind::Button:
      return QStringLiteral("ldfo::FormButton");
  }
  return {};
}

// The palette role that the form file names for a background colour; empty where the widget's
// own default is that colour (an edit field's base).
QString QtBackgroundRoleOf(form::ColourRole role) {
  switch (role) {
    case form::ColourRole::ButtonFace:
      return QStringLiteral("Button");
    case form::ColourRole::InfoBack:
      return QStringLiteral("ToolTipBase");
    default:
      return {};
  }
}

}  // namespace

class FormTableTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    file_ = test::ReadFormFile(QStringLiteral(LDFO_FORM_FILE));
    QVERIFY2(file_.error.isEmpty(), qPrintable(file_.error));
  }

  void window() {
    QCOMPARE(file_.formClass, Text(form::kFormClass));
    QCOMPARE(file_.form.name, Text(form::kFormName));
    QCOMPARE(file_.form.geometry.value_or(QRect()),
             QRect(form::kDesignLeft, form::kDesignTop, form::kClientWidth, form::kClientHeight));
    QCOMPARE(file_.form.properties.value(QStringLiteral("windowTitle")), Text(form::kCaption));
    QCOMPARE(file_.form.fontFamily, Text(form::kFontFamily));
    QCOMPARE(file_.form.fontBold, form::kFontBold);
    QCOMPARE(file_.form.properties.value(QStringLiteral("fontPixelSize")).toInt(),
             form::kFormFontPixels);
    QCOMPARE(file_.form.properties.value(QStringLiteral("colourRole")),
             QtBackgroundRoleOf(form::kFormBackground));
    QCOMPARE(file_.form.properties.value(QStringLiteral("activeControl")),
             Text(form::kInitialFocus));
  }

  void control_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < form::kControls.size(); ++i)
      QTest::newRow(form::kControls[i].name.data()) << static_cast<int>(i);
  }

  void control() {
    QFETCH(int, index);
    const form::Control& row = form::kControls[static_cast<std::size_t>(index)];
    const QString name = Text(row.name);
    QVERIFY2(file_.widgets.contains(name),
             qPrintable(name + QStringLiteral(" is not in the form file")));
    const FormWidget& widget = file_.widgets[name];
    const auto property = [&widget](const char* key) {
      return widget.properties.value(QLatin1String(key));
    };

    QCOMPARE(widget.className, QtClassOf(row.kind));
    QCOMPARE(widget.geometry.value_or(QRect()),
             QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height));
    QCOMPARE(property("text"), Text(row.text));
    // A widget without a height of its own takes the form's.
    if (row.fontPixels != 0) {
      const QString own = property("fontPixelSize");
      QCOMPARE(own.isEmpty() ? form::kFormFontPixels : own.toInt(), row.fontPixels);
    }
    QCOMPARE(property("buddy"), Text(row.buddy));
    QCOMPARE(property("accessibleName"), Text(row.accessibleName));
    QCOMPARE(property("accessibleDescription"), Text(row.accessibleDescription));
    QCOMPARE(property("readingOrder") == QLatin1String("LeftToRight"), row.leftToRight);
    switch (row.kind) {
      case form::ControlKind::Label:
        // Opaque, on the window's colour, in the window-text colour.
        QCOMPARE(property("autoFillBackground"), QStringLiteral("true"));
        QCOMPARE(row.background, form::kFormBackground);
        QCOMPARE(property("textColourRole"), QStringLiteral("WindowText"));
        break;
      case form::ControlKind::ResultBox:
        QCOMPARE(property("colourRole"), QtBackgroundRoleOf(row.background));
        break;
      case form::ControlKind::Picture:
        QVERIFY(!property("picture").isEmpty());
        break;
      default:
        QCOMPARE(property("colourRole"), QString());
        break;
    }
    const bool inTabOrder = file_.tabStops.contains(name);
    QCOMPARE(inTabOrder, row.tabOrder >= 0);
    if (inTabOrder) QCOMPARE(file_.tabStops.indexOf(name), row.tabOrder);
  }

  // Nothing in the form file that the table does not hold.
  void noOtherControls() {
    for (const QString& name : file_.widgetOrder)
      QVERIFY2(form::FindControl(name.toStdString()) != nullptr,
               qPrintable(name + QStringLiteral(" is not in the form's table")));
  }

  void tabOrder() {
    QStringList expected;
    for (std::string_view name : form::TabOrder()) expected.append(Text(name));
    QCOMPARE(file_.tabStops, expected);
  }

 private:
  FormFile file_;
};

QTEST_APPLESS_MAIN(FormTableTest)
#include "FormTableTest.moc"
