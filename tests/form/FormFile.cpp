/*
 * Walks the XML once, front to back, and fills a plain record of the form for tests to compare.
 * ReadFormFile handles the elements directly under the root and passes widgets to ReadWidget,
 * which hands each property to ReadProperty. All three share one reader, and each helper must
 * leave it on the end tag of the element it was given, or the caller's loop would stop at the
 * wrong depth.
 */
#include "FormFile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace ldfo::test {

namespace {

// Reads a <property> element whose start the reader stands on, into `widget`.
void ReadProperty(QXmlStreamReader& xml, FormWidget& widget) {
  const QString name = xml.attributes().value(QLatin1String("name")).toString();
  int x = 0, y = 0, width = 0, height = 0;
  bool rect = false;
  while (xml.readNextStartElement()) {
    const QStringView tag = xml.name();
    if (tag == QLatin1String("rect")) {
      rect = true;
      while (xml.readNextStartElement()) {
        // Copied before the text is read, because readElementText moves the reader on and the view
        // from name() would no longer hold this tag.
        const QString part = xml.name().toString();
        const int value = xml.readElementText().toInt();
        if (part == QLatin1String("x")) x = value;
        if (part == QLatin1String("y")) y = value;
        if (part == QLatin1String("width")) width = value;
        if (part == QLatin1String("height")) height = value;
      }
    } else if (tag == QLatin1String("font")) {
      while (xml.readNextStartElement()) {
        const QString part = xml.name().toString();
        const QString value = xml.readElementText();
        if (part == QLatin1String("family")) widget.fontFamily = value;
        if (part == QLatin1String("bold")) widget.fontBold = value == QLatin1String("true");
      }
    } else {
      widget.properties.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
  }
  // A rectangle under another property name is dropped, and a widget without a geometry keeps an
  // empty optional, not a zero rectangle.
  if (rect && name == QLatin1String("geometry")) widget.geometry = QRect(x, y, width, height);
}

void ReadWidget(QXmlStreamReader& xml, FormWidget& widget, FormFile* children) {
  widget.className = xml.attributes().value(QLatin1String("class")).toString();
  widget.name = xml.attributes().value(QLatin1String("name")).toString();
  while (xml.readNextStartElement()) {
    if (xml.name() == QLatin1String("property")) {
      ReadProperty(xml, widget);
    } else if (xml.name() == QLatin1String("widget") && children != nullptr) {
      FormWidget child;
      // The null pointer ends the recursion at one level: widgets nested inside a child are
      // skipped whole.
      ReadWidget(xml, child, nullptr);
      children->widgetOrder.append(child.name);
      children->widgets.insert(child.name, child);
    } else {
      // Consumes the whole subtree; otherwise the loop would step into its children and take their
      // end tag for the widget's own.
      xml.skipCurrentElement();
    }
  }
}

}  // namespace

FormFile ReadFormFile(const QString& path) {
  FormFile file;
  QFile input(path);
  if (!input.open(QIODevice::ReadOnly)) {
    file.error = QStringLiteral("cannot open ") + path;
    return file;
  }
  QXmlStreamReader xml(&input);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("ui")) {
    file.error = QStringLiteral("not a form file");
    return file;
  }
  while (xml.readNextStartElement()) {
    const QStringView tag = xml.name();
    if (tag == QLatin1String("class")) {
      file.formClass = xml.readElementText();
    } else if (tag == QLatin1String("widget")) {
      ReadWidget(xml, file.form, &file);
    } else if (tag == QLatin1String("tabstops")) {
      while (xml.readNextStartElement()) file.tabStops.append(xml.readElementText());
    } else {
      xml.skipCurrentElement();
    }
  }
  // The loops end alike on an end tag and on malformed XML, so only this check tells them apart;
  // what was read before the error stays in the result.
  if (xml.hasError()) file.error = xml.errorString();
  return file;
}

}  // namespace ldfo::test
