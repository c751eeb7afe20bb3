// The two click handlers and the connector through which they run: Calculate filling the result
// box, its errors leaving the handler with the box as it was, the reporter that receives them,
// and Exit closing the main window.

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "OpenForm.h"
#include "StandardErrorCapture.h"
#include "WindowTestMain.h"
#include "calc/Errors.h"
#include "ui/qt/window/HandlerConnection.h"
#include "ui/qt/window/InputField.h"
#include "ui/qt/window/ResultBox.h"
#include "ui/qt/window/Unit1.h"

using namespace ldfo;

namespace {

// Each test function, and each row of a data-driven one, gets its own window from init and loses
// it in cleanup. Tests of the calculation put six texts into the fields and then take one of two
// routes: a direct Button2Click, whose exception comes straight out to the test, or a mouse click,
// where the connector catches it and hands it to the reporter. Tests of the connector alone pass
// throwing lambdas to RunHandler and compare what is written to standard error. The remaining
// tests cover the Form1 pointer and the way Exit closes the window it points at.
const char* const kFields[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};

// The six texts C1, C2, C3, Cs, F1, F2 to type into the fields.
using FieldTexts = QStringList;

// The window's default texts, an example measurement of an 8.86 MHz crystal.
const FieldTexts kDefaults = {"22", "360", "220", "6,3", "8862,729", "8867,343"};

// The list may hold at most six texts, because its index also picks the name from kFields. Fields
// beyond the end of a shorter list keep their text.
void Type(TForm1* form, const FieldTexts& texts) {
  for (int i = 0; i < texts.size(); ++i) Find<InputField>(form, kFields[i])->setText(texts[i]);
}

FieldTexts Read(const TForm1* form) {
  FieldTexts texts;
  for (const char* field : kFields) texts << Find<InputField>(form, field)->text();
  return texts;
}

// The defaults with some fields changed: Change({{4, "1843,105"}}) sets F1.
FieldTexts Change(std::initializer_list<std::pair<int, const char*>> changes) {
  FieldTexts texts = kDefaults;
  // The index is zero-based and must lie between 0 and 5, since assigning does not extend the
  // list: {5, "кГц"} replaces F2, the text for Edit6.
  for (const auto& [field, text] : changes) texts[field] = QString::fromUtf8(text);
  return texts;
}

struct Caught {
  std::string kind;
  std::string message;
};

// Rethrows the stored exception to find its type, so the pointer must not be null. ldfo::Exception
// is tried first because only that branch can give a class name as the kind.
Caught Inspect(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ldfo::Exception& e) {
    return {e.ClassName(), e.Message()};
  } catch (const std::exception& e) {
    return {"std::exception", e.what()};
  } catch (...) {
    return {"unknown", ""};
  }
}

}  // namespace

class HandlersTest : public QObject {
  Q_OBJECT

 private slots:
  // A failed check here keeps the test function from running, so the tests use form_ and box_
  // without checking them again.
  void init() {
    form_ = OpenForm();
    QVERIFY(form_);
    box_ = Find<ResultBox>(form_.get(), "Memo1");
    QVERIFY(box_);
  }
  void cleanup() {
    // The reporters capture local variables of the test by reference, and those are gone by now,
    // so none may stay installed for the next test.
    SetHandlerErrorReporter(nullptr);
    box_ = nullptr;
    form_.reset();
  }

  void calculateFillsTheBox_data() {
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QStringList>("lines");
    // The empty first entry is part of the expectation: joined, the text starts with a line break.
    QTest::newRow("the defaults") << Change({})
                                  << QStringList{"", "Lкв =10,1 мГн;", "Fo =8861,738 кГц;"};
    QTest::newRow("a 1843 kHz crystal") << Change({{4, "1843,105"}, {5, "1843,406"}})
                                        << QStringList{"", "Lкв =744,4 мГн;", "Fo =1843,04 кГц;"};
    // A negative inductance is a result and not an error. Fo then lies above F1 (8868,333 against
    // 8867,343), where the defaults put it below (8861,738 against 8862,729).
    QTest::newRow("the frequencies swapped")
        << Change({{4, "8867,343"}, {5, "8862,729"}})
        << QStringList{"", "Lкв =-10,1 мГн;", "Fo =8868,333 кГц;"};
  }
  void calculateFillsTheBox() {
    QFETCH(FieldTexts, texts);
    QFETCH(QStringList, lines);
    Type(form_.get(), texts);
    // Read back from the fields instead of reusing texts, so that the later comparison shows only
    // what the handler changed.
    const FieldTexts typed = Read(form_.get());
    form_->Button2Click();
    QCOMPARE(box_->Text(), lines.join(QStringLiteral("\r\n")));
    QCOMPARE(Read(form_.get()), typed);
    // The same texts again give the same result, and the box is left as it is.
    QSignalSpy changes(box_->document(), &QTextDocument::contentsChange);
    form_->Button2Click();
    QCOMPARE(box_->Text(), lines.join(QStringLiteral("\r\n")));
    QCOMPARE(changes.count(), 0);
  }

