/*
 * Converts the line breaks before comparing, because the box holds its text in the converted form.
 */
#include "ui/win32/window/ResultBox.h"

#include "ui/win32/text/LineBreaks.h"
#include "ui/win32/text/WideText.h"

namespace ldfo::win32 {

void SetResultText(HWND box, std::wstring_view text) {
  const std::wstring lines = WithCrLfLineBreaks(text);
  if (lines == WindowText(box)) return;
  SetWindowTextW(box, lines.c_str());
}

}  // namespace ldfo::win32
