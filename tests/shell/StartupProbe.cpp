// A program made of the real main routine and a stand-in main window, for the start-up tests:
// it starts the way ldfo starts, with a window that behaves as its scenario (argv[1]) says, and
// writes what it observes to the standard output. Error boxes it meets are noted and dismissed
// with their OK button, as a user would.

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "calc/Errors.h"
#include "calc/float/FloatUnit.h"
#include "calc/text/DecimalSeparator.h"
#include "ui/qt/shell/ProgramMain.h"
#include "ui/qt/shell/errors/ErrorBox.h"

namespace {

std::string scenario;

void Say(const QString& line) {
  std::fputs((line + u'\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}

QString Hex(unsigned value) { return QString::number(value, 16).toUpper(); }

QString State(const char* when) {
  const char32_t separator = ldfo::DecimalSeparator();
  return QStringLiteral("%1 application=%2 control=%3 separator=%4")
      .arg(QLatin1String(when),
           QCoreApplication::instance() ? QCoreApplication::applicationName()
                                        : QStringLiteral("none"),
           Hex(ldfo::FloatControlWord()), QString::fromUcs4(&separator, 1));
}

// Notes each error box once it is up, then presses its OK button.
class BoxDismisser : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<ldfo::ErrorBox*>(watched);
    if (box != nullptr && event->type() == QEvent::Show) {
      const QPointer<ldfo::ErrorBox> open = box;
      QTimer::singleShot(0, box, [open] {
        if (!open) return;
        QString text = open->Text();
        text.replace(u'\n', QStringLiteral("\\n"));
        Say(QStringLiteral("box caption=%1 owner=%2 modality=%3 text=%4")
                .arg(open->windowTitle(),
                     open->parentWidget() ? QStringLiteral("some") : QStringLiteral("none"),
                     open->windowModality() == Qt::ApplicationModal ? QStringLiteral("application")
                                                                    : QStringLiteral("other"),
                     text));
        open->accept();
      });
    }
    return QObject::eventFilter(watched, event);
  }
};

void WatchForBoxes() { qApp->installEventFilter(new BoxDismisser); }

// The stand-in for the main window.
class ProbeWindow : public QWidget {
 public:
  ProbeWindow() {
    resize(438, 398);
    show();
  }
  int refusals = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (refusals > 0) {
      --refusals;
      Say(QStringLiteral("close refused"));
      event->ignore();
      return;
    }
    Say(QStringLiteral("closing"));
    event->accept();
  }
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw std::runtime_error("thrown from an event");
    return QWidget::event(event);
  }
};

std::unique_ptr<QWidget> CreateWindow() {
  Say(State("window"));
  if (scenario == "throw-convert")
    throw ldfo::EConvertError("'x' is not a valid floating point value");
  if (scenario == "throw-fullstop") throw std::runtime_error("Cannot open the display.");
  if (scenario == "throw-empty") throw ldfo::Exception("");

  auto window = std::make_unique<ProbeWindow>();
  QWidget* w = window.get();
  if (scenario == "close") {
    QTimer::singleShot(0, w, [w] { w->close(); });
  } else if (scenario == "close-with-another-window-open") {
    auto* other = new QWidget(nullptr);
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    QTimer::singleShot(0, w, [w] { w->close(); });
  } else if (scenario == "minimize-then-close") {
    QTimer::singleShot(0, w, [w] {
      w->showMinimized();
      QTimer::singleShot(0, w, [w] {
        Say(QStringLiteral("running minimized=%1").arg(w->isMinimized() ? 1 : 0));
        w->close();
      });
    });
  } else if (scenario == "refused-close") {
    window->refusals = 1;
    QTimer::singleShot(0, w, [w] {
      w->close();
      QTimer::singleShot(0, w, [w] {
        Say(QStringLiteral("running visible=%1").arg(w->isVisible() ? 1 : 0));
        w->close();
      });
    });
  } else if (scenario == "sigterm" || scenario == "sighup" || scenario == "sigint") {
    const int signal = scenario == "sigterm" ? SIGTERM : scenario == "sighup" ? SIGHUP : SIGINT;
    QTimer::singleShot(0, w, [signal] { std::raise(signal); });
  } else if (scenario == "sigterm-minimized") {
    QTimer::singleShot(0, w, [w] {
      w->showMinimized();
      QTimer::singleShot(0, w, [] { std::raise(SIGTERM); });
    });
  } else if (scenario == "throw-in-event") {
    QCoreApplication::postEvent(w, new QEvent(QEvent::User));
  }
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  scenario = argc > 1 ? argv[1] : "";
  qAddPreRoutine(&WatchForBoxes);
  // Left dirty on purpose: start-up must reset the unit and read the separator itself.
  ldfo::SetFloatControlWord(ldfo::MaskedFloatControl);
  ldfo::SetDecimalSeparator(U'?');

  ldfo::ProgramParts parts;
  parts.preparePlatform = [] {
    Say(State("prepare"));
    if (scenario == "throw-before-application") throw ldfo::EConvertError("too early");
    // The session ends while the program is still starting.
    if (scenario == "sigterm-before-window") std::raise(SIGTERM);
  };
  parts.createMainWindow = &CreateWindow;
  const int exitCode = ldfo::RunProgram(argv[0], parts);
  Say(QStringLiteral("returned %1").arg(exitCode));
  return exitCode;
}
