#pragma once
// Watches for error boxes as they appear, notes what they show and dismisses them the way the
// test says, as a user would.

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace ldfo {
class ErrorBox;
}
class QWidget;

class BoxWatcher : public QObject {
  Q_OBJECT

 public:
  struct Seen {
    QString caption;
    QString text;
    const QWidget* owner = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    int visibleBoxes = 0;  // error boxes visible at that moment, this one included
  };
  using Action = std::function<void(ldfo::ErrorBox&)>;

  // Without an action, a box is dismissed with its OK button.
  BoxWatcher();
  ~BoxWatcher() override;

  // Runs once the box has appeared, before it is dismissed.
  void OnShown(Action probe) { probe_ = std::move(probe); }
  // Dismisses the box; it runs inside the box's own event loop.
  void Dismiss(Action action) { dismiss_ = std::move(action); }

  const std::vector<Seen>& Boxes() const { return seen_; }

  static void ClickOk(ldfo::ErrorBox& box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Action probe_;
  Action dismiss_;
  std::vector<Seen> seen_;
};
