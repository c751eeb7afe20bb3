#pragma once
// The main window: six input fields with their captions, the result box, the schematic of the
// test oscillator, and the Calculate and Exit buttons.

#include <QWidget>
#include <memory>

namespace Ui {
class TForm1;
}

namespace ldfo {

class ResultNotice;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window from its form file and shows it, centred on the primary screen, with the
  // focus in the C1 field and its text selected.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

 public slots:
  // Exit: closes the main window Form1, which ends the program.
  void Button1Click();
  // Calculate: runs Calculate on the six field texts and shows its result in the result box.
  // An error leaves the handler; the box keeps what it showed.
  void Button2Click();

 protected:
  // Takes the form's font size as soon as setupUi sets it (ApplyFormPropertyAsSet).
  bool event(QEvent* event) override;

 private:
  std::unique_ptr<Ui::TForm1> ui;
  // Tells a screen reader of each new result; a child of the window.
  ResultNotice* resultNotice_;
};

// The main window: the first TForm1 created, for as long as it exists.
extern TForm1* Form1;

}  // namespace ldfo
