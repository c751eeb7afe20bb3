#pragma once
// The main routine of a window test: the platform prepared as the program prepares it, then the
// Qt Test run of one test class.

#include <QApplication>
#include <QtTest>

#include "calc/text/DecimalSeparator.h"
#include "ui/qt/window/WindowPlatform.h"

// The window's default texts write decimals with a comma; the tests read them as a user whose
// regional settings say so.
#define LDFO_WINDOW_TEST_MAIN(TestClass)    \
  int main(int argc, char** argv) {         \
    ldfo::PrepareWindowPlatform();          \
    QApplication app(argc, argv);           \
    ldfo::SetDecimalSeparator(U',');        \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