  void anErrorLeavesTheHandlerAndTheBox_data() {
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("C1 not a number") << Change({{0, "abc"}}) << "EConvertError"
                                     << "'abc' is not a valid floating point value";
    // C1 and C3 are both wrong; the empty quotes in the message show that C1 was the one reported.
    QTest::newRow("the first wrong input wins") << Change({{0, ""}, {2, "x"}}) << "EConvertError"
                                                << "'' is not a valid floating point value";
    QTest::newRow("Cyrillic in F2") << Change({{5, "кГц"}}) << "EConvertError"
                                    << "'кГц' is not a valid floating point value";
    QTest::newRow("F1 equal to F2") << Change({{4, "8867,343"}}) << "EZeroDivide"
                                    << "Floating point division by zero";
    // A well-formed number, but above the largest double of about 1.8E308, hence an overflow and
    // not a conversion error.
    QTest::newRow("Cs beyond the double range") << Change({{3, "1E400"}}) << "EOverflow"
                                                << "Floating point overflow";
  }
  void anErrorLeavesTheHandlerAndTheBox() {
    QFETCH(FieldTexts, texts);
    QFETCH(QString, kind);
    QFETCH(QString, message);
    // A successful run with the defaults fills the box first, so that "unchanged" is tested on
    // real content and not on an empty box.
    form_->Button2Click();
    const QString shown = box_->Text();
    QVERIFY(!shown.isEmpty());
    Type(form_.get(), texts);
    const FieldTexts typed = Read(form_.get());
    QSignalSpy changes(box_->document(), &QTextDocument::contentsChange);
    // Stays null if the handler returns normally; the check below then fails before Inspect could
    // rethrow a null pointer.
    std::exception_ptr error;
    try {
      form_->Button2Click();
    } catch (...) {
      error = std::current_exception();
    }
    QVERIFY(error);
    const Caught caught = Inspect(error);
    QCOMPARE(QString::fromStdString(caught.kind), kind);
    QCOMPARE(QString::fromStdString(caught.message), message);
    QCOMPARE(box_->Text(), shown);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(Read(form_.get()), typed);
  }

  void aClickHandsTheErrorToTheReporter_data() {
    QTest::addColumn<FieldTexts>("texts");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<bool>("boxFilled");
    QTest::newRow("valid inputs") << Change({}) << QStringList{} << true;
    QTest::newRow("C3 not a number")
        << Change({{2, "2,2,0"}})
        << QStringList{"EConvertError: '2,2,0' is not a valid floating point value"} << false;
    QTest::newRow("F1 equal to F2")
        << Change({{5, "8862,729"}}) << QStringList{"EZeroDivide: Floating point division by zero"}
        << false;
  }
  void aClickHandsTheErrorToTheReporter() {
    QFETCH(FieldTexts, texts);
    QFETCH(QStringList, reported);
    QFETCH(bool, boxFilled);
    QStringList received;
    SetHandlerErrorReporter([&received](std::exception_ptr error) {
      const Caught caught = Inspect(error);
      received << QString::fromStdString(caught.kind + ": " + caught.message);
    });
    Type(form_.get(), texts);
    auto* calculate = Find<QPushButton>(form_.get(), "Button2");
    QTest::mouseClick(calculate, Qt::LeftButton);
    // One click, one run of the handler: one report at most.
    QCOMPARE(received, reported);
    QCOMPARE(!box_->Text().isEmpty(), boxFilled);
    // The program goes on: the next click with valid inputs succeeds.
    Type(form_.get(), kDefaults);
    QTest::mouseClick(calculate, Qt::LeftButton);
    // The list is not cleared between the clicks, so equality here means that the second click
    // reported nothing.
    QCOMPARE(received, reported);
    QCOMPARE(box_->Text(), QStringLiteral("\r\nLкв =10,1 мГн;\r\nFo =8861,738 кГц;"));
  }

