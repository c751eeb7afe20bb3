// The decimal symbol of the regional settings: read when the program starts, kept while the
// settings stay, and read again when Windows says they changed (WM_WININICHANGE).

#include <string>

#include "tests/calc/CalculateCases.h"
#include "tests/win32/driver/BoxChecks.h"
#include "tests/win32/driver/Input.h"
#include "tests/win32/driver/Regional.h"
#include "tests/win32/driver/Run.h"
#include "tests/win32/driver/Text.h"

namespace ldfo::driver {

namespace {

const std::string kCommaResult = "\r\nLкв =10,1 мГн;\r\nFo =8861,738 кГц;";
const std::string kPointResult = "\r\nLкв =10.1 мГн;\r\nFo =8861.738 кГц;";
const std::array<std::string, 6> kCommaTexts(kDefaultTexts);
const std::array<std::string, 6> kPointTexts{"22", "360", "220", "6.3", "8862.729", "8867.343"};

// Calculate with these texts: the result box's text, or empty when an error box came (which
// is then checked for `message` and dismissed).
std::string Calculate(Report& report, Run& run, const std::array<std::string, 6>& texts,
                      std::string_view message = {}) {
  run.SetFields(texts);
  run.FocusCalculate();
  Press(VK_RETURN);
  run.Flush();
  if (!message.empty()) {
    CheckErrorBox(report, run, message, Dismissal::Enter, "Button2");
    return {};
  }
  return run.Form().Text("Memo1");
}

// The user's decimal symbol changed as Control Panel changes it; and in the program's own copy
// of the settings, which Wine, unlike Windows, does not renew when another process changes them.
bool ChangeDecimal(Run& run, wchar_t decimal) {
  return SetUserDecimal(decimal) && run.Probe().SetDecimalInProgram(decimal);
}

}  // namespace

void CheckRegionalSettings(Driver& driver) {
  Report& report = driver.report;
  report.Section("Regional settings: a decimal comma, then a point");
  {
    Run run(driver);
    if (!report.Check(run.Ready(), "the program started with the decimal symbol ','")) return;
    report.Check(Calculate(report, run, kCommaTexts) == kCommaResult,
                 "the default texts give the result with a comma");
    report.Check(ChangeDecimal(run, L'.') && RegistryDecimal() == L".",
                 "the decimal symbol set to '.' (HKCU\\Control Panel\\International, sDecimal)",
                 Narrow(RegistryDecimal()));
    report.Check(Calculate(report, run, kCommaTexts) == kCommaResult,
                 "before Windows says so, the program keeps its ','");
    report.Check(BroadcastSettingChange(), "WM_WININICHANGE sent to every top-level window");
    Calculate(report, run, kCommaTexts, "'6,3' is not a valid floating point value.");
    const std::string pointResult = Calculate(report, run, kPointTexts);
    report.Check(pointResult == kPointResult, "after it, texts with '.' give the result with '.'",
                 pointResult);
    report.Check(ChangeDecimal(run, L',') && BroadcastSettingChange(),
                 "the decimal symbol back to ',', and WM_WININICHANGE");
    Calculate(report, run, kPointTexts, "'6.3' is not a valid floating point value.");
    report.Check(Calculate(report, run, kCommaTexts) == kCommaResult,
                 "the default texts give the comma result again");
  }

  report.Section("Regional settings: started with a decimal point");
  SetUserDecimal(L'.');
  {
    Run run(driver);
    if (report.Check(run.Ready(), "the program started with the decimal symbol '.'")) {
      run.Form().Click("Button2");
      CheckErrorBox(report, run, "'6,3' is not a valid floating point value.", Dismissal::Enter,
                    "Button2");
      report.Check(run.Form().Text("Memo1").empty(), "the result box stays empty");
    }
  }
  SetUserDecimal(L',');
}

}  // namespace ldfo::driver
