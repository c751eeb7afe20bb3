// What a screen reader is told: each control's accessible object, as the system's accessibility
// layer gives it (AccessibleObjectFromWindow), and its name (accName).

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

std::optional<std::string> AccessibleName(HWND window, std::string& failure) {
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
  const HRESULT result = accessible->get_accName(self, &name);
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
    const auto name = control ? AccessibleName(control, failure) : std::nullopt;
    report.Check(name && *name == expected.accessibleName,
                 std::string(expected.name) + " is named \"" +
                     std::string(expected.accessibleName) + "\"",
                 name ? *name : failure);
  }
  std::string failure;
  const auto windowName = AccessibleName(run.Form().Handle(), failure);
  report.Check(windowName && *windowName == kFormCaption,
               "the window is named by its caption", windowName.value_or(failure));
  CoUninitialize();
}

}  // namespace ldfo::driver
