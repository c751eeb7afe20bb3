// What a screen reader is told: each control's accessible object, as the system's accessibility
// layer gives it (AccessibleObjectFromWindow), and its name (accName).

#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

enum class Property { Name, Description, Value };

// The first words of a long text for the report, cut where a character begins.
std::string Beginning(const std::string& text) {
  std::size_t end = std::min<std::size_t>(text.size(), 80);
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::optional<std::string> AccessibleText(HWND window, Property property, std::string& failure) {
  IAccessible* accessible = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                                   __uuidof(IAccessible),
                                                   reinterpret_cast<void**>(&accessible));
  if (FAILED(found) || !accessible) {
    char code[32];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(found));
    failure = std::string("no accessible object: ") + code;
    return std::nullopt;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  const HRESULT result = property == Property::Name ? accessible->get_accName(self, &name)
                         : property == Property::Description
                             ? accessible->get_accDescription(self, &name)
                             : accessible->get_accValue(self, &name);
  accessible->Release();
  if (result != S_OK || !name) return std::string{};
  std::string text = Narrow(std::wstring_view(name, SysStringLen(name)));
  SysFreeString(name);
  return text;
}

}  // namespace

void CheckAccessibleNames(Driver& driver, Run& run) {
  Report& report = driver.report;
  report.Section("Screen readers: accessible names");
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  for (const ExpectedControl& expected : kExpectedControls) {
    if (expected.accessibleName.empty()) continue;
    HWND control = run.Form().Control(expected.name);
    std::string failure = "no such control";
    const auto name = control ? AccessibleText(control, Property::Name, failure) : std::nullopt;
    report.Check(name && *name == expected.accessibleName,
                 std::string(expected.name) + " is named \"" +
                     std::string(expected.accessibleName) + "\"",
                 name ? *name : failure);
  }
  std::string failure;
  const auto windowName = AccessibleText(run.Form().Handle(), Property::Name, failure);
  report.Check(windowName && *windowName == kFormCaption,
               "the window is named by its caption", windowName.value_or(failure));
  // The picture tells what it shows: the oscillator's parts by their names on the schematic.
  const auto description =
      AccessibleText(run.Form().Control("Image1"), Property::Description, failure);
  report.Check(description && description->find("VT1") != std::string::npos &&
                   description->find("ZQ") != std::string::npos &&
                   description->find("K1") != std::string::npos,
               "Image1's description tells of the circuit (VT1, ZQ, K1)",
               Beginning(description.value_or(failure)));
  // The result box's text is what a screen reader reads out of it.
  const auto value = AccessibleText(run.Form().Control("Memo1"), Property::Value, failure);
  report.Check(value && *value == run.Form().Text("Memo1"),
               "Memo1's value is its text", value.value_or(failure));
  CoUninitialize();
}

}  // namespace ldfo::driver
