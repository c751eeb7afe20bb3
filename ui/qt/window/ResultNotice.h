#pragma once
// How a screen reader hears a new result without the focus moving.
//
// Qt's accessibility bridge tells AT-SPI of a change in the result box only as a text change,
// which screen readers read out for the focused object alone, and the focus stays on Calculate.
// What they do read out wherever it happens is a notification being shown. So beside the box
// stands an invisible object in the notification role; each result shows it again, named by
// the result's lines.

#include <QString>
#include <QWidget>

namespace ldfo {

class ResultNotice : public QWidget {
  Q_OBJECT

 public:
  // A child of the window that draws nothing, hidden until the first result.
  explicit ResultNotice(QWidget* parent);

  // Shows the notice named by the result box's text: its lines that are not empty, one after
  // the other, as a screen reader reads them.
  void Announce(const QString& resultText);
};

}  // namespace ldfo
