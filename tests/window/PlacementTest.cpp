// Where the window opens, and that it keeps its pixel size on any screen. CTest runs this on
// several offscreen screens: an ordinary one, one smaller than the window at twice the usual
// DPI, and one whose corner is not at the origin.

#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "OpenForm.h"
#include "WindowTestMain.h"
#include "ui/qt/window/ScreenPlacement.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void centredOnScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("corner");
    // A 438 x 398 client area in a frame of 4 px a side and a 30 px title bar: 446 x 432.
    const QSize window(446, 432);
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << window << QPoint(289, 168);
    QTest::newRow("odd space is rounded down")
        << QRect(0, 0, 1025, 769) << window << QPoint(289, 168);
    QTest::newRow("exactly the window's size") << QRect(0, 0, 446, 432) << window << QPoint(0, 0);
    QTest::newRow("smaller than the window") << QRect(0, 0, 320, 240) << window << QPoint(0, 0);
    QTest::newRow("wide but too low") << QRect(0, 0, 1280, 400) << window << QPoint(417, 0);
    QTest::newRow("narrow but high") << QRect(0, 0, 400, 1024) << window << QPoint(0, 296);
    QTest::newRow("screen right of another")
        << QRect(1920, 0, 1280, 1024) << window << QPoint(2337, 296);
    QTest::newRow("small screen right of another")
        << QRect(1920, 100, 320, 240) << window << QPoint(1920, 100);
  }
  void centredOnScreen() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, corner);
    QCOMPARE(CentredOnScreen(screen, outer), corner);
  }

  void theWindowOpensCentred() {
    const std::unique_ptr<TForm1> form = OpenForm();
    QVERIFY(form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = form->frameGeometry();
    // The frame, not only the client area, is what is centred.
    QVERIFY(frame.size() != form->size());
    QCOMPARE(frame.topLeft(), CentredOnScreen(screen, frame.size()));
    if (screen.width() < frame.width()) QCOMPARE(frame.left(), screen.left());
    if (screen.height() < frame.height()) QCOMPARE(frame.top(), screen.top());
    // Shown again, it stays where the user left it.
    form->move(frame.topLeft() + QPoint(10, 20));
    form->hide();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->frameGeometry().topLeft(), frame.topLeft() + QPoint(10, 20));
  }

  void nothingScalesWithTheScreen() {
    const std::unique_ptr<TForm1> form = OpenForm();
    QVERIFY(form);
    QCOMPARE(form->devicePixelRatio(), 1.0);
    QCOMPARE(form->windowHandle()->devicePixelRatio(), 1.0);
    QCOMPARE(form->size(), QSize(438, 398));
    QCOMPARE(form->findChild<QWidget*>(QStringLiteral("Memo1"))->geometry(),
             QRect(280, 0, 153, 81));
    QCOMPARE(form->findChild<QWidget*>(QStringLiteral("Button1"))->geometry(),
             QRect(378, 368, 57, 25));
    QCOMPARE(QFontInfo(form->findChild<QWidget*>(QStringLiteral("Edit1"))->font()).pixelSize(), 15);
    QCOMPARE(QFontInfo(form->findChild<QWidget*>(QStringLiteral("Button1"))->font()).pixelSize(),
             13);
    // The screen's grab of the window is the window's own size, pixel for pixel.
    QCOMPARE(form->grab().size(), QSize(438, 398));
    qInfo("screen %dx%d at %.0f dpi", QGuiApplication::primaryScreen()->geometry().width(),
          QGuiApplication::primaryScreen()->geometry().height(),
          QGuiApplication::primaryScreen()->logicalDotsPerInch());
  }
};

LDFO_WINDOW_TEST_MAIN(PlacementTest)

#include "PlacementTest.moc"
