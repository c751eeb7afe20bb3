/*
 * Starts the program, finds its windows from outside and follows it to its end. Every window
 * lookup lists the top-level windows and keeps those of the right process and class; the waiting
 * methods repeat such a lookup through WaitFor. The process handle is held until destruction,
 * which also keeps Windows from giving the same process id to another process meanwhile. If the
 * start failed, the handle stays null and the methods report no window and nothing running.
 */
#include "tests/win32/driver/LdfoProcess.h"

#include "tests/win32/driver/Wait.h"

namespace ldfo::driver {

namespace {

// EnumWindows hands its callback a single value, so the filter and the results travel together.
// The class name is only borrowed, which is enough because the enumeration ends before
// TopLevelWindows returns.
struct Search {
  DWORD processId;
  const std::wstring* className;
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search->processId &&
      (search->className->empty() || ClassName(window) == *search->className))
    search->found.push_back(window);
  // TRUE keeps the enumeration going; FALSE would stop it at this window.
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, const std::wstring& className) {
  Search search{processId, &className, {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WindowText(HWND window) {
  // WM_GETTEXT, which reads a control's text across processes, of any length.
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  // The size given to WM_GETTEXT counts the closing null, but the count returned does not: "22"
  // needs a buffer of 3 and is cut back to 2.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(),
                                      reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

LdfoProcess::LdfoProcess(const std::wstring& program, int showCommand) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (showCommand != kNoShowCommand) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCommand);
  }
  // The quotes keep a path with spaces as one argument. CreateProcessW may write into the command
  // line, so it gets a buffer of its own.
  std::wstring commandLine = L"\"" + program + L"\"";
  PROCESS_INFORMATION info{};
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &info)) {
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    CloseHandle(info.hThread);
  }
}

LdfoProcess::~LdfoProcess() {
  if (!process_) return;
  if (Running()) {
    TerminateProcess(process_, 255);
    // TerminateProcess returns before the process is gone; the wait keeps its windows from
    // lingering into the next start.
    WaitForSingleObject(process_, kWaitMilliseconds);
  }
  CloseHandle(process_);
}

HWND LdfoProcess::Form() {
  if (form_ && IsWindow(form_)) return form_;
  form_ = nullptr;
  if (!process_) return nullptr;
  WaitFor([&] {
    for (HWND window : TopLevelWindows(id_, L"TForm1")) form_ = window;
    // The end of the process also ends the wait, so a program that dies early does not cost the
    // full time.
    return form_ != nullptr || !Running();
  });
  return form_;
}

HWND LdfoProcess::ApplicationWindow() {
  HWND form = Form();
  return form ? GetWindow(form, GW_OWNER) : nullptr;
}

DWORD LdfoProcess::UiThread() {
  HWND form = Form();
  return form ? GetWindowThreadProcessId(form, nullptr) : 0;
}

std::vector<HWND> LdfoProcess::Boxes() const {
  std::vector<HWND> visible;
  for (HWND box : TopLevelWindows(id_, L"#32770"))
    if (IsWindowVisible(box)) visible.push_back(box);
  return visible;
}

HWND LdfoProcess::WaitForBox() {
  HWND box = nullptr;
  WaitFor([&] {
    const auto boxes = Boxes();
    // Two boxes at once count as none, and the wait goes on until a single one is left.
    box = boxes.size() == 1 ? boxes.front() : nullptr;
    return box != nullptr;
  });
  return box;
}

bool LdfoProcess::WaitForNoBox() {
  return WaitFor([&] { return Boxes().empty(); });
}

DWORD LdfoProcess::WaitForExit(DWORD milliseconds) {
  if (!process_) return STILL_ACTIVE;
  if (WaitForSingleObject(process_, milliseconds) != WAIT_OBJECT_0) return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

bool LdfoProcess::Running() const {
  // A wait of zero milliseconds only asks: a timeout means the process has not ended.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

}  // namespace ldfo::driver
