#include "ui/qt/window/Unit1.h"

#include <QByteArray>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/Calculate.h"
#include "ui/qt/window/FormDynamicProperties.h"
#include "ui/qt/window/FrameExtents.h"
#include "ui/qt/window/HandlerConnection.h"
#include "ui/qt/window/MainWindowClose.h"
#include "ui/qt/window/ResultNotice.h"
#include "ui/qt/window/ScreenPlacement.h"
#include "ui/qt/window/WindowAccessible.h"
#include "ui_Unit1.h"

// The schematic and the icon are compiled into this library; a static library's resources
// register only when something asks for them by name. Outside any namespace, because the
// registration function it names lives in the global one.
static void RegisterWindowResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(ldfo);
    return true;
  }();
  (void)registered;
}

namespace ldfo {

TForm1* Form1 = nullptr;

namespace {

std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), resultNotice_(nullptr) {
  RegisterWindowResources();
  InstallWindowAccessibility();
  // A fixed single frame: title bar with the window menu, Minimize and Close, and no Maximize.
  // With the minimum size equal to the maximum (set by the form) the window manager offers no
  // sizing either. Set before the controls exist, since changing the flags re-parents the window.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  ui->setupUi(this);
  ApplyFormDynamicProperties(this);

  // Where the user's language writes right to left the window takes that reading order. Qt
  // then runs each text in the direction its own letters give (an Arabic value typed into a
  // field reads right to left, the Latin and Cyrillic captions stay as they are), while every
  // position and alignment of the form stays as drawn. The Exit button keeps left to right.
  setLayoutDirection(QLocale::system().textDirection());

  resultNotice_ = new ResultNotice(this);

  ConnectClick(ui->Button1, this, &TForm1::Button1Click);
  ConnectClick(ui->Button2, this, &TForm1::Button2Click);

  if (!Form1) Form1 = this;

  // The outer frame centred on the whole primary screen, panels included. The native window is
  // made first, so that the window manager can be asked for the frame it will add before the
  // window is mapped; the client area is then placed inside that frame, and the window appears
  // where it stays.
  create();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QMargins frame = FrameExtentsBeforeMapping(*this);
    const QPoint outer = CentredOnScreen(screen->geometry(), size().grownBy(frame));
    setGeometry(QRect(outer + QPoint(frame.left(), frame.top()), size()));
  }
  show();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange)
    ApplyFormPropertyAsSet(this, static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName());
  return QWidget::event(event);
}

void TForm1::Button1Click() {
  // The main window, whichever window's button was pressed: closing it ends the program.
  if (Form1) CloseMainWindow(*Form1);
}

void TForm1::Button2Click() {
  const QByteArray c1 = ui->Edit1->text().toUtf8();
  const QByteArray c2 = ui->Edit2->text().toUtf8();
  const QByteArray c3 = ui->Edit3->text().toUtf8();
  const QByteArray cs = ui->Edit4->text().toUtf8();
  const QByteArray f1 = ui->Edit5->text().toUtf8();
  const QByteArray f2 = ui->Edit6->text().toUtf8();
  const std::string result =
      ldfo::Calculate(View(c1), View(c2), View(c3), View(cs), View(f1), View(f2));
  ui->Memo1->SetText(QString::fromStdString(result));
  resultNotice_->Announce(ui->Memo1->Text());
}

}  // namespace ldfo
