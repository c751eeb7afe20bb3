/*
 * Finds the quoted value by matching the box text against the fixed parts of the conversion
 * message's template.
 */
#include "ui/qt/shell/errors/QuotedValue.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

#include "calc/Messages.h"

namespace ldfo {

TextSpan QuotedValue(const QString& boxText) {
  // The message's own template says what stands before and after the value.
  const std::string_view pattern = MessageText(Msg::SInvalidFloat);
  const std::size_t slot = pattern.find("%s");
  const QString before = QString::fromUtf8(pattern.substr(0, slot));
  const QString after = QString::fromUtf8(pattern.substr(slot + 2));
  QStringView text(boxText);
  if (text.endsWith(u'.') && !text.endsWith(after)) text.chop(1);
  // The size test keeps the two parts from sharing characters: if one apostrophe served both, the
  // span would begin at 1 and end at 0.
  if (!text.startsWith(before) || !text.endsWith(after) ||
      text.size() < before.size() + after.size())
    return {};
  return {before.size(), text.size() - after.size()};
}

}  // namespace ldfo
