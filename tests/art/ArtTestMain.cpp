// The drawing code reads glyph outlines through Qt's font engine, which needs a GUI
// application; the tests run it on the offscreen platform (set for each test by CTest, and
// here for runs by hand and for listing the tests).

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
