// The last-resort report as the user meets it: a box captioned "Application Error" with the
// report's text and the stop icon, owned by no window, and the process's exit code 1 once OK is
// pressed. The program that reports is started beside the test (LDFO_FATAL_PROGRAM).

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "ui/win32/text/WideText.h"

using namespace ldfo::win32;

namespace {

struct Search {
  DWORD process;
  HWND box = nullptr;
};

BOOL CALLBACK FindBox(HWND window, LPARAM search) {
  auto* s = reinterpret_cast<Search*>(search);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (process == s->process && std::wstring(className) == L"#32770" && IsWindowVisible(window)) {
    s->box = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK ReadText(HWND part, LPARAM text) {
  wchar_t className[16] = {};
  GetClassNameW(part, className, 16);
  if (std::wstring(className) == L"Static") {
    // WM_GETTEXT: GetWindowText does not ask a window of another process.
    wchar_t buffer[512] = {};
    SendMessageW(part, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer));
    *reinterpret_cast<std::wstring*>(text) += buffer;
  }
  return TRUE;
}

TEST(FatalError, ShowsTheReportAndEndsTheProcessWithOne) {
  std::wstring command = WideFromUtf8(LDFO_FATAL_PROGRAM);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(command.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  Search search{process.dwProcessId};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (search.box == nullptr && std::chrono::steady_clock::now() < deadline &&
         WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT)
    EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
  ASSERT_NE(search.box, nullptr);

  wchar_t caption[64] = {};
  SendMessageW(search.box, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(caption));
  EXPECT_STREQ(caption, L"Application Error");
  std::wstring text;
  EnumChildWindows(search.box, &ReadText, reinterpret_cast<LPARAM>(&text));
  EXPECT_EQ(text,
            L"Exception EOverflow in module win32_fatal_program.exe at 00000001400012AB.\n"
            L"Floating point overflow.");
  EXPECT_EQ(GetWindow(search.box, GW_OWNER), nullptr);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));

  PostMessageW(search.box, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 1u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
