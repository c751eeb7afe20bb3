#include "tests/win32/driver/Run.h"

#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Text.h"
#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

Run::Run(Driver& driver, int showCommand, bool waitShown)
    : process_(driver.options.program, showCommand) {
  HWND form = process_.Form();
  probe_ = std::make_unique<ProcessProbe>(driver.options.hook, process_.UiThread());
  // The controls are made after the window itself: looked for until all of them are there.
  WaitFor([&] {
    form_ = std::make_unique<FormWindow>(form);
    return form_->Complete() || !process_.Running();
  });
  ready_ = form != nullptr && probe_->Installed() && form_->Complete();
  // Shown as a person first sees it: visible, active, the focus in its first field, and done
  // with what it does at its start (the marker key has come through its queue).
  if (ready_ && waitShown)
    ready_ = WaitFor([&] {
               return IsWindowVisible(form) && GetForegroundWindow() == form &&
                      form_->FocusName() == "Edit1";
             }) &&
             Flush();
}

bool Run::WaitFocus(std::string_view name) {
  return WaitFor([&] { return form_->FocusName() == name; });
}

bool Run::TabTo(std::string_view name) {
  for (std::size_t i = 0; i <= kTabOrder.size(); ++i) {
    Flush();
    if (form_->FocusName() == name) return true;
    Press(VK_TAB);
  }
  return false;
}

bool Run::SetFields(const std::array<std::string, 6>& texts) {
  if (!TabTo("Button2")) return false;
  for (const std::string& text : texts) {
    Press(VK_TAB);
    if (text.empty())
      Press(VK_DELETE);
    else
      Type(Widen(text));
  }
  Press(VK_TAB);
  Flush();
  return form_->FieldTexts() == texts && form_->FocusName() == "Memo1";
}

bool Run::FocusCalculate() { return TabTo("Button2"); }

}  // namespace ldfo::driver
