/*
 * Starts the program, waits until its window can take input, and then works it with real key
 * presses. Moves between controls go by Tab and rely on kTabOrder, with a flush before the focus
 * or the texts are read back. AltChord also reads the key presses recorded by the probe, to tell
 * whether Alt was still held when the key arrived.
 */
#include "tests/win32/driver/Run.h"

#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Report.h"
#include "tests/win32/driver/Text.h"
#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

Run::Run(Driver& driver, int showCommand, bool waitShown)
    : process_(driver.options.program, showCommand) {
  // The window has to exist before the probe is made, which hooks the thread it belongs to.
  HWND form = process_.Form();
  probe_ = std::make_unique<ProcessProbe>(driver.options.hook, process_.UiThread());
  // The controls are made after the window itself: looked for until all of them are there.
  WaitFor([&] {
    // Made anew on each try, so that controls created since the last one are found.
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
  // Nine Tabs go once round the nine stops, so the tenth look is back at the start. If that fails
  // too, one more Tab has been pressed before false is returned.
  for (std::size_t i = 0; i <= kTabOrder.size(); ++i) {
    Flush();
    if (form_->FocusName() == name) return true;
    Press(VK_TAB);
  }
  return false;
}

bool Run::SetFields(const std::array<std::string, 6>& texts) {
  // From Button2 the next Tab enters Edit1, and each further one the next field.
  if (!TabTo("Button2")) return false;
  for (const std::string& text : texts) {
    Press(VK_TAB);
    // Typing nothing would leave the old text standing; Delete removes the selection.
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

// The first press of the key decides: F4 without Alt followed by F4 with Alt gives KeyAlone. A
// modifier other than VK_MENU or VK_CONTROL is read as Shift.
ChordArrival ArrivalOf(const std::vector<probe::SeenKey>& seen, WORD key, WORD modifier) {
  for (const probe::SeenKey& press : seen) {
    if (press.key != key) continue;
    const bool held = modifier == VK_MENU      ? press.alt != FALSE
                      : modifier == VK_CONTROL ? press.control != FALSE
                                               : press.shift != FALSE;
    return held ? ChordArrival::Whole : ChordArrival::KeyAlone;
  }
  return ChordArrival::NotSeen;
}

bool Run::AltChord(WORD key) {
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // Cleared for each attempt, or the press that failed before would be judged again.
    probe_->ClearSeenKeys();
    Press(key, {VK_MENU});
    // Alt+F4 may end the program, so the wait watches the process too.
    probe_->FlushInput(process_.Handle());
    const ChordArrival arrival = ArrivalOf(probe_->SeenKeys(), key, VK_MENU);
    if (arrival == ChordArrival::Whole) return true;
    const std::string name = key == VK_F4      ? "F4"
                             : key == VK_SPACE ? "Space"
                                               : "key " + std::to_string(key);
    Print("  note | Alt+" + name +
          (arrival == ChordArrival::KeyAlone
               ? ": the program took the key without Alt (Wine released it), pressed again\n"
               : ": the program did not take the key\n"));
    if (arrival == ChordArrival::NotSeen) return false;
  }
  return false;
}

}  // namespace ldfo::driver
