#pragma once
// The main window as a test meets it: constructed as the program constructs it, shown, and
// active, so that the keyboard reaches it.

#include <QApplication>
#include <QtTest>
#include <memory>

#include "ui/qt/window/Unit1.h"

inline std::unique_ptr<ldfo::TForm1> OpenForm() {
  auto form = std::make_unique<ldfo::TForm1>();
  QApplication::setActiveWindow(form.get());
  if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
  return form;
}

// A control of the form by its name and kind; null where the form has no such control.
template <class Control>
Control* Find(const QWidget* form, const char* name) {
  return form->findChild<Control*>(QString::fromLatin1(name));
}