  void withoutAReporterTheErrorGoesToStandardError_data() {
    QTest::addColumn<int>("thrown");
    QTest::addColumn<QString>("line");
    QTest::newRow("an error of the calculation")
        << 0 << "ldfo: EConvertError: 'abc' is not a valid floating point value\n";
    QTest::newRow("a standard exception") << 1 << "ldfo: error: no memory\n";
    QTest::newRow("something else") << 2 << "ldfo: error of unknown kind\n";
  }
  void withoutAReporterTheErrorGoesToStandardError() {
    QFETCH(int, thrown);
    QFETCH(QString, line);
    // The flag carries the outcome out of the lambda, where a failing QVERIFY would return from
    // the lambda alone and let the test go on.
    bool escaped = false;
    const std::string written = CaptureStandardError([&] {
      try {
        RunHandler([thrown] {
          if (thrown == 0) throw ldfo::EConvertError("'abc' is not a valid floating point value");
          if (thrown == 1) throw std::runtime_error("no memory");
          throw 42;
        });
      } catch (...) {
        escaped = true;
      }
    });
    QVERIFY(!escaped);
    QCOMPARE(QString::fromStdString(written), line);
  }

  void anErrorOfTheReporterIsNotLost() {
    int calls = 0;
    SetHandlerErrorReporter([&calls](std::exception_ptr) {
      ++calls;
      throw std::runtime_error("no error box");
    });
    bool escaped = false;
    const std::string written = CaptureStandardError([&] {
      try {
        RunHandler([] { throw ldfo::EZeroDivide("Floating point division by zero"); });
      } catch (...) {
        escaped = true;
      }
    });
    QVERIFY(!escaped);
    QCOMPARE(calls, 1);
    // Both errors must appear, the handler's own first and then the one thrown by the reporter,
    // which is called once and not tried again.
    QCOMPARE(QString::fromStdString(written),
             QStringLiteral("ldfo: EZeroDivide: Floating point division by zero\n"
                            "ldfo: error: no error box\n"));
  }

  void aHandlerThatSucceedsReportsNothing() {
    int calls = 0;
    SetHandlerErrorReporter([&calls](std::exception_ptr) { ++calls; });
    bool ran = false;
    const std::string written = CaptureStandardError([&] { RunHandler([&ran] { ran = true; }); });
    QVERIFY(ran);
    QCOMPARE(calls, 0);
    QCOMPARE(QString::fromStdString(written), QString());
  }

  void exitClosesForm1WhicheverWindowAsks() {
    QCOMPARE(Form1, form_.get());
    TForm1 second;
    QCOMPARE(Form1, form_.get());
    // The second window asks, yet the one that closes is the window Form1 points at; creating the
    // second did not move that pointer.
    second.Button1Click();
    QVERIFY(!form_->isVisible());
    QVERIFY(second.isVisible());
  }

  void form1IsTheFirstWindowForItsLifetime() {
    QCOMPARE(Form1, form_.get());
    // Destroyed before the new window is opened: a plain assignment would build the new one while
    // the old still existed, and Form1 would still be taken.
    form_.reset();
    QCOMPARE(Form1, nullptr);
    form_ = OpenForm();
    QCOMPARE(Form1, form_.get());
  }

  // Last, because it ends the event loop as the program's does.
  void exitEndsTheEventLoop() {
    // Queued before exec, which blocks until the loop ends; the timer fires once the loop is
    // running.
    QTimer::singleShot(0, form_.get(), [this] {
      QTest::mouseClick(Find<QPushButton>(form_.get(), "Button1"), Qt::LeftButton);
    });
    // A guard, not a measurement: should the window fail to end the loop, the test fails
    // instead of hanging.
    QTimer::singleShot(std::chrono::seconds(30), [] { QCoreApplication::exit(1); });
    // The guard ends the loop with 1, so a 0 here means that closing the window ended it.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
  }

 private:
  std::unique_ptr<TForm1> form_;
  // Points into the window held by form_, so it is valid only as long as that window; cleanup
  // clears it first.
  ResultBox* box_ = nullptr;
};

LDFO_WINDOW_TEST_MAIN(HandlersTest)

#include "HandlersTest.moc"
