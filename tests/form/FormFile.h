#pragma once
// What a Qt Designer form file says about its widgets, read with QtCore's XML stream reader.

#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace ldfo::test {

struct FormWidget {
  QString className;
  QString name;
  std::optional<QRect> geometry;
  // Every property with a plain value (string, number, enum, set, bool, cstring) as its text.
  QMap<QString, QString> properties;
  // The font's family and weight where the widget sets one.
  QString fontFamily;
  bool fontBold = false;
};

struct FormFile {
  FormWidget form;                    // the top-level widget
  QMap<QString, FormWidget> widgets;  // its children, by name
  QStringList widgetOrder;            // the children's names in the file's order
  QStringList tabStops;
  QString formClass;  // <class>
  QString error;      // empty when the file was read completely
};

FormFile ReadFormFile(const QString& path);

}  // namespace ldfo::test
