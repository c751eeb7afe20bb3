#include "ui/win32/shell/errors/FatalErrorReport.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

// windows.h names FormatMessageW FormatMessage; here the name is the core's message routine.
#undef FormatMessage
#include "calc/Messages.h"
#include "ui/win32/text/WideText.h"

namespace ldfo::win32 {

std::string FatalErrorText(const ErrorDescription& error, const std::string& moduleName,
                           const void* address) {
  const std::string& message = error.message;
  const bool fullStop = !message.empty() && message.back() != '.';
  // The code address as a debugger shows it for a 64-bit process: sixteen upper-case hex digits.
  char where[24];
  std::snprintf(where, sizeof where, "%016llX",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
  return FormatMessage(Msg::SException,
                       {error.className, moduleName, where, message, fullStop ? "." : ""});
}

std::string ProgramFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "ldfo.exe";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return Utf8FromWide(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

void ReportFatalError(const std::exception_ptr& error, const void* address) {
  // A second fatal error while the first one's box is open ends the process at once.
  static bool reporting = false;
  if (reporting) ExitProcess(1);
  reporting = true;
  const std::wstring caption = WideFromUtf8(MessageText(Msg::SExceptTitle));
  const std::wstring text =
      WideFromUtf8(FatalErrorText(DescribeError(error), ProgramFileName(), address));
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  // Nothing is saved and nothing needs undoing; destructors of what the error may have left
  // half made are not run.
  ExitProcess(1);
}

}  // namespace ldfo::win32
