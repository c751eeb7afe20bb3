#pragma once
// What every group of checks works with: the driver's options, its report, and one start of
// the program with its main window and the driver's hook in it.

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "tests/win32/driver/FormWindow.h"
#include "tests/win32/driver/LdfoProcess.h"
#include "tests/win32/driver/ProcessProbe.h"
#include "tests/win32/driver/Report.h"

namespace ldfo::driver {

struct Options {
  std::wstring program;     // ldfo.exe
  std::wstring hook;        // the driver's hook library
  std::wstring screenshot;  // where the window is saved after the first result; empty: not
};

struct Driver {
  Options options;
  Report report;
};

class Run {
 public:
  // Starts the program; with `waitShown`, waits for its main window to show and take the focus.
  Run(Driver& driver, int showCommand = kNoShowCommand, bool waitShown = true);

  bool Ready() const { return ready_; }
  LdfoProcess& Process() { return process_; }
  FormWindow& Form() { return *form_; }
  ProcessProbe& Probe() { return *probe_; }
  HWND ApplicationWindow() { return process_.ApplicationWindow(); }

  // Every key and click sent so far has been handled by the program.
  bool Flush() { return probe_->FlushInput(); }
  // The focus moved to the named control (waits for it).
  bool WaitFocus(std::string_view name);
  // Types the six texts into the fields with the keyboard: each field is entered with Tab,
  // which selects its text, and typed over. Afterwards the result box has the focus.
  bool SetFields(const std::array<std::string, 6>& texts);
  // The focus on Calculate, by Tab.
  bool FocusCalculate();
  // Presses the focused Tab until `name` has the focus.
  bool TabTo(std::string_view name);
  // A key with Alt held (Alt+F4, Alt+Space), pressed until the program takes it with Alt held,
  // at most three times, and flushed. Just after one of the program's windows takes the focus,
  // Wine may release Alt between the two keys (hook/ProbeChannel.h); the key alone then does
  // nothing where these chords are pressed (F4), or types a blank into the focused field
  // (Space), and the chord is pressed again. Says so on the driver's output when it happens.
  // False if the program never took the chord whole.
  bool AltChord(WORD key);

 private:
  LdfoProcess process_;
  std::unique_ptr<ProcessProbe> probe_;
  std::unique_ptr<FormWindow> form_;
  bool ready_ = false;
};

// How a chord reached the program, from the key presses it took: whole (the key with its
// modifier held), the key without it, or not at all.
enum class ChordArrival { Whole, KeyAlone, NotSeen };
ChordArrival ArrivalOf(const std::vector<probe::SeenKey>& seen, WORD key, WORD modifier);

// The groups of checks, each of its own part of the window's behaviour.
void CheckStart(Driver& driver, Run& run);
void CheckKeyboard(Driver& driver, Run& run);
void CheckCalculations(Driver& driver, Run& run);
void CheckAccessibleNames(Driver& driver, Run& run);
void CheckRegionalSettings(Driver& driver);
void CheckShowCommands(Driver& driver);
void CheckExits(Driver& driver);

}  // namespace ldfo::driver
